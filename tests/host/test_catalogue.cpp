// Catalogue files and the lookups the module makes through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host_internal.h"
#include "test_support.h"

namespace {

using Files = std::map<std::string, std::string>;

// Catalogue directory under the test data root; CatalogueTest loads it before every test, and
// FailedLoadKeepsPreviousCatalogue reloads it and then tries a subdirectory of it that is absent.
const std::string kBase = std::string(PELVOK_TEST_DATA_DIR) + "/catalogue/base";

// Each test starts from HostTest's setup with grid level 1 and the base catalogue loaded, so every
// lookup in these tests answers from the base files unless a test loads a TempCatalogue of its
// own.
class CatalogueTest : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Level 1 is the level GridRecordFollowsGridLevel expects on entry, where the first of the
        // three records is chosen.
        QzHost::Instance().SetGridLevel(1);
        QzHost::Instance().LoadCatalogue(kBase);
    }

    // A placed piece of the given programme; children inherit 10499/10500.
    CPO_QZ* Piece(const std::string& model, const std::string& manufacturer = "pelvok") {
        // Each call places a new top-level placeholder in "_global". String 10499 takes the
        // manufacturer and 10500 the model, and the object-taking lookups below read their
        // catalogue keys from these two strings. The default "pelvok" matches the manufacturer the
        // base rows use.
        CPO_QZ* p = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
        p->AddString(10499, manufacturer);
        p->AddString(10500, model);
        return p;
    }
};

// --- ctp -------------------------------------------------------------------

TEST_F(CatalogueTest, CtpModelRowBeatsStarRowAndFirstMatchWins) {
    // Two pieces that differ only in model, so the differing answers 25 and 19 for the same entry
    // show the lookup keying on the model read from the object.
    CPO_QZ* m1 = Piece("M1");
    CPO_QZ* m2 = Piece("M2");
    auto* ic = GetQzInfoCenter();
    // The arguments are object, variable name, default, entry, part and a flag; the default's type
    // picks the overload, so a double default returns a double.
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "DIMX_D", 0.0, "Materialstaerke", "", true), 25.0);
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m2, "DIMX_D", 0.0, "Materialstaerke", "", true), 19.0);
    // Two "*" rows for the same key: the first one.
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m2, "DIMX_D", 0.0, "Luft", "DX", true), 3.0);
    // A "*" part cell matches any part.
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "DIMZ_D", 0.0, "Griff_A", "SonderabstandZurSchraege", false), 10.0);
    // The manufacturer is read from the object (inherited by a child).
    CPO_QZ* child = QzHost::Instance().PlaceObject(Piece("M3", "other"), 1, 0, QzKind::Placeholder, "_global");
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(child, "DIMX_D", 0.0, "Materialstaerke", "", true), 99.0);
}

// Each call below returns its default: an unknown entry, a column the row has no value for, an
// empty cell, and a null object all fall back rather than giving zero.
TEST_F(CatalogueTest, CtpDefaultsForNoRowEmptyCellAndNullObject) {
    CPO_QZ* m1 = Piece("M1");
    auto* ic = GetQzInfoCenter();
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "DIMX_D", 7.5, "Unbekannt", "", true), 7.5);
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "DIMY_D", 7.5, "Materialstaerke", "", true), 7.5);
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "DIMX_D", 7.5, "Leer", "", true), 7.5);
    // The default's type also sets the result's type: a long default gives a long and a text
    // default gives a text, each still the default.
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "DIMX_D", 4L, "Leer", "", true), 4);
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "DIMX_D", "def", "Leer", "", true), "def");
    // An empty text default comes back as the empty text when no row matches.
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "X_S", "", "Unbekannt", "", true), "");
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(nullptr, "DIMX_D", 1.5, "Materialstaerke", "", true), 1.5);
    // The part is matched exactly: "DX" is not "DY".
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "DIMX_D", -1.0, "Luft", "DY", true), -1.0);
}

// One text cell, "12.7mm", read through each overload: the double form takes the leading number
// 12.7, the long form truncates it to 12, and the text form returns the whole cell.
TEST_F(CatalogueTest, CtpLongAndDoubleFormsConvertTextCells) {
    CPO_QZ* m1 = Piece("M1");
    auto* ic = GetQzInfoCenter();
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "ANZAHL_S", 0.0, "Zahl", "", true), 12.7);
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "ANZAHL_S", 0L, "Zahl", "", true), 12);
    // A plain int default resolves to the long overload, so the result is 12 as with 0L.
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "ANZAHL_S", 0, "Zahl", "", true), 12);  // int default -> long form
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "ANZAHL_S", "", "Zahl", "", true), "12.7mm");
    // The text form returns "KA-1" unchanged; read as a number this cell has no leading digits.
    EXPECT_EQ(ic->CtpTableGetInfoValue(m1, "AUFPREIS_ARTIKELNUMMER_S", "", "Kuerzungsaufpreis", "", true), "KA-1");
    // A text cell read as a number converts like atof: no number gives 0.
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(m1, "AUFPREIS_ARTIKELNUMMER_S", 5.0, "Kuerzungsaufpreis", "", true),
                     0.0);
}

// --- articles ----------------------------------------------------------------

TEST_F(CatalogueTest, ArticleMatchRules) {
    // Each case gives a query and the article expected. Width, depth and height are tested against
    // the row's min/max ranges with a tolerance of 0.001, so 1000.001 and 999.999 still match a
    // row bounded at 1000 while 1000.002 matches none. For "Rng" the cases place the range ends at
    // 500 and 800: 499.9995 and 800.0009 lie within 0.001 of them, 800.002 does not. A query size
    // of -1 matches any range, and the first matching row in file order wins, model rows before
    // "*" rows.
    auto* at = GetArtikelTools();
    struct Case {
        const char* model;
        double w, d, h;
        long cls;
        std::string t1, t2;
        long l2;
        const char* expected;
    };
    // The class and l2 cases show both are compared: class 22000070 with l2 5 finds "CL-5", while
    // changing either one alone finds nothing.
    const std::vector<Case> cases = {
        {"M1", 1000, 4, 380, 0, "SPR", "", -1, "SPR-1000"},      // model row beats the earlier "*" row
        {"M2", 1000, 4, 380, 0, "SPR", "", -1, "SPR-STAR"},      // only the "*" row fits M2
        {"M1", 1000, 5, 380, 0, "SPR", "", -1, "SPR-LATER"},     // first row that matches
        {"M1", -1, -1, -1, 0, "SPR", "", -1, "SPR-1000"},        // -1 matches any range
        {"M1", 1000.001, 4, 380, 0, "SPR", "", -1, "SPR-1000"},  // tolerance 0.001
        {"M1", 999.999, 4, 380, 0, "SPR", "", -1, "SPR-1000"},
        {"M1", 1000.002, 4, 380, 0, "SPR", "", -1, ""},
        {"M1", 0, 0, 0, 0, "Bett", "", -1, "BK-EMPTY"},          // "" cell: the empty text only
        {"M1", 0, 0, 0, 0, "Bett", "X", -1, "BK-X"},
        {"M1", 0, 0, 0, 0, "Bett", "Y", -1, ""},
        {"M1", 0, 0, 0, 22000070, "Klasse", "", 5, "CL-5"},
        {"M1", 0, 0, 0, 22000070, "Klasse", "", -1, ""},         // l2 is compared
        {"M1", 0, 0, 0, 0, "Klasse", "", 5, ""},                 // class is compared
        {"M1", 500, 0, 0, 0, "Rng", "", -1, "RNG"},
        {"M1", 499.9995, 0, 0, 0, "Rng", "", -1, "RNG"},
        {"M1", 800.0009, 0, 0, 0, "Rng", "", -1, "RNG"},
        {"M1", 800.002, 0, 0, 0, "Rng", "", -1, ""},
        {"M1", 0, 0, 0, 0, "Unbekannt", "", -1, ""},
    };
    // The arguments run manufacturer, model, width, depth, height, class, t1, t2, three empty
    // texts for t3 to t5, then l2; the failure message prints the query's key fields.
    for (const auto& c : cases) {
        EXPECT_EQ(at->GetArtikelNrFromProgTable("pelvok", c.model, c.w, c.d, c.h, c.cls, c.t1, c.t2, "", "", "", c.l2),
                  c.expected)
            << c.model << " " << c.t1 << "/" << c.t2 << " " << c.w << "x" << c.d << "x" << c.h;
    }
    // t6 and t11 sit in their own columns.
    EXPECT_EQ(at->GetArtikelNrFromProgTable("pelvok", "M1", 0, 0, 0, 0, "T6", "", "", "", "", -1, "six"), "T6");
    // t6 is the argument after l2, so the row needing "six" does not match "seven".
    EXPECT_EQ(at->GetArtikelNrFromProgTable("pelvok", "M1", 0, 0, 0, 0, "T6", "", "", "", "", -1, "seven"), "");
    // t11 comes last: after t6 come a pointer, passed null, four empty texts for t7 to t10, and
    // then "last".
    EXPECT_EQ(at->GetArtikelNrFromProgTable("pelvok", "M1", 0, 0, 0, 0, "T11", "", "", "", "", -1, "", nullptr, "",
                                            "", "", "", "last"),
              "T11");
    // With every trailing argument left at its default, t11 is empty and the "T11" row, which
    // needs "last", does not match.
    EXPECT_EQ(at->GetArtikelNrFromProgTable("pelvok", "M1", 0, 0, 0, 0, "T11"), "");
    // Sizes and type that match for "pelvok" find nothing under manufacturer "other", so the
    // manufacturer is part of the key.
    EXPECT_EQ(at->GetArtikelNrFromProgTable("other", "M1", 1000, 4, 380, 0, "SPR"), "");
}

