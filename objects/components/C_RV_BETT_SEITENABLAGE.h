#pragma once
#include "core/without_body.h"

class C_RV_BETT_SEITENABLAGE : public pelvok::WithoutBody<C_MASTER_RV> {};
