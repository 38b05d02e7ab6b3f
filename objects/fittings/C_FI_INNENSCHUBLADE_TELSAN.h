#pragma once
#include "core/without_body.h"

class C_FI_INNENSCHUBLADE_TELSAN : public pelvok::WithoutBody<C_MASTER_RV> {};