// --- programme table, programme info, price groups -----------------------

TEST_F(CatalogueTest, ProgTableColumnsAndFallback) {
    // The arguments are manufacturer, model, article, text, default, column number and a pointer;
    // the column number picks the cell, so columns 9, 13 and 11 of one WR60 row give three values.
    // M2 has a row of its own giving 999, an empty cell (15) or an absent column (17) returns the
    // default -1, and article WR90 has no row, so its default -2 comes back.
    auto* ic = GetQzInfoCenter();
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR60", "", -1, 9, nullptr), 600);
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR60", "", -1, 13, nullptr), 580);
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR60", "", -1, 11, nullptr), 2000);
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M2", "WR60", "", -1, 9, nullptr), 999);
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR60", "", -1, 15, nullptr), -1);  // empty cell
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR60", "", -1, 17, nullptr), -1);
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR90", "", -2, 9, nullptr), -2);
}

// Model rows answer first; M7's "STAR_ONLY" can only come from a "*" row. A key with no value
// ("LEER") and a model without rows (M9) return the defaults 3 and -4.
TEST_F(CatalogueTest, ProgInfoValues) {
    auto* ic = GetQzInfoCenter();
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M1", "DA_MODELL_NR_L", 0, 1), 1000);
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M2", "DA_MODELL_NR_L", 0, 1), 2000);
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M7", "STAR_ONLY", 0, 1), 7);
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M1", "LEER", 3, 1), 3);
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M9", "DA_MODELL_NR_L", -4, 1), -4);
}

// Keys are single colour names or "a-b" colour combinations. An unknown colour gives 99, so it is
// never priced in the lowest group, while a well-formed but unknown combination gives 0. Empty
// keys and combinations missing a side or not numeric are treated like an unknown colour, giving
// 99.
TEST_F(CatalogueTest, PriceGroupsKnownUnknownColourAndCombination) {
    auto* ic = GetQzInfoCenter();
    const std::vector<std::pair<std::string, long>> cases = {
        {"Weiss", 2}, {"Eiche", 4}, {"2-4", 6}, {"3-5", 7},
        {"Blau", 99},  // unknown colour: never the lowest group
        {"1-9", 0},    // unknown combination: no contrast surcharge
        {"", 99},   {"2-", 99}, {"-4", 99}, {"a-b", 99},
    };
    // The key is printed on failure so the failing case can be told apart.
    for (const auto& [key, group] : cases) EXPECT_EQ(ic->ProgInfoGetPriceGroup("pelvok", "M1", key), group) << key;
    // M2 has no price group for "Weiss", so the same colour that gives 2 for M1 gives 99 here.
    EXPECT_EQ(ic->ProgInfoGetPriceGroup("pelvok", "M2", "Weiss"), 99);
}

// --- finish keys, property keys, families, colour picker ------------------

TEST_F(CatalogueTest, FinishKeysAreModelNumberPlusFinish) {
    // The key is the model number plus the finish number: M1's model number 1000 plus 521 gives
    // 1521, and M2's 2000 plus 535 gives 2535. M9 has no model number row (ProgInfoValues returns
    // the default for it), so it adds 0 and 508 stays 508.
    CPO_QZ* m1 = Piece("M1");
    CPO_QZ* m2 = Piece("M2");
    CPO_QZ* m9 = Piece("M9");
    auto* rv = GetRvTools();
    EXPECT_EQ(rv->GetAusfKey_With_DaModellNr(m1, 521), 1521);
    EXPECT_EQ(rv->GetAusfKey_With_DaModellNr(m2, 535), 2535);
    EXPECT_EQ(rv->GetAusfKey_With_DaModellNr(m9, 508), 508);  // no model number: N = 0
    // The second form, with both flags false, adds the same model number: 1000 + 508 = 1508.
    EXPECT_EQ(rv->GetAusfKey_Von_VI_Mit_DaModellNr(m1, 508, false, false), 1508);
}

// The call only adds keys: the 42 set beforehand stays. With an empty article, M1's finishes 508,
// 511 and 512 plus model number 1000 give 1508, 1511 and 1512.
TEST_F(CatalogueTest, PropertyKeysAddOnlyAndFollowArticle) {
    CPO_QZ* m1 = Piece("M1");
    m1->AddKey(42);
    GetBasicTools()->SetPropertyKeysViaAusfBit(m1, "", true, false);
    EXPECT_EQ(m1->GetKeys(), (std::set<long>{42, 1508, 1511, 1512}));

    // A fresh piece so the article-specific keys are not mixed with those added above: article
    // WR60 gives 1520 alone.
    CPO_QZ* other = Piece("M1");
    GetBasicTools()->SetPropertyKeysViaAusfBit(other, "WR60", true, false);
    EXPECT_EQ(other->GetKeys(), (std::set<long>{1520}));
    // An article without rows adds nothing and removes nothing, so the earlier 1520 remains.
    GetBasicTools()->SetPropertyKeysViaAusfBit(other, "WR99", true, false);  // no row: nothing added
    EXPECT_EQ(other->GetKeys(), (std::set<long>{1520}));

    // The vector starts with a stale 5; the result holds only the three keys, so the call replaces
    // the vector's contents instead of appending.
    CQzVectorLong keys;
    keys.Add(5);
    GetQzInfoCenter()->ProgInfoGetPropertyKeys("pelvok", "M1", keys, 0, 0);
    EXPECT_EQ(keys.Items(), (std::vector<long>{1508, 1511, 1512}));
    // A model without rows of its own takes the "*" rows.
    GetQzInfoCenter()->ProgInfoGetPropertyKeys("pelvok", "M3", keys, 0, 0);
    EXPECT_EQ(keys.Items(), (std::vector<long>{600}));
}

// Strings at the finish indices hold the finish texts, and the family is looked up by finish and
// text together. Index 1508 with model number 1000 is finish 508, and M2's 2508 with model number
// 2000 reaches the same finish 508, both giving "Furnier". The same text "Eiche" at 1500 finds no
// family, and 1509 holds no text at all, so both give the empty text.
TEST_F(CatalogueTest, FamiliesByFinishNumberAndText) {
    CPO_QZ* m1 = Piece("M1");
    m1->AddString(1508, "Eiche");
    m1->AddString(1500, "Eiche");
    m1->AddString(1502, "Lack_hochglanz_weiss");
    auto* rv = GetRvTools();
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties(m1, 1508, 0, false), "Furnier");
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties(m1, 1500, 0, false), "");  // Eiche only as finish 508
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties(m1, 1502, 0, false), "Lack_hochglanz");
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties(m1, 1509, 0, false), "");  // no text at the index
    // This overload takes manufacturer, model, finish index and text directly instead of reading
    // them from an object.
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties("pelvok", "M1", 1508, "Eiche", false, 0), "Furnier");
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties("pelvok", "M2", 2508, "Eiche", false, 0), "Furnier");
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties("pelvok", "M1", 1400, "Alu_metallic", false, 0), "Metallic");
    EXPECT_EQ(rv->GetAusfFamilie_VonProgproperties("pelvok", "M1", 1400, "Unbekannt", false, 0), "");
}

