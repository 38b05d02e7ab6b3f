// Numbers read from texts: atof_QZ / atol_QZ, catalogue cells and linear
// forms, and scene value indexes. The tables pin the accepted forms and the
// results bit for bit (the sign of zero, overflow, underflow, denormals).
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalogue.h"
#include "host_internal.h"
#include "test_support.h"

namespace {

// With a leading 1, 400 zeros give a value near 1e400, far above the largest double; 309 zeros
// after the point put the 1 at 1e-310, below the smallest normal double.
const std::string kZeros400(400, '0');
const std::string kZeros309(309, '0');

// Equal as the same double, bit for bit (0.0 and -0.0 differ; NaN never comes).
::testing::AssertionResult SameDouble(double got, double want) {
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << " want " << want;
}

struct DoubleCase {
    std::string text;
    double want;
};

// atof_QZ stops at the first character that cannot continue a plain decimal: no exponent, hex, inf
// or nan, and a second point or comma ends the number. Results are rounded to nearest, overflow
// gives a signed HUGE_VAL and underflow a signed zero.
TEST(Numbers, AtofReadsTheLeadingNumberOnly) {
    const DoubleCase cases[] = {
        {"12.7mm", 12.7},
        {"  -3,5x", -3.5},  // a comma is a decimal point too
        {"\t+4", 4},
        {"+.5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"007", 7},
        {"1e3", 1},  // no exponents
        {"1.2.3", 1.2},
        {"1,2.3", 1.2},
        {"-0", -0.0},
        {".", 0},
        {"-", 0},
        {"", 0},
        {"abc", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {" \n5", 0},  // blanks and tabs only
        {"0.1000000000000000055511151231257827", 0.1},
        {"9007199254740993", 9007199254740992.0},  // rounded to even
        {"1" + kZeros400, HUGE_VAL},
        {"-1" + kZeros400, -HUGE_VAL},
        {"0." + kZeros400 + "1", 0.0},
        {"-0." + kZeros400 + "1", -0.0},
        {"1" + kZeros400 + "." + kZeros400, HUGE_VAL},
        {"0." + kZeros309 + "1", 1e-310},  // a denormal stays one
    };
    for (const DoubleCase& c : cases) {
        // Only the first 40 characters go into the trace, so the 400-digit texts stay readable.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_TRUE(SameDouble(atof_QZ(c.text), c.want));
    }
}

struct LongCase {
    std::string text;
    long want;
};

// atol_QZ cuts at the point and gives 0 for anything outside long instead of clamping; the range
// rows assume a 64-bit long. 9007199254740993 comes out exact, where atof_QZ rounds it.
TEST(Numbers, AtolReadsTheWholePartAndGivesZeroBeyondRange) {
    const LongCase cases[] = {
        {"12.7mm", 12},
        {"  -3,9", -3},
        {"+42", 42},
        {"00012", 12},
        {"1e5", 1},
        {"-0", 0},
        {".", 0},
        {"-", 0},
        {"", 0},
        {"x1", 0},
        {"9007199254740993", 9007199254740993L},
        {"9223372036854775807", LONG_MAX},
        {"9223372036854775808", 0},
        {"-9223372036854775808", LONG_MIN},
        {"-9223372036854775809", 0},
        {"1" + kZeros400, 0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(atol_QZ(c.text), c.want);
    }
}

class CatalogueNumbers : public pelvok_test::HostTest {
protected:
    // The value of one prog_table.csv row, or the load error.
    static std::string Load(const std::string& column, const std::string& value, double& out) {
        pelvok_test::TempCatalogue cat(
            {{"prog_table.csv", "manufacturer;model;article;text;column;value\nm;M;A;;" + column + ";" + value + "\n"}});
        try {
            cat.Load();
        } catch (const QzCatalogueError& e) {
            return e.what();
        }
        out = Workspace().catalogue.ProgTable("m", "M", "A", "", 9).value_or(-1.0);
        return "";
    }
};

// Catalogue cells, unlike atof_QZ, accept exponents; values below the smallest double become a
// zero of the same sign without an error.
TEST_F(CatalogueNumbers, CellsKeepTheirFormsAndValues) {
    const DoubleCase cases[] = {
        {"+5", 5},
        {"-0", -0.0},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-3", 0.001},
        {"+1e+3", 1000},
        {"1e15", 1e15},
        {"-1e15", -1e15},
        {"1e-400", 0.0},  // below the smallest double: zero, no error
        {"-1e-400", -0.0},
        {"1e-99999999999999999999", 0.0},
        {"4.9e-324", 4.9406564584124654e-324},
        {"0.1000000000000000055511151231257827", 0.1},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(Load("9", c.text, v), "");
        EXPECT_TRUE(SameDouble(v, c.want));
    }
    // Whole numbers: a sign and leading zeros.
    for (const char* column : {"+9", "009", "+0009"}) {
        SCOPED_TRACE(column);
        double v = 0;
        EXPECT_EQ(Load(column, "7", v), "");
        EXPECT_EQ(v, 7);
    }
}

// Magnitudes above 1e15 are refused, even 1.0000000000000001e15 just over it and 1e378 written
// with a tiny mantissa; a comma, a leading blank, hex or a doubled sign makes the cell not a
// number.
TEST_F(CatalogueNumbers, RefusedCells) {
    struct Refused {
        std::string text, why;
    };
    const Refused cases[] = {
        {"1e400", "is out of range"},
        {"-1e400", "is out of range"},
        {"1e16", "is out of range"},
        {"1e99999999999999999999", "is out of range"},
        {"0.0000000000000000000001e400", "is out of range"},
        {"1.0000000000000001e15", "is out of range"},
        {" 5x", "is not a number"},
        {"inf", "is not a number"},
        {"nan", "is not a number"},
        {"0x10", "is not a number"},
        {"1,5", "is not a number"},
        {"1e", "is not a number"},
        {"++1", "is not a number"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        // Only checks that the error text contains the expected phrase.
        EXPECT_NE(Load("9", c.text, v).find(c.why), std::string::npos);
    }
}

// w is the coefficient of W and b the constant; the numbers follow the cell rules, so 1e-400 reads
// as 0, and an overflowing or inf number refuses the whole form.
TEST(Numbers, LinearFormsReadTheirNumbersAsCellsDo) {
    struct FormCase {
        std::string text;
        bool ok;
        double w, b;
    };
    const FormCase cases[] = {
        {"+.5*W-1e3", true, 0.5, -1000},
        {"W*1e-400+5.", true, 0.0, 5},
        {"1e400", false, 0, 0},
        {"2*W+inf", false, 0, 0},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.text);
        QzLinearForm f;
        // ASSERT stops this case before f is read when the parse result is wrong.
        ASSERT_EQ(QzParseLinearForm(c.text, f), c.ok);
        if (!c.ok) continue;
        EXPECT_TRUE(SameDouble(f.w, c.w));
        EXPECT_TRUE(SameDouble(f.b, c.b));
    }
}

}  // namespace
