#pragma once
#include "core/without_body.h"

class C_FI_EINLEGEBODEN_TELSAN : public pelvok::WithoutBody<C_MASTER_RV> {};