// Values starting with one of the default prefixes count as colour picker values; "RAL_HG_5" and
// "NCS_S0500" pass. A prefix alone is refused, the prefix is compared with its case, and plain
// names and the empty text are refused.
TEST_F(CatalogueTest, ColourPickerDefaultPrefixesAndProperties) {
    auto* rv = GetRvTools();
    EXPECT_TRUE(rv->CheckIfIsColorPickerValue("RAL_HG_5"));
    EXPECT_TRUE(rv->CheckIfIsColorPickerValue("NCS_S0500"));
    EXPECT_FALSE(rv->CheckIfIsColorPickerValue("RAL_"));  // a prefix without a colour
    EXPECT_FALSE(rv->CheckIfIsColorPickerValue("ral_9010"));
    EXPECT_FALSE(rv->CheckIfIsColorPickerValue("Weiss"));
    EXPECT_FALSE(rv->CheckIfIsColorPickerValue(""));

    // The value is split at "_" into its parts, three for "RAL_HG_5" and two for "RAL_9010". The
    // stale entry is dropped first, and a value that is not a colour picker value leaves the
    // vector empty.
    CQzVectorString props;
    props.Add("stale");
    rv->GetColorPickerPropertys(props, "RAL_HG_5", false);
    EXPECT_EQ(props.Items(), (std::vector<std::string>{"RAL", "HG", "5"}));
    rv->GetColorPickerPropertys(props, "RAL_9010", false);
    ASSERT_EQ(props.GetSize(), 2);
    EXPECT_EQ(props[1], "9010");
    rv->GetColorPickerPropertys(props, "Weiss", false);
    EXPECT_EQ(props.GetSize(), 0);
}

// A colour_picker.csv replaces the default prefixes instead of adding to them: "XY_12" now passes
// and "RAL_9010" no longer does. MissingFilesAreEmptyTables shows the defaults apply again when
// the file is absent.
TEST_F(CatalogueTest, ColourPickerPrefixesFromFileReplaceDefaults) {
    pelvok_test::TempCatalogue cat(Files{{"colour_picker.csv", "prefix\nXY_\n"}});
    cat.Load();
    EXPECT_TRUE(GetRvTools()->CheckIfIsColorPickerValue("XY_12"));
    EXPECT_FALSE(GetRvTools()->CheckIfIsColorPickerValue("RAL_9010"));
}

// --- other tables ----------------------------------------------------------

TEST_F(CatalogueTest, QueryTablesMissingKeysAreEmpty) {
    // The lambda pads the key list to 30 entries with empty texts, so every unused key is compared
    // as empty.
    CPO_QZ* m1 = Piece("M1");
    CPO_QZ* m2 = Piece("M2");
    auto* ic = GetQzInfoCenter();
    auto q = [&](CPO_QZ* o, const std::string& table, std::vector<std::string> keys) {
        keys.resize(30);
        return ic->QueryTableGetInfoValueList(o, table, false, true, 0, keys);
    };
    // M1 and M2 give different values for the same key, so the model read from the object is part
    // of the match.
    EXPECT_EQ(q(m2, "-pricegroup-Bett", {"K1"}), "4.9");
    EXPECT_EQ(q(m1, "-pricegroup-Bett", {"K1"}), "5.5");
    // The second key is compared too: with F508m the value is 4.9, with an empty second key 3.1,
    // and with an unknown F999m no row matches.
    EXPECT_EQ(q(m2, "-pricegroup-Sideboard", {"F500m", "F508m"}), "4.9");
    EXPECT_EQ(q(m2, "-pricegroup-Sideboard", {"F500m"}), "3.1");
    EXPECT_EQ(q(m2, "-pricegroup-Sideboard", {"F500m", "F999m"}), "");
    // A key beyond the file's key columns counts against an empty cell.
    EXPECT_EQ(q(m2, "-pricegroup-Bett", {"K1", "", "", "X"}), "");
    // The variadic form the module uses.
    EXPECT_EQ(ic->QueryTableGetInfoValue(m2, "-pricegroup-Bett", false, true, 0, "K1", "", ""), "4.9");
}

// The first range ends at 300 and the next reaches 600, each with a tolerance of 0.001. So
// 300.0009 still gives "86", 300.002 falls into the second range with "120", and 600.001 is within
// tolerance of its end. 601 and -0.5 lie outside every range. The second value, 10, has to fit the
// row's second range as well.
TEST_F(CatalogueTest, TwoRangeTableWithTolerance) {
    CPO_QZ* m1 = Piece("M1");
    auto* ic = GetQzInfoCenter();
    const std::vector<std::pair<double, std::string>> cases = {
        {150, "86"}, {300, "86"}, {300.0009, "86"}, {300.002, "120"}, {600.001, "120"}, {601, ""}, {-0.5, ""},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(ic->ZweiBereicheTableGetInfoValue(m1, "-aufpreis", "SchubkastenZargenHoehe", v, 10), expected) << v;
    // The same first value with a second value of 10000 matches no row, so both ranges must hold.
    EXPECT_EQ(ic->ZweiBereicheTableGetInfoValue(m1, "-aufpreis", "SchubkastenZargenHoehe", 150, 10000), "");
    // This key has a row that answers even for -7 and 1e6.
    EXPECT_EQ(ic->ZweiBereicheTableGetInfoValue(m1, "-aufpreis", "DefaultZwischenseitenAnzahl", -7, 1e6), "2");
    EXPECT_EQ(ic->ZweiBereicheTableGetInfoValue(m1, "-aufpreis", "Unbekannt", 1, 1), "");
}

// Each directory kind answers only its own keys: "links" is a text in the generic "pelvok-global"
// directory, not a key of the finish directory, and "_R" has no row.
TEST_F(CatalogueTest, DirectoryArticleInfoTexturesLineStylesGrids) {
    auto* ic = GetQzInfoCenter();
    EXPECT_EQ(ic->GetFinishTextFromManufacturerDirectory("pelvok", "Weiss", ""), "Weiss matt");
    EXPECT_EQ(ic->GetFinishGroupsTextFromManufacturerDirectory("pelvok", "1508", ""), "Frontfarbe");
    EXPECT_EQ(ic->GetTextFromManufacturerDirectory("", "_L", "pelvok-global", "pelvok"), "links");
    EXPECT_EQ(ic->GetTextFromManufacturerDirectory("", "_R", "pelvok-global", "pelvok"), "");
    EXPECT_EQ(ic->GetFinishTextFromManufacturerDirectory("pelvok", "links", ""), "");  // other directory

    // The first argument picks the column: for the same article, column 24 gives "4" and column 25
    // gives "0".
    EXPECT_EQ(ic->ArtikelInfoBaseTabelGetString(24, "0", "pelvok", "M1", "SOCKEL-R"), "4");
    EXPECT_EQ(ic->ArtikelInfoBaseTabelGetString(25, "0", "pelvok", "M1", "SOCKEL-R"), "0");

    // The list is replaced, not appended to, and keeps an empty texture between two names in its
    // place. Key "K2" clears the list to nothing.
    CQzVectorString tex;
    tex.Add("stale");
    ic->BgTexturesTableGetTexturesList(nullptr, "pelvok", "M1", "K1", true, tex);
    EXPECT_EQ(tex.Items(), (std::vector<std::string>{"Eiche_hell", "", "Chrom"}));
    ic->BgTexturesTableGetTexturesList(nullptr, "pelvok", "M1", "K2", true, tex);
    EXPECT_EQ(tex.GetSize(), 0);

    // A line style is found by name; an unknown name gives handle 0.
    EXPECT_EQ(GetQzMc()->LineStyleGetLineStyleByName("CONTINUOUS01", "_global"), 1);
    EXPECT_EQ(GetQzMc()->LineStyleGetLineStyleByName("DASHED", "_global"), 2);
    EXPECT_EQ(GetQzMc()->LineStyleGetLineStyleByName("DOTTED", "_global"), 0);

    // The raster is created once and cached: a second call returns the same pointer. The names
    // "Null" and "Leer" and a grid absent from the file all give null.
    CQzRaster* r = GetQzRasterVerwaltung()->GetRaster("M_Raster_125", true);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->GetStep(), 125);
    EXPECT_EQ(GetQzRasterVerwaltung()->GetRaster("M_Raster_125", true), r);  // cached
    EXPECT_EQ(GetQzRasterVerwaltung()->GetRaster("Null", true), nullptr);
    EXPECT_EQ(GetQzRasterVerwaltung()->GetRaster("Leer", true), nullptr);
    EXPECT_EQ(GetQzRasterVerwaltung()->GetRaster("M_Raster_100", true), nullptr);
}

