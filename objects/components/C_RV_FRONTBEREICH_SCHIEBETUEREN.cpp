/*
 * Marks the area as a sliding-door front and writes the doors' running direction on the cabinet.
 * After the base run, the front's assembly is chosen by variant, door count and a catalogue
 * suffix, and its article is looked up by model, size, variant and direction. If an article is
 * found, a surcharge is built and linked to the cabinet in both directions, with one order text
 * per door; otherwise the cabinet's surcharge GUID is removed and a red box is raised. The decor
 * check and the child run follow in either case.
 */
#include "objects/components/C_RV_FRONTBEREICH_SCHIEBETUEREN.h"

#include <vector>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/front_price_groups.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/side_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace feat = pelvok::feat;
namespace keys = pelvok::keys;
namespace names = pelvok::names;
namespace val = pelvok::val;

const std::string FRONTTYP_S = "PELVOK_FRONTTYP_S";
const std::string SCHIEBETUER_LAUFRICHTUNG_S = "PELVOK_SCHIEBETUER_LAUFRICHTUNG_S";
const std::string SLIDING_DOOR = "_Schiebetuer";
const std::string DEFAULT_SLIDING_VARIANT = "ST1";
// Three doors run in a combination of their own whatever the finish says.
const std::string THREE_DOORS = "3";
const std::string THREE_DOOR_COMBINATION = "3erKombi";

constexpr pelvok::ChildPair SLIDING_FRONT_ASSEMBLY{1, 0};
constexpr pelvok::ChildPair SLIDING_FRONT_SURCHARGE{5546, 66};

const std::string ORDER_DOOR = "Schiebetuer ";

struct SlidingDoor {
    CPO_QZ* part;
    std::string colour;
    long priceGroup;
};

// The parts below the area whose front colour sets a price group, in list order.
std::vector<SlidingDoor> SlidingDoors(CPO_QZ* area, const std::string& model) {
    CDaUtil* util = GetDaUtil();
    CSearchLOList found;
    // Every marked part anywhere below the area counts as one door, so the vector's order is the
    // search list's order.
    found.SearchKeyRecursivDown(pelvok::mark::LOWEST_PRICE_GROUP_FRONT, area, false, false);
    std::vector<SlidingDoor> doors;
    for (long i = 0; i < found.GetCount(); ++i) {
        CPO_QZ* part = found.GetLO(i);
        if (part == nullptr) continue;
        const std::string colour = util->GetAusfuehrung(part, pelvok::finish::FRONTFARBE, false);
        // The price group comes from the manufacturer's program info for this model and the door's
        // front colour.
        doors.push_back(
            {part, colour, GetQzInfoCenter()->ProgInfoGetPriceGroup(names::MANUFACTURER, model, colour)});
    }
    return doors;
}

// One order line per door; the front is priced in the lowest group of its
// doors, with a colour contrast for each dearer door.
void PriceGroups(CPO_QZ* area, CPO_QZ& surcharge, const std::string& model) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::vector<SlidingDoor> doors = SlidingDoors(area, model);
    std::vector<pelvok::fronts::PricedPart> priced;
    // Numbering starts at 1, so three doors give the texts "Schiebetuer 1: …", "Schiebetuer 2: …"
    // and "Schiebetuer 3: …", each followed by the finish text of that door's colour.
    long number = 1;
    for (const SlidingDoor& d : doors) {
        const std::string line =
            ORDER_DOOR + Qz2String(number) + ": " +
            info->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, d.colour, "");
        // The line is passed as the argument of a "%s" format rather than as the format itself.
        GetRvTools()->ErpVarnokPutAdditonalArticleText(&surcharge, Qz2StringFormat("%s", line.c_str()), nullptr);
        priced.push_back({d.part, d.priceGroup});
        ++number;
    }
    // The parts with their price groups go to the shared pricing, together with the key under
    // which the related surcharge GUID is stored.
    pelvok::fronts::PriceInLowestGroup(*area, surcharge, model, priced, val::RELATED_SURCHARGE_GUID);
}

