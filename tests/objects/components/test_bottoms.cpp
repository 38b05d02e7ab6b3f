// The TELSAN bottom with its hanging rail, the TELSAN intermediate bottom and
// the interior area.
#include <string>
#include <vector>

#include "compartment_fixture.h"

using namespace compartment_test;

namespace {

// The main/sub pairs below are the child slots where the tested classes put their assembly and
// surcharge children; AssemblyAt, ArticleAt and GetChildAt read them there, so a class that moves
// a child to another slot fails these tests.
constexpr long BOTTOM_BG_MAIN = 15646, BOTTOM_BG_SUB = 215;
constexpr long RAIL_MAIN = 55445, RAIL_SUB = 87887;
constexpr long RAIL_SURCHARGE_MAIN = 865454, RAIL_SURCHARGE_SUB = 13453;
constexpr long INTER_BG_MAIN = 867, INTER_BG_SUB = 215;
constexpr long INTER_SURCHARGE_MAIN = 8784, INTER_SURCHARGE_SUB = 62353;

// The rail below a bottom is allowed by a row keyed by the carcase's component name;
// "Boden_Sockel" has no row here, which is why the third case of the first test expects no rail.
const std::string kCtp = CTP_HEADER + Ctp("Boden_TELSAN", "KLEIDERSTANGE_UNTER_BODEN_ERLAUBT_L", "1") +
                         Ctp("NurBox", "KLEIDERSTANGE_UNTER_BODEN_ERLAUBT_L", "1");
// No MITTELBODEN_GLAS row exists, so the "_GLAS" variant finds no article; the two MITTELBODEN
// rows match the 900 x 550 x 25 part built in the intermediate bottom test.
const std::string kArticles = ARTICLE_HEADER + Article("KS1", "\"\"", "*", "20", "81", "KS-1") +
                              Article("MITTELBODEN", "\"\"", "900", "550", "25", "ZB-900") +
                              Article("MITTELBODEN_OFFEN", "\"\"", "900", "550", "25", "ZBO-900");

class Bottoms : public CompartmentTest {
protected:
    void SetUp() override {
        CompartmentTest::SetUp();
        LoadCatalogue({{"prog_info.csv", PROG_INFO}, {"ctp.csv", kCtp}, {"articles.csv", kArticles}});
        // Every test builds its own carcase again per case, so this one only gives m_carcase a
        // value before the first loop.
        m_carcase = Carcase(1000, 600, 2000);
    }
    CPO_QZ* m_carcase = nullptr;
};

}  // namespace

