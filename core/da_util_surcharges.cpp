// Shortening, bed and table surcharges and the price-group search.
#include <vector>
#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/whole_number.h"

using namespace pelvok;

namespace {

// Doubles the bed classes write: the bed's actual width and depth.

// Columns of the programme table holding the standard sizes.
constexpr long PROG_COLUMN_WIDTH = 9;
// Kuerzungsaufpreise reads the standard width from column 9, the depth from column 13 and the
// height from column 11.
constexpr long PROG_COLUMN_HEIGHT = 11;
constexpr long PROG_COLUMN_DEPTH = 13;

// A piece deviates when a size differs from its standard by more than this.
constexpr double SHORTENING_TOLERANCE = 0.5;

// Rows of the carcase-type parameter table.
const std::string ENTRY_SHORTENING_SURCHARGE = "Kuerzungsaufpreis";
// Part key of the second waiver row: with only the height off its standard, a non-zero value there
// drops the shortening surcharge.
const std::string PART_HEIGHT_ONLY = "DZ";

// Type texts of the article queries.
const std::string TYPE_BED_WIDTH_SHORTENING = "Bett_Breitenkuerzung";
const std::string TYPE_BED_DEPTH_SHORTENING = "Bett_Tiefenkuerzung";
const std::string TYPE_TABLE_WIDTH_SPECIAL = "Tisch_DimY_Sondermass";
const std::string TYPE_TABLE_LENGTH_SPECIAL = "Tisch_DimX_Sondermass";

// Put before a table name to give the query table of the price-group search; "Tisch" becomes
// "-pricegroup-Tisch".
const std::string PRICE_GROUP_TABLE_PREFIX = "-pricegroup-";
const std::string TABLE_PRICE_GROUPS = "Tisch";
// PriceGroupQuery always passes this many keys; only the first three are ever filled, the rest
// stay empty.
constexpr size_t QUERY_KEY_COUNT = 30;

// Fixed pairs of the surcharge children.
constexpr long SHORTENING_MAIN = 57435, SHORTENING_SUB = 421241;
// Bed width and depth shortening sit at pairs of their own, so a bed off its standard in both gets
// two surcharges.
constexpr long BED_SPECIAL_LENGTH_MAIN = 45546, BED_SPECIAL_LENGTH_SUB = 21;
constexpr long BED_WIDTH_SHORTENING_MAIN = 45456, BED_WIDTH_SHORTENING_SUB = 521;
constexpr long BED_DEPTH_SHORTENING_MAIN = 1456451, BED_DEPTH_SHORTENING_SUB = 41;
constexpr long BED_UPHOLSTERY_MAIN = 65846, BED_UPHOLSTERY_SUB = 1121;
constexpr long TABLE_WIDTH_MAIN = 856651, TABLE_WIDTH_SUB = 51512;
constexpr long TABLE_LENGTH_MAIN = 7616651, TABLE_LENGTH_SUB = 32512;

// Query sizes that match any article of the type.
constexpr double ANY_SIZE = 1.0;

// Article number of the model from the programme table, by size and up to three type texts, the
// rest empty; every caller takes an empty result as no article.
std::string ArticleQuery(const std::string& model, double width, double depth, double height,
                         const std::string& t1, const std::string& t2 = "", const std::string& t3 = "") {
    return GetArtikelTools()->GetArtikelNrFromProgTable(names::MANUFACTURER, model, width, depth, height, 0, t1, t2,
                                                        t3, "", "", -1, "", nullptr, "", "", "", "", "");
}

std::string PriceGroupQuery(CPO_QZ* object, const std::string& name, const std::string& k1, const std::string& k2,
                            const std::string& k3) {
    std::vector<std::string> keys(QUERY_KEY_COUNT);
    keys[0] = k1;
    keys[1] = k2;
    keys[2] = k3;
    return GetQzInfoCenter()->QueryTableGetInfoValueList(object, name, false, true, 0, keys);
}

// Orders the special-size surcharge of a table: the seat variant from the carcase-type table, the
// article of type, variant and seats, then the surcharge's price group from the "Tisch"
// price-group table by preisKey alone.
void TableSpecialSize(CPO_QZ* tisch, const std::string& modell, const std::string& eintrag, const std::string& teil,
                      const std::string& variante, const std::string& preisKey, const std::string& typ,
                      long mainIndex, long subIndex) {
    const std::string seats =
        GetQzInfoCenter()->CtpTableGetInfoValue(tisch, keys::TISCH_SITZPLATZVARIANTE_S, "", eintrag, teil, true);
    // Without a seat variant the table is marked faulty and nothing is ordered; a missing article,
    // by contrast, orders nothing without any entry.
    if (seats.empty()) {
        tisch->RedBoxAddEntry(keys::TISCH_NICHT_PREISBERECHNUNG_FEHLERHAFT);
        return;
    }
    const std::string article = ArticleQuery(modell, ANY_SIZE, ANY_SIZE, ANY_SIZE, typ, variante, seats);
    if (article.empty()) return;
    CPO_QZ* surcharge =
        GetDaUtil()->ErstelleAufpreis(tisch, article, mainIndex, subIndex, da_util::SINGLE, da_util::PLAIN_SURCHARGE);
    GetDaUtil()->PreisgruppeUeberTabelleSuchen(surcharge, TABLE_PRICE_GROUPS, preisKey, "", "");
}

}  // namespace

