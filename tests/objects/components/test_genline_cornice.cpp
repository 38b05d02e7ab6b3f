// The top cornice along a row of wardrobes: the front panel sold by the
// running metre, returns at the free ends, their suppression by a filler
// panel or the corner joint, missing articles and owners that are gone.
#include <string>
#include <vector>

#include "tests/objects/components/genline_fixture.h"

using namespace genline_test;
namespace cls = pelvok::cls;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;
namespace opt = pelvok::opt;
namespace val = pelvok::val;

namespace {

// Slots (main, sub) of the front panel and both returns, each as an assembly and a surcharge.
// Child looks them up by slot and class.
constexpr long FRONT_BG_MAIN = 84463111, FRONT_BG_SUB = 1255;
constexpr long FRONT_MAIN = 846854, FRONT_SUB = 64;
constexpr long LEFT_BG_MAIN = 5768511, LEFT_BG_SUB = 15255;
constexpr long LEFT_MAIN = 854, LEFT_SUB = 654;
constexpr long RIGHT_BG_MAIN = 15151, RIGHT_BG_SUB = 14555;
constexpr long RIGHT_MAIN = 84234, RIGHT_SUB = 65234;

// The tests expect the part's MODEL to be M1, the only model listed here.
const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
// The front panel exists 2400 long; the right return only up to 100 high.
const std::string kArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;0;BLENDEOBEN;;;;;*;;;;;;;2400;2400;*;*;*;*;BO-2400\n"
    "pelvok;M1;0;BLENDEOBENLINKS;;;;;*;;;;;;;*;*;*;*;*;*;BOL\n"
    "pelvok;M1;0;BLENDEOBENRECHTS;;;;;*;;;;;;;*;*;*;*;0;100;BOR\n";
// Ties finish 508 to article BO-2400.
const std::string kPropertyKeys = "manufacturer;model;article;finish\npelvok;M1;BO-2400;508\n";
// The colour texts appear in order lines, for example "Frontfarbe: Weiss matt" and, after a
// change, "Frontfarbe: Eiche natur".
const std::string kDirectory =
    "manufacturer;directory;key;text\n"
    "pelvok;finish;Weiss;Weiss matt\n"
    "pelvok;finish;Eiche;Eiche natur\n"
    "pelvok;finish-groups;3508;Frontfarbe\n";

// Every cornice test loads the same four tables.
Files Catalogue() {
    return Files{{"prog_info.csv", kProgInfo},
                 {"articles.csv", kArticles},
                 {"property_keys.csv", kPropertyKeys},
                 {"directory.csv", kDirectory}};
}

class CorniceTest : public GenlineTest {
protected:
    void SetUp() override {
        GenlineTest::SetUp();
        LoadCatalogue(Catalogue());
    }
    // Two wardrobes 1200 wide under a cornice 2400 x 600 x 80 (or as given).
    struct Row {
        // First and last owner of the row, in the order they are written to the part.
        CPO_QZ* first;
        CPO_QZ* last;
        CPO_QZ* part;
    };
    // Defaults match BO-2400 (wmin/wmax 2400) and keep the right return within BOR's height limit
    // of 100.
    static Row MakeRow(double x = 2400, double y = 600, double z = 80) {
        // The second owner starts at 1200, directly after the first; the front colour is set on
        // the first owner only.
        Row r{Owner(1, 0, 1200), Owner(2, 1200, 1200), nullptr};
        SetFinish(r.first, finish::FRONTFARBE, "Weiss");
        r.part = Part(cls::C_GL_BLENDE_OBEN_TELSAN, 1, x, y, z);
        WriteOwners(r.part, {r.first, r.last});
        return r;
    }
    static CPO_QZ* Child(CPO_QZ* part, long main, long sub, long kind) {
        CPO_QZ* c = part->GetChildAt(main, sub);
        // Returns the slot's child only if it has the given class, so a wrong kind counts as
        // missing.
        return c != nullptr && c->GetClassId() == kind ? c : nullptr;
    }
    static CPO_QZ* Assembly(CPO_QZ* part, long main, long sub) {
        return Child(part, main, sub, pelvok::kind::ASSEMBLY);
    }
    static CPO_QZ* Surcharge(CPO_QZ* part, long main, long sub) {
        return Child(part, main, sub, pelvok::kind::SURCHARGE);
    }
};

void ExpectBox(const CPO_QZ* obj, double x, double y, double z, double dx, double dy, double dz) {
    // A failed ASSERT here leaves only this helper; the calling test goes on with its remaining
    // checks.
    ASSERT_NE(obj, nullptr);
    EXPECT_DOUBLE_EQ(obj->GetPosX(), x);
    EXPECT_DOUBLE_EQ(obj->GetPosY(), y);
    EXPECT_DOUBLE_EQ(obj->GetPosZ(), z);
    EXPECT_DOUBLE_EQ(obj->GetDimX(), dx);
    EXPECT_DOUBLE_EQ(obj->GetDimY(), dy);
    EXPECT_DOUBLE_EQ(obj->GetDimZ(), dz);
}

void ExpectSoldByLength(const CPO_QZ* s, double length, double height, const std::string& orderLine) {
    ASSERT_NE(s, nullptr);
    // Every surcharge checked here, the returns included, is expected to carry BO-2400.
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "BO-2400");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 1);
    // Quantity is the length in metres: 2400 gives 2.4 and 581 gives 0.581.
    EXPECT_NEAR(s->GetDoubleTemp(val::TMP_QUANTITY, 0), length * 0.001, 1e-12);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), length);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), height);
    EXPECT_TRUE(s->IfIsKey(FinishKey(finish::FRONTFARBE)));
    EXPECT_EQ(s->GetOrderTexts(), std::vector<std::string>{orderLine});
}

