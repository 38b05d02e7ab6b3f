#pragma once
// pelvok_init: runs the host's manufacturer initialisation and enters the
// colour-picker, metallic and back-panel accessory articles when the host
// builds the order.
#include "core/pelvok_export.h"
#include "qzhost/qzhost.h"

// Receives the host's main controller; plain C name so the host finds it.
extern "C" PELVOK_INIT_API void SetQzMcPointer(CQzMc* controller);

// Runs the manufacturer initialisation and registers the callback once.
void InitManufacturerModule();
// The callback in the host's callback list; message 100 enters the accessories.
long InitFunctionCall(long message, long second);
// Enters "REDBOXNORW" for every checked shelf group that has no back panel.
void RegalgruppenAufRueckwandPruefen();
