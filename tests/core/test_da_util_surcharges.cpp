// Shortening, bed and table surcharges and the price-group search of CDaUtil.
#include <iterator>

#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace cls = pelvok::cls;
namespace keys = pelvok::keys;

namespace {

// Main and sub number of the child in which Kuerzungsaufpreise leaves its surcharge. Shortening
// looks it up there.
constexpr long SHORT_MAIN = 57435, SHORT_SUB = 421241;

const std::string kCtpHeader = "manufacturer;model;entry;part;column;value\n";
// Names KA-1 as the article that each shortening surcharge carries. Without this row the
// shortening leads to a conflict.
const std::string kShorteningArticle = "pelvok;*;Kuerzungsaufpreis;;AUFPREIS_ARTIKELNUMMER_S;KA-1\n";
// Programme rows of model M1. WR60 holds 600, 580 and 2000, the sizes the shortening tests treat
// as standard, and SWT holds 2000, 650 and 2200 for the sliding-door cases.
const std::string kProgTable =
    "manufacturer;model;article;text;column;value\n"
    "pelvok;M1;WR60;;9;600\n"
    "pelvok;M1;WR60;;13;580\n"
    "pelvok;M1;WR60;;11;2000\n"
    "pelvok;M1;SWT;;9;2000\n"
    "pelvok;M1;SWT;;13;650\n"
    "pelvok;M1;SWT;;11;2200\n";
const std::string kArticlesHeader =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
const std::string kQueryHeader = "manufacturer;model;table;k1;k2;k3;value\n";

// An article row keyed by the first three texts, any size unless given.
std::string ArticleRow(const std::string& t1, const std::string& t2, const std::string& t3,
                       const std::string& article, const std::string& wRange = "*;*") {
    // t4, t5 and t6 to t11 stay empty, l2 and every depth and height bound is "*", and wRange
    // fills wmin;wmax; for example "1400;1800" limits the width.
    return "pelvok;M1;*;" + t1 + ";" + t2 + ";" + t3 + ";;;*;;;;;;;" + wRange + ";*;*;*;*;" + article + "\n";
}

class DaUtilSurcharges : public DaUtilTest {
protected:
    // A piece of the class whose run applies the shortening surcharges.
    ScriptedPiece* ShorteningPiece(long classId, const std::string& type, double w, double d, double h) {
        // The type string picks the programme row. Kuerzungsaufpreise runs inside the piece's own
        // run, so RunAndSnapshot can compare two runs.
        ScriptedPiece* piece = AddScriptedPiece(1, "M1", w, d, h);
        piece->SetClassId(classId);
        piece->AddString(val::TYPE, type);
        piece->body = [](CPO_QZ& self) { GetDaUtil()->Kuerzungsaufpreise(&self); };
        return piece;
    }
    static CPO_QZ* Shortening(CPO_QZ* piece) { return piece->GetChildAt(SHORT_MAIN, SHORT_SUB); }
};

}  // namespace