// Levels 1, 2 and 3 pick the first, second and third record; any other level, such as 9, falls
// back to the first.
TEST_F(CatalogueTest, GridRecordFollowsGridLevel) {
    auto* rv = GetRvTools();
    EXPECT_EQ(rv->GetGridRecordFromGridLevel("a", "b", "c"), "a");
    QzHost::Instance().SetGridLevel(2);
    EXPECT_EQ(rv->GetGridRecordFromGridLevel("a", "b", "c"), "b");
    QzHost::Instance().SetGridLevel(3);
    EXPECT_EQ(rv->GetGridRecordFromGridLevel("a", "b", "c"), "c");
    QzHost::Instance().SetGridLevel(9);
    EXPECT_EQ(rv->GetGridRecordFromGridLevel("a", "b", "c"), "a");
    // Set back to 1 so the host leaves this test at the fixture's level.
    QzHost::Instance().SetGridLevel(1);
}

// String 10501 holds the type. The WR60 row gives 2500 on x and 2000 on z, and its "*" on y keeps
// the current size 600. The row is taken as a whole: the "*" type row's 2400 on z does not apply
// to WR60. WR80 has no row of its own and takes the "*" type row with 3000 and 2400, while M2 has
// no row at all, so each axis keeps its current size, here x 1000.
TEST_F(CatalogueTest, DimMaxByTypeElseCurrentSize) {
    CPO_QZ* wr60 = Piece("M1");
    wr60->AddString(10501, "WR60");
    wr60->SetDim(1000, 600, 2000);
    CPO_QZ* other = Piece("M1");
    other->AddString(10501, "WR80");
    other->SetDim(1000, 600, 2000);
    CPO_QZ* m2 = Piece("M2");
    m2->SetDim(1000, 600, 2000);
    EXPECT_DOUBLE_EQ(wr60->GetDimMax(0), 2500);
    EXPECT_DOUBLE_EQ(wr60->GetDimMax(1), 600);   // "*" on that axis
    EXPECT_DOUBLE_EQ(wr60->GetDimMax(2), 2000);  // the WR60 row wins as a whole
    EXPECT_DOUBLE_EQ(other->GetDimMax(0), 3000);
    EXPECT_DOUBLE_EQ(other->GetDimMax(2), 2400);
    EXPECT_DOUBLE_EQ(m2->GetDimMax(0), 1000);  // no row
}

// The values are written as local variables of the piece: long 13250, double 10700 and text 4003.
// When string 10542 names an article, that article's row is used instead of the type's row and
// replaces it whole, so the piece gets 80 and no 10700. A type without a row writes nothing, and a
// null object is accepted.
TEST_F(CatalogueTest, ApValuesWrittenFromArticleOrType) {
    CPO_QZ* byType = Piece("M1");
    byType->AddString(10501, "WR60");
    GetQzInfoCenter()->ApTable_WriteInfoValuesToVariableIndex(byType, 5, 2, 1);
    EXPECT_TRUE(byType->ExistsLongLocal(13250));
    EXPECT_EQ(byType->GetLongLocal(13250, -1), 0);
    EXPECT_DOUBLE_EQ(byType->GetDoubleLocal(10700, 0), 2.5);
    EXPECT_EQ(byType->GetStringLocal(4003, ""), "a b");

    CPO_QZ* byArticle = Piece("M1");
    byArticle->AddString(10501, "WR60");
    byArticle->AddString(10542, "WR80");
    GetQzInfoCenter()->ApTable_WriteInfoValuesToVariableIndex(byArticle, 5, 2, 1);
    EXPECT_EQ(byArticle->GetLongLocal(13250, -1), 80);
    EXPECT_FALSE(byArticle->ExistsDoubleLocal(10700));

    CPO_QZ* none = Piece("M1");
    none->AddString(10501, "WR99");
    GetQzInfoCenter()->ApTable_WriteInfoValuesToVariableIndex(none, 5, 2, 1);
    EXPECT_FALSE(none->ExistsLongLocal(13250));
    GetQzInfoCenter()->ApTable_WriteInfoValuesToVariableIndex(nullptr, 5, 2, 1);  // must not crash
}

// Blanks around index, type and value are accepted, and around a text value they are dropped while
// the inner blank is kept: " a b " is written as "a b". The assembly row's values reach the child
// placed at main 1, sub 0. This test loads its own catalogue outside any fixture, so it clears it
// at the end.
TEST(CatalogueFiles, ValueItemsWithBlanksAreWrittenAsChecked) {
    // The loader accepts blanks around index, type and value; the written
    // value must be the one the check accepted, not silently dropped.
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{
        {"ap_values.csv", "manufacturer;model;article;values\npelvok;M1;WR60; 13250 : L = 7 | 10700: D =2.5|4003 :S= a b \n"},
        {"assemblies.csv",
         "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n"
         "A;1;0;;0;_global;;;;;;;;;;;13250 : L = 9|4003 : S = x;;\n"},
    });
    cat.Load();
    CPO_QZ* p = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
    p->AddString(10499, "pelvok");
    p->AddString(10500, "M1");
    p->AddString(10501, "WR60");
    GetQzInfoCenter()->ApTable_WriteInfoValuesToVariableIndex(p, 5, 2, 1);
    EXPECT_EQ(p->GetLongLocal(13250, -1), 7);
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10700, 0), 2.5);
    EXPECT_EQ(p->GetStringLocal(4003, ""), "a b");

    // Placed under p so the assembly's manufacturer and model come from there.
    CPO_QZ* a = QzHost::Instance().PlaceObject(p, 1, 0, QzKind::Assembly, "_global");
    a->AddString(1000, "A");
    // Running the assembly creates its children from the "A" row, so the child only exists after
    // this call.
    QzHost::Instance().RunObject(a);
    CPO_QZ* child = a->GetChildAt(1, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetLongLocal(13250, -1), 9);
    EXPECT_EQ(child->GetStringLocal(4003, ""), "x");
    QzHost::Instance().ClearCatalogue();
}

// The last argument is the side: side 4 finds a model row with x -450, while side 8 finds only the
// later "*" row. "M2-align" has no rows, so there is no answer. For genlines, where several
// patterns match, the longer one wins; "Sockel" and "Rueckwand" match none.
TEST_F(CatalogueTest, AlignAndGenlinePatterns) {
    const Catalogue& c = Workspace().catalogue;
    auto a = c.Align("M1-align", "Nachttisch", "Bett", 4);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->x, -450);
    auto b = c.Align("M1-align", "Nachttisch", "Bett", 8);  // the later "*" row
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->z, 30);
    EXPECT_FALSE(c.Align("M2-align", "Nachttisch", "Bett", 4));

    const QzGenlinePattern* g = c.Genline("Sockelplatte_links");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->classId, 22000004);
    EXPECT_EQ(g->placement, "below");
    g = c.Genline("Sockelplatte_Eck_L");  // the longer pattern wins
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->classId, 22000099);
    g = c.Genline("Korpus_Rueckwand_oben");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->classId, 22000047);
    EXPECT_DOUBLE_EQ(g->thickness, 19);
    EXPECT_EQ(c.Genline("Sockel"), nullptr);
    EXPECT_EQ(c.Genline("Rueckwand"), nullptr);
}

// --- files -----------------------------------------------------------------

TEST(CatalogueFiles, MissingFilesAreEmptyTables) {
    // Only grids.csv exists, and every other table counts as empty: each lookup gives its default,
    // price groups give 99, and the colour picker keeps its default prefixes.
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{{"grids.csv", "name;step\nG;50\n"}});
    cat.Load();
    CPO_QZ* p = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
    p->AddString(10499, "pelvok");
    p->AddString(10500, "M1");
    EXPECT_DOUBLE_EQ(GetQzInfoCenter()->CtpTableGetInfoValue(p, "DIMX_D", 19.0, "Materialstaerke", "", true), 19.0);
    EXPECT_EQ(GetArtikelTools()->GetArtikelNrFromProgTable("pelvok", "M1", -1, -1, -1, 0, "SPR"), "");
    EXPECT_EQ(GetQzInfoCenter()->ProgInfoGetPriceGroup("pelvok", "M1", "Weiss"), 99);
    EXPECT_EQ(Workspace().catalogue.Assembly("Frontbereich"), nullptr);
    EXPECT_TRUE(GetRvTools()->CheckIfIsColorPickerValue("RAL_9010"));
    EXPECT_DOUBLE_EQ(*Workspace().catalogue.Grid("G"), 50);
    QzHost::Instance().ClearCatalogue();
}

