#pragma once
#include "core/C_MASTER_PO.h"

// The metal structure of the MOXA line. Its colour and design name its
// textures; it offers the mirror and the swivelling shelf, and its order
// texts name the colour and any design other than the standard one.
class C_PO_METALLSTRUKTUR_MOXA : public C_MASTER_PO {
public:
    C_PO_METALLSTRUKTUR_MOXA();
    void Run() override;

private:
    void RunBody();
};
