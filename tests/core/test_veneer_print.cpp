// The shared print of fronts with a veneer direction: the direction symbol in
// the front view only, never for an object whose print flag is set, with the
// matrix the host passes.
#include "core/veneer_print.h"

#include "da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;

namespace {

// The key is the model number plus the finish number, so it only matches while the catalogue below
// gives M1 the number 1000.
constexpr long VENEER = 1000 + pelvok::finish::FURNIERRICHTUNG;  // model M1 has number 1000
// The handle 7 of CONTINUOUS01 is the style that every drawn stroke is expected to carry.
const Files kCatalogue = {{"prog_info.csv", "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n"},
                          {"line_styles.csv", "name;handle\nCONTINUOUS01;7\n"}};

// With a parent, the front is placed as its child; without one, it is placed as a free piece. The
// 600 x 800 size fixes where the strokes fall. The direction text is stored under the same index
// as the veneer key.
CPO_RV* PlaceFront(long classId, const std::string& direction, CPO_QZ* parent = nullptr) {
    QzHost& host = QzHost::Instance();
    CPO_QZ* obj = parent ? host.PlaceObject(parent, 1, 0, classId, pelvok::names::MANUFACTURER)
                         : host.PlacePiece(classId, pelvok::names::MANUFACTURER);
    auto* front = dynamic_cast<CPO_RV*>(obj);
    EXPECT_NE(front, nullptr);
    front->AddString(pelvok::val::MODEL, "M1", true);
    front->SetDim(600, 19, 800);
    front->AddKey(VENEER);
    front->AddString(VENEER, direction);
    return front;
}

class VeneerPrint : public DaUtilTest {
protected:
    // The base fixture's SetUp runs first, and then the catalogue is loaded into it.
    void SetUp() override {
        DaUtilTest::SetUp();
        LoadCatalogue(kCatalogue);
    }
};

}  // namespace

TEST_F(VeneerPrint, DrawsOnlyIntoTheFrontViewOfAnObjectWithoutPrintFlag) {
    struct Case {
        long viewKind;
        long printFlag;  // -1: none on the object
        long printFlagOnParent;
        size_t lines;
    };
    // Only view kind 50 draws, with three strokes each time. A flag of 1 on the front suppresses
    // drawing and a flag of 0 does not. A flag of 1 on the parent still draws, so only the front's
    // own flag counts.
    const Case cases[] = {{50, -1, -1, 3}, {50, 0, -1, 3},  {50, 1, -1, 0},
                          {51, -1, -1, 0}, {0, -1, -1, 0},  {50, -1, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewKind << " flag " << c.printFlag << " parent flag "
                                        << c.printFlagOnParent);
        // The host is reset for every case, so pieces and flags from an earlier case do not carry
        // over.
        pelvok_test::ResetHost();
        CPO_QZ* holder = QzHost::Instance().PlacePiece(cls::C_PO_KORPUS_FILK, pelvok::names::MANUFACTURER);
        if (c.printFlagOnParent >= 0) holder->AddLong(pelvok::val::PRINT_SUPPRESSED, c.printFlagOnParent);
        CPO_RV* front = PlaceFront(cls::C_RV_DREHTUER_FILK, "Furnierrichtung_Aufrecht", holder);
        if (c.printFlag >= 0) front->AddLong(pelvok::val::PRINT_SUPPRESSED, c.printFlag);
        double m[4][4];
        CQzMath3D::Identity(m);
        CQzExportViewData view(c.viewKind);
        // The call returns true in every case, including when it draws nothing. The line count is
        // the real check.
        EXPECT_TRUE(pelvok::PrintVeneerDirection(*front, &view, m));
        EXPECT_EQ(view.GetGraphicObject()->Entries().size(), c.lines);
        // DrawsIntoFrontView must agree with whether any strokes were drawn.
        EXPECT_EQ(pelvok::DrawsIntoFrontView(*front, &view), c.lines > 0);
    }
}

// The points stay in the front's own coordinates. The host's translation of 100, 200, 300 shows up
// only in matrix elements 3, 7 and 11.
TEST_F(VeneerPrint, DrawsTheDirectionOfTheFrontsOwnVeneerFinishWithTheHostsMatrix) {
    using P = CQzPoint3D;
    struct Case {
        const char* direction;
        std::vector<std::pair<P, P>> lines;
    };
    // A 600 x 800 front: lying strokes in the top right corner, standing ones
    // beside them; any other direction draws nothing.
    const Case cases[] = {
        {"Furnierrichtung_Liegend",
         {{P(500, 0, 775), P(550, 0, 775)}, {P(475, 0, 750), P(575, 0, 750)}, {P(500, 0, 725), P(550, 0, 725)}}},
        {"Furnierrichtung_Aufrecht",
         {{P(525, 0, 700), P(525, 0, 750)}, {P(550, 0, 675), P(550, 0, 775)}, {P(575, 0, 700), P(575, 0, 750)}}},
        {"Furnierrichtung_Quer", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        pelvok_test::ResetHost();
        CPO_RV* front = PlaceFront(cls::C_FI_KLAPPE, c.direction);
        double m[4][4];
        CQzMath3D::Translation(100, 200, 300, m);
        CQzExportViewData view(pelvok::FRONT_VIEW);
        EXPECT_TRUE(pelvok::PrintVeneerDirection(*front, &view, m));
        const auto& entries = view.GetGraphicObject()->Entries();
        ASSERT_EQ(entries.size(), c.lines.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].points[0], c.lines[i].first) << i;
            EXPECT_EQ(entries[i].points[1], c.lines[i].second) << i;
            EXPECT_EQ(entries[i].style, 7);
            EXPECT_DOUBLE_EQ(entries[i].matrix[3], 100);
            EXPECT_DOUBLE_EQ(entries[i].matrix[7], 200);
            EXPECT_DOUBLE_EQ(entries[i].matrix[11], 300);
        }
    }
}

// Only the key is removed; the direction text stays. Nothing is drawn, so drawing depends on the
// key being present, and the call still returns true.
TEST_F(VeneerPrint, AFrontWithoutTheVeneerKeyDrawsNothing) {
    CPO_RV* front = PlaceFront(cls::C_RV_DREHTUER_DREN, "Furnierrichtung_Liegend");
    front->DelKey(VENEER);
    double m[4][4];
    CQzMath3D::Identity(m);
    CQzExportViewData view(pelvok::FRONT_VIEW);
    EXPECT_TRUE(pelvok::PrintVeneerDirection(*front, &view, m));
    EXPECT_TRUE(view.GetGraphicObject()->Entries().empty());
}