// Deviations up to 0.5 count as standard, and a width 0.6 off already gets a surcharge. A piece
// that is only lower is free when a DZ row says 1 and charged when it says 0. Once the width also
// changes, the DZ row no longer matters. A row with an empty part and value 1 keeps the class free
// even with all three sizes off.
TEST_F(DaUtilSurcharges, ShorteningSurchargeFollowsTheDeviations) {
    struct Case {
        const char* what;
        double w, d, h;
        std::string extraCtp;
        bool surcharge;
    } cases[] = {
        {"standard sizes", 600, 580, 2000, "", false},
        {"within 0.5 everywhere", 600.5, 579.5, 2000.4, "", false},
        {"width 0.6 off", 600.6, 580, 2000, "", true},
        {"narrower", 500, 580, 2000, "", true},
        {"shallower", 600, 400, 2000, "", true},
        {"only lower", 600, 580, 1800, "", true},
        {"only lower, DZ row says free", 600, 580, 1800, "pelvok;*;22000021;DZ;KUERZUNG_OHNE_AUFPREIS_S;1\n", false},
        {"only lower, DZ row zero", 600, 580, 1800, "pelvok;*;22000021;DZ;KUERZUNG_OHNE_AUFPREIS_S;0\n", true},
        {"narrower and lower, DZ row ignored", 500, 580, 1800,
         "pelvok;*;22000021;DZ;KUERZUNG_OHNE_AUFPREIS_S;1\n", true},
        {"class never gets one", 500, 400, 1800, "pelvok;*;22000021;;KUERZUNG_OHNE_AUFPREIS_S;1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh host with its own catalogue files.
        pelvok_test::ResetHost();
        pelvok_test::TempCatalogue cat(
            Files{{"ctp.csv", kCtpHeader + kShorteningArticle + c.extraCtp}, {"prog_table.csv", kProgTable}});
        cat.Load();
        ScriptedPiece* piece = ShorteningPiece(cls::C_PO_DREHTUERENSCHRANK, "WR60", c.w, c.d, c.h);
        const std::string first = RunAndSnapshot(piece);
        CPO_QZ* s = Shortening(piece);
        if (c.surcharge) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->GetClassId(), pelvok::kind::SURCHARGE);
            EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "KA-1");
            EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 1);
            // Each surcharge carries KA-1 once, with type 0.
            EXPECT_EQ(s->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
        } else {
            EXPECT_EQ(s, nullptr);
        }
        // No case raises a conflict, and a second run yields the same snapshot.
        EXPECT_TRUE(piece->RedBoxGetEntries().empty());
        EXPECT_EQ(RunAndSnapshot(piece), first);
    }
}

// XY99 has no programme rows, so the piece's own 123 x 45 x 678 become standard and nothing is
// charged, without a conflict. Once ARTICLE_NUMBER names WR60, the WR60 sizes win over the type
// and 123 differs.
TEST_F(DaUtilSurcharges, ArticleValueBeatsTypeAndMissingRowsMeanNoDeviation) {
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv", kCtpHeader + kShorteningArticle}, {"prog_table.csv", kProgTable}});
    cat.Load();
    // No programme rows for the type: the own sizes are the standard.
    ScriptedPiece* unknown = ShorteningPiece(cls::C_PO_DREHTUERENSCHRANK, "XY99", 123, 45, 678);
    QzHost::Instance().RunObject(unknown);
    EXPECT_EQ(Shortening(unknown), nullptr);
    EXPECT_TRUE(unknown->RedBoxGetEntries().empty());

    // The own article number 10542 names the programme row.
    unknown->AddString(val::ARTICLE_NUMBER, "WR60");
    QzHost::Instance().RunObject(unknown);
    EXPECT_NE(Shortening(unknown), nullptr);
}

// The surcharge child is removed when the size returns to 600 x 580 x 2000, and it stays removed
// on the next run.
TEST_F(DaUtilSurcharges, SurchargeGoesWhenThePieceIsBackToStandard) {
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv", kCtpHeader + kShorteningArticle}, {"prog_table.csv", kProgTable}});
    cat.Load();
    ScriptedPiece* piece = ShorteningPiece(cls::C_PO_DREHTUERENSCHRANK, "WR60", 500, 580, 2000);
    QzHost::Instance().RunObject(piece);
    ASSERT_NE(Shortening(piece), nullptr);
    piece->SetDim(600, 580, 2000);
    const std::string back = RunAndSnapshot(piece);
    EXPECT_EQ(Shortening(piece), nullptr);
    EXPECT_EQ(RunAndSnapshot(piece), back);
}

