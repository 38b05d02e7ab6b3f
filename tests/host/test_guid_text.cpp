// GUIDs kept in the object: the host's own form inline, any other text as it
// is, and every copy, comparison and reassignment as a std::string does it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "guid_text.h"

namespace {

TEST(GuidText, KeepsEveryTextAsAStringWould) {
    const std::string own = "{00000000-0000-4000-8000-00000000002A}";
    ASSERT_EQ(own.size(), QzGuidText::kInline);
    for (const std::string& text : {std::string(), std::string("x"), own, own + "-longer than the host's own form"}) {
        SCOPED_TRACE(text);
        QzGuidText g;
        g = text;
        EXPECT_EQ(g.str(), text);
        EXPECT_EQ(g.empty(), text.empty());
        EXPECT_TRUE(g == text);
        const QzGuidText copy(g);
        EXPECT_TRUE(copy == g);
        std::ostringstream out;
        out << g;
        EXPECT_EQ(out.str(), text);
        const std::string asString = g;
        EXPECT_EQ(asString, text);
    }
}

TEST(GuidText, ReassignsFromItselfAndAcrossForms) {
    const std::string longText(60, 'L');
    QzGuidText g;
    g = longText;
    g = g.View().substr(0, 5);  // a short text taken from its own long one
    EXPECT_EQ(g.str(), "LLLLL");
    g = longText;
    g = g.View();  // the same long text again
    EXPECT_EQ(g.str(), longText);
    QzGuidText h;
    h = "{00000000-0000-4000-8000-000000000001}";
    g = h;
    EXPECT_TRUE(g == h);
    EXPECT_FALSE(g == longText);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_FALSE(g == h);
}

}  // namespace

namespace {

// Moving never allocates, so a tree operation can put a prepared text in
// place once nothing may fail any more; both forms move whole.
TEST(GuidText, MovesEitherFormWithoutFailing) {
    static_assert(std::is_nothrow_move_constructible_v<QzGuidText>);
    static_assert(std::is_nothrow_move_assignable_v<QzGuidText>);
    const std::string own = "{00000000-0000-4000-8000-00000000002A}";
    for (const std::string& text : {own, own + " and a longer tail than the inline room"}) {
        SCOPED_TRACE(text);
        QzGuidText source;
        source = text;
        QzGuidText moved(std::move(source));
        EXPECT_EQ(moved.str(), text);
        QzGuidText target;
        target = "{old}";
        target = std::move(moved);
        EXPECT_EQ(target.str(), text);
    }
}

}  // namespace
