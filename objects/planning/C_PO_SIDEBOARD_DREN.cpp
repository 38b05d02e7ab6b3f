/*
 * Builds the DREN sideboard with the shared carcase helpers. Its inputs are read and the
 * stand-or-hang placement chosen before the base run, with a maximum hanging width that falls back
 * to 2700 when no table row gives one. After the base run it draws a plinth genline when standing
 * and withdraws the plinth keys when raised. A raised sideboard is hung on the wall at a depth
 * corrected by the class's table row; otherwise the wall hanging is cleared.
 */
#include "objects/planning/C_PO_SIDEBOARD_DREN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/korpus_common.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

// The widest sideboard that may hang, without a table row.
constexpr double DREN_SIDEBOARD_DEFAULT_MAX_HANGING_WIDTH = 2700.0;

}  // namespace

C_PO_SIDEBOARD_DREN::C_PO_SIDEBOARD_DREN() {
    AddKey(cls::C_PO_SIDEBOARD_DREN);
    AddLong(val::PIECE_ADDON_ON, 1, true);
    AddLong(val::PIECE_KIND_CODE, piece_kind::WARDROBE_OR_SIDEBOARD, true);
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_PO_SIDEBOARD_DREN, 0L);
}

void C_PO_SIDEBOARD_DREN::Run() {
    RunFrame(__LINE__, "C_PO_SIDEBOARD_DREN::Run", [&] { RunBody(); });
}

void C_PO_SIDEBOARD_DREN::RunBody() {
    const korpus::DrenInputs in = korpus::ReadDrenInputs(*this);
    const korpus::Placement placement =
        korpus::StandOrHang(*this, in.plinthHeight,
                            korpus::MaxHangingWidth(*this, DREN_SIDEBOARD_DEFAULT_MAX_HANGING_WIDTH));

    C_MASTER_PO::Run();

    CDaUtil* util = GetDaUtil();
    const double depth = GetDimY();
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, in.constructionType);
    piece::ContactAndPickBox(*this);
    // The neighbour flags on each side are passed to the plinth genline below.
    const bool left = korpus::HasNeighbour(*this, keys::NACHBARN_LINKS);
    const bool right = korpus::HasNeighbour(*this, keys::NACHBARN_RECHTS);

    // At most one branch runs: a placement neither standing nor raised gets neither a genline nor
    // a withdrawal of plinth keys.
    if (placement.standing)
        util->ErzeugeGenlineByKey(this, in.plinthVariant, in.plinthHeight, left, right, in.plinthGenlineSuffix, "");
    else if (placement.raised)
        korpus::WithdrawPlinthKeys(*this);

    // A raised sideboard always hangs, whatever stands below it.
    if (placement.raised) {
        // The class's row corrects the depth the hanging article is found by.
        const double correction = GetQzInfoCenter()->CtpTableGetInfoValue(
            this, keys::DIMY_D, 0.0, Qz2String(cls::C_PO_SIDEBOARD_DREN),
            names::ARTICLE_SEARCH_CORRECTION, true);
        // Example: a depth of 450 with a correction row of 20 hangs the article found for 430;
        // without a row the correction is 0 and the full depth is used.
        korpus::DrenHangOnWall(*this, in, depth - correction);
        F_SD(korpus::features::WANDHALTERUNG_DIMY_KORREKTUR_D, in.rearWallOffset);
    } else {
        // The wall-holder depth correction is deleted too, so a sideboard lowered from hanging
        // keeps no correction from before.
        korpus::NoWallHanging(*this);
        FeatureDelFeature(korpus::features::WANDHALTERUNG_DIMY_KORREKTUR_D);
    }

    util->ErstelleBaugruppe(this, in.constructionType, korpus::MAIN_ASSEMBLY.main, korpus::MAIN_ASSEMBLY.sub);
    korpus::Outline(*this, placement, 0.0, 0.0);
    ChildRun(0);
}
