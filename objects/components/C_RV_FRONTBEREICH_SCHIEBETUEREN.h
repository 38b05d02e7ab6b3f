#pragma once
#include "core/without_body.h"

class C_RV_FRONTBEREICH_SCHIEBETUEREN : public pelvok::WithoutBody<C_MASTER_RV> {};
