#pragma once
#include "core/without_body.h"

class C_PO_TISCHSYSTEM_NUA : public pelvok::WithoutBody<C_MASTER_PO> {};
