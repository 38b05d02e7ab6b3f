// The door leaves of a hinged-door wardrobe's front: built by the host from the
// front area, each leaf draws itself, is offered the accessories its size and
// place allow and sells the chosen ones with the wardrobe's front surcharge.
#include <string>
#include <vector>

#include "tests/objects/planning/drehtuerenschrank_fixture.h"

using namespace wardrobe_test;

namespace {

constexpr long INNER_BG_MAIN = 4564, INNER_BG_SUB = 11, INNER_SC_MAIN = 8546, INNER_SC_SUB = 8745;
constexpr long PANEL_SC_MAIN = 8547, PANEL_SC_SUB = 8746;

CPO_QZ* FrontArea(CPO_QZ* s) { return s->GetChildAt(84413, 2112); }
CPO_QZ* FrontSurcharge(CPO_QZ* s) { return s->GetChildAt(34845, 875); }

Files Accessories() {
    return {{"articles.csv", Article("Spiegel", "\"\"", "400;400", "3;3", "2000;2000", "SP-400") +
                                 Article("Paneel", "\"\"", "*;*", "3;3", "*;*", "PA-1")},
            {"directory.csv", "pelvok;pelvok-global;_L;links\npelvok;pelvok-global;_R;rechts\n"}};
}

class WardrobeDoors : public WardrobeTest {};

}  // namespace

TEST_F(WardrobeDoors, TallSingleDoorIsOfferedTheMirrorAndSellsIt) {
    LoadCatalogue(Accessories());
    CPO_QZ* s = PlaceWardrobe(0, 500, 580, 2300);
    Settle();
    CPO_QZ* door = FrontArea(s)->GetChildAt(1, 0);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->GetClassId(), cls::C_RV_DREHTUER_TELSAN);
    EXPECT_TRUE(door->IfIsKey(opt::TELSAN_DOOR_ACCESSORY));
    EXPECT_EQ(door->GetChildAt(INNER_SC_MAIN, INNER_SC_SUB), nullptr);

    door->AddString(opt::TELSAN_DOOR_ACCESSORY, "Spiegel", true);
    Settle();
    CPO_QZ* mirror = door->GetChildAt(INNER_SC_MAIN, INNER_SC_SUB);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetStringTemp(val::TMP_ARTICLE, ""), "SP-400");
    ASSERT_NE(FrontSurcharge(s), nullptr);
    EXPECT_EQ(mirror->GetStringLocal(val::FRONT_SURCHARGE_GUID, ""), FrontSurcharge(s)->GetGUID());
    // The single door's hinge is named on the wardrobe: no position text.
    EXPECT_TRUE(mirror->GetOrderTexts().empty());
    ASSERT_NE(door->GetChildAt(INNER_BG_MAIN, INNER_BG_SUB), nullptr);
    EXPECT_EQ(door->GetChildAt(INNER_BG_MAIN, INNER_BG_SUB)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Spiegel");
    EXPECT_EQ(pelvok_test::SecondRunChanges([] { QzHost::Instance().UpdatePass(); }), "");

    // A lower wardrobe: the door no longer qualifies and loses the mirror.
    s->SetDimZ(2000);
    Settle();
    door = FrontArea(s)->GetChildAt(1, 0);
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IfIsKey(opt::TELSAN_DOOR_ACCESSORY));
    EXPECT_EQ(door->GetChildAt(INNER_SC_MAIN, INNER_SC_SUB), nullptr);
}

TEST_F(WardrobeDoors, OnlyTheLeftLeafOfADoubleDoorIsOfferedThePanel) {
    LoadCatalogue(Accessories());
    CPO_QZ* s = PlaceWardrobe(0, 1000, 580, 2000);
    Settle();
    CPO_QZ* left = FrontArea(s)->GetChildAt(1, 0);
    CPO_QZ* right = FrontArea(s)->GetChildAt(1, 1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->IfIsKey(opt::TELSAN_DOOR_PANEL));
    EXPECT_FALSE(right->IfIsKey(opt::TELSAN_DOOR_PANEL));

    left->AddString(opt::TELSAN_DOOR_PANEL, "Paneel", true);
    Settle();
    CPO_QZ* panel = left->GetChildAt(PANEL_SC_MAIN, PANEL_SC_SUB);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetStringTemp(val::TMP_ARTICLE, ""), "PA-1");
    EXPECT_DOUBLE_EQ(panel->GetDoubleTemp(val::TMP_DIM_X, 0), left->GetDimX());
    EXPECT_DOUBLE_EQ(panel->GetDoubleTemp(val::TMP_DIM_Z, 0), left->GetDimZ());
    // A double door names no hinge on the wardrobe: the order says where the leaf sits.
    EXPECT_EQ(panel->GetOrderTexts(), std::vector<std::string>{"Position: links"});
    EXPECT_EQ(pelvok_test::SecondRunChanges([] { QzHost::Instance().UpdatePass(); }), "");
}
