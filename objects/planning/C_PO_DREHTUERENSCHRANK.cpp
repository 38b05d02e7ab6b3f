#include "objects/planning/C_PO_DREHTUERENSCHRANK.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/drehtuerenschrank_common.h"

namespace dts = pelvok::drehtuerenschrank;

C_PO_DREHTUERENSCHRANK::C_PO_DREHTUERENSCHRANK() { dts::Konstruktor(*this, pelvok::cls::C_PO_DREHTUERENSCHRANK); }

void C_PO_DREHTUERENSCHRANK::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::Run", [&] {
        // Wardrobes in a row share their sides by design.
        m_bNachbarCheck = false;
        dts::Run(*this, dts::Bauart::Schrank, [this] { Grundanbauverhalten(); });
    });
}

void C_PO_DREHTUERENSCHRANK::Grundanbauverhalten() {
    // A failed add-on leaves the wardrobe without it; the run goes on.
    pelvok::ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::Grundanbauverhalten", false, [&] {
        dts::Grundanbauverhalten(*this);
        return true;
    });
}

bool C_PO_DREHTUERENSCHRANK::SetAlignByDrop(long side, double matrix[4][4]) {
    return pelvok::ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::SetAlignByDrop", false,
                               [&] { return dts::SetAlignByDrop(*this, dts::Bauart::Schrank, side, matrix); });
}

void C_PO_DREHTUERENSCHRANK::PreFirstRun() {
    pelvok::RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK::PreFirstRun", [&] { dts::PreFirstRun(*this); });
}
