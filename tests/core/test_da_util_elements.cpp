// Child elements and finishes of CDaUtil: surcharges, assemblies, graphics,
// developer information, placeholders, plinth feet and finish values.
#include <cfloat>
#include <limits>
#include <stdexcept>

#include "da_util_fixture.h"

using namespace da_util_test;
namespace val = pelvok::val;
namespace kind = pelvok::kind;

namespace {

// The index pair at which the surcharge caller asks for its surcharge.
constexpr long M = 10, S = 20;
// Developer information for the element at (M, S) appears at the same main index with the sub
// index raised by 987654, as the assembly and graphic tests also check.
constexpr long DEV_SUB = S + 987654;

class DaUtilElements : public DaUtilTest {};

// The form in which SurchargeCaller asks for its surcharge.
enum class Mode { Count, Quantity, Missing };

// A caller that asks for one surcharge at (M, S) in the form given by `mode`
// and writes its sizes on whatever it gets back, as the classes do.
ScriptedPiece* SurchargeCaller(Mode& mode, std::string& article) {
    // One piece at main index 1, whose body asks for the surcharge on every run.
    ScriptedPiece* piece = AddScriptedPiece(1);
    // Captures by reference, so the test can switch form and article between runs; both variables
    // must outlive the piece's runs.
    piece->body = [&mode, &article](CPO_QZ& self) {
        // The quantity form asks with amount 2.5; the count form asks for count 3 with type 1.
        CPO_QZ* s = mode == Mode::Quantity ? GetDaUtil()->ErstelleAufpreis(&self, article, M, S, 2.5)
                                           : GetDaUtil()->ErstelleAufpreis(&self, article, M, S, 3L, 1L);
        // The result is used unchecked, so every path must return an object, even when the article
        // is missing.
        s->AddDoubleTemp(val::TMP_DIM_X, 600.0);
    };
    return piece;
}

}  // namespace

TEST_F(DaUtilElements, GetDaUtilIsOneInstance) {
    CDaUtil* a = GetDaUtil();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, GetDaUtil());
}

TEST_F(DaUtilElements, ElementOfHostKindTakesParentBoxAndIsFoundAgain) {
    CPO_QZ* piece = AddScriptedPiece(1, "M1", 800, 500, 700);
    // A host kind is made directly: GLOBAL manufacturer, child of piece, and the parent's size.
    CPO_QZ* e = GetDaUtil()->ErstelleElement(piece, kind::ELEMENT1, 4, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetClassId(), kind::ELEMENT1);
    EXPECT_EQ(e->GetManufacturerName(), pelvok::names::GLOBAL);
    EXPECT_EQ(e->GetParent(), piece);
    EXPECT_DOUBLE_EQ(e->GetDimX(), 800);
    EXPECT_DOUBLE_EQ(e->GetDimY(), 500);
    EXPECT_DOUBLE_EQ(e->GetDimZ(), 700);
    e->SetPos(3, 4, 5);
    e->SetRotZ(90);
    piece->SetDim(900, 500, 700);
    // Asking again for the same index pair returns the same element, which takes the parent's new
    // size and has its position and rotation set back to zero.
    EXPECT_EQ(GetDaUtil()->ErstelleElement(piece, kind::ELEMENT1, 4, 5), e);
    EXPECT_DOUBLE_EQ(e->GetDimX(), 900);
    EXPECT_DOUBLE_EQ(e->GetPosX(), 0);
    EXPECT_DOUBLE_EQ(e->GetPosZ(), 0);
    EXPECT_DOUBLE_EQ(e->GetRotZ(), 0);
}

TEST_F(DaUtilElements, ElementOfModuleClassGoesThroughTheFactory) {
    CPO_QZ* piece = AddScriptedPiece(1);
    // A class of the module is built through its factory, which gives it the type text checked
    // below.
    CPO_QZ* side = GetDaUtil()->ErstelleElement(piece, pelvok::cls::C_RV_AUSSENSEITE, 7, 0);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetClassId(), pelvok::cls::C_RV_AUSSENSEITE);
    EXPECT_EQ(side->GetTypeText(), "PELVOK_C_RV_AUSSENSEITE");
}

