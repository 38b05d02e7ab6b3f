#include "objects/planning/C_PO_REGAL.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

constexpr double TOL = 0.001;
constexpr long SHELF_UNIT_MODE = 2;
constexpr long MAIN_ASSEMBLY_MAIN = 1, MAIN_ASSEMBLY_SUB = 0;
constexpr long WITHOUT_PLINTH = 1;
const std::string PLINTH_PLATE = "Sockelplatte";

}  // namespace

C_PO_REGAL::C_PO_REGAL() {
    AddKey(cls::C_PO_REGAL);
    AddLong(val::PLACEMENT_MODE, SHELF_UNIT_MODE, true);
}

void C_PO_REGAL::Run() {
    RunFrame(__LINE__, "C_PO_REGAL::Run", [&] { RunBody(); });
}

void C_PO_REGAL::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string type = GetStringLocal(val::TYPE, "");
    const std::string shelfColour = util->GetAusfuehrung(this, finish::REGALFARBE, false);
    const bool withoutPlinth =
        info->CtpTableGetInfoValue(this, keys::ARTIKEL_OHNE_SOCKEL_OPTION_L, 0L, type, "", true) == WITHOUT_PLINTH;

    // A shelf sold without a plinth keeps its finishes as they are.
    std::string plinth;
    if (!withoutPlinth) {
        plinth = PLINTH_PLATE;
        AddString(util->GetAusfuehrungKey(this, finish::SOCKELVARIANTE), PLINTH_PLATE, true);
        const std::string plinthColour = info->CtpTableGetInfoValue(
            this, keys::REGAL_SOCKELFARBE_NACH_KORPUSFARBE_S, shelfColour, shelfColour, "", true);
        AddString(util->GetAusfuehrungKey(this, finish::SOCKELFARBE), plinthColour, true);
    }
    const double plinthHeight = info->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, plinth, "", true);
    AddDouble(val::PLINTH_HEIGHT, plinthHeight, true);

    C_MASTER_PO::Run();
    const std::string constructionType = piece::ConstructionType(*this, type);
    piece::WriteConstructionType(*this, constructionType);
    piece::ContactAndPickBox(*this);

    // Lifted above its plinth height the shelf stands on something else.
    const bool plinthGenline = !withoutPlinth && CQzMath3D::LesserOrEqual(GetPosZ(), plinthHeight, TOL);
    if (plinthGenline) util->ErzeugeGenlineByKey(this, plinth, plinthHeight, false, false, "", "");

    F_SS(feat::BG_TEXTURES_ZUSATZ_S, piece::ColourCombination(*this, finish::REGALFARBE));
    util->ErstelleBaugruppe(this, constructionType, MAIN_ASSEMBLY_MAIN, MAIN_ASSEMBLY_SUB);

    // A rotated type is sold as the type it rotates; any other type is its own
    // article, so an article left from a rotated type must go.
    if (type.ends_with(names::GEDREHT))
        AddString(val::ARTICLE_NUMBER, type.substr(0, type.size() - names::GEDREHT.size()), true);
    else
        DelString(val::ARTICLE_NUMBER);

    piece::BoxOutline(*this, plinthGenline ? -plinthHeight : 0.0);
    ChildRun(0);
}