// grids.csv begins with a byte order mark, has CRLF endings, a comment, an indented comment and a
// blank line, and names its columns in the reverse order. Blanks around unquoted cells are
// dropped. Quoted cells may hold ";", and an empty quoted cell reads as the empty text.
TEST(CatalogueFiles, CommentsBlankLinesCrLfBomQuotesAndColumnOrder) {
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{
        {"grids.csv", "\xEF\xBB\xBF# grids\r\nstep;name\r\n\r\n   # indented comment\r\n 50 ; G1 \r\n"},
        {"directory.csv", "manufacturer;directory;key;text\npelvok;d;k;\"a;b\"\npelvok;d;e;\"\"\n"},
    });
    cat.Load();
    EXPECT_DOUBLE_EQ(*Workspace().catalogue.Grid("G1"), 50);
    EXPECT_EQ(GetQzInfoCenter()->GetTextFromManufacturerDirectory("", "k", "d", "pelvok"), "a;b");
    EXPECT_EQ(GetQzInfoCenter()->GetTextFromManufacturerDirectory("", "e", "d", "pelvok"), "");
    // The manufacturer is compared without regard to case, like module binding.
    EXPECT_EQ(GetQzInfoCenter()->GetTextFromManufacturerDirectory("", "k", "d", "PELVOK"), "a;b");
    QzHost::Instance().ClearCatalogue();
}

TEST(CatalogueFiles, MalformedFilesNameFileAndLine) {
    pelvok_test::ResetHost();
    struct Case {
        std::string file, content;
        long line;
    };
    const std::string asmHead = "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n";
    const std::vector<Case> cases = {
        {"ctp.csv", "manufacturer;model;entry;part;column;value\npelvok;*;A;B;C;1\npelvok;*;A;B;C\n", 3},
        {"ctp.csv", "# c\nmanufacturer;model;entry;part;colum;value\n", 2},             // unknown header
        {"ctp.csv", "manufacturer;model;entry;part;column\n", 1},                       // missing column
        {"ctp.csv", "manufacturer;model;entry;part;column;value;value\n", 1},           // named twice
        {"prog_table.csv", "manufacturer;model;article;text;column;value\npelvok;M1;A;;neun;600\n", 2},
        {"prog_table.csv", "manufacturer;model;article;text;column;value\n\npelvok;M1;A;;9;6OO\n", 3},
        {"price_groups.csv", "manufacturer;model;colour;group\npelvok;M1;Weiss;zwei\n", 2},
        {"articles.csv",
         "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
         "pelvok;M1;0;A;;;;;*;;;;;;;1O0;*;*;*;*;*;X\n",
         2},
        {"articles.csv",
         "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
         "pelvok;M1;0;A;;;;;;;;;;;;*;*;*;*;*;*;X\n",
         2},  // l2 must be a number or *
        {"assemblies.csv", asmHead + "A;1;0;;0;;0.5*X;;;;;;;;;;;;\n", 2},
        {"assemblies.csv", asmHead + "A;1;0;;0;;;;;;;;;;;;13250:Q=1;;\n", 2},
        {"assemblies.csv", asmHead + "A;1;0;;0;;;;;;;;;;;;13250:L=x;;\n", 2},
        {"assemblies.csv", asmHead + "A;1;0;;0;;;;;;;;;;;7|acht;;;\n", 2},
        {"assemblies.csv", asmHead + "A;1;0;;0;;;;;;;;;;;;;22001011;\n", 2},
        {"assemblies.csv", asmHead + "A;1;0;;0;;;;;;;;;;;;;;\n# x\nA;1;0;;0;;;;;;;;;;;;;;\n", 4},  // pair twice
        {"assemblies.csv", asmHead + "A;;;;0;;;;;;;;;;;;;;\n", 2},                                // no pair
        {"query_tables.csv", "manufacturer;model;table;value\n", 1},
        {"query_tables.csv", "manufacturer;model;table;k1;k3;value\n", 1},  // k2 missing
        {"directory.csv", "manufacturer;directory;key;text\npelvok;d;\"k;x\n", 2},  // unbalanced quote
        {"genlines.csv", "pattern;class;placement;thickness\nA*;1;left;\n", 2},
        {"ap_values.csv", "manufacturer;model;article;values\npelvok;M1;WR60;13250=0\n", 2},
        {"dim_limits.csv", "manufacturer;model;type;maxx;maxy;maxz\npelvok;M1;*;gross;*;*\n", 2},
        {"line_styles.csv", "name;handle\nA;1.5\n", 2},
    };
    // A fresh TempCatalogue per case, so an error from one case cannot come from another case's
    // file.
    for (const auto& c : cases) {
        pelvok_test::TempCatalogue cat(Files{{c.file, c.content}});
        try {
            cat.Load();
            ADD_FAILURE() << c.file << " loaded: " << c.content;
        } catch (const QzCatalogueError& e) {
            EXPECT_EQ(e.File(), c.file) << c.content;
            EXPECT_EQ(e.Line(), c.line) << c.content << " -> " << e.what();
            // The message must carry "file:line" as well as the separate File() and Line() values.
            EXPECT_NE(std::string(e.what()).find(c.file + ":" + std::to_string(c.line)), std::string::npos)
                << e.what();
        }
    }
    QzHost::Instance().ClearCatalogue();
}

// A load that fails, whether on a bad cell or a missing directory, throws and leaves the catalogue
// loaded before it in place, so the base line style still answers 1.
TEST(CatalogueFiles, FailedLoadKeepsPreviousCatalogue) {
    pelvok_test::ResetHost();
    QzHost::Instance().LoadCatalogue(kBase);
    pelvok_test::TempCatalogue bad(Files{{"line_styles.csv", "name;handle\nA;x\n"}});
    EXPECT_THROW(bad.Load(), QzCatalogueError);
    EXPECT_EQ(GetQzMc()->LineStyleGetLineStyleByName("CONTINUOUS01", "_global"), 1);
    EXPECT_THROW(QzHost::Instance().LoadCatalogue(kBase + "/does-not-exist"), QzCatalogueError);
    EXPECT_EQ(GetQzMc()->LineStyleGetLineStyleByName("CONTINUOUS01", "_global"), 1);
    QzHost::Instance().ClearCatalogue();
}

// A form is w*W + d*D + h*H + b; for example "2*H-D+1" gives h 2, d -1 and b 1. Factors may come
// on either side of the variable, and blanks between the parts are allowed.
TEST(CatalogueLinearForm, ParsesPlacementForms) {
    struct Case {
        const char* text;
        double w, d, h, b;
    };
    const std::vector<Case> good = {
        {"19", 0, 0, 0, 19},        {"-19", 0, 0, 0, -19},      {"W", 1, 0, 0, 0},
        {"0.5*W", 0.5, 0, 0, 0},    {"0.5*W+3", 0.5, 0, 0, 3},  {"W-19", 1, 0, 0, -19},
        {"-19+W", 1, 0, 0, -19},    {"W*0.5", 0.5, 0, 0, 0},    {" 0.5 * W + 3 ", 0.5, 0, 0, 3},
        {"2*H-D+1", 0, -1, 2, 1},   {"-W", -1, 0, 0, 0},        {"D-40", 0, 1, 0, -40},
        {"1e2", 0, 0, 0, 100},
    };
    for (const auto& c : good) {
        QzLinearForm f;
        ASSERT_TRUE(QzParseLinearForm(c.text, f)) << c.text;
        EXPECT_DOUBLE_EQ(f.w, c.w) << c.text;
        EXPECT_DOUBLE_EQ(f.d, c.d) << c.text;
        EXPECT_DOUBLE_EQ(f.h, c.h) << c.text;
        EXPECT_DOUBLE_EQ(f.b, c.b) << c.text;
    }
    QzLinearForm f;
    // Parse, then evaluate through the comma operator: 0.5 * 1000 + 3 = 503.
    EXPECT_DOUBLE_EQ((QzParseLinearForm("0.5*W+3", f), f.Eval(1000, 600, 2000)), 503);
    // These are refused: empty or blank text, a dangling operator, a missing "*" as in "0.5W",
    // unknown or lower-case variables, malformed numbers, and two numbers side by side.
    for (const char* bad : {"", " ", "W+", "*W", "0.5W", "X", "1..2", "W**2", "3 4", "W*", "+", "w", "1e"}) {
        QzLinearForm g;
        EXPECT_FALSE(QzParseLinearForm(bad, g)) << "'" << bad << "'";
    }
}