TEST_F(Bottoms, TelsanBottomDrawsItsAssemblyAndOffersTheRailWhereAllowed) {
    struct Case {
        const char* name;  // inherited 14099
        const char* assembly;
        bool rail;
    } cases[] = {
        {"Boden_TELSAN", "Boden_TELSAN", true},
        {"NurBox", "<none>", true},  // no graphic of its own, the rail all the same
        {"Boden_Sockel", "Boden_Sockel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_carcase = Carcase(1000, 600, 2000);
        // The name goes on the carcase, not on the bottom: the bottom's assembly follows its
        // parent's name, and "NurBox" still allows the rail without drawing an assembly.
        m_carcase->AddString(val::COMPONENT_BG_NAME, c.name, true);
        // The bottom is placed at main 30, at (19, 0, 1000), sized 962 x 580 x 19, so it fits
        // between the carcase's two 19 sides (1000 - 2 x 19 = 962).
        CPO_QZ* bottom = Part(m_carcase, cls::C_RV_BODEN_TELSAN, 30, 19, 0, 1000, 962, 580, 19);
        bottom->AddString(opt::HANGING_RAIL_BELOW_BOTTOM, "KS1", true);
        RunTwiceSame(m_carcase);
        EXPECT_TRUE(bottom->IfIsKey(cls::C_RV_BODEN_TELSAN));
        EXPECT_EQ(AssemblyAt(bottom, BOTTOM_BG_MAIN, BOTTOM_BG_SUB), c.assembly);
        EXPECT_EQ(bottom->IfIsKey(opt::HANGING_RAIL_BELOW_BOTTOM), c.rail);
        EXPECT_EQ(AssemblyAt(bottom, RAIL_MAIN, RAIL_SUB), c.rail ? "KS1" : "<none>");
        EXPECT_EQ(ArticleAt(bottom, RAIL_SURCHARGE_MAIN, RAIL_SURCHARGE_SUB), c.rail ? "KS-1" : "<none>");
        EXPECT_EQ(bottom->GetStringLocal(opt::HANGING_RAIL_BELOW_BOTTOM, ""), "KS1");  // the choice stays
    }
}

TEST_F(Bottoms, IntermediateBottomIsSoldAsItsVariant) {
    struct Case {
        const char* variant;  // "" none chosen
        const char* type;
        const char* article;  // "" not found
    } cases[] = {
        {"", "MITTELBODEN", "ZB-900"}, {"_OFFEN", "MITTELBODEN_OFFEN", "ZBO-900"}, {"_GLAS", "MITTELBODEN_GLAS", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_carcase = Carcase(1000, 600, 2000);
        CPO_QZ* bottom = Part(m_carcase, cls::C_RV_ZWISCHENBODEN_TELSAN, 31, 50, 0, 800, 900, 550, 25);
        // With no variant chosen nothing is written, yet the option key is still expected after
        // the run, so the part offers the option on its own and the type stays plain MITTELBODEN.
        if (*c.variant) bottom->AddString(opt::INTERMEDIATE_BOTTOM_VARIANT, c.variant, true);
        RunTwiceSame(m_carcase);
        EXPECT_TRUE(bottom->IfIsKey(cls::C_RV_ZWISCHENBODEN_TELSAN));
        EXPECT_TRUE(bottom->IfIsKey(opt::INTERMEDIATE_BOTTOM_VARIANT));
        ASSERT_NE(PickBox(bottom, opt::INTERMEDIATE_BOTTOM_VARIANT), nullptr);
        ASSERT_NE(ContactBox(bottom, cls::C_RV_ZWISCHENBODEN_TELSAN), nullptr);
        // the assembly is built also without an article
        EXPECT_EQ(AssemblyAt(bottom, INTER_BG_MAIN, INTER_BG_SUB), c.type);
        // The "_GLAS" case expects no surcharge child and an article conflict on the bottom
        // itself, while its assembly is still built.
        if (*c.article) {
            EXPECT_EQ(ArticleAt(bottom, INTER_SURCHARGE_MAIN, INTER_SURCHARGE_SUB), c.article);
            ExpectOrderSize(bottom->GetChildAt(INTER_SURCHARGE_MAIN, INTER_SURCHARGE_SUB), 900, 550, 25);
            EXPECT_FALSE(HasConflict(bottom, keys::ARTIKELNICHTGEFUNDEN));
        } else {
            EXPECT_EQ(bottom->GetChildAt(INTER_SURCHARGE_MAIN, INTER_SURCHARGE_SUB), nullptr);
            EXPECT_TRUE(HasConflict(bottom, keys::ARTIKELNICHTGEFUNDEN));
        }
    }
}

TEST_F(Bottoms, InteriorAreaPassesOnlyItsOwnNameToTheFittings) {
    struct Case {
        const char* own;     // "" none
        const char* parent;  // "" none
        const char* expected;
    } cases[] = {{"_TELSAN", "", "_TELSAN"}, {"", "Boden_TELSAN", ""}, {"_EINZEL", "Boden_TELSAN", "_EINZEL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + "|" + c.parent);
        m_carcase = Carcase(1000, 600, 2000);
        // The parent's name is set on the carcase and the own name on the area; the second case
        // expects "" so the carcase's name must not reach FI_ZUSATZ_S.
        if (*c.parent) m_carcase->AddString(val::COMPONENT_BG_NAME, c.parent, true);
        CPO_QZ* area = Part(m_carcase, cls::C_RV_INNENBEREICH, 32, 19, 0, 19, 962, 580, 1962);
        if (*c.own) area->AddString(val::COMPONENT_BG_NAME, c.own, true);
        RunTwiceSame(m_carcase);
        ASSERT_TRUE(area->FeatureExists(feat::FI_ZUSATZ_S));
        EXPECT_EQ(area->F_GS(feat::FI_ZUSATZ_S, "<none>", 0, true), c.expected);
        EXPECT_EQ(AssemblyAt(area, 1, 0), "Innenbereich");
        EXPECT_FALSE(area->IfIsKey(cls::C_RV_INNENBEREICH));
    }
}

namespace {

// An exception type of its own, so EXPECT_THROW can tell the child's failure from any other
// exception the run might raise.
struct ChildFailure {};

// A planned child whose run fails, so the failure travels through its parent's run.
class FailingChild : public CPO_RV {
public:
    void Run() override { throw ChildFailure(); }
};

}  // namespace

TEST_F(Bottoms, AFailedRunIsReportedUnderTheClassesOwnNameAndPassedOn) {
    struct Case {
        long classId;
        const char* report;
    } cases[] = {
        {cls::C_RV_FACHBEREICH, "C_RV_FACHBEREICH::Run"},
        {cls::C_RV_FACHBEREICH_DREN, "C_RV_FACHBEREICH_DREN::Run"},
        {cls::C_RV_MITTELBODEN, "C_RV_MITTELBODEN::Run"},
        {cls::C_RV_BODEN_TELSAN, "C_RV_BODEN_TELSAN::Run"},
        {cls::C_RV_ZWISCHENBODEN_TELSAN, "C_RV_ZWISCHENBODEN_TELSAN::Run"},
        {cls::C_RV_INNENBEREICH, "C_RV_INNENBEREICH::Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        m_carcase = Carcase(1000, 600, 2000);
        // Logs are cleared for each case so the comparison below sees only this run's reports:
        // exactly one, under the part's own class name.
        Host().Logs().Clear();
        CPO_QZ* part = Part(m_carcase, c.classId, 40, 19, 0, 19, 962, 380, 400);
        // The failing child is planted at slot (7, 7); the part's run has to run it, report the
        // failure once under its own name and let the exception out.
        ASSERT_TRUE(part->AddLO(new FailingChild(), 7, 7));
        EXPECT_THROW(Run(part), ChildFailure);
        std::vector<std::string> reports;
        for (const auto& r : Host().Logs().errorReports) reports.push_back(r.name);
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
    }
}
