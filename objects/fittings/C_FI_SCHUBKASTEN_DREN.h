#pragma once
#include "core/without_body.h"

class C_FI_SCHUBKASTEN_DREN : public pelvok::WithoutBody<C_MASTER_RV> {};
