#pragma once
#include "core/without_body.h"

class C_RV_DREHTUER_FILK : public pelvok::WithoutBody<C_MASTER_RV> {};
