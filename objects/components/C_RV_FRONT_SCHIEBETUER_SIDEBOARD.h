#pragma once
#include "core/without_body.h"

class C_RV_FRONT_SCHIEBETUER_SIDEBOARD : public pelvok::WithoutBody<C_MASTER_RV> {};
