// Values, temporaries, keys, features, red box and string helpers.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

class Values : public pelvok_test::HostTest {
protected:
    // HostTest::SetUp runs first so the chain root, mid and leaf of placeholders is built on a
    // fresh host; every test here reads through this chain.
    void SetUp() override {
        HostTest::SetUp();
        root = QzHost::Instance().PlaceObject(nullptr, 1, 0, QzKind::Placeholder, "_global");
        mid = QzHost::Instance().PlaceObject(root, 1, 0, QzKind::Placeholder, "_global");
        leaf = QzHost::Instance().PlaceObject(mid, 1, 0, QzKind::Placeholder, "_global");
    }
    CPO_QZ *root = nullptr, *mid = nullptr, *leaf = nullptr;
};

TEST_F(Values, InheritedReadsWalkUpAndLevelsStartHigher) {
    root->AddString(10500, "M1");
    mid->AddString(10500, "M2");
    // The leaf holds no value, so level 0 reaches mid's M2, while level 2 starts two steps up, at
    // root, and gives M1.
    EXPECT_EQ(leaf->GetStringGlobal(10500, "-", 0), "M2");
    EXPECT_EQ(leaf->GetStringGlobal(10500, "-", 2), "M1");
    EXPECT_EQ(leaf->GetStringLocal(10500, "-"), "-");
    EXPECT_EQ(leaf->GetStringGlobal(10501, "-", 0), "-");
    leaf->AddLongTemp(7, 3);
    mid->AddLongTemp(8, 3);
    // Mid's temporary under key 8 does not reach the leaf, so the default -1 comes back, while the
    // leaf's own temporary 7 is read directly.
    EXPECT_EQ(leaf->GetLongGlobal(8, -1, 0), -1) << "temporaries are never inherited";
    EXPECT_EQ(leaf->GetLongTemp(7, 0), 3);
}

TEST_F(Values, TypesAreSeparateAndOverwriteFalseKeeps) {
    leaf->AddLong(5, 1);
    leaf->AddDouble(5, 2.5);
    leaf->AddString(5, "x");
    // Key 5 lives separately in the long, double and string slots, and overwrite false keeps the
    // stored 1.
    leaf->AddLong(5, 9, false);
    EXPECT_EQ(leaf->GetLongLocal(5, 0), 1);
    EXPECT_DOUBLE_EQ(leaf->GetDoubleLocal(5, 0), 2.5);
    leaf->DelLong(5);
    // A second delete of the same key is harmless, and only the long slot goes.
    leaf->DelLong(5);
    EXPECT_FALSE(leaf->ExistsLongLocal(5));
    EXPECT_TRUE(leaf->ExistsDoubleLocal(5));
    EXPECT_EQ(leaf->GetStringLocal(5, ""), "x");
}

TEST_F(Values, FeaturesInheritByTypeAndLocalOnlyReadsTheObject) {
    root->F_SD("PELVOK_X_D", 4.0);
    mid->F_SS("PELVOK_X_D", "text");
    // Mid's string under the same name does not count for a double read, so the walk goes on to
    // root's 4.0. The extra true in the next call reads the leaf alone, which gives the default
    // -1.
    EXPECT_DOUBLE_EQ(leaf->F_GD("PELVOK_X_D", 0.0), 4.0) << "another type counts as missing";
    EXPECT_DOUBLE_EQ(leaf->F_GD("PELVOK_X_D", -1.0, 0, true), -1.0);
    EXPECT_EQ(leaf->F_GS("PELVOK_X_D", ""), "text");
    mid->F_SL("PELVOK_X_D", 3);
    EXPECT_EQ(mid->F_GL("PELVOK_X_D", 0), 3);
    // After F_SL the feature on mid is a long, so a local string read falls back to "none".
    EXPECT_EQ(mid->F_GS("PELVOK_X_D", "none", 0, true), "none");
    mid->FeatureDelFeature("PELVOK_X_D");
    EXPECT_FALSE(mid->FeatureExists("PELVOK_X_D"));
    EXPECT_DOUBLE_EQ(leaf->F_GD("PELVOK_X_D", 0.0), 4.0);
}

