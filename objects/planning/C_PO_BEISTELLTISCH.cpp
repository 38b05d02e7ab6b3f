/*
 * Runs the side table as a simple piece inside the run frame. Prepare reads the plinth variant and
 * the carcase colour from the piece's finishes. It then looks up the plinth height for that
 * variant and stores it in both plinth-height values. Additions builds the plinth genline and the
 * texture suffix from the members Prepare set, so it depends on Prepare having run earlier in the
 * same run.
 */
#include "objects/planning/C_PO_BEISTELLTISCH.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

C_PO_BEISTELLTISCH::C_PO_BEISTELLTISCH() : SimplePiece(pelvok::cls::C_PO_BEISTELLTISCH) {}

void C_PO_BEISTELLTISCH::Run() {
    pelvok::RunFrame(__LINE__, "C_PO_BEISTELLTISCH::Run", [&] { RunSimple(); });
}

void C_PO_BEISTELLTISCH::Prepare() {
    using namespace pelvok;
    CDaUtil* util = GetDaUtil();
    m_plinthVariant = util->GetAusfuehrung(this, finish::SOCKELVARIANTE, false);
    m_carcaseColour = util->GetAusfuehrung(this, finish::KORPUSFARBE, false);
    // Without a table row for the variant the height falls back to 0, and that 0 reaches both
    // plinth values, the genline and OutlinePlinth.
    m_plinthHeight = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, m_plinthVariant, "", true);
    AddDouble(val::PLINTH_HEIGHT, m_plinthHeight, true);
    AddDouble(val::PLINTH_HEIGHT_2, m_plinthHeight, true);
}

void C_PO_BEISTELLTISCH::Additions() {
    using namespace pelvok;
    GetDaUtil()->ErzeugeGenlineByKey(this, m_plinthVariant, m_plinthHeight, false, false, "", "");
    F_SS(feat::BG_TEXTURES_ZUSATZ_S, piece::ColourCombination(*this, finish::AUSSENSEITENFARBE) +
                                         piece::FurnitureColourSuffix(m_carcaseColour));
}
