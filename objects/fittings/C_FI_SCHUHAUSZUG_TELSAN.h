#pragma once
#include "core/without_body.h"

class C_FI_SCHUHAUSZUG_TELSAN : public pelvok::WithoutBody<C_MASTER_RV> {};
