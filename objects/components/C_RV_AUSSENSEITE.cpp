/*
 * Runs the outer side of a cabinet in two phases: before the base run it reads the cabinet, model,
 * inherited assembly name, corner-side flag and the cabinet's outer-side colour; after it, it
 * settles its own colour, builds its graphic assembly and, when sold as a corner side, looks up
 * its article and hangs it on a sized surcharge. It then checks its colour family against the
 * cabinet's front variant and runs its children last.
 */
#include "objects/components/C_RV_AUSSENSEITE.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/side_common.h"

namespace {

namespace val = pelvok::val;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace sides = pelvok::sides;

constexpr pelvok::ChildPair OUTER_SIDE_ASSEMBLY{87845, 5145};
constexpr pelvok::ChildPair OUTER_SIDE_SURCHARGE{846465, 555};

const std::string DEFAULT_OUTER_SIDE_TYPE = "Aussenseite";
const std::string CORNER_SUFFIX = "_Eck";

// The direction the wardrobe wrote wins; without one an assembly name that
// ends in "_Rechts" marks a right side.
bool IsRightSide(const CPO_QZ& side, const std::string& bgName) {
    // The fallback compares the name's last len characters, so a 20-character name and a
    // 7-character marker compare characters 13 to 19.
    if (side.F_GS(feat::AUSSENSEITE_RICHTUNG_S, "") == pelvok::names::OUTER_SIDE_RIGHT) return true;
    const long len = static_cast<long>(pelvok::names::OUTER_SIDE_RIGHT.size());
    return QZSubstr(bgName, static_cast<long>(bgName.size()) - len, len) == pelvok::names::OUTER_SIDE_RIGHT;
}

}  // namespace

C_RV_AUSSENSEITE::C_RV_AUSSENSEITE() {
    AddKey(pelvok::cls::C_RV_AUSSENSEITE);
}

void C_RV_AUSSENSEITE::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_AUSSENSEITE::Run", [&] {
        CDaUtil* util = GetDaUtil();
        CPO_QZ* cabinet = sides::FindCabinet(this);
        const std::string model = GetStringGlobal(val::MODEL, "", 0);
        const std::string bgName = pelvok::da_util::InheritedAssemblyName(*this);
        // The flag defaults to 1, so an unset global means the side is sold as a corner side.
        const bool soldAsCornerSide = GetLongGlobal(val::CORNER_SIDE_ARTICLE, 1, 0) == 1;
        // Read before the base run and only applied after it, through SettleOuterSideColour.
        const std::string cabinetColour = sides::CabinetFinish(cabinet, finish::AUSSENSEITENFARBE);

        C_MASTER_RV::Run();

        // Without a cabinet there is no colour to take over; the side keeps its own.
        if (cabinet)
            util->SetAusfuehrung(this, finish::AUSSENSEITENFARBE, sides::SettleOuterSideColour(cabinetColour, this));

        // The same type string names both the graphic and the article row, so an empty inherited
        // name falls back for both.
        const std::string type = bgName.empty() ? DEFAULT_OUTER_SIDE_TYPE : bgName;
        std::string cornerSuffix, lightSuffix;
        // Only a right side takes the lighting suffix and, in a corner wardrobe, the corner
        // suffix; the graphic name is prefix, type, corner suffix, then lighting suffix.
        if (IsRightSide(*this, bgName)) {
            lightSuffix = F_GS(feat::BELEUCHTUNG_INNENSEITE_ZUSATZ_S, "");
            if (pelvok::HasTrait(sides::CabinetClassId(cabinet), pelvok::Trait::CORNER_WARDROBE))
                cornerSuffix = CORNER_SUFFIX;
        }
        util->ErstelleBaugruppe(this, sides::GRAFIK_PREFIX + type + cornerSuffix + lightSuffix,
                                OUTER_SIDE_ASSEMBLY.main, OUTER_SIDE_ASSEMBLY.sub);

        if (soldAsCornerSide) {
            double w = GetDimX(), d = GetDimY();
            // The lookup then gets depth as width, so a 600 by 400 right corner side is looked up
            // as 400 by 600.
            if (F_GL(feat::AUSSENSEITE_ECK_RECHTS_L, 0) != 0) std::swap(w, d);
            const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
                pelvok::names::MANUFACTURER, model, w, d, GetDimZ(), 0, type, "", "", "", "", -1, "", nullptr, "",
                "", "", "", "");
            // A middle construction bottom is priced elsewhere and never missing here.
            if (GetLongGlobal(val::MIDDLE_CONSTRUCTION_BOTTOM, 0, 0) == 0) {
                if (!article.empty()) {
                    // The surcharge keeps the unswapped dimensions even when the lookup used
                    // swapped ones.
                    CPO_QZ* surcharge = pelvok::da_util::SizedSurcharge(this, article, OUTER_SIDE_SURCHARGE,
                                                                        pelvok::da_util::SINGLE, GetDimX(), GetDimY(),
                                                                        GetDimZ());
                    GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
                } else {
                    // Raised only when a corner side finds no article and no middle construction
                    // bottom is set.
                    RedBoxAddEntry(keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
                }
            }
        }

        // Decors cannot be had on bevelled parts of some front variants.
        const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(
            this, util->GetAusfuehrungKey(this, finish::AUSSENSEITENFARBE), 0, false);
        const std::string frontVariant = sides::CabinetFeature(cabinet, feat::FRONTVARIANTE_S);
        // A non-zero table value for this front variant and colour family raises the entry.
        if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::REDBOX_ERZEUGEN_L, 0L, frontVariant, family, true) != 0)
            RedBoxAddEntry(keys::OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR);

        // Children run after the assembly and surcharge exist.
        ChildRun(0);
    });
}
