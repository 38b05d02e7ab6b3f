#pragma once
#include "core/without_body.h"

class C_PO_VAZ_REGALSEITE : public pelvok::WithoutBody<C_MASTER_PO> {};
