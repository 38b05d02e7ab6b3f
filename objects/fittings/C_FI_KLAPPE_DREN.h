#pragma once
#include "core/without_body.h"

class C_FI_KLAPPE_DREN : public pelvok::WithoutBody<C_MASTER_RV> {};