// Without the ctp row the sizes still deviate, but instead of a child the piece gets
// KUERZUNGSAUFPREIS_NICHT_HINTERLEGT rather than the generic ARTIKELNICHTGEFUNDEN, and the rerun
// leaves the same snapshot.
TEST_F(DaUtilSurcharges, MissingShorteningArticleIsAConflict) {
    pelvok_test::TempCatalogue cat(Files{{"prog_table.csv", kProgTable}});
    cat.Load();
    ScriptedPiece* piece = ShorteningPiece(cls::C_PO_DREHTUERENSCHRANK, "WR60", 500, 580, 2000);
    const std::string first = RunAndSnapshot(piece);
    EXPECT_TRUE(HasConflict(piece, keys::KUERZUNGSAUFPREIS_NICHT_HINTERLEGT));
    EXPECT_FALSE(HasConflict(piece, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(Shortening(piece), nullptr);
    EXPECT_EQ(RunAndSnapshot(piece), first);
}

// A width of 1800 against the SWT standard of 2000 gives a surcharge in every case. For the
// sliding-door class the count comes from the construction type: SWT_3 gives 3, SWT_2 gives 2, and
// a letter or an empty text gives 0. The revolving-door class counts 1 whatever its construction
// type.
TEST_F(DaUtilSurcharges, SlidingDoorWardrobeCountsItsDoors) {
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv", kCtpHeader + kShorteningArticle}, {"prog_table.csv", kProgTable}});
    cat.Load();
    struct Case {
        long classId;
        const char* constrType;
        long count;
    } cases[] = {{cls::C_PO_SCHIEBETUERENSCHRANK, "SWT_3", 3},
                 {cls::C_PO_SCHIEBETUERENSCHRANK, "SWT_2", 2},
                 {cls::C_PO_SCHIEBETUERENSCHRANK, "SWT_A", 0},
                 {cls::C_PO_SCHIEBETUERENSCHRANK, "", 0},
                 {cls::C_PO_DREHTUERENSCHRANK, "SWT_3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constrType);
        pelvok_test::ResetHost();
        ScriptedPiece* piece = ShorteningPiece(c.classId, "SWT", 1800, 650, 2200);
        piece->F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, c.constrType);
        QzHost::Instance().RunObject(piece);
        CPO_QZ* s = Shortening(piece);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), c.count);
    }
}

TEST_F(DaUtilSurcharges, OnlyTheLastCharacterOfTheConstructionTypeCountsDoors) {
    // The count is read from one character, so no run of digits reaches a
    // number beyond a long.
    pelvok_test::TempCatalogue cat(Files{{"ctp.csv", kCtpHeader + kShorteningArticle}, {"prog_table.csv", kProgTable}});
    cat.Load();
    struct Case {
        std::string constrType;
        long count;
    } cases[] = {{"SWT_" + std::string(400, '9'), 9}, {"SWT_1" + std::string(400, '0'), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constrType.size());
        pelvok_test::ResetHost();
        ScriptedPiece* piece = ShorteningPiece(cls::C_PO_SCHIEBETUERENSCHRANK, "SWT", 1800, 650, 2200);
        piece->F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, c.constrType);
        QzHost::Instance().RunObject(piece);
        CPO_QZ* s = Shortening(piece);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), c.count);
    }
}

// ---------------------------------------------------------------------------
// Beds and tables

TEST_F(DaUtilSurcharges, BedSpecialLengthOnlyWithArticle) {
    // A row for Bett_220 puts SL-220 once into the child at 45546/21. For Bett_200 there is no
    // row, and that bed gets neither a child nor a conflict.
    pelvok_test::TempCatalogue cat(Files{{"articles.csv", kArticlesHeader + ArticleRow("Bett_220", "", "", "SL-220")}});
    cat.Load();
    CPO_QZ* bed = AddScriptedPiece(1, "M1", 1800, 2200, 900);
    GetDaUtil()->AufpreisBettSonderlaenge(bed, "M1", "Bett_220");
    CPO_QZ* s = bed->GetChildAt(45546, 21);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "SL-220");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 1);

    CPO_QZ* other = AddScriptedPiece(2, "M1", 1800, 2000, 900);
    GetDaUtil()->AufpreisBettSonderlaenge(other, "M1", "Bett_200");
    EXPECT_EQ(other->GetChildCount(), 0);
    EXPECT_TRUE(other->RedBoxGetEntries().empty());
}

