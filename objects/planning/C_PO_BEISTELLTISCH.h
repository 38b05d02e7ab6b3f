#pragma once
#include "core/without_body.h"

class C_PO_BEISTELLTISCH : public pelvok::WithoutBody<C_MASTER_PO> {};
