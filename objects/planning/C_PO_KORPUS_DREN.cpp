/*
 * Builds a carcase piece that either stands on a plinth or hangs on the wall, then fills it with
 * compartments. RunBody decides the placement first and records the rear wall offset as a feature
 * only when raised, before the master run. After that run, the board thickness, compartment box
 * and division are derived from the piece's size. The plinth genline, wall hanging, assembly,
 * article and outline follow, and child runs come last.
 */
#include "objects/planning/C_PO_KORPUS_DREN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/korpus_common.h"

using namespace pelvok;

namespace {

// The widest carcase that may hang and the board thickness without a table row.
constexpr double DREN_CARCASE_DEFAULT_MAX_HANGING_WIDTH = 2400.0;
constexpr double DREN_DEFAULT_BOARD_THICKNESS = 12.4;

// Compartments lie 17 behind the front and leave 12 and the rear wall's
// offset at the back; 28 below and above.
constexpr double DREN_COMPARTMENT_FRONT = 17.0;
constexpr double DREN_COMPARTMENT_BACK = 12.0;
constexpr double DREN_COMPARTMENT_BOTTOM = 28.0;

// The first centre distance loses one and a half board thicknesses; with entry 500 and t 12.4 the
// first value is 481.4. Further entries pass unchanged.
double DrenFirst(double entry, double, double, double t) { return entry - 1.5 * t; }
double DrenNext(double entry, double, double, double) { return entry; }
// The entries are centre distances: the first from the left edge to the
// first middle side, each further one from middle side to middle side.
constexpr korpus::DivisionLine DREN_DIVISION{&DrenFirst, &DrenNext};

}  // namespace

C_PO_KORPUS_DREN::C_PO_KORPUS_DREN() {
    AddKey(cls::C_PO_KORPUS_DREN);
    AddLong(val::PIECE_ADDON_ON, 1, true);
    AddLong(val::PIECE_KIND_CODE, piece_kind::CARCASE, true);
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_PO_KORPUS_DREN, 0L);
}

void C_PO_KORPUS_DREN::Run() {
    RunFrame(__LINE__, "C_PO_KORPUS_DREN::Run", [&] { RunBody(); });
}

bool C_PO_KORPUS_DREN::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_KORPUS_DREN::SetAlignByDrop", false,
                       [&] { return korpus::AlignBesideWardrobe(*this, side, matrix); });
}

void C_PO_KORPUS_DREN::RunBody() {
    const korpus::DrenInputs in = korpus::ReadDrenInputs(*this);
    const korpus::Placement placement = korpus::StandOrHang(
        *this, in.plinthHeight, korpus::MaxHangingWidth(*this, DREN_CARCASE_DEFAULT_MAX_HANGING_WIDTH));
    // The offset feature must exist only for a raised carcase: it is read back below, and once
    // deleted that read gives 0.
    if (placement.raised)
        F_SD(korpus::features::DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D, in.rearWallOffset);
    else
        FeatureDelFeature(korpus::features::DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D);

    C_MASTER_PO::Run();

    CDaUtil* util = GetDaUtil();
    const double depth = GetDimY(), height = GetDimZ();
    // Thickness comes from the material row of the outer sides; without such a row it is 12.4.
    const double t = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMX_D, DREN_DEFAULT_BOARD_THICKNESS,
                                                             korpus::ROW_MATERIAL, korpus::PART_OUTER_SIDES, true);
    F_SD(korpus::features::MATERIALSTAERKE, t);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, in.constructionType);

    const double offset = F_GD(korpus::features::DY_VERSCHUB_RUECKWAND_WANDHAENGEND_D, 0.0);
    korpus::CompartmentBox box;
    // With depth 600 and offset 20 the box is 600 - 17 - 32 = 551 deep; a height of 2000 gives
    // 2000 - 56 = 1944.
    box.depth = depth - DREN_COMPARTMENT_FRONT - (offset + DREN_COMPARTMENT_BACK);
    box.height = height - 2 * DREN_COMPARTMENT_BOTTOM;
    box.y = DREN_COMPARTMENT_FRONT;
    box.z = DREN_COMPARTMENT_BOTTOM;
    korpus::Divide(*this, cls::C_RV_FACHBEREICH_DREN, t, box, DREN_DIVISION);

    GetRvPolygonHelper()->MakeContactpolyQuader11(this, cls::C_PO_KORPUS_DREN, pick::FACE_MASK, false, false);

    // A raised carcase drops its plinth keys; one that neither stands nor is raised keeps them
    // untouched.
    if (placement.standing)
        util->ErzeugeGenlineByKey(this, in.plinthVariant, in.plinthHeight, false, false, in.plinthGenlineSuffix,
                                  GetGUID());
    else if (placement.raised)
        korpus::WithdrawPlinthKeys(*this);

    // Wall hanging needs a raised carcase with nothing below it; every other case clears the
    // hanging.
    if (placement.raised && !korpus::HasNeighbour(*this, keys::NACHBARN_UNTEN))
        korpus::DrenHangOnWall(*this, in, depth);
    else
        korpus::NoWallHanging(*this);

    util->ErstelleBaugruppe(this, in.constructionType, korpus::MAIN_ASSEMBLY.main, korpus::MAIN_ASSEMBLY.sub);
    util->PruefungSchubladenFurnierrichtungGleichheitAnPo(
        this, cls::C_FI_SCHUBKASTEN_DREN, util->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG));
    korpus::PieceArticle(*this, in.manufacturer, in.model, cls::C_PO_KORPUS_DREN, in.constructionType);
    korpus::Outline(*this, placement, 0.0, 0.0);
    ChildRun(0);
}
