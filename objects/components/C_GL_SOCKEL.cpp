#include "objects/components/C_GL_SOCKEL.h"

#include "core/module_numbers.h"

C_GL_SOCKEL::C_GL_SOCKEL() { SetClassId(pelvok::cls::C_GL_SOCKEL); }
