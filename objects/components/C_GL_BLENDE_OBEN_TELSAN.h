#pragma once
#include "core/without_body.h"

class C_GL_BLENDE_OBEN_TELSAN : public pelvok::WithoutBody<C_MASTER_RV> {};