// Orders the shortening surcharge when the piece's size is off the standard its article has in the
// programme table, unless the carcase-type table waives it for the class.
void CDaUtil::Kuerzungsaufpreise(CPO_QZ* object) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string model = object->GetStringLocal(val::MODEL, "");
    // The article a standard size is looked up by: the object's own article number where it has
    // one, else its inherited type.
    const std::string article = object->ExistsStringLocal(val::ARTICLE_NUMBER)
                                    ? object->GetStringLocal(val::ARTICLE_NUMBER, "")
                                    : object->GetStringGlobal(val::TYPE, "", 0);
    const std::string entry = Qz2String(object->GetClassId());

    // The class row's waiver with no part drops the surcharge for any deviation, before any size
    // is read.
    if (info->CtpTableGetInfoValue(object, keys::KUERZUNG_OHNE_AUFPREIS_S, 0L, entry, "", true) != 0) return;

    const double w = object->GetDimX(), d = object->GetDimY(), h = object->GetDimZ();
    const double w0 = info->ProgTableGetInfoValue(names::MANUFACTURER, model, article, "", w, PROG_COLUMN_WIDTH,
                                                  nullptr);
    const double d0 = info->ProgTableGetInfoValue(names::MANUFACTURER, model, article, "", d, PROG_COLUMN_DEPTH,
                                                  nullptr);
    const double h0 = info->ProgTableGetInfoValue(names::MANUFACTURER, model, article, "", h, PROG_COLUMN_HEIGHT,
                                                  nullptr);
    // Each size is compared within 0.5: standard 800 and actual 800.4 count as equal, 750
    // deviates. A plan deviation always charges; only a height-only one consults the second
    // waiver.
    const bool deviatesInPlan =
        !CQzMath3D::Equal(w0, w, SHORTENING_TOLERANCE) || !CQzMath3D::Equal(d0, d, SHORTENING_TOLERANCE);
    const bool heightDeviates = !CQzMath3D::Equal(h0, h, SHORTENING_TOLERANCE);
    if (!deviatesInPlan) {
        if (!heightDeviates) return;
        if (info->CtpTableGetInfoValue(object, keys::KUERZUNG_OHNE_AUFPREIS_S, 0L, entry, PART_HEIGHT_ONLY, true) !=
            0)
            return;
    }

    // The shortening article comes from the "Kuerzungsaufpreis" row; without one the object gets
    // an error entry and no surcharge.
    const std::string surchargeArticle =
        info->CtpTableGetInfoValue(object, keys::AUFPREIS_ARTIKELNUMMER_S, "", ENTRY_SHORTENING_SURCHARGE, "", true);
    if (surchargeArticle.empty()) {
        object->RedBoxAddEntry(keys::KUERZUNGSAUFPREIS_NICHT_HINTERLEGT);
        return;
    }

    long count = 1;
    if (HasTrait(object->GetClassId(), Trait::SLIDING_DOOR_WARDROBE)) {
        // The construction type ends in the number of doors.
        const std::string constrType = object->F_GS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, "");
        // E.g. a construction type "ST3" gives the text "3" and a count of 3.
        const std::string last = QZSubstr(constrType, static_cast<long>(constrType.size()) - 1, 1, "");
        // A number no long holds counts no doors.
        count = da_util::WholeNumber<long>(atof_QZ(last, __LINE__, "CDaUtil::Kuerzungsaufpreise")).value_or(0L);
    }
    ErstelleAufpreis(object, surchargeArticle, SHORTENING_MAIN, SHORTENING_SUB, count, 0L);
}

// Orders the special-length surcharge by the caller's type text alone; where the catalogue has no
// article, nothing is ordered and no error is entered.
void CDaUtil::AufpreisBettSonderlaenge(CPO_QZ* bett, std::string modell, std::string typ) {
    const std::string article = ArticleQuery(modell, ANY_SIZE, ANY_SIZE, ANY_SIZE, typ);
    if (article.empty()) return;
    ErstelleAufpreis(bett, article, BED_SPECIAL_LENGTH_MAIN, BED_SPECIAL_LENGTH_SUB, da_util::SINGLE,
                     da_util::PLAIN_SURCHARGE);
}

