// The host's one way from a double to an integer: finite, truncated, within
// the type's range, or nothing. And the places that count with it, fed doubles
// at the edge: whole numbers of a scene file, quarter turns, change
// fingerprints and the cells of the spatial index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host_internal.h"
#include "test_support.h"
#include "whole_number.h"
#include "whole_number_cases.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(WholeNumber, HostGivesTheTruncationWithinRangeAndNothingElse) {
    whole_number_cases::ExpectEveryCase(
        [](auto type, double value) { return qzi::WholeNumber<decltype(type)>(value); });
}

class HostWholeNumbers : public pelvok_test::HostTest {};

CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }

TEST_F(HostWholeNumbers, ASceneFileTakesOnlyWholeNumbersADoubleCountsExactly) {
    struct Case {
        const char* number;
        std::optional<long> value;  // none: refused
    } cases[] = {
        {"1e300", std::nullopt},
        {"-1.7976931348623157e308", std::nullopt},
        {"9e15", std::nullopt},
        {"9.3e18", std::nullopt},
        {"8999999999999998.0", 8999999999999998L},
        {"-8999999999999998.0", -8999999999999998L},
        {"-0.0", 0L},
        {"4.0", 4L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        pelvok_test::ResetHost();
        const std::string text =
            std::string(R"({"pieces": [{"class": 0, "values": {"long": {"1": )") + c.number + "}}}]}";
        try {
            QzScene::LoadText(text, "whole.json");
        } catch (const QzSceneError& e) {
            EXPECT_FALSE(c.value) << e.what();
            EXPECT_EQ(std::string(e.what()), "whole.json: pieces[0].values.long.1: expected a whole number");
            continue;
        }
        ASSERT_TRUE(c.value) << "loaded";
        ASSERT_EQ(Root()->GetChildCount(), 1);
        EXPECT_EQ(Root()->GetChildren()[0]->GetLongLocal(1, -1), *c.value);
    }
}

TEST_F(HostWholeNumbers, QuarterTurnsAtTheEdgeOfTheDoubles) {
    // A finite turn is its remainder of a whole turn; one that is not finite
    // turns into numbers that are none.
    for (const double degrees : {DBL_MAX, -DBL_MAX, 1e300}) {
        SCOPED_TRACE(degrees);
        double m[4][4], same[4][4];
        CQzMath3D::Rotation(0, 0, degrees, m);
        CQzMath3D::Rotation(0, 0, std::fmod(degrees, 360.0), same);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(m[r][c], same[r][c]) << r << "," << c;
    }
    for (const double degrees : {kInf, -kInf, kNaN}) {
        SCOPED_TRACE(degrees);
        double m[4][4];
        CQzMath3D::Rotation(0, 0, degrees, m);
        EXPECT_TRUE(std::isnan(m[0][0]) && std::isnan(m[1][0]));
        EXPECT_EQ(m[2][2], 1.0);  // the axis of the turn stays
    }
}

TEST_F(HostWholeNumbers, ChangeFingerprintsOfDoublesAtTheEdge) {
    const double belowLimit = 8999999999999.998;  // still counted in millionths
    struct Case {
        const char* what;
        double before, after;
        bool counts;
    } cases[] = {
        {"the largest double again", DBL_MAX, DBL_MAX, false},
        {"the largest double to the lowest", DBL_MAX, -DBL_MAX, true},
        {"infinity again", kInf, kInf, false},
        {"infinity to minus infinity", kInf, -kInf, true},
        {"NaN again", kNaN, kNaN, false},
        {"1e300 to 1e300 and a step", 1e300, std::nextafter(1e300, kInf), true},
        {"just below the millionths' limit again", belowLimit, belowLimit, false},
        {"just below the millionths' limit to the next double", belowLimit, std::nextafter(belowLimit, kInf), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        CPO_QZ* o = QzHost::Instance().PlaceObject(nullptr, 1, 0, QzKind::Placeholder, "_global");
        ASSERT_NE(o, nullptr);
        o->AddDouble(2, c.before);
        const unsigned long long first = qzi::ChangeCount(o);
        o->AddDouble(2, c.after);
        EXPECT_EQ(qzi::ChangeCount(o) != first, c.counts);
    }
}

TEST_F(HostWholeNumbers, TheSpatialIndexHandsOutWhatNoCellHolds) {
    // Boxes whose cells no long can number, or whose ends overflow, are kept
    // where every query meets them; the exact tests decide about them.
    struct Case {
        const char* what;
        double x, width;
    } cases[] = {
        {"at the largest double", DBL_MAX, 10},
        {"at the lowest double", -DBL_MAX, 10},
        {"as wide as the largest double", 0, DBL_MAX},
        {"an end that overflows", DBL_MAX, DBL_MAX},
        {"from the lowest double to about 0", -DBL_MAX, DBL_MAX},
        {"at 1e300", 1e300, 1e300},
    };
    QzWorldBox nearOrigin;
    for (int a = 0; a < 3; ++a) {
        nearOrigin.lo[a] = -10;
        nearOrigin.hi[a] = 10;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelvok_test::ResetHost();
        CPO_QZ* o = QzHost::Instance().PlaceObject(nullptr, 1, 0, QzKind::Placeholder, "_global");
        ASSERT_NE(o, nullptr);
        o->SetDim(c.width, 10, 10);
        o->SetPos(c.x, 5000, 0);
        const std::vector<CPO_QZ*> near = Scene().spatial.Near(nearOrigin);
        EXPECT_NE(std::find(near.begin(), near.end(), o), near.end());
    }
    // A probe length whose pieces no long counts: a negative one is one piece
    // from the start, one beyond any count or NaN meets the whole scene.
    CPO_QZ* o = QzHost::Instance().PlaceObject(nullptr, 1, 0, QzKind::Placeholder, "_global");
    o->SetDim(10, 10, 10);
    for (const double len : {-1e300, -DBL_MAX, kInf, kNaN}) {
        SCOPED_TRACE(len);
        const std::vector<CPO_QZ*> along = Scene().spatial.Along({0, 0, 0}, {1, 0, 0}, len, 0.01);
        EXPECT_NE(std::find(along.begin(), along.end(), o), along.end());
    }
}

}  // namespace
