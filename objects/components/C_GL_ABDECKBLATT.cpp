#include "objects/components/C_GL_ABDECKBLATT.h"

#include "core/module_numbers.h"

C_GL_ABDECKBLATT::C_GL_ABDECKBLATT() { SetClassId(pelvok::cls::C_GL_ABDECKBLATT); }