TEST_F(DaUtilElements, CountFormWritesArticleCountAndTypeAndIsIdempotent) {
    Mode mode = Mode::Count;
    std::string article = "AP-1";
    ScriptedPiece* piece = SurchargeCaller(mode, article);
    // After a run the child carries the article, count 3, type 1 and no quantity. A second run
    // gives the same tree and the same object.
    const std::string first = RunAndSnapshot(piece);
    CPO_QZ* s = piece->GetChildAt(M, S);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), kind::SURCHARGE);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "AP-1");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 3);
    EXPECT_EQ(s->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 1);
    EXPECT_FALSE(s->ExistsDoubleTemp(val::TMP_QUANTITY));
    EXPECT_TRUE(piece->RedBoxGetEntries().empty());
    EXPECT_EQ(RunAndSnapshot(piece), first);
    EXPECT_EQ(piece->GetChildAt(M, S), s);
}

TEST_F(DaUtilElements, CountAndQuantityFormsReplaceEachOtherBetweenRuns) {
    Mode mode = Mode::Count;
    std::string article = "AP-1";
    ScriptedPiece* piece = SurchargeCaller(mode, article);
    QzHost::Instance().RunObject(piece);

    // The same object switches to the quantity form: the count goes, the quantity is set and the
    // type becomes 0.
    mode = Mode::Quantity;
    const std::string quantityTree = RunAndSnapshot(piece);
    CPO_QZ* s = piece->GetChildAt(M, S);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->ExistsLongTemp(val::TMP_COUNT));
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_QUANTITY, 0), 2.5);
    // The quantity form is the count form with type 0.
    EXPECT_EQ(s->GetLongTemp(val::TMP_SURCHARGE_TYPE, -1), 0);
    EXPECT_EQ(RunAndSnapshot(piece), quantityTree);

    mode = Mode::Count;
    // Back in the count form, the quantity is removed again from the same object s.
    QzHost::Instance().RunObject(piece);
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 3);
    EXPECT_FALSE(s->ExistsDoubleTemp(val::TMP_QUANTITY));
}

TEST_F(DaUtilElements, MissingArticleGivesConflictAndPlainPlaceholder) {
    Mode mode = Mode::Count;
    std::string article;
    ScriptedPiece* piece = SurchargeCaller(mode, article);
    // An empty article raises the conflict and leaves a placeholder at (M, S), with no developer
    // information. Runs repeat the same tree.
    const std::string first = RunAndSnapshot(piece);
    EXPECT_TRUE(HasConflict(piece, pelvok::keys::ARTIKELNICHTGEFUNDEN));
    CPO_QZ* p = piece->GetChildAt(M, S);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetClassId(), kind::PLACEHOLDER);
    EXPECT_EQ(piece->GetChildAt(M, DEV_SUB), nullptr);
    EXPECT_EQ(RunAndSnapshot(piece), first);
}

TEST_F(DaUtilElements, MissingArticleDoesNotLeaveTheEarlierArticlePriced) {
    Mode mode = Mode::Count;
    std::string article = "AP-1";
    ScriptedPiece* piece = SurchargeCaller(mode, article);
    QzHost::Instance().RunObject(piece);
    ASSERT_EQ(piece->GetChildAt(M, S)->GetClassId(), kind::SURCHARGE);

    // In both forms, an article that goes empty after a priced run leaves a placeholder without
    // the article value, and the conflict is raised.
    for (Mode m : {Mode::Count, Mode::Quantity}) {
        mode = m;
        article = "AP-1";
        QzHost::Instance().RunObject(piece);
        article.clear();
        QzHost::Instance().RunObject(piece);
        CPO_QZ* p = piece->GetChildAt(M, S);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetClassId(), kind::PLACEHOLDER);
        EXPECT_FALSE(p->ExistsStringTemp(val::TMP_ARTICLE));
        EXPECT_TRUE(HasConflict(piece, pelvok::keys::ARTIKELNICHTGEFUNDEN));
    }

    // Once the article exists again, the placeholder becomes a surcharge.
    article = "AP-2";
    mode = Mode::Count;
    QzHost::Instance().RunObject(piece);
    CPO_QZ* s = piece->GetChildAt(M, S);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetClassId(), kind::SURCHARGE);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "AP-2");
    EXPECT_FALSE(HasConflict(piece, pelvok::keys::ARTIKELNICHTGEFUNDEN));
}

