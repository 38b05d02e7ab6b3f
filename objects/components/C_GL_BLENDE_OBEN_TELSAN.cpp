#include "objects/components/C_GL_BLENDE_OBEN_TELSAN.h"

#include "core/module_numbers.h"

C_GL_BLENDE_OBEN_TELSAN::C_GL_BLENDE_OBEN_TELSAN() { SetClassId(pelvok::cls::C_GL_BLENDE_OBEN_TELSAN); }