// The width is charged when the given standard width differs from the bed's 1800, and the depth
// likewise against 2000, each in its own child. 1800.0001 already counts, so there is no tolerance
// like the 0.5 of Kuerzungsaufpreise.
TEST_F(DaUtilSurcharges, BedShorteningInWidthAndDepthEachAtItsPair) {
    const std::string rows = ArticleRow("Bett_Breitenkuerzung", "", "", "BK-1") +
                             ArticleRow("Bett_Tiefenkuerzung", "", "", "TK-1");
    struct Case {
        const char* what;
        double stdW, stdD;
        bool width, depth;
    } cases[] = {{"standard", 1800, 2000, false, false},
                 {"narrower", 1900, 2000, true, false},
                 {"exactly, no tolerance", 1800.0001, 2000, true, false},
                 {"shorter", 1800, 2100, false, true},
                 {"both", 2000, 2100, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        pelvok_test::TempCatalogue cat(Files{{"articles.csv", kArticlesHeader + rows}});
        cat.Load();
        ScriptedPiece* bed = AddScriptedPiece(1, "M1", 1800, 2000, 900);
        bed->AddDouble(10491, 1800);
        bed->AddDouble(10493, 2000);
        // The lambda holds c by reference. Both RunAndSnapshot calls happen within the same
        // iteration, while c is alive.
        bed->body = [&c](CPO_QZ& self) { GetDaUtil()->AufpreisBettkuerzung(&self, "M1", c.stdW, c.stdD); };
        const std::string first = RunAndSnapshot(bed);
        CPO_QZ* w = bed->GetChildAt(45456, 521);
        CPO_QZ* d = bed->GetChildAt(1456451, 41);
        EXPECT_EQ(w != nullptr, c.width);
        EXPECT_EQ(d != nullptr, c.depth);
        if (w) {
            EXPECT_EQ(w->GetStringTemp(val::TMP_ARTICLE, ""), "BK-1");
        }
        if (d) {
            EXPECT_EQ(d->GetStringTemp(val::TMP_ARTICLE, ""), "TK-1");
        }
        EXPECT_TRUE(bed->RedBoxGetEntries().empty());
        EXPECT_EQ(RunAndSnapshot(bed), first);
    }
}

// No catalogue is loaded. The width difference of 100 asks for an article that is not found, which
// gives ARTIKELNICHTGEFUNDEN and no child, unlike the missing Bett_200 row, which stays silent.
TEST_F(DaUtilSurcharges, BedShorteningWithoutArticleIsAConflict) {
    CPO_QZ* bed = AddScriptedPiece(1, "M1", 1800, 2000, 900);
    bed->AddDouble(10491, 1800);
    bed->AddDouble(10493, 2000);
    GetDaUtil()->AufpreisBettkuerzung(bed, "M1", 1900, 2000);
    EXPECT_TRUE(HasConflict(bed, keys::ARTIKELNICHTGEFUNDEN));
    EXPECT_EQ(bed->GetChildCount(), 0);
}

// The ctp row maps Kopfteil/K1 to the kind Polster_Weiss, whose article PW-1 applies only for
// widths 1400 to 1800. Width 1600 gets it at 65846/1121. Width 2000, and key K2, which has no
// kind, get nothing and raise no conflict.
TEST_F(DaUtilSurcharges, HeadboardUpholsteryNeedsKindAndArticle) {
    pelvok_test::TempCatalogue cat(
        Files{{"ctp.csv", kCtpHeader + "pelvok;*;Kopfteil;K1;KOPFTEIL_POLSTER_ART_S;Polster_Weiss\n"},
         {"articles.csv", kArticlesHeader + ArticleRow("Polster_Weiss", "", "", "PW-1", "1400;1800")}});
    cat.Load();
    CPO_QZ* bed = AddScriptedPiece(1, "M1", 1600, 2000, 900);
    GetDaUtil()->AufpreisWeisspolster(bed, "M1", 1600, "Kopfteil", "K1");
    CPO_QZ* s = bed->GetChildAt(65846, 1121);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "PW-1");

    CPO_QZ* wide = AddScriptedPiece(2, "M1", 2000, 2000, 900);
    GetDaUtil()->AufpreisWeisspolster(wide, "M1", 2000, "Kopfteil", "K1");
    GetDaUtil()->AufpreisWeisspolster(wide, "M1", 1600, "Kopfteil", "K2");
    EXPECT_EQ(wide->GetChildCount(), 0);
    EXPECT_TRUE(wide->RedBoxGetEntries().empty());
}

