#pragma once
#include "core/without_body.h"

class C_FI_MITTELSEITE : public pelvok::WithoutBody<C_MASTER_RV> {};
