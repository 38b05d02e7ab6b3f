#pragma once
#include "core/without_body.h"

class C_PO_VAZ_REGAL_TEILER_SLIM_BODEN : public pelvok::WithoutBody<C_MASTER_PO> {};
