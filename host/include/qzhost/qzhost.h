#pragma once
#include "qz_containers.h"
#include "qz_export.h"
#include "qz_graphics.h"
#include "qz_math.h"
#include "qz_object.h"
#include "qz_services.h"
#include "qz_strings.h"