// The sample catalogue answers the documented examples.
// The sample catalogue answers the lookups the sample scenes make; one test
// per kind of table, so one wrong table does not hide the others.
class SampleCatalogue : public pelvok_test::HostTest {
protected:
    // Loads the example catalogue instead of the test data and places one piece with manufacturer
    // "pelvok" and model "M1" for the object-taking lookups.
    void SetUp() override {
        HostTest::SetUp();
        QzHost::Instance().LoadCatalogue(std::string(PELVOK_EXAMPLES_DIR) + "/catalogue");
        p = QzHost::Instance().PlacePiece(QzKind::Placeholder, "_global");
        p->AddString(10499, "pelvok");
        p->AddString(10500, "M1");
    }
    CPO_QZ* p = nullptr;
    CQzInfoCenter* ic = GetQzInfoCenter();
};

// One expected value per construction type entry; the entry is printed on failure.
TEST_F(SampleCatalogue, ConstructionTypeValues) {
    struct Case {
        const char *entry, *part;
        double value;
    };
    const Case cases[] = {
        {"Materialstaerke", "", 19}, {"Luft", "DX", 3}, {"22000021", "PrintArtnrFront", 35}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(p, "DIMX_D", 0.0, c.entry, c.part, true), c.value) << c.entry;
    EXPECT_EQ(ic->CtpTableGetInfoValue(p, "AUFPREIS_ARTIKELNUMMER_S", "", "Kuerzungsaufpreis", "", true), "KA-1");
    EXPECT_DOUBLE_EQ(ic->CtpTableGetInfoValue(p, "DIMZ_D", 0.0, "Griff_A", "SonderabstandZurSchraege", true), 10);
}

TEST_F(SampleCatalogue, ArticleNumbers) {
    struct Case {
        double w, d, h;
        long cls;
        const char *type, *article;
    };
    // Width, depth, height and class, then the type; the trailing arguments keep their defaults.
    const Case cases[] = {{1234, 5, 6, 0, "Bett_Breitenkuerzung", "BK-1"},
                          {1000, 4, 380, 0, "SPR", "SPR-1000"},
                          {600, 560, 200, 22000070, "EB", "KA-ART"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetArtikelTools()->GetArtikelNrFromProgTable("pelvok", "M1", c.w, c.d, c.h, c.cls, c.type), c.article)
            << c.type;
}

// Program table, price groups, program info and property keys, all for pelvok M1.
TEST_F(SampleCatalogue, ProgramValuesPriceGroupsAndPropertyKeys) {
    EXPECT_DOUBLE_EQ(ic->ProgTableGetInfoValue("pelvok", "M1", "WR60", "", 0, 11, nullptr), 2000);
    EXPECT_EQ(ic->ProgInfoGetPriceGroup("pelvok", "M1", "Eiche"), 4);
    EXPECT_EQ(ic->ProgInfoGetPriceGroup("pelvok", "M1", "3-5"), 7);
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M1", "DA_MODELL_NR_L", 0, 1), 1000);
    CQzVectorLong keys;
    ic->ProgInfoGetPropertyKeys("pelvok", "M1", keys, 0, 0);
    EXPECT_EQ(keys.Items(), (std::vector<long>{1508, 1511, 1512}));
}

// The variadic query form with two keys, and a two-range lookup with values 120 and 500.
TEST_F(SampleCatalogue, QueryAndTwoRangeTables) {
    EXPECT_EQ(ic->QueryTableGetInfoValue(p, "-pricegroup-Sideboard", false, true, 0, "F500m", "F508m"), "4.9");
    EXPECT_EQ(ic->ZweiBereicheTableGetInfoValue(p, "-aufpreis", "SchubkastenZargenHoehe", 120, 500), "86");
}

TEST_F(SampleCatalogue, AssembliesFamiliesDirectoryAndArticleInfo) {
    // The "Frontbereich" assembly must have exactly one row, and the index below relies on that.
    const QzAssemblyDef* front = Workspace().catalogue.Assembly("Frontbereich");
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->rows.size(), 1u);
    EXPECT_EQ(front->rows[0].fittingKind, "FITTING_KORPUS_FRONT");
    EXPECT_EQ(GetRvTools()->GetAusfFamilie_VonProgproperties("pelvok", "M1", 1508, "Eiche", false, 0), "Furnier");
    EXPECT_EQ(ic->GetTextFromManufacturerDirectory("", "_L", "pelvok-global", "pelvok"), "links");
    EXPECT_EQ(ic->ArtikelInfoBaseTabelGetString(24, "0", "pelvok", "M1", "SOCKEL-R"), "4");
}

// Grids, line styles and genline placement from the example files.
TEST_F(SampleCatalogue, GridsLineStylesAndGenlines) {
    ASSERT_NE(GetQzRasterVerwaltung()->GetRaster("M_Raster_125", true), nullptr);
    EXPECT_EQ(GetQzMc()->LineStyleGetLineStyleByName("CONTINUOUS01", "_global"), 1);
    ASSERT_NE(Workspace().catalogue.Genline("Abdeckplatte_1"), nullptr);
    EXPECT_EQ(Workspace().catalogue.Genline("Abdeckplatte_1")->placement, "ontop");
}

// --- load-time checks --------------------------------------------------------

// The error a catalogue of the given files raises; fails the test when it loads.
QzCatalogueError LoadError(const Files& files) {
    pelvok_test::TempCatalogue cat(files);
    try {
        cat.Load();
    } catch (const QzCatalogueError& e) {
        return e;
    }
    ADD_FAILURE() << "loaded: " << files.begin()->first << " " << files.begin()->second.substr(0, 200);
    return QzCatalogueError("", 0, "");
}

struct BadFileCase {
    std::string file, content;
    long line;
    // Expected somewhere in what() beyond the "file:line: " prefix.
    std::string says;  // part of the message
};

// Each case loads only its one file; SCOPED_TRACE labels every failure with the file and the start
// of its content.
void ExpectLoadErrors(const std::vector<BadFileCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.content.substr(0, 200));
        QzCatalogueError e = LoadError(Files{{c.file, c.content}});
        EXPECT_EQ(e.File(), c.file);
        EXPECT_EQ(e.Line(), c.line) << e.what();
        // The trailing ": " checks that the line number is a whole field and not the start of a
        // longer number.
        EXPECT_NE(std::string(e.what()).find(c.file + ":" + std::to_string(c.line) + ": "), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

const std::string kDirHead = "manufacturer;directory;key;text\n";
const std::string kInfoHead = "manufacturer;model;key;value\n";
const std::string kAsmHead =
    "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n";

// Dereferences the lookup result without checking, so callers pass only keys that are present.
std::string DirText(const std::string& key) { return *Workspace().catalogue.DirectoryText("pelvok", "d", key); }

// A doubled quote inside a quoted cell stands for one quote, in keys as in texts. Blanks inside
// the quotes stay, while blanks outside them are dropped. An empty quoted text gives no value in
// DirectoryText.
TEST(CatalogueFiles, CellsFollowTheUsualQuotingRules) {
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{{"directory.csv", kDirHead +
                                                               "pelvok;d;doubled;\"12\"\" Tuer\"\n"
                                                               "pelvok;d;only;\"\"\"\"\n"
                                                               "pelvok;d;blanks; \" a ; b \" \n"
                                                               "pelvok;d;\"k\"\"ey\";x\n"
                                                               "pelvok;d;empty;\"\"\n"}});
    cat.Load();
    EXPECT_EQ(DirText("doubled"), "12\" Tuer");
    EXPECT_EQ(DirText("only"), "\"");
    EXPECT_EQ(DirText("blanks"), " a ; b ");  // blanks inside quotes stay
    EXPECT_EQ(DirText("k\"ey"), "x");
    EXPECT_FALSE(Workspace().catalogue.DirectoryText("pelvok", "d", "empty"));
    QzHost::Instance().ClearCatalogue();

    ExpectLoadErrors({
        {"directory.csv", kDirHead + "pelvok;d;k;12\"\n", 2, "quote at column 14 inside an unquoted cell"},
        {"directory.csv", kDirHead + "pelvok;d;k;\"a\"b\n", 2, "text after the closing quote at column 15"},
        {"directory.csv", kDirHead + "pelvok;d;k;\"a\"\"\n", 2, "quote opened at column 12 is not closed"},
        {"directory.csv", "# c\n" + kDirHead + "\npelvok;d;\"k;x\n", 4, "is not closed"},
    });
}

