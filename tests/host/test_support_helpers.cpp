// The shared test helpers hold what they claim, so a suite that uses them
// cannot pass by accident.
#include <gtest/gtest.h>

#include <string>

#include "qzhost/qzhost.h"
#include "test_support.h"

namespace {

// SecondRunChanges runs the lambda twice and reports the differences. Writing the constant 7 to
// key 4711 gives an empty report, while ++n writes 1 and then 2, so the report names both the
// first and the second run.
TEST(TestSupport, SecondRunChangesIsEmptyOnlyForAnIdempotentRun) {
    pelvok_test::ResetHost();
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { root->AddLong(4711, 7, true); }), "");

    long n = 0;
    const std::string changes = pelvok_test::SecondRunChanges([&] { root->AddLong(4711, ++n, true); });
    EXPECT_NE(changes.find("first run: "), std::string::npos) << changes;
    EXPECT_NE(changes.find("second run: "), std::string::npos) << changes;
    // Resetting again leaves no value on the root that a later test could read.
    pelvok_test::ResetHost();
}

TEST(TestSupport, HasConflictFindsExactlyTheKeysEntered) {
    pelvok_test::ResetHost();
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(pelvok_test::HasConflict(root, "ZU_HOCH"));
    root->RedBoxAddEntry("ZU_HOCH");
    EXPECT_TRUE(pelvok_test::HasConflict(root, "ZU_HOCH"));
    // A prefix of an entered key is not a conflict, so HasConflict matches whole keys only.
    EXPECT_FALSE(pelvok_test::HasConflict(root, "ZU_HOC"));
    pelvok_test::ResetHost();
}

}  // namespace
