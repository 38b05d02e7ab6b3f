#pragma once
#include "core/without_body.h"

class C_FI_SK_RAHMEN_EINTEILUNG : public pelvok::WithoutBody<C_MASTER_RV> {};
