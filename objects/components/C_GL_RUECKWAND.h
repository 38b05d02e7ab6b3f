#pragma once
#include "core/without_body.h"

class C_GL_RUECKWAND : public pelvok::WithoutBody<C_MASTER_RV> {};