TEST_F(CorniceTest, FrontPanelAndBothReturnsAreSoldByTheRunningMetre) {
    Row r = MakeRow();
    Run(r.part);

    EXPECT_EQ(r.part->GetStringLocal(val::MODEL, ""), "M1");
    EXPECT_EQ(r.part->GetStringLocal(FinishKey(finish::FRONTFARBE), ""), "Weiss");
    CPO_QZ* front = Assembly(r.part, FRONT_BG_MAIN, FRONT_BG_SUB);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetStringLocal(val::ASSEMBLY_NAME, ""), "BLENDEOBEN");
    // The front panel sits at the origin, 19 deep, and as high as the part's 80.
    ExpectBox(front, 0, 0, 0, 2400, 19, 80);
    ExpectSoldByLength(Surcharge(r.part, FRONT_MAIN, FRONT_SUB), 2400, 80, "Frontfarbe: Weiss matt");

    // The returns run 600 - 19 = 581 back from behind the front panel.
    CPO_QZ* left = Assembly(r.part, LEFT_BG_MAIN, LEFT_BG_SUB);
    CPO_QZ* right = Assembly(r.part, RIGHT_BG_MAIN, RIGHT_BG_SUB);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetStringLocal(val::ASSEMBLY_NAME, ""), "BLENDEOBENLINKS");
    EXPECT_EQ(right->GetStringLocal(val::ASSEMBLY_NAME, ""), "BLENDEOBENRECHTS");
    ExpectBox(left, 0, 19, 0, 19, 581, 80);
    // The right return starts at 2400 - 19 = 2381, so it ends at the cornice's right edge.
    ExpectBox(right, 2381, 19, 0, 19, 581, 80);
    ExpectSoldByLength(Surcharge(r.part, LEFT_MAIN, LEFT_SUB), 581, 80, "Frontfarbe: Weiss matt");
    ExpectSoldByLength(Surcharge(r.part, RIGHT_MAIN, RIGHT_SUB), 581, 80, "Frontfarbe: Weiss matt");
    EXPECT_TRUE(r.part->RedBoxGetEntries().empty());
    RunTwiceSame(r.part);

    // A new front colour reaches the order text in the same run.
    SetFinish(r.first, finish::FRONTFARBE, "Eiche");
    // The first owner's new colour must replace the order text on every surcharge.
    Run(r.part);
    ExpectSoldByLength(Surcharge(r.part, FRONT_MAIN, FRONT_SUB), 2400, 80, "Frontfarbe: Eiche natur");
    ExpectSoldByLength(Surcharge(r.part, RIGHT_MAIN, RIGHT_SUB), 581, 80, "Frontfarbe: Eiche natur");
}