// A decor the catalogue rules out for the cabinet's front variant.
void DecorCheck(CPO_QZ* area, CPO_QZ* cabinet) {
    // The colour family is read from the program properties of the area's front colour key.
    const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(
        area, GetDaUtil()->GetAusfuehrungKey(area, pelvok::finish::FRONTFARBE), 0, false);
    const std::string variant = pelvok::sides::CabinetFeature(cabinet, feat::FRONTVARIANTE_S);
    // Table row is the cabinet's front variant, column the colour family; any nonzero value marks
    // the decor as unavailable for it.
    if (GetQzInfoCenter()->CtpTableGetInfoValue(area, keys::REDBOX_ERZEUGEN_L, 0L, variant, family, true) != 0)
        area->RedBoxAddEntry(keys::OBERFLEACHE_DEKOR_BEI_ABGESCHRAEGTEN_BAUTEILEN_NICHT_LIEFERBAR);
}

}  // namespace

void C_RV_FRONTBEREICH_SCHIEBETUEREN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_FRONTBEREICH_SCHIEBETUEREN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        CPO_QZ* cabinet = pelvok::sides::FindCabinet(this);
        const std::string model = GetStringGlobal(val::MODEL, "", 0);
        const std::string constructionType = pelvok::sides::CabinetFeature(cabinet, keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S);
        // The door count is the construction type's last character, so a construction type ending
        // in "3" gives "3".
        const std::string doorCount =
            QZSubstr(constructionType, static_cast<long>(constructionType.size()) - 1, 1, "");

        F_SS(FRONTTYP_S, SLIDING_DOOR);
        // An unset front variant falls back to "ST1".
        const std::string variant = F_GS(feat::FRONTVARIANTE_S, DEFAULT_SLIDING_VARIANT);
        // The side that runs ahead ("Vorlaufend_1", "Vorlaufend_2") is the doors' running direction.
        std::string direction = pelvok::sides::CabinetFinish(cabinet, pelvok::finish::SEITENVERLAENGERUNG);
        // Without a cabinet no direction is written, but the local direction is still used for the
        // lookups below.
        if (cabinet != nullptr)
            cabinet->F_SS(SCHIEBETUER_LAUFRICHTUNG_S, doorCount == THREE_DOORS ? THREE_DOOR_COMBINATION : direction);

        C_MASTER_RV::Run();

        // Row is the construction type, column the variant joined to the direction by "_", for
        // example "ST1_Vorlaufend_1".
        const std::string suffix = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::BG_ZUSATZ_S, "",
                                                                           constructionType,
                                                                           variant + "_" + direction, true);
        // With variant "ST1", two doors and an empty suffix, the assembly is named "ST1_2".
        util->ErstelleBaugruppe(this, variant + "_" + doorCount + suffix, SLIDING_FRONT_ASSEMBLY.main,
                                SLIDING_FRONT_ASSEMBLY.sub);
        // Only an assembly with a direction of its own sells the front by direction.
        if (suffix.empty()) direction.clear();

        // The direction passed here is empty unless the table gave a suffix.
        const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
            names::MANUFACTURER, model, GetDimX(), GetDimY(), GetDimZ(), 0, variant, direction, "", "", "", -1, "",
            nullptr, "", "", "", "", "");
        if (article.empty()) {
            // The surcharge goes at this run's end; handles must not go on
            // copying its GUID.
            if (cabinet != nullptr) cabinet->FeatureDelFeature(feat::FRONTAUFPREISGUID);
            RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        } else {
            // The surcharge carries the area's width and height as temporary values.
            CPO_QZ* surcharge = util->ErstelleAufpreis(this, article, SLIDING_FRONT_SURCHARGE.main,
                                                       SLIDING_FRONT_SURCHARGE.sub, da_util::SINGLE,
                                                       da_util::PLAIN_SURCHARGE);
            surcharge->AddDoubleTemp(val::TMP_DIM_X, GetDimX());
            surcharge->AddDoubleTemp(val::TMP_DIM_Z, GetDimZ());
            GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
            if (cabinet != nullptr) {
                // Each side gets the other's GUID: the surcharge gets the cabinet's, and the
                // cabinet gets the surcharge's in the feature the handles copy.
                surcharge->AddString(val::FRONT_SURCHARGE_GUID, cabinet->GetGUID(), true);
                cabinet->F_SS(feat::FRONTAUFPREISGUID, surcharge->GetGUID());
            }
            PriceGroups(this, *surcharge, model);
        }

        // The decor is checked whether or not an article was found.
        DecorCheck(this, cabinet);
        ChildRun(0);
    });
}
