#pragma once
#include "core/without_body.h"

class C_GL_ABDECKBLATT : public pelvok::WithoutBody<C_MASTER_RV> {};
