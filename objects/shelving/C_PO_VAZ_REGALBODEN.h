#pragma once
#include "core/without_body.h"

class C_PO_VAZ_REGALBODEN : public pelvok::WithoutBody<C_MASTER_PO> {};
