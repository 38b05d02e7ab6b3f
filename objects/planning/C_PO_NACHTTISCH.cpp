/*
 * Builds a bedside table. Its carcase and front texture suffixes are set before the base run.
 * After the base run it stores the construction type, builds the contact and pick box and the
 * assembly, and then runs its children. On a drop it aligns by the bed model table.
 */
#include "objects/planning/C_PO_NACHTTISCH.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/C_PO_BETT.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

const std::string BEDSIDE_ALIGN_TYPE_GROUP = "Nachttisch";

constexpr ChildPair BEDSIDE_TABLE_ASSEMBLY{2, 1};

}  // namespace

C_PO_NACHTTISCH::C_PO_NACHTTISCH() {
    AddKey(cls::C_PO_NACHTTISCH);
    // Both plinth heights start at 0 and are marked to snap.
    AddDouble(val::PLINTH_HEIGHT, 0.0, true);
    AddDouble(val::PLINTH_HEIGHT_2, 0.0, true);
    AddLong(val::PIECE_SNAP, 1, true);
    AddLong(val::PIECE_ADDON_ON, 1, true);
    // The Nachttisch align-type group groups this piece for alignment.
    AddString(val::ALIGN_TYPE_GROUP, BEDSIDE_ALIGN_TYPE_GROUP, true);
}

void C_PO_NACHTTISCH::Run() {
    RunFrame(__LINE__, "C_PO_NACHTTISCH::Run", [&] { RunBody(); });
}

// Drop alignment follows the bed's model-table rule.
bool C_PO_NACHTTISCH::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_NACHTTISCH::SetAlignByDrop", false,
                       [&] { return bett::AlignByModelTable(*this, side, matrix); });
}

void C_PO_NACHTTISCH::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string type = GetStringLocal(val::TYPE, "");
    // The colour text itself is the row (not its family, as with the wardrobes).
    auto textureSuffix = [&](long finishNumber) {
        // Each suffix is the table entry whose row is the finish's own text, or empty if there is
        // none.
        return info->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "",
                                          util->GetAusfuehrung(this, finishNumber, false), "", true);
    };
    // The outer-side colour is the bedside table's carcase colour.
    F_SS(feat::BG_TEXTURES_ZUSATZ_S, textureSuffix(finish::AUSSENSEITENFARBE));
    F_SS(feat::BG_TEXTURES_FRONT_ZUSATZ_S, textureSuffix(finish::FRONTFARBE));

    C_MASTER_PO::Run();
    // A construction type stored on the piece takes precedence, and the plain type is the
    // fallback.
    const std::string constructionType = GetStringGlobal(val::CONSTRUCTION_TYPE, type, 0);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, constructionType);
    piece::ContactAndPickBox(*this);
    // The assembly is built with this piece's own fixed pair.
    util->ErstelleBaugruppe(this, constructionType, BEDSIDE_TABLE_ASSEMBLY.main, BEDSIDE_TABLE_ASSEMBLY.sub);
    ChildRun(0);
}