// NUA/T1 gives seat variant S6. With V1 the width call takes the Tisch_DimY_Sondermass article and
// the length call the Tisch_DimX_Sondermass one. The price group 3 from the Eiche row goes onto
// both children and not onto the table itself.
TEST_F(DaUtilSurcharges, TableSpecialSizesCarryThePriceGroup) {
    pelvok_test::TempCatalogue cat(
        Files{{"ctp.csv", kCtpHeader + "pelvok;*;NUA;T1;TISCH_SITZPLATZVARIANTE_S;S6\n"},
         {"articles.csv", kArticlesHeader + ArticleRow("Tisch_DimY_Sondermass", "V1", "S6", "TB-1") +
                              ArticleRow("Tisch_DimX_Sondermass", "V1", "S6", "TL-1")},
         {"query_tables.csv", kQueryHeader + "pelvok;*;-pricegroup-Tisch;Eiche;;;3\n"}});
    cat.Load();
    ScriptedPiece* table = AddScriptedPiece(1, "M1", 2000, 900, 750);
    table->body = [](CPO_QZ& self) {
        GetDaUtil()->AufpreisTischSonderMassBreite(&self, "M1", "NUA", "T1", "V1", "Eiche");
        GetDaUtil()->AufpreisTischSonderMassLaenge(&self, "M1", "NUA", "T1", "V1", "Eiche");
    };
    const std::string first = RunAndSnapshot(table);
    CPO_QZ* b = table->GetChildAt(856651, 51512);
    CPO_QZ* l = table->GetChildAt(7616651, 32512);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(b->GetStringTemp(val::TMP_ARTICLE, ""), "TB-1");
    EXPECT_EQ(l->GetStringTemp(val::TMP_ARTICLE, ""), "TL-1");
    EXPECT_EQ(b->GetLongLocal(val::PRICE_GROUP, 0), 3);
    EXPECT_EQ(l->GetLongLocal(val::PRICE_GROUP, 0), 3);
    EXPECT_FALSE(table->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_TRUE(table->RedBoxGetEntries().empty());
    EXPECT_EQ(RunAndSnapshot(table), first);
}

// Key T9 has no seat variant, which gives a conflict and no child. With a seat variant but no
// matching article, either no DimX row or V2 instead of V1, the calls add nothing and raise no
// conflict.
TEST_F(DaUtilSurcharges, TableWithoutSeatVariantOrArticle) {
    pelvok_test::TempCatalogue cat(
        Files{{"ctp.csv", kCtpHeader + "pelvok;*;NUA;T1;TISCH_SITZPLATZVARIANTE_S;S6\n"},
         {"articles.csv", kArticlesHeader + ArticleRow("Tisch_DimY_Sondermass", "V1", "S6", "TB-1")}});
    cat.Load();
    CPO_QZ* noSeats = AddScriptedPiece(1);
    GetDaUtil()->AufpreisTischSonderMassBreite(noSeats, "M1", "NUA", "T9", "V1", "Eiche");
    EXPECT_TRUE(HasConflict(noSeats, keys::TISCH_NICHT_PREISBERECHNUNG_FEHLERHAFT));
    EXPECT_EQ(noSeats->GetChildCount(), 0);

    CPO_QZ* noArticle = AddScriptedPiece(2);
    GetDaUtil()->AufpreisTischSonderMassLaenge(noArticle, "M1", "NUA", "T1", "V1", "Eiche");
    GetDaUtil()->AufpreisTischSonderMassBreite(noArticle, "M1", "NUA", "T1", "V2", "Eiche");
    EXPECT_TRUE(noArticle->RedBoxGetEntries().empty());
    EXPECT_EQ(noArticle->GetChildCount(), 0);
}

// ---------------------------------------------------------------------------
// Price groups

TEST_F(DaUtilSurcharges, PriceGroupFromOneTwoOrThreeKeys) {
    // Table names get the prefix -pricegroup-, and 4.9 yields 4, so the value is truncated. Each
    // query matches the row with exactly its keys, empty keys included: K1 alone gives 4, not the
    // 5 or 7 of rows with more keys, and K1 with an empty middle key and K3 gives 8.
    pelvok_test::TempCatalogue cat(Files{{"query_tables.csv", kQueryHeader +
                                                             "pelvok;*;-pricegroup-Bett;K1;;;4.9\n"
                                                             "pelvok;*;-pricegroup-Bett;K1;K2;;5\n"
                                                             "pelvok;*;-pricegroup-Bett;K1;K2;K3;7\n"
                                                             "pelvok;*;-pricegroup-Bett;K1;;K3;8\n"
                                                             "pelvok;*;-pricegroup-Sideboard;F1;F2;;2\n"}});
    cat.Load();
    struct Case {
        const char* table;
        const char *k1, *k2, *k3;
        long group;
    } cases[] = {{"Bett", "K1", "", "", 4},         {"Bett", "K1", "K2", "", 5},
                 {"Bett", "K1", "K2", "K3", 7},     {"Bett", "K1", "", "K3", 8},
                 {"Sideboard", "F1", "F2", "", 2}};
    long main = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.k1) + "/" + c.k2 + "/" + c.k3);
        // Each case gets its own piece with a new main number, so no earlier group is on the
        // object.
        CPO_QZ* obj = AddScriptedPiece(main++);
        GetDaUtil()->PreisgruppeUeberTabelleSuchen(obj, c.table, c.k1, c.k2, c.k3);
        EXPECT_EQ(obj->GetLongLocal(val::PRICE_GROUP, 0), c.group);
        EXPECT_TRUE(obj->RedBoxGetEntries().empty());
    }
}