// Width and depth are checked on their own: each that differs from the caller's standard orders
// its own surcharge, and each whose article is missing adds an article-not-found entry.
void CDaUtil::AufpreisBettkuerzung(CPO_QZ* bett, std::string modell, double standardBreite, double standardTiefe) {
    // The bed's standard size is the upper end of its size range.
    const double w = bett->GetDoubleGlobal(val::WIDTH_UPPER, 0.0, 0);
    const double d = bett->GetDoubleGlobal(val::DEPTH_UPPER, 0.0, 0);
    // Compared exactly: standard 2000 against an upper width of 1800 orders the width shortening,
    // and a bed with no upper width reads 0.0, which differs from any non-zero standard.
    if (!CQzMath3D::Equal(standardBreite, w, 0.0)) {
        const std::string article = ArticleQuery(modell, ANY_SIZE, ANY_SIZE, ANY_SIZE, TYPE_BED_WIDTH_SHORTENING);
        if (article.empty())
            bett->RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        else
            ErstelleAufpreis(bett, article, BED_WIDTH_SHORTENING_MAIN, BED_WIDTH_SHORTENING_SUB, da_util::SINGLE,
                             da_util::PLAIN_SURCHARGE);
    }
    if (!CQzMath3D::Equal(standardTiefe, d, 0.0)) {
        const std::string article = ArticleQuery(modell, ANY_SIZE, ANY_SIZE, ANY_SIZE, TYPE_BED_DEPTH_SHORTENING);
        if (article.empty())
            bett->RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        else
            ErstelleAufpreis(bett, article, BED_DEPTH_SHORTENING_MAIN, BED_DEPTH_SHORTENING_SUB, da_util::SINGLE,
                             da_util::PLAIN_SURCHARGE);
    }
}

// The upholstery kind comes from the carcase-type table; its article is looked up at the width
// passed in, so the article found depends on that width.
void CDaUtil::AufpreisWeisspolster(CPO_QZ* bett, std::string modell, double breite, std::string eintrag,
                                   std::string teil) {
    const std::string upholstery =
        GetQzInfoCenter()->CtpTableGetInfoValue(bett, keys::KOPFTEIL_POLSTER_ART_S, "", eintrag, teil, true);
    if (upholstery.empty()) return;
    const std::string article = ArticleQuery(modell, breite, ANY_SIZE, ANY_SIZE, upholstery);
    if (article.empty()) return;
    ErstelleAufpreis(bett, article, BED_UPHOLSTERY_MAIN, BED_UPHOLSTERY_SUB, da_util::SINGLE, da_util::PLAIN_SURCHARGE);
}

// Width and length specials differ only in their type text and child pair.
void CDaUtil::AufpreisTischSonderMassBreite(CPO_QZ* tisch, std::string modell, std::string eintrag, std::string teil,
                                            std::string variante, std::string preisKey) {
    TableSpecialSize(tisch, modell, eintrag, teil, variante, preisKey, TYPE_TABLE_WIDTH_SPECIAL, TABLE_WIDTH_MAIN,
                     TABLE_WIDTH_SUB);
}

void CDaUtil::AufpreisTischSonderMassLaenge(CPO_QZ* tisch, std::string modell, std::string eintrag, std::string teil,
                                            std::string variante, std::string preisKey) {
    TableSpecialSize(tisch, modell, eintrag, teil, variante, preisKey, TYPE_TABLE_LENGTH_SPECIAL, TABLE_LENGTH_MAIN,
                     TABLE_LENGTH_SUB);
}

// Looks the price group up in the named table, narrowing by up to three keys, and stores it as the
// object's price group or removes it.
void CDaUtil::PreisgruppeUeberTabelleSuchen(CPO_QZ* object, std::string tabelle, std::string key1, std::string key2,
                                            std::string key3) {
    const std::string name = PRICE_GROUP_TABLE_PREFIX + tabelle;
    std::string value = PriceGroupQuery(object, name, key1, "", "");
    // Each narrower query replaces the answer, also with an empty one.
    if (!key2.empty()) value = PriceGroupQuery(object, name, key1, key2, "");
    // E.g. key1 and key2 given, with a row for key1 alone but none for both: the answer ends empty
    // and the group is dropped.
    if (!key3.empty()) value = PriceGroupQuery(object, name, key1, key2, key3);

    // Only an empty answer adds the error entry; a text that yields no group further down drops
    // the group without one.
    if (value.empty()) {
        object->RedBoxAddEntry(keys::PREISGRUPPE_NICHT_GEFUNDEN_FARBKOMBI_NICHT_MOEGLICH);
        // A group found by an earlier run no longer applies.
        object->DelLong(val::PRICE_GROUP);
        return;
    }
    // A number no long holds is no group, as one of 0 or less is.
    const long group =
        da_util::WholeNumber<long>(atof_QZ(value, __LINE__, "CDaUtil::PreisgruppeUeberTabelleSuchen")).value_or(0L);
    if (group > 0)
        object->AddLong(val::PRICE_GROUP, group, true);
    else
        object->DelLong(val::PRICE_GROUP);  // no group: an earlier run's group must not stay priced
}
