#pragma once
#include "core/without_body.h"

class C_PO_SIDEBOARD_DREN : public pelvok::WithoutBody<C_MASTER_PO> {};