// The values 0, -3, text and 0.9, which truncates to 0, all count as no group. The group 6 from
// the GOOD run is deleted, no conflict is raised, and a second run gives the same snapshot.
TEST_F(DaUtilSurcharges, NoPositiveGroupDeletesTheEarlierOneWithoutConflict) {
    pelvok_test::TempCatalogue cat(Files{{"query_tables.csv", kQueryHeader +
                                                             "pelvok;*;-pricegroup-Bett;ZERO;;;0\n"
                                                             "pelvok;*;-pricegroup-Bett;NEG;;;-3\n"
                                                             "pelvok;*;-pricegroup-Bett;TEXT;;;abc\n"
                                                             "pelvok;*;-pricegroup-Bett;SMALL;;;0.9\n"
                                                             "pelvok;*;-pricegroup-Bett;GOOD;;;6\n"}});
    cat.Load();
    std::string key = "GOOD";
    ScriptedPiece* bed = AddScriptedPiece(1);
    bed->body = [&key](CPO_QZ& self) { GetDaUtil()->PreisgruppeUeberTabelleSuchen(&self, "Bett", key, "", ""); };
    QzHost::Instance().RunObject(bed);
    ASSERT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), 6);
    for (const char* k : {"ZERO", "NEG", "TEXT", "SMALL"}) {
        SCOPED_TRACE(k);
        // Running with GOOD first in each iteration puts 6 back, so each key is tested against an
        // existing group.
        key = "GOOD";
        QzHost::Instance().RunObject(bed);
        key = k;
        const std::string first = RunAndSnapshot(bed);
        EXPECT_FALSE(bed->ExistsLongLocal(val::PRICE_GROUP));
        EXPECT_TRUE(bed->RedBoxGetEntries().empty());
        EXPECT_EQ(RunAndSnapshot(bed), first);
    }
}