// With the developer switch on, an empty article gives developer information in place of the
// conflict and the placeholder, and nothing is left at (M, S).
TEST_F(DaUtilElements, DeveloperSwitchTurnsMissingArticleIntoDeveloperInformation) {
    Mode mode = Mode::Count;
    std::string article = "AP-1";
    ScriptedPiece* piece = SurchargeCaller(mode, article);
    QzHost::Instance().RunObject(piece);

    QzHost::Instance().SetDeveloperMode(true);
    article.clear();
    const std::string devTree = RunAndSnapshot(piece);
    CPO_QZ* info = piece->GetChildAt(M, DEV_SUB);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetClassId(), kind::DEV_INFO);
    EXPECT_EQ(info->GetStringLocal(val::DEV_INFO_TEXT, ""),
              "DEV INFO: Aufpreis Element ohne Artikelnummer!~ - Parent: [" + piece->I(false) +
                  "], MainIndex: [10], SubIndex: [20]");
    EXPECT_TRUE(piece->RedBoxGetEntries().empty());
    // The surcharge of the earlier run is no longer asked for and goes.
    EXPECT_EQ(piece->GetChildAt(M, S), nullptr);
    EXPECT_EQ(RunAndSnapshot(piece), devTree);

    // With the switch off again, the developer information goes, and the placeholder and conflict
    // return.
    QzHost::Instance().SetDeveloperMode(false);
    QzHost::Instance().RunObject(piece);
    EXPECT_EQ(piece->GetChildAt(M, DEV_SUB), nullptr);
    ASSERT_NE(piece->GetChildAt(M, S), nullptr);
    EXPECT_EQ(piece->GetChildAt(M, S)->GetClassId(), kind::PLACEHOLDER);
    EXPECT_TRUE(HasConflict(piece, pelvok::keys::ARTIKELNICHTGEFUNDEN));
}

namespace {
// Asks for surcharges and an assembly on itself while it is being deleted,
// when the host can no longer add children to it.
class DyingCaller : public CPO_RV {
public:
    // Array of three that the destructor fills with what the calls returned.
    CPO_QZ** out;
    explicit DyingCaller(CPO_QZ** o) : out(o) {}
    // Runs during DeleteObject, when the host refuses new children, and writes onto each result
    // unchecked.
    ~DyingCaller() override {
        CPO_QZ* s = GetDaUtil()->ErstelleAufpreis(this, "", 1, 2, 1L, 0L);
        s->AddDoubleTemp(val::TMP_DIM_X, 1.0);
        CPO_QZ* q = GetDaUtil()->ErstelleAufpreis(this, "AP-1", 1, 3, 2.0);
        q->AddLong(val::PRICE_GROUP, 4);
        CPO_QZ* b = GetDaUtil()->ErstelleBaugruppe(this, "Korpus", 1, 4);
        b->SetDim(1, 2, 3);
        out[0] = s;
        out[1] = q;
        out[2] = b;
    }
};
}  // namespace

TEST_F(DaUtilElements, CallersNeverGetNullWhenTheHostCannotAddTheChild) {
    CPO_QZ* got[3] = {nullptr, nullptr, nullptr};
    // Added at (3, 0), so the scene root has one child before the deletion.
    auto* dying = new DyingCaller(got);
    ASSERT_TRUE(SceneRoot()->AddLO(dying, 3, 0));
    // Logs are cleared, so the lines checked later come from the deletion.
    QzHost::Instance().Logs().Clear();
    QzHost::Instance().DeleteObject(dying);
    // Each call returned an object with no parent. The host wrote log lines, and nothing stayed in
    // the scene.
    for (CPO_QZ* g : got) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetParent(), nullptr);  // a detached stand-in, never in the scene
    }
    EXPECT_FALSE(QzHost::Instance().Logs().file2Lines.empty());
    EXPECT_EQ(SceneRoot()->GetChildCount(), 0);
}