TEST_F(Values, KeysAndRedBoxKeepOneOfEach) {
    leaf->AddKey(3);
    leaf->AddKey(3);
    leaf->DelKey(4);
    // Adding key 3 twice keeps one copy, and deleting the absent key 4 changes nothing.
    EXPECT_EQ(leaf->GetKeys().size(), 1u);
    EXPECT_FALSE(mid->IfIsKey(3));
    leaf->RedBoxAddEntry("B");
    leaf->RedBoxAddEntry("A");
    leaf->RedBoxAddEntry("B");
    // The red box keeps the first entries in the order they came and drops the repeated B.
    EXPECT_EQ(leaf->RedBoxGetEntries(), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(mid->IfIsKey(QzKind::Placeholder) == false) << "kind 0 carries no key";
}

TEST_F(Values, NameTextIsTypeTextOrClassId) {
    // Without type text the name is the class id, here 0.
    EXPECT_EQ(leaf->I(false), "0");
    leaf->SetTypeText("PELVOK_C_RV_GRIFF");
    EXPECT_EQ(leaf->I(false), "PELVOK_C_RV_GRIFF");
    // With true the GUID follows after a space; the GUID is 38 characters and opens with '{'.
    EXPECT_EQ(leaf->I(true), "PELVOK_C_RV_GRIFF " + leaf->GetGUID());
    EXPECT_EQ(leaf->GetGUID().size(), 38u);
    EXPECT_EQ(leaf->GetGUID().front(), '{');
}

struct NumberCase {
    std::string text;
    double value;
};

TEST(HostStrings, NumberReadingStopsAtTheFirstOtherCharacter) {
    for (const NumberCase& c : std::vector<NumberCase>{{"4.9", 4.9},
                                                        {"  -3,5mm", -3.5},
                                                        {"12.5.3", 12.5},
                                                        {"abc", 0.0},
                                                        {"", 0.0},
                                                        {"+7", 7.0},
                                                        {"-", 0.0}}) {
        // Leading blanks are skipped, a comma counts as the decimal point, and reading stops at
        // the second dot or the unit. Text without digits gives 0. atol_QZ gives the truncation,
        // so "-3,5mm" yields -3.
        EXPECT_DOUBLE_EQ(atof_QZ(c.text), c.value) << c.text;
        EXPECT_EQ(atol_QZ(c.text), static_cast<long>(c.value)) << c.text;
    }
}

TEST(HostStrings, WholeNumbersKeepEveryDigitAndHugeDoublesPrintInFull) {
    // Longs read through a double would lose the last digits beyond 2^53.
    EXPECT_EQ(atol_QZ("9007199254740993"), 9007199254740993L);
    EXPECT_EQ(atol_QZ(" -9007199254740993,7"), -9007199254740993L);
    EXPECT_EQ(atol_QZ("99999999999999999999"), 0);  // beyond a long: no number
    // A double too long for a small buffer was cut and then lost its "zeros".
    const std::string big = Qz2String(1e100);
    // 1e100 prints as 101 digits in full, with no decimal point or exponent.
    EXPECT_EQ(big.size(), 101u) << big;
    EXPECT_EQ(big.find('.'), std::string::npos);
    EXPECT_EQ(Qz2String(-1e60), Qz2StringFormat("%.0f", -1e60));
}

TEST(HostStrings, FormattingSubstringsAndSplitting) {
    EXPECT_EQ(Qz2String(10.0), "10");
    EXPECT_EQ(Qz2String(2.5), "2.5");
    // Six decimals at most, with trailing zeros dropped; -0.0000001 rounds to "0" with no sign.
    EXPECT_EQ(Qz2String(1.0 / 3.0), "0.333333");
    EXPECT_EQ(Qz2String(-0.0000001), "0");
    EXPECT_EQ(Qz2String(22000021L), "22000021");
    EXPECT_EQ(Qz2String(true), "true");
    // A length of 0 takes the rest of the string; a start at or past the end, or below 0, gives
    // the default, and a length past the end is clipped.
    EXPECT_EQ(QZSubstr("class C_PO", 6, 0, ""), "C_PO");
    EXPECT_EQ(QZSubstr("abc", 3, 1, "d"), "d");
    EXPECT_EQ(QZSubstr("abc", -1, 1, "d"), "d");
    EXPECT_EQ(QZSubstr("abc", 1, 10, ""), "bc");
    EXPECT_TRUE(QzStringEndsWith("TYP_GEDREHT", "GEDREHT", false));
    // The last argument makes the compare case-insensitive; without it "class" and "CLASS" differ.
    EXPECT_FALSE(QzStringStartsWith("class", "CLASS", false));
    EXPECT_TRUE(QzStringStartsWith("class", "CLASS", true));
    EXPECT_EQ(QZStringAsUpperCase("pelvok"), "PELVOK");
    EXPECT_EQ(JXReplaceString("a_b_c", "_", "--"), "a--b--c");
    CQzVectorString parts;
    QzSplit("", "#", parts);
    // An empty string still splits into one empty part, and a trailing separator leaves an empty
    // last part.
    EXPECT_EQ(parts.GetSize(), 1);
    QzSplit("a#b#", "#", parts);
    ASSERT_EQ(parts.GetSize(), 3);
    EXPECT_EQ(parts[2], "");
    CQzVectorString v;
    v.Add("x", true);
    v.Add("x", true);
    v.Add("x", false);
    // Add with true skips an existing "x", with false it appends anyway.
    EXPECT_EQ(v.GetSize(), 2);
}

TEST(HostTables, CellsOutOfRangeGiveTheDefault) {
    CJxStringDataTable t;
    t.SetString(2, 1, "c");
    EXPECT_EQ(t.GetRowCount(), 2);
    EXPECT_EQ(t.GetString(2, 1, "-"), "c");
    // Cell (0,1) lies inside the grown table and reads as empty, while row 5 or column -1 lie
    // outside and give the default.
    EXPECT_EQ(t.GetString(0, 1, "-"), "");
    EXPECT_EQ(t.GetString(5, 0, "-"), "-");
    EXPECT_EQ(t.GetString(0, -1, "-"), "-");
    t.Reset();
    EXPECT_EQ(t.GetRowCount(), 0);
}

}  // namespace
