/*
 * Builds the KASTELIN shelf. It reads the plinth variant and colours and writes the plinth height
 * to both plinth values before the base run. If the plinth has a height, it adds a plinth graphic
 * assembly set in by the variant's front, back and side set-ins. It then writes texture suffixes,
 * builds the main assembly and looks up the article by size, construction type and plinth. A
 * plinth variant without a height row counts as no plinth: no graphic, no plinth texture, and the
 * outline starts at zero.
 */
#include "objects/planning/C_PO_REGAL_KASTELIN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

constexpr ChildPair PLINTH_GRAPHIC_ASSEMBLY{854, 5454};
const std::string PLINTH_GRAPHIC_PREFIX = "Grafik_Regal_";
const std::string ENTRY_SHELF_TEXTURE = "Regal";

}  // namespace

C_PO_REGAL_KASTELIN::C_PO_REGAL_KASTELIN() {
    AddKey(cls::C_PO_REGAL_KASTELIN);
    AddLong(val::PLACEMENT_MODE, placement::WHERE_PLACED, true);
}

void C_PO_REGAL_KASTELIN::Run() {
    RunFrame(__LINE__, "C_PO_REGAL_KASTELIN::Run", [&] { RunBody(); });
}

void C_PO_REGAL_KASTELIN::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string model = GetStringLocal(val::MODEL, "");
    const std::string type = GetStringLocal(val::TYPE, "");
    const std::string plinth = util->GetAusfuehrung(this, finish::SOCKELVARIANTE, false);
    const std::string plinthColour = util->GetAusfuehrung(this, finish::SOCKELFARBE, false);
    const std::string shelfColour = util->GetAusfuehrung(this, finish::REGALFARBE, false);
    // An unknown or empty plinth variant takes the default 0.0, which later switches the plinth
    // graphic and texture off.
    const double plinthHeight = info->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, plinth, "", true);
    AddDouble(val::PLINTH_HEIGHT, plinthHeight, true);
    AddDouble(val::PLINTH_HEIGHT_2, plinthHeight, true);

    C_MASTER_PO::Run();
    const std::string constructionType = piece::ConstructionType(*this, type);
    piece::WriteConstructionType(*this, constructionType);
    piece::ContactAndPickBox(*this);

    // A height within the length tolerance of zero counts as no plinth.
    const bool withPlinth = CQzMath3D::Greater(plinthHeight, 0.0, da_util::LENGTH_TOLERANCE);
    if (withPlinth) {
        const double front = info->CtpTableGetInfoValue(this, keys::EINSTAND_VORNE_D, 0.0, plinth, "", true);
        const double back = info->CtpTableGetInfoValue(this, keys::EINSTAND_HINTEN_D, 0.0, plinth, "", true);
        const double side = info->CtpTableGetInfoValue(this, keys::EINSTAND_SEITLICH_D, 0.0, plinth, "", true);
        CPO_QZ* plinthAssembly = util->ErstelleBaugruppe(this, PLINTH_GRAPHIC_PREFIX + plinth,
                                                         PLINTH_GRAPHIC_ASSEMBLY.main, PLINTH_GRAPHIC_ASSEMBLY.sub);
        // Example: a shelf 1000 wide and 400 deep, with side 20, front 30 and back 10, gets a
        // plinth 960 by 360 by the plinth height, placed at (20, 30) and sunk by its height below
        // the shelf's origin.
        plinthAssembly->SetDim(GetDimX() - 2.0 * side, GetDimY() - front - back, plinthHeight);
        plinthAssembly->SetPos(side, front, -plinthHeight);
        F_SS(feat::BG_TEXTURES_ZUSATZ_S, piece::FurnitureColourSuffix(plinthColour));
    } else {
        // Without a plinth there is no plinth texture.
        FeatureDelFeature(feat::BG_TEXTURES_ZUSATZ_S);
    }

    // Looked up by the fixed shelf entry and the shelf colour; without a table value the feature
    // is written empty.
    F_SS(feat::BG_TEXTURES_REGAL_S,
         info->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "", ENTRY_SHELF_TEXTURE, shelfColour, true));
    util->ErstelleBaugruppe(this, constructionType, piece::MAIN_ASSEMBLY.main, piece::MAIN_ASSEMBLY.sub);

    // The plinth variant is part of the lookup, so a change of plinth alone can change the article
    // or leave none.
    const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
        names::MANUFACTURER, model, GetDimX(), GetDimY(), GetDimZ(), 0, constructionType, plinth, "", "", "", -1, "",
        nullptr, "", "", "", "", "");
    if (!article.empty()) {
        AddString(val::ARTICLE_NUMBER, article, true);
    } else {
        RedBoxAddEntry(keys::SOCKELVARIANTE_NICHT_MOEGLICH);
        // The article of another plinth variant must not be priced.
        DelString(val::ARTICLE_NUMBER);
    }

    // The outline reaches down by the plinth height only when a plinth is drawn, so it matches the
    // sunk plinth assembly.
    piece::BoxOutline(*this, withPlinth ? -plinthHeight : 0.0);
    ChildRun(0);
}