// Whole numbers must lie within -999999999..999999999, so 1000000000 and -1000000000 are refused,
// as are the 20-digit value and a 64-bit maximum with a plus sign. The message says which part is
// at fault: the value or the index of an ap_values item, or a key of an assembly. Other numbers
// must be finite and within -1e15..1e15, and 1e400 and 1e300 lie beyond that.
TEST(CatalogueFiles, WholeNumbersBeyondTheirRangeAreRefused) {
    pelvok_test::ResetHost();
    const std::string twenty = "12345678901234567890";
    const std::string range = "out of range (whole numbers lie within -999999999..999999999)";
    ExpectLoadErrors({
        {"prog_info.csv", kInfoHead + "pelvok;M1;DA_MODELL_NR_L;" + twenty + "\n", 2, "'" + twenty + "' is " + range},
        {"prog_info.csv", kInfoHead + "pelvok;M1;A;1\npelvok;M1;B;1000000000\n", 3, range},
        {"prog_info.csv", kInfoHead + "pelvok;M1;A;-1000000000\n", 2, range},
        {"property_keys.csv", "manufacturer;model;article;finish\npelvok;M1;;+9223372036854775807\n", 2, range},
        {"price_groups.csv", "manufacturer;model;colour;group\npelvok;M1;Weiss;99999999999\n", 2, range},
        {"families.csv", "manufacturer;model;finish;text;family\npelvok;*;5000000000;E;F\n", 2, range},
        {"align.csv", "table;own;hit;side;x;y;z\nT;*;*;10000000000;0;0;0\n", 2, range},
        {"line_styles.csv", "name;handle\nA;" + twenty + "\n", 2, range},
        {"ap_values.csv", "manufacturer;model;article;values\npelvok;M1;A;13250:L=" + twenty + "\n", 2,
         "the value is " + range},
        {"ap_values.csv", "manufacturer;model;article;values\npelvok;M1;A;" + twenty + ":S=x\n", 2,
         "the index is " + range},
        {"assemblies.csv", kAsmHead + "A;1;0;;" + twenty + ";;;;;;;;;;;;;;\n", 2, range},
        {"assemblies.csv", kAsmHead + "A;1;0;;0;;;;;;;;;;;7|" + twenty + ";;;\n", 2, "key '" + twenty + "' is " + range},
        {"assemblies.csv", kAsmHead + "A;1;0;;0;;;;;;;;;;;;;" + twenty + "=x;\n", 2, "the index is " + range},
        {"assemblies.csv", kAsmHead + "A;" + twenty + ";0;;0;;;;;;;;;;;;;;\n", 2, range},
        // Numbers: beyond 1e15 in magnitude, or not finite.
        {"prog_table.csv", "manufacturer;model;article;text;column;value\npelvok;M1;A;;9;1e400\n", 2,
         "numbers lie within -1e15..1e15"},
        {"grids.csv", "name;step\nG;-2e15\n", 2, "out of range"},
        {"assemblies.csv", kAsmHead + "A;1;0;;0;;1e16*W;;;;;;;;;;;;\n", 2, "numbers within -1e15..1e15"},
        {"ap_values.csv", "manufacturer;model;article;values\npelvok;M1;A;10700:D=1e300\n", 2, "out of range"},
    });
}

// The limits themselves load, and leading zeros after the minus are accepted. A model number and a
// finish of 999999999 each add up to 1999999998, which stays below 2147483647, so the sum fits in
// 32 bits. 1e15 is accepted as a grid step.
TEST(CatalogueFiles, WholeNumbersAtTheirLimitsLoadAndAddUp) {
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{
        {"prog_info.csv", kInfoHead + "pelvok;M1;DA_MODELL_NR_L;999999999\npelvok;M1;LOW;-0000000000999999999\n"},
        {"property_keys.csv", "manufacturer;model;article;finish\npelvok;M1;\"\";999999999\n"},
        {"grids.csv", "name;step\nG;1e15\n"},
    });
    cat.Load();
    auto* ic = GetQzInfoCenter();
    EXPECT_EQ(ic->ProgInfoGetInfoValue("pelvok", "M1", "LOW", 0, 1), -999999999);
    CQzVectorLong keys;
    ic->ProgInfoGetPropertyKeys("pelvok", "M1", keys, 0, 0);
    EXPECT_EQ(keys.Items(), (std::vector<long>{1999999998}));  // model number plus finish
    EXPECT_DOUBLE_EQ(*Workspace().catalogue.Grid("G"), 1e15);
    QzHost::Instance().ClearCatalogue();
}

TEST(CatalogueFiles, TextsMustBeUtf8WithoutNulBytes) {
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue good(
        Files{{"directory.csv", kDirHead + "pelvok;d;weiss;Wei\xC3\x9F\npelvok;d;\xE2\x82\xAC;\xF0\x9F\x98\x80\n"}});
    good.Load();
    EXPECT_EQ(DirText("weiss"), "Wei\xC3\x9F");
    EXPECT_EQ(DirText("\xE2\x82\xAC"), "\xF0\x9F\x98\x80");
    QzHost::Instance().ClearCatalogue();

    ExpectLoadErrors({
        {"directory.csv", kDirHead + "pelvok;d;k;Wei\xDF\n", 2, "not UTF-8 text (byte 0xDF at column 15)"},
        {"directory.csv", kDirHead + "pelvok;d;k;ok\npelvok;d;k;\xFF\n", 3, "byte 0xFF"},
        {"directory.csv", kDirHead + "pelvok;d;k;\xC0\xAF\n", 2, "byte 0xC0"},          // overlong "/"
        {"directory.csv", kDirHead + "pelvok;d;k;\xE0\x80\xAF\n", 2, "byte 0xE0"},      // overlong
        {"directory.csv", kDirHead + "pelvok;d;k;\xED\xA0\x80\n", 2, "byte 0xED"},      // surrogate
        {"directory.csv", kDirHead + "pelvok;d;k;\xF4\x90\x80\x80\n", 2, "byte 0xF4"},  // beyond U+10FFFF
        {"directory.csv", kDirHead + "pelvok;d;k;\xE2\x82\n", 2, "byte 0xE2"},          // cut short
        {"directory.csv", kDirHead + "pelvok;d;k;\xE2\x82", 2, "byte 0xE2"},            // cut short at the end
        {"directory.csv", kDirHead + "pelvok;d;k;\x82\n", 2, "byte 0x82"},              // lone continuation
        {"directory.csv", kDirHead + std::string("pelvok;d;k;a\0b\n", 15), 2, "a NUL byte at column 13"},
        {"directory.csv", "# \xFE comment\n" + kDirHead, 1, "byte 0xFE"},  // comments are text too
    });
}

TEST(CatalogueFiles, MessagesSayWhatIsWrongAndWhere) {
    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{{"plain.txt", "x"}});
    struct Case {
        std::string dir, what;
    };
    const std::vector<Case> dirs = {
        {cat.Dir() + "/none", cat.Dir() + "/none: no such catalogue directory"},
        {cat.Dir() + "/plain.txt", cat.Dir() + "/plain.txt: is not a directory"},
    };
    for (const auto& c : dirs) {
        try {
            QzHost::Instance().LoadCatalogue(c.dir);
            ADD_FAILURE() << c.dir << " loaded";
        } catch (const QzCatalogueError& e) {
            EXPECT_EQ(e.what(), c.what);
            EXPECT_EQ(e.File(), c.dir);
            EXPECT_EQ(e.Line(), 0);
        }
    }

    // A table that is a directory is not taken for a missing (empty) one.
    pelvok_test::TempCatalogue dirTable(Files{});
    std::filesystem::create_directory(std::filesystem::path(dirTable.Dir()) / "ctp.csv");
    try {
        dirTable.Load();
        ADD_FAILURE() << "a directory loaded as ctp.csv";
    } catch (const QzCatalogueError& e) {
        EXPECT_STREQ(e.what(), "ctp.csv: is a directory, not a file");
    }

    // A long bad cell is cut in the message.
    const std::string huge(1 << 20, 'x');
    // A bad cell of 1 MiB is cut to 60 characters followed by "...".
    QzCatalogueError e = LoadError(Files{{"prog_table.csv", "manufacturer;model;article;text;column;value\n"
                                                            "pelvok;M1;A;;9;" + huge + "\n"}});
    const std::string what = e.what();
    EXPECT_EQ(what, "prog_table.csv:2: column value: '" + std::string(60, 'x') + "...' is not a number");
    // Long texts are cut at a character boundary, never inside one.
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "\xC3\x9F";
    e = LoadError(Files{{"line_styles.csv", "name;handle\nA;" + wide + "\n"}});
    EXPECT_NE(std::string(e.what()).find("'" + wide.substr(0, 60) + "...'"), std::string::npos) << e.what();
    // A huge header cell still gives a message under 200 bytes.
    e = LoadError(Files{{"ctp.csv", "manufacturer;model;entry;part;" + huge + ";column;value\n"}});
    EXPECT_LT(std::string(e.what()).size(), 200u);
}

