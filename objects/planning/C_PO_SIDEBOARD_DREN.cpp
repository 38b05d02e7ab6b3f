#include "objects/planning/C_PO_SIDEBOARD_DREN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/korpus_common.h"

using namespace pelvok;
using namespace pelvok::korpus;

namespace {

constexpr long ADDON_ON = 1;
constexpr long KIND_CODE_SIDEBOARD = 3;
constexpr long PLAIN_PICK_BOX = 1;
constexpr double DEFAULT_MAX_HANGING_WIDTH = 2700.0;
const std::string PART_ARTICLE_CORRECTION = "ArtikelsucheKorrektur";

}  // namespace

C_PO_SIDEBOARD_DREN::C_PO_SIDEBOARD_DREN() {
    AddKey(cls::C_PO_SIDEBOARD_DREN);
    AddLong(val::PIECE_ADDON_ON, ADDON_ON, true);
    AddLong(val::PIECE_KIND_CODE, KIND_CODE_SIDEBOARD, true);
    GetBasicTools()->TouchInfoSetFilter(this, cls::C_PO_SIDEBOARD_DREN, 0L);
}

void C_PO_SIDEBOARD_DREN::Run() {
    RunFrame(__LINE__, "C_PO_SIDEBOARD_DREN::Run", [&] { RunBody(); });
}

void C_PO_SIDEBOARD_DREN::RunBody() {
    const DrenInputs in = ReadDrenInputs(*this);
    const Placement placement =
        StandOrHang(*this, in.plinthHeight, MaxHangingWidth(*this, DEFAULT_MAX_HANGING_WIDTH));

    C_MASTER_PO::Run();

    CDaUtil* util = GetDaUtil();
    const double width = GetDimX(), depth = GetDimY(), height = GetDimZ();
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, in.constructionType);
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, cls::C_PO_SIDEBOARD_DREN, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, width, depth, height, PLAIN_PICK_BOX, false);
    const bool left = HasNeighbour(*this, keys::NACHBARN_LINKS);
    const bool right = HasNeighbour(*this, keys::NACHBARN_RECHTS);

    if (placement.standing)
        util->ErzeugeGenlineByKey(this, in.plinthVariant, in.plinthHeight, left, right, in.plinthGenlineSuffix, "");
    else if (placement.raised)
        WithdrawPlinthKeys(*this);

    // A raised sideboard always hangs, whatever stands below it.
    if (placement.raised) {
        const double correction = GetQzInfoCenter()->CtpTableGetInfoValue(
            this, keys::DIMY_D, 0.0, Qz2String(cls::C_PO_SIDEBOARD_DREN),
            PART_ARTICLE_CORRECTION, true);
        DrenHangOnWall(*this, in, depth - correction);
        F_SD(features::WANDHALTERUNG_DIMY_KORREKTUR_D, in.rearWallOffset);
    } else {
        NoWallHanging(*this);
        FeatureDelFeature(features::WANDHALTERUNG_DIMY_KORREKTUR_D);
    }

    util->ErstelleBaugruppe(this, in.constructionType, MAIN_ASSEMBLY.main, MAIN_ASSEMBLY.sub);
    Outline(*this, placement, 0.0, 0.0);
    ChildRun(0);
}
