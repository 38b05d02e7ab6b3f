#pragma once
#include "core/without_body.h"

class C_RV_SCHUBKASTEN_ZARGE_VAZ : public pelvok::WithoutBody<C_MASTER_RV> {};