struct EndCase {
    const char* name;
    const char* leftFirst;   // option 22003014 on the first owner
    const char* rightFirst;  // option 22003015 on the first owner
    const char* rightLast;   // option 22003015 on the last owner
    bool firstCorner, lastCorner;
    long leftEnd, rightEnd;  // the part's -6009 / -6010
    // When true, the last owner is deleted before the second run.
    bool lastGone;
    bool leftReturn, rightReturn;
};

// Every case starts from a run with both returns and then changes the row, so
// a return that is no longer asked for must go.
TEST_F(CorniceTest, ReturnsOnlyAtFreeEnds) {
    // Only bit 4 of an end value removes a return, and only when that end's owner is a corner
    // wardrobe: 3 keeps the left return, and 4 on both ends without corners keeps both. A filler
    // removes the left return from the first owner, but the right return only from the last owner.
    const EndCase cases[] = {
        {"free ends", "", "", "", false, false, 0, 0, false, true, true},
        {"left filler", "Blende_80", "", "", false, false, 0, 0, false, false, true},
        {"right filler on the first owner only", "", "Blende_80", "", false, false, 0, 0, false, true, true},
        {"right filler on the last owner", "", "", "Blende_80", false, false, 0, 0, false, true, false},
        {"corner first, ends meet", "", "", "", true, false, 4, 0, false, false, true},
        {"corner first, other bits", "", "", "", true, false, 3, 0, false, true, true},
        {"corner bit without a corner wardrobe", "", "", "", false, false, 4, 4, false, true, true},
        {"corner last, ends meet", "", "", "", false, true, 0, 4 | 1, false, true, false},
        {"last owner gone", "", "", "Blende_80", false, false, 0, 0, true, true, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        Row r = MakeRow();
        Run(r.part);
        ASSERT_NE(Surcharge(r.part, LEFT_MAIN, LEFT_SUB), nullptr);
        ASSERT_NE(Surcharge(r.part, RIGHT_MAIN, RIGHT_SUB), nullptr);

        // An empty string gives no filler; every case writes all three options so earlier values
        // are overwritten.
        r.first->AddString(opt::FILLER_LEFT, c.leftFirst, true);
        r.first->AddString(opt::FILLER_RIGHT, c.rightFirst, true);
        r.last->AddString(opt::FILLER_RIGHT, c.rightLast, true);
        if (c.firstCorner) r.first->SetClassId(cls::C_PO_DREHTUERENSCHRANK_ECK);
        if (c.lastCorner) r.last->SetClassId(cls::C_PO_DREHTUERENSCHRANK_ECK);
        r.part->AddLong(val::GENLINE_LEFT_END, c.leftEnd, true);
        r.part->AddLong(val::GENLINE_RIGHT_END, c.rightEnd, true);
        // The deletion happens after the options are set, so the run must manage without the owner
        // that carried the right filler.
        if (c.lastGone) QzHost::Instance().DeleteObject(r.last);
        Run(r.part);

        EXPECT_EQ(Assembly(r.part, LEFT_BG_MAIN, LEFT_BG_SUB) != nullptr, c.leftReturn);
        EXPECT_EQ(Surcharge(r.part, LEFT_MAIN, LEFT_SUB) != nullptr, c.leftReturn);
        EXPECT_EQ(Assembly(r.part, RIGHT_BG_MAIN, RIGHT_BG_SUB) != nullptr, c.rightReturn);
        EXPECT_EQ(Surcharge(r.part, RIGHT_MAIN, RIGHT_SUB) != nullptr, c.rightReturn);
        // The front panel is there whatever the ends do.
        EXPECT_NE(Surcharge(r.part, FRONT_MAIN, FRONT_SUB), nullptr);
        // Suppressing a return raises no conflict.
        EXPECT_TRUE(r.part->RedBoxGetEntries().empty());
        RunTwiceSame(r.part);
    }
}

struct ArticleCase {
    const char* name;
    double x, z;
    bool conflict;
    bool front, left, right;  // surcharges made
};

TEST_F(CorniceTest, MissingArticlesAreConflictsAndThePanelsStay) {
    const ArticleCase cases[] = {
        {"all found", 2400, 80, false, true, true, true},
        {"length taken to whole millimetres", 2400.4, 80, false, true, true, true},
        {"right return not made this high", 2400, 120, true, true, true, false},
        {"no front panel article", 3600, 80, true, false, false, false},
    };
    for (const ArticleCase& c : cases) {
        SCOPED_TRACE(c.name);
        pelvok_test::ResetHost();
        Row r = MakeRow(c.x, 600, c.z);
        Run(r.part);
        EXPECT_EQ(HasConflict(r.part, keys::ARTIKELNICHTGEFUNDEN), c.conflict);
        EXPECT_EQ(Surcharge(r.part, FRONT_MAIN, FRONT_SUB) != nullptr, c.front);
        EXPECT_EQ(Surcharge(r.part, LEFT_MAIN, LEFT_SUB) != nullptr, c.left);
        EXPECT_EQ(Surcharge(r.part, RIGHT_MAIN, RIGHT_SUB) != nullptr, c.right);
        // Nothing unsold stands in a surcharge's place.
        for (auto [main, sub] : {std::pair{FRONT_MAIN, FRONT_SUB}, {LEFT_MAIN, LEFT_SUB}, {RIGHT_MAIN, RIGHT_SUB}})
            EXPECT_TRUE(r.part->GetChildAt(main, sub) == nullptr || Surcharge(r.part, main, sub) != nullptr);
        // The assemblies stay in place even when articles are missing.
        EXPECT_NE(Assembly(r.part, FRONT_BG_MAIN, FRONT_BG_SUB), nullptr);
        EXPECT_NE(Assembly(r.part, LEFT_BG_MAIN, LEFT_BG_SUB), nullptr);
        EXPECT_NE(Assembly(r.part, RIGHT_BG_MAIN, RIGHT_BG_SUB), nullptr);
        RunTwiceSame(r.part);
    }
}

TEST_F(CorniceTest, WithoutItsFirstOwnerThePartBuildsNothing) {
    CPO_QZ* part = Part(cls::C_GL_BLENDE_OBEN_TELSAN, 2, 2400, 600, 80);
    Run(part);
    EXPECT_TRUE(part->GetChildren().empty());
    EXPECT_FALSE(part->ExistsStringLocal(val::MODEL));

    // The first owner goes after a run: the part keeps what it had and
    // reports nothing until the host rebuilds the row.
    Row r = MakeRow();
    Run(r.part);
    // Children are counted before the first owner is deleted, so the count after the run shows
    // that nothing was removed or added.
    const size_t children = r.part->GetChildren().size();
    QzHost::Instance().DeleteObject(r.first);
    // The run must not throw with its first owner gone.
    EXPECT_NO_THROW(Run(r.part));
    EXPECT_EQ(r.part->GetChildren().size(), children);
    EXPECT_TRUE(r.part->RedBoxGetEntries().empty());
}

}  // namespace
