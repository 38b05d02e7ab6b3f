#pragma once
#include "core/without_body.h"

class C_PO_BETT : public pelvok::WithoutBody<C_MASTER_PO> {};