TEST_F(DaUtilElements, AssemblyCarriesItsNameAndTheParentBox) {
    std::string name = "Korpus_A";
    ScriptedPiece* piece = AddScriptedPiece(1, "M1", 800, 400, 720);
    // name is captured by reference, so each run asks for the assembly under its current value.
    piece->body = [&name](CPO_QZ& self) { GetDaUtil()->ErstelleBaugruppe(&self, name, 846458, 54); };
    const std::string first = RunAndSnapshot(piece);
    CPO_QZ* bg = piece->GetChildAt(846458, 54);
    ASSERT_NE(bg, nullptr);
    // The assembly holds the name as a local value and takes the piece's size of 800 × 400 × 720.
    EXPECT_EQ(bg->GetClassId(), kind::ASSEMBLY);
    EXPECT_EQ(bg->GetStringLocal(val::ASSEMBLY_NAME, ""), "Korpus_A");
    EXPECT_DOUBLE_EQ(bg->GetDimX(), 800);
    EXPECT_DOUBLE_EQ(bg->GetDimY(), 400);
    EXPECT_DOUBLE_EQ(bg->GetDimZ(), 720);
    EXPECT_EQ(RunAndSnapshot(piece), first);

    // A name that goes away leaves a plain placeholder and no conflict.
    name.clear();
    QzHost::Instance().RunObject(piece);
    CPO_QZ* p = piece->GetChildAt(846458, 54);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetClassId(), kind::PLACEHOLDER);
    EXPECT_FALSE(p->ExistsStringLocal(val::ASSEMBLY_NAME));
    EXPECT_TRUE(piece->RedBoxGetEntries().empty());

    // In developer mode the empty name gives developer information at sub 54 + 987654, and still
    // no conflict.
    QzHost::Instance().SetDeveloperMode(true);
    QzHost::Instance().RunObject(piece);
    CPO_QZ* info = piece->GetChildAt(846458, 54 + 987654);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetStringLocal(val::DEV_INFO_TEXT, ""),
              "DEV INFO: Baugruppe ohne Bg-Name!~ - Parent: [" + piece->I(false) +
                  "], MainIndex: [846458], SubIndex: [54]");
    EXPECT_TRUE(piece->RedBoxGetEntries().empty());
}

TEST_F(DaUtilElements, GraphicWithTexturesSkipsEmptyEntriesAndDropsStaleOnes) {
    // K1's list has an empty entry between Eiche_hell and Chrom; K2 has a single texture.
    pelvok_test::TempCatalogue cat(Files{{"textures.csv",
                                     "manufacturer;model;key;textures\n"
                                     "pelvok;M1;K1;Eiche_hell||Chrom\n"
                                     "pelvok;M1;K2;Weiss\n"}});
    cat.Load();
    std::string key = "K1";
    std::string name = "Grafik_1";
    ScriptedPiece* piece = AddScriptedPiece(1, "M1", 500, 300, 200);
    piece->body = [&](CPO_QZ& self) { GetDaUtil()->ErstelleGrafik(&self, name, 5, 6, key); };
    const std::string first = RunAndSnapshot(piece);
    CPO_QZ* g = piece->GetChildAt(5, 6);
    ASSERT_NE(g, nullptr);
    // Textures go to TMP_ARTICLE plus their position in the list. The empty middle entry writes
    // nothing at +1, but Chrom keeps slot +2.
    EXPECT_EQ(g->GetStringTemp(val::TMP_GRAPHIC_NAME, ""), "Grafik_1");
    EXPECT_EQ(g->GetStringTemp(val::TMP_ARTICLE, ""), "Eiche_hell");
    EXPECT_FALSE(g->ExistsStringTemp(val::TMP_ARTICLE + 1));
    EXPECT_EQ(g->GetStringTemp(val::TMP_ARTICLE + 2, ""), "Chrom");
    EXPECT_DOUBLE_EQ(g->GetDimX(), 500);
    EXPECT_EQ(RunAndSnapshot(piece), first);

    // A shorter list removes the value from the slot it no longer uses.
    key = "K2";
    QzHost::Instance().RunObject(piece);
    EXPECT_EQ(g->GetStringTemp(val::TMP_ARTICLE, ""), "Weiss");
    EXPECT_FALSE(g->ExistsStringTemp(val::TMP_ARTICLE + 2));

    // An empty graphic name in developer mode yields developer information at sub 6 + 987654.
    name.clear();
    QzHost::Instance().SetDeveloperMode(true);
    QzHost::Instance().RunObject(piece);
    CPO_QZ* info = piece->GetChildAt(5, 6 + 987654);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetStringLocal(val::DEV_INFO_TEXT, ""),
              "DEV INFO: Graphic Element without graphic name!~ - Parent: [" + piece->I(false) +
                  "], MainIndex: [5], SubIndex: [6]");
}

