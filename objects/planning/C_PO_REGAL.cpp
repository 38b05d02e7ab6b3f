#include "objects/planning/C_PO_REGAL.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

// What the table's without-plinth option holds for a type sold without a plinth.
constexpr long SOLD_WITHOUT_PLINTH = 1;
const std::string SHELF_PLINTH_PLATE = "Sockelplatte";

}  // namespace

C_PO_REGAL::C_PO_REGAL() {
    AddKey(cls::C_PO_REGAL);
    AddLong(val::PLACEMENT_MODE, placement::WHERE_PLACED, true);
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
        info->CtpTableGetInfoValue(this, keys::ARTIKEL_OHNE_SOCKEL_OPTION_L, 0L, type, "", true) == SOLD_WITHOUT_PLINTH;

    // A shelf sold without a plinth keeps its finishes as they are.
    std::string plinth;
    if (!withoutPlinth) {
        plinth = SHELF_PLINTH_PLATE;
        AddString(util->GetAusfuehrungKey(this, finish::SOCKELVARIANTE), SHELF_PLINTH_PLATE, true);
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
    const bool plinthGenline =
        !withoutPlinth && CQzMath3D::LesserOrEqual(GetPosZ(), plinthHeight, da_util::LENGTH_TOLERANCE);
    if (plinthGenline) util->ErzeugeGenlineByKey(this, plinth, plinthHeight, false, false, "", "");

    F_SS(feat::BG_TEXTURES_ZUSATZ_S, piece::ColourCombination(*this, finish::REGALFARBE));
    util->ErstelleBaugruppe(this, constructionType, piece::MAIN_ASSEMBLY.main, piece::MAIN_ASSEMBLY.sub);

    // A rotated type is sold as the type it rotates; any other type is its own
    // article, so an article left from a rotated type must go.
    if (type.ends_with(names::GEDREHT))
        AddString(val::ARTICLE_NUMBER, type.substr(0, type.size() - names::GEDREHT.size()), true);
    else
        DelString(val::ARTICLE_NUMBER);

    piece::BoxOutline(*this, plinthGenline ? -plinthHeight : 0.0);
    ChildRun(0);
}
