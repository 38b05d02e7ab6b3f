#pragma once
#include "core/without_body.h"

class C_PO_KORPUS_DREN : public pelvok::WithoutBody<C_MASTER_PO> {};