TEST_F(DaUtilElements, PlinthFeetPairsFollowTheLength) {
    struct Case {
        double length;
        const char* name;
    } cases[] = {{500, "SockelfussPaare_2"},  {1049, "SockelfussPaare_2"}, {1050, "SockelfussPaare_3"},
                 {1539, "SockelfussPaare_3"}, {1540, "SockelfussPaare_4"}, {40, "SockelfussPaare_2"}};
    // The short lengths fit pairs = floor((length - 70) / 490) + 1, with at least 2. 1050 gives
    // 980 / 490 + 1 = 3, 1540 gives 4, 1049 gives 2, and 500 or 40 fall back to 2.
    long main = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Each length gets its own plate at a new main index.
        CPO_QZ* plate = AddScriptedPiece(main++, "M1", c.length, 400, 19);
        GetDaUtil()->ErstelleFuesseUnterSockelplatteInAbstand(plate, 80);
        CPO_QZ* feet = plate->GetChildAt(2335, 643);
        ASSERT_NE(feet, nullptr);
        EXPECT_EQ(feet->GetStringLocal(val::ASSEMBLY_NAME, ""), c.name);
        // The feet area is set in 35 from each edge, so it is 70 shorter and 70 shallower than the
        // plate, and as high as the 80 passed.
        EXPECT_DOUBLE_EQ(feet->GetDimX(), c.length - 70);
        EXPECT_DOUBLE_EQ(feet->GetDimY(), 330);
        EXPECT_DOUBLE_EQ(feet->GetDimZ(), 80);
        EXPECT_DOUBLE_EQ(feet->GetPosX(), 35);
        EXPECT_DOUBLE_EQ(feet->GetPosY(), 35);
        EXPECT_DOUBLE_EQ(feet->GetPosZ(), 0);
    }
}

namespace {

// The assembly name of the feet under a plinth plate of the length given, at
// (main, 0) of the scene ("" when no feet come).
std::string FeetUnderPlate(long main, double length) {
    // A new plate at the given main index, with model M1, 400 deep and 19 thick.
    CPO_QZ* plate = AddScriptedPiece(main, "M1", length, 400, 19);
    GetDaUtil()->ErstelleFuesseUnterSockelplatteInAbstand(plate, 80);
    const CPO_QZ* feet = plate->GetChildAt(2335, 643);
    return feet == nullptr ? "" : feet->GetStringLocal(val::ASSEMBLY_NAME, "");
}

}  // namespace

