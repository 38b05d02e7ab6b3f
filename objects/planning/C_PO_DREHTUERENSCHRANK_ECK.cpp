#include "objects/planning/C_PO_DREHTUERENSCHRANK_ECK.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/drehtuerenschrank_common.h"

namespace dts = pelvok::drehtuerenschrank;

C_PO_DREHTUERENSCHRANK_ECK::C_PO_DREHTUERENSCHRANK_ECK() {
    dts::Konstruktor(*this, pelvok::cls::C_PO_DREHTUERENSCHRANK_ECK);
}

void C_PO_DREHTUERENSCHRANK_ECK::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::Run", [&] {
        // Wardrobes in a row share their sides by design.
        m_bNachbarCheck = false;
        dts::Run(*this, dts::Bauart::Eckschrank, [this] { Grundanbauverhalten(); });
    });
}

void C_PO_DREHTUERENSCHRANK_ECK::Grundanbauverhalten() {
    // A failed add-on leaves the wardrobe without it; the run goes on.
    pelvok::ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::Grundanbauverhalten", false, [&] {
        dts::Grundanbauverhalten(*this);
        return true;
    });
}

bool C_PO_DREHTUERENSCHRANK_ECK::SetAlignByDrop(long side, double matrix[4][4]) {
    return pelvok::ReportFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::SetAlignByDrop", false,
                               [&] { return dts::SetAlignByDrop(*this, dts::Bauart::Eckschrank, side, matrix); });
}

void C_PO_DREHTUERENSCHRANK_ECK::PreFirstRun() {
    pelvok::RunFrame(__LINE__, "C_PO_DREHTUERENSCHRANK_ECK::PreFirstRun", [&] { dts::PreFirstRun(*this); });
}
