/*
 * Runs a bed's side shelf: before the base run it reads its assembly name, variant and side, and
 * offers its colour keys. The first colour is always offered; the second only where the table
 * marks it relevant for the variant. After the base run it draws a box, builds its assembly at
 * full size and looks up its article by variant and side. A found article gets a surcharge with
 * the order height and a position text; a missing one is reported. Finally both colours are
 * checked against the table.
 */
#include "objects/components/C_RV_BETT_SEITENABLAGE.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

namespace {

namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace da_util = pelvok::da_util;

constexpr da_util::ChildPair SIDE_SHELF_ASSEMBLY{5445, 21};
constexpr da_util::ChildPair SIDE_SHELF_SURCHARGE{86, 121};

// Row of the variant that names the height the order states.
const std::string ORDER_HEIGHT_ROW = "Auswertung";

// Colour family of the finish behind key, used both for offering and for the ruled-out check.
std::string ColourFamily(CPO_QZ* shelf, long key) {
    return GetRvTools()->GetAusfFamilie_VonProgproperties(shelf, key, 0, false);
}

// Ruled out when the table gives a non-zero value for the variant and family.
bool ColourRuledOut(CPO_QZ* shelf, const std::string& variant, const std::string& family) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(shelf, keys::REDBOX_ERZEUGEN_L, 0L, variant, family, true) != 0;
}

}  // namespace

C_RV_BETT_SEITENABLAGE::C_RV_BETT_SEITENABLAGE() { AddKey(pelvok::cls::C_RV_BETT_SEITENABLAGE); }

void C_RV_BETT_SEITENABLAGE::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_BETT_SEITENABLAGE::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string model = GetStringGlobal(pelvok::val::MODEL, "", 0);
        const std::string name = F_GS(feat::BETT_SEITENABLAGE_BG_NAME_S, "", 0, false, false);
        const std::string variant = F_GS(feat::BETT_SEITENABLAGE_VARIANTE_S, "", 0, false, false);
        const std::string side = F_GS(feat::BETT_SEITENABLAGE_POSITION_S, "", 0, false, false);

        const long colourKey = util->GetAusfuehrungKey(this, pelvok::finish::SEITENABLAGE_FARBE);
        const std::string colourFamily = ColourFamily(this, colourKey);
        // The first colour is offered for every variant.
        AddKey(colourKey);

        // The second colour is offered only for the variants the table names.
        const long secondKey = util->GetAusfuehrungKey(this, pelvok::finish::SEITENABLAGE_FARBE_2);
        std::string secondFamily;
        // The table row is the variant and the column is the second key as a string. Without a
        // relevant entry the key is withdrawn and secondFamily stays empty.
        if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::KEY_RELEVANT_L, 0L, variant, Qz2String(secondKey),
                                                    true) != 0) {
            secondFamily = ColourFamily(this, secondKey);
            AddKey(secondKey);
        } else {
            DelKey(secondKey);
        }

        C_MASTER_RV::Run();

        const double x = GetDimX(), y = GetDimY(), z = GetDimZ();
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, x, y, z, pelvok::pick::PLAIN_BOX, false);
        // The assembly is sized to the whole shelf at its origin.
        CPO_QZ* assembly = util->ErstelleBaugruppe(this, name, SIDE_SHELF_ASSEMBLY.main, SIDE_SHELF_ASSEMBLY.sub);
        assembly->SetDim(x, y, z);
        assembly->SetPos(0, 0, 0);

        // Variant and side both pick the row.
        const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
            pelvok::names::MANUFACTURER, model, x, y, z, 0, variant, side, "", "", "", -1, "", nullptr, "", "", "",
            "", "");
        if (article.empty()) {
            RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        } else {
            // The order states the height the variant's row names, else the shelf's own.
            const double orderHeight =
                GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMZ_D, z, variant, ORDER_HEIGHT_ROW, true);
            // Width and depth stay the shelf's own; only the height can come from the table.
            CPO_QZ* surcharge =
                da_util::SizedSurcharge(this, article, SIDE_SHELF_SURCHARGE, da_util::SINGLE, x, y, orderHeight);
            // Passing the text through "%s" keeps any percent sign in side from being read as a
            // format directive.
            GetRvTools()->ErpVarnokPutAdditonalArticleText(
                surcharge, Qz2StringFormat("%s", (pelvok::names::ORDER_TEXT_POSITION + side).c_str()), nullptr);
        }

        // The entry is added once even when both colours are ruled out.
        if (ColourRuledOut(this, variant, colourFamily) || ColourRuledOut(this, variant, secondFamily))
            RedBoxAddEntry(keys::FARBE_NICHT_MOEGLICH);
        // Children run after assembly, surcharge and checks.
        ChildRun(0);
    });
}