TEST_F(DaUtilElements, PlinthFeetPairsOfALengthNoLongCountsAreTheLeast) {
    // 2^62 pairs still count; from 2^63 on, and for lengths that are no
    // number, the plate gets the least pairs, as a short one does.
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        double length;
        const char* name;
    } cases[] = {{490.0 * 1099511627776.0 + 70, "SockelfussPaare_1099511627777"},
                 {490.0 * 4611686018427387904.0, "SockelfussPaare_4611686018427387904"},
                 {490.0 * 9223372036854775808.0, "SockelfussPaare_2"},
                 {1e300, "SockelfussPaare_2"},
                 {DBL_MAX, "SockelfussPaare_2"},
                 {INF, "SockelfussPaare_2"},
                 {-DBL_MAX, "SockelfussPaare_2"},
                 {-INF, "SockelfussPaare_2"},
                 {std::numeric_limits<double>::quiet_NaN(), "SockelfussPaare_2"}};
    long main = 1;
    // 490 × 2^40 + 70 gives (490 × 2^40) / 490 + 1 = 2^40 + 1 pairs, which the first case expects.
    for (const Case& c : cases) EXPECT_EQ(FeetUnderPlate(main++, c.length), c.name) << c.length;
}

TEST_F(DaUtilElements, FinishKeyFollowsTheModelNumber) {
    pelvok_test::TempCatalogue cat(Files{{"prog_info.csv",
                                     "manufacturer;model;key;value\n"
                                     "pelvok;M1;DA_MODELL_NR_L;3000\n"}});
    cat.Load();
    CPO_QZ* piece = AddScriptedPiece(1, "M1");
    CPO_QZ* other = AddScriptedPiece(2, "M2");
    // Model M1's number 3000 is added to finish 508; M2 has no row and keeps 508.
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(piece, 508), 3508);
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(other, 508), 508);
    // The value is written at the shifted key 3508, where GetAusfuehrung with true reads it back.
    GetDaUtil()->SetAusfuehrung(piece, 508, "Eiche");
    EXPECT_EQ(piece->GetStringLocal(3508, ""), "Eiche");
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(piece, 508, true), "Eiche");
}

TEST_F(DaUtilElements, LocalFinishIgnoresTheParentsFinish) {
    CPO_QZ* piece = AddScriptedPiece(1, "M1");
    CPO_QZ* child = GetDaUtil()->ErstelleElement(piece, kind::ELEMENT1, 1, 0);
    ASSERT_NE(child, nullptr);
    GetDaUtil()->SetAusfuehrung(piece, 500, "Weiss");
    // With true, only the child's own value is read, so the parent's "Weiss" is not seen; with
    // false it falls back to the parent's value.
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(child, 500, true), "");
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(child, 500, false), "Weiss");
    GetDaUtil()->SetAusfuehrung(child, 500, "Eiche");
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(child, 500, true), "Eiche");
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(child, 500, false), "Eiche");
    // Setting the child's value leaves the parent's unchanged.
    EXPECT_EQ(GetDaUtil()->GetAusfuehrung(piece, 500, false), "Weiss");
}

TEST_F(DaUtilElements, LargeFinishNumberWarnsOnlyWithDeveloperSwitch) {
    CPO_QZ* piece = AddScriptedPiece(1, "M1");
    // Numbers above 999 are returned unchanged, and without the developer switch no warning is
    // made.
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(piece, 1200), 1200);
    EXPECT_EQ(piece->GetChildAt(98765, 98765), nullptr);
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(piece, 999), 999);

    QzHost::Instance().SetDeveloperMode(true);
    // 999 is still in range and gives no warning.
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(piece, 999), 999);
    EXPECT_EQ(piece->GetChildAt(98765, 98765), nullptr);
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(piece, 1200), 1200);
    // The warning sits at index pair (98765, 98765) of the piece.
    CPO_QZ* info = piece->GetChildAt(98765, 98765);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetClassId(), kind::DEV_INFO);
    EXPECT_EQ(info->GetStringLocal(val::DEV_INFO_TEXT, ""),
              "DEV INFO: Angefragte AusfuehrungsVi groesser 999 sind fehleranfaellig!~ - Parent: [" +
                  piece->I(false) + "], Property: [1200]");
    // A later large number reuses the same warning object and rewrites its text with the new
    // property.
    GetDaUtil()->GetAusfuehrungKey(piece, 1300);
    EXPECT_EQ(piece->GetChildAt(98765, 98765), info);
    EXPECT_NE(info->GetStringLocal(val::DEV_INFO_TEXT, "").find("[1300]"), std::string::npos);
}
