#pragma once
#include "core/without_body.h"

class C_RV_SCHUBKASTEN_TELSAN : public pelvok::WithoutBody<C_MASTER_RV> {};