TEST_F(DaUtilSurcharges, PriceGroupNoLongHoldsIsNoGroup) {
    // atof_QZ reads any number of digits: beyond the range of long the text
    // is no group, as one of 0 or less is; up to its edge it is the group.
    const std::string zeros300(300, '0'), zeros400(400, '0');
    struct Case {
        const char* what;
        std::string text;
        long group;  // 0: none
    } cases[] = {
        {"1e300", "1" + zeros300, 0},
        {"beyond the largest double", "1" + zeros400, 0},
        {"below the lowest double", "-1" + zeros400, 0},
        {"the largest long, 2^63 as a double", "9223372036854775807", 0},
        {"the largest double below 2^63", "9223372036854774784", 9223372036854774784L},
        {"the lowest long", "-9223372036854775808", 0},
    };
    // Each case gets its own key, ROW0, ROW1 and so on, next to GOOD, so one catalogue serves all
    // cases.
    std::string rows = "pelvok;*;-pricegroup-Bett;GOOD;;;6\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        rows += "pelvok;*;-pricegroup-Bett;ROW" + std::to_string(i) + ";;;" + cases[i].text + "\n";
    pelvok_test::TempCatalogue cat(Files{{"query_tables.csv", kQueryHeader + rows}});
    cat.Load();
    std::string key;
    ScriptedPiece* bed = AddScriptedPiece(1);
    bed->body = [&key](CPO_QZ& self) { GetDaUtil()->PreisgruppeUeberTabelleSuchen(&self, "Bett", key, "", ""); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        key = "GOOD";  // an earlier run's group, which must not stay
        QzHost::Instance().RunObject(bed);
        ASSERT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), 6);
        key = "ROW" + std::to_string(i);
        QzHost::Instance().RunObject(bed);
        // ExistsLongLocal tells a deleted group apart from one stored as 0.
        EXPECT_EQ(bed->ExistsLongLocal(val::PRICE_GROUP), c.group != 0);
        EXPECT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), c.group);
        EXPECT_TRUE(bed->RedBoxGetEntries().empty());
    }
}

// The narrower query K1/KX has no row, unlike the non-positive values, which had rows. The group 4
// of the earlier run is deleted, the PREISGRUPPE conflict is raised, and a rerun is stable. Three
// empty keys also raise it.
TEST_F(DaUtilSurcharges, MissingPriceGroupIsAConflict) {
    pelvok_test::TempCatalogue cat(
        Files{{"query_tables.csv", kQueryHeader + "pelvok;*;-pricegroup-Bett;K1;;;4\n"}});
    cat.Load();
    std::string k2;
    ScriptedPiece* bed = AddScriptedPiece(1);
    bed->body = [&k2](CPO_QZ& self) { GetDaUtil()->PreisgruppeUeberTabelleSuchen(&self, "Bett", "K1", k2, ""); };
    QzHost::Instance().RunObject(bed);
    ASSERT_EQ(bed->GetLongLocal(val::PRICE_GROUP, 0), 4);

    // A narrower query without a row replaces the found group with nothing.
    k2 = "KX";
    const std::string first = RunAndSnapshot(bed);
    EXPECT_TRUE(HasConflict(bed, keys::PREISGRUPPE_NICHT_GEFUNDEN_FARBKOMBI_NICHT_MOEGLICH));
    EXPECT_FALSE(bed->ExistsLongLocal(val::PRICE_GROUP));
    EXPECT_EQ(RunAndSnapshot(bed), first);

    CPO_QZ* empty = AddScriptedPiece(2);
    GetDaUtil()->PreisgruppeUeberTabelleSuchen(empty, "Bett", "", "", "");
    EXPECT_TRUE(HasConflict(empty, keys::PREISGRUPPE_NICHT_GEFUNDEN_FARBKOMBI_NICHT_MOEGLICH));
}