// --- wildcards -----------------------------------------------------------------

TEST(CatalogueWildcards, MatchRules) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const std::vector<Case> cases = {
        {"", "", true},         {"", "a", false},        {"*", "", true},          {"*", "abc", true},
        {"abc", "abc", true},   {"abc", "abd", false},   {"ab", "abc", false},      {"abc", "ab", false},
        {"a*", "a", true},      {"a*", "abc", true},     {"a*", "ba", false},       {"*c", "abc", true},
        {"*c", "abd", false},   {"a*c", "ac", true},     {"a*c", "abbbc", true},    {"a*c", "abcd", false},
        {"a*b*c", "aXbYc", true}, {"a*b*c", "acb", false}, {"*ab*", "xxabyy", true}, {"**", "x", true},
        {"*a*a", "aaa", true},  {"*aab", "aaaab", true}, {"a*ab", "aab", true},     {"a*ab", "ab", false},
        {"Sockel*_L", "Sockelplatte_L", true}, {"Sockel*_L", "Sockelplatte_R", false},
        {"*ss*", "Wei\xC3\x9F", false},  // bytes, not letters folded
    };
    for (const auto& c : cases) EXPECT_EQ(QzWildcardMatch(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

// Forty "*a" segments need at least forty "a"s, so 39 fail and 5000 pass, while the trailing "*b"
// fails on a text without "b". Each case must still finish quickly. In the genline file, text +
// "b" matches both the 82-byte pattern ending "*b" and the 81-byte pattern ending "*", and the
// longer one gives class 1. "Ab" has too few "a"s for either, so only "A*" matches.
TEST(CatalogueWildcards, ManyStarsDoNotBacktrackWithoutEnd) {
    // Exponential backtracking never returns on these.
    std::string stars;
    for (int i = 0; i < 40; ++i) stars += "*a";
    const std::string text(5000, 'a');
    EXPECT_FALSE(QzWildcardMatch(stars + "*b", text));
    EXPECT_TRUE(QzWildcardMatch(stars + "*", text));
    EXPECT_FALSE(QzWildcardMatch(stars + "*", std::string(39, 'a')));

    pelvok_test::ResetHost();
    pelvok_test::TempCatalogue cat(Files{{"genlines.csv", "pattern;class;placement;thickness\n" + stars +
                                                              "*b;1;below;\n" + stars + "*;2;top;\nA*;3;back;\n"}});
    cat.Load();
    const QzGenlinePattern* g = Workspace().catalogue.Genline(text);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->classId, 2);
    EXPECT_EQ(Workspace().catalogue.Genline(text + "b")->classId, 1);  // the longer pattern
    EXPECT_EQ(Workspace().catalogue.Genline("Ab")->classId, 3);
    QzHost::Instance().ClearCatalogue();
}

// --- indexes -------------------------------------------------------------------

// The documented matching rules, row by row over the file, to hold the indexed
// lookups against.
struct RefRow {
    // One row's cells in file order: manufacturer, model, then the remaining key cells and, for
    // ctp, the value.
    std::vector<std::string> cells;
};

// A row cell matches when it is "*" or equal to the query.
bool RefKey(const std::string& cell, const std::string& q) { return cell == "*" || cell == q; }

std::string RefLower(std::string s) {
    // Casting to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Rows matching on every cell, split into rows naming the model and "*" model rows.
void RefMatches(const std::vector<RefRow>& rows, const std::vector<std::string>& q, std::vector<size_t>& named,
                std::vector<size_t>& starred) {
    // The manufacturer is compared without regard to case, and every other cell exactly or through
    // a row "*". Matching rows keep their file order, split by whether the model cell is "*".
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& c = rows[r].cells;
        bool ok = (c[0] == "*" || RefLower(c[0]) == RefLower(q[0]));
        for (size_t i = 1; ok && i < q.size(); ++i) ok = RefKey(c[i], q[i]);
        if (ok) (c[1] == "*" ? starred : named).push_back(r);
    }
}

// A fixed seed makes the same 3000 random rows on every run. About one ctp value in five is empty.
TEST(CatalogueIndexes, LookupsAnswerAsTheRulesOverTheWholeFile) {
    pelvok_test::ResetHost();
    std::mt19937 rng(20261217);
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    const std::vector<std::string> mfr = {"pelvok", "PELVOK", "other", "*"};
    const std::vector<std::string> model = {"M1", "M2", "m1", "*"};
    const std::vector<std::string> entry = {"E1", "E2", "", "*"};
    const std::vector<std::string> part = {"P1", "", "*"};
    const std::vector<std::string> column = {"C1", "C2", "*"};

    std::vector<RefRow> ctp, props;
    std::string ctpFile = "manufacturer;model;entry;part;column;value\n";
    std::string propFile = "manufacturer;model;article;finish\n";
    for (int r = 0; r < 3000; ++r) {
        RefRow row{{pick(mfr), pick(model), pick(entry), pick(part), pick(column),
                    rng() % 5 == 0 ? std::string() : "v" + std::to_string(r)}};
        // Every cell is quoted, so empty texts and "*" go into the file unchanged.
        for (size_t i = 0; i < row.cells.size(); ++i) ctpFile += (i ? ";" : "") + ("\"" + row.cells[i] + "\"");
        ctpFile += "\n";
        ctp.push_back(row);
        RefRow prop{{pick(mfr), pick(model), pick(entry), std::to_string(rng() % 50)}};
        // Only the article cell is quoted, since it may be empty.
        propFile += prop.cells[0] + ";" + prop.cells[1] + ";\"" + prop.cells[2] + "\";" + prop.cells[3] + "\n";
        props.push_back(prop);
    }
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv", ctpFile}, {"property_keys.csv", propFile}});
    cat.Load();
    const Catalogue& c = Workspace().catalogue;

    // The queries include values no row uses ("none", "M9", "E9", "P9") and "*" itself.
    const std::vector<std::string> qMfr = {"pelvok", "Pelvok", "other", "none", "*"};
    const std::vector<std::string> qModel = {"M1", "M2", "m1", "M9", "*"};
    const std::vector<std::string> qEntry = {"E1", "E2", "", "E9", "*"};
    size_t compared = 0, answered = 0, fromStar = 0;
    for (const auto& m : qMfr)
        for (const auto& mo : qModel)
            for (const auto& e : qEntry) {
                for (const auto& p : {std::string("P1"), std::string(), std::string("P9"), std::string("*")})
                    for (const auto& col : {std::string("C1"), std::string("C2"), std::string("*")}) {
                        std::vector<size_t> named, starred;
                        RefMatches(ctp, {m, mo, e, p, col}, named, starred);
                        // The first row naming the model wins, and otherwise the first "*" model
                        // row. When that row's value is empty there is no answer, and later rows
                        // are not tried.
                        const auto& best = named.empty() ? starred : named;
                        std::optional<std::string> expected;
                        if (!best.empty() && !ctp[best.front()].cells[5].empty()) expected = ctp[best.front()].cells[5];
                        answered += expected ? 1 : 0;
                        fromStar += expected && named.empty() ? 1 : 0;
                        EXPECT_EQ(c.Ctp(m, mo, e, p, col), expected) << m << "/" << mo << "/" << e << "/" << p << "/" << col;
                        ++compared;
                    }
                std::vector<size_t> named, starred;
                RefMatches(props, {m, mo, e}, named, starred);
                std::vector<long> expected;
                // Property finishes come from every matching row of the chosen group, without
                // duplicates, in file order.
                for (size_t r : named.empty() ? starred : named) {
                    long f = std::stol(props[r].cells[3]);
                    if (std::find(expected.begin(), expected.end(), f) == expected.end()) expected.push_back(f);
                }
                EXPECT_EQ(c.PropertyFinishes(m, mo, e), expected) << m << "/" << mo << "/" << e;
            }
    // 5 manufacturers times 5 models times 5 entries times 4 parts times 3 columns gives 1500
    // comparisons.
    EXPECT_EQ(compared, 5u * 5 * 5 * 4 * 3);
    // Both kinds of answer occur, so the comparison above means something.
    EXPECT_GT(answered, compared / 4);
    EXPECT_GT(fromStar, 50u);
    EXPECT_GT(answered - fromStar, 50u);
    QzHost::Instance().ClearCatalogue();
}

}  // namespace
