#include "objects/components/C_GL_RUECKWAND.h"

#include "core/module_numbers.h"

C_GL_RUECKWAND::C_GL_RUECKWAND() { SetClassId(pelvok::cls::C_GL_RUECKWAND); }
