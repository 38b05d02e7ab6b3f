#pragma once
#include "core/without_body.h"

class C_RV_DREHTUER_TELSAN : public pelvok::WithoutBody<C_MASTER_RV> {};
