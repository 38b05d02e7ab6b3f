// A component never builds an assembly it already sits in: that assembly
// would hold the same parts again, which would build it again beneath
// themselves, pass after pass, until the host's depth bound. A component that
// an assembly row made without a name of its own finds, by inheritance, the
// name of that very assembly: it counts as no name, and where the class has a
// default name (the handle's "GRIFF") the default applies. A name made from
// the inherited one (the sides' "Grafik_" names) is refused where the
// assembly is built.
#include <string>
#include <vector>

#include "tests/core/da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;
namespace val = pelvok::val;

namespace {

struct Case {
    long classId;
    const char* built;               // what the outer component builds from the name "Teil"
    std::vector<std::string> inner;  // the assemblies the nameless inner one builds
};

// The outer component carries the name; the assembly it builds holds one
// component of the same class without a name.
Files Catalogue(const Case& c) {
    return {{"assemblies.csv",
             "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n" +
                 std::string(c.built) + ";1;0;;" + std::to_string(c.classId) + ";pelvok;;;;;;;;;;;;;\n"}};
}

std::vector<std::string> AssemblyNames(CPO_QZ* under) {
    std::vector<CPO_QZ*> assemblies;
    for (CPO_QZ* child : under->GetChildren()) CollectOfClass(child, pelvok::kind::ASSEMBLY, assemblies);
    std::vector<std::string> names;
    for (const CPO_QZ* a : assemblies) names.push_back(a->GetStringLocal(val::ASSEMBLY_NAME, ""));
    return names;
}

class InheritedAssemblyName : public DaUtilTest {
protected:
    // The outer component named "Teil" as a piece; its assembly holds the
    // nameless inner one.
    void Check(const Case& c) {
        pelvok_test::ResetHost();
        LoadCatalogue(Catalogue(c));
        CPO_QZ* piece = QzHost::Instance().PlacePiece(c.classId, pelvok::names::MANUFACTURER);
        ASSERT_NE(piece, nullptr);
        piece->SetDim(500, 19, 700);
        piece->AddString(val::COMPONENT_BG_NAME, "Teil", true);

        const QzSettleResult settled = QzHost::Instance().RunUntilSettled();
        EXPECT_TRUE(settled.settled);
        EXPECT_TRUE(settled.failures.empty()) << settled.failures.front().message;

        std::vector<CPO_QZ*> same;
        CollectOfClass(piece, c.classId, same);
        ASSERT_EQ(same.size(), 2u);
        const CPO_QZ* made = same[1]->GetParent();
        ASSERT_EQ(made->GetClassId(), pelvok::kind::ASSEMBLY);
        EXPECT_EQ(made->GetStringLocal(val::ASSEMBLY_NAME, ""), c.built);
        EXPECT_EQ(AssemblyNames(same[1]), c.inner);
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(piece); }), "");
    }
};

TEST_F(InheritedAssemblyName, AComponentNeverBuildsTheAssemblyItSitsIn) {
    const Case cases[] = {
        {cls::C_RV_GRIFF, "Teil", {"GRIFF"}},
        {cls::C_RV_GRIFF_TELSAN, "Teil", {"Grafik_Griff"}},
        {cls::C_RV_GRIFF_TELSAN_SCHIEBETUER, "Teil", {}},
        {cls::C_RV_GRIFF_TELSAN_SCHUBKASTEN, "Teil", {"Grafik_Griff"}},
        {cls::C_RV_SCHUBKASTEN_TELSAN, "Teil", {}},
        {cls::C_RV_SCHUBKASTEN_ZARGE_DREN, "Teil", {}},
        {cls::C_RV_SCHUBKASTEN_ZARGE_VAZ, "Teil", {}},
        {cls::C_RV_SCHUBKASTEN_ZARGE_TELSAN, "Teil", {}},
        {cls::C_RV_SCHUBKASTEN_ZARGE_FILK, "Teil", {}},
        {cls::C_RV_BODEN_TELSAN, "Teil", {}},
        {cls::C_RV_SOCKEL, "Teil", {}},
        {cls::C_RV_AUSSENSEITE, "Grafik_Teil", {}},
        {cls::C_RV_MITTELSEITE, "Grafik_MittelseiteTeil", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        Check(c);
    }
}

TEST_F(InheritedAssemblyName, AnAssemblyTheCallerSitsInIsBuiltAsIfItHadNoName) {
    ScriptedPiece* piece = AddScriptedPiece(1, "M1", 500, 300, 200);
    piece->body = [](CPO_QZ& self) {
        CPO_QZ* outer = GetDaUtil()->ErstelleBaugruppe(&self, "Aussen", 10, 0);
        GetDaUtil()->ErstelleBaugruppe(outer, "Innen", 20, 0);
        GetDaUtil()->ErstelleBaugruppe(outer, "Aussen", 30, 0);
    };
    QzHost::Instance().RunObject(piece);
    CPO_QZ* outer = piece->GetChildAt(10, 0);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->GetChildAt(20, 0), nullptr);
    EXPECT_EQ(outer->GetChildAt(20, 0)->GetStringLocal(val::ASSEMBLY_NAME, ""), "Innen");
    const CPO_QZ* refused = outer->GetChildAt(30, 0);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetClassId(), pelvok::kind::PLACEHOLDER);

    QzHost::Instance().SetDeveloperMode(true);
    QzHost::Instance().RunObject(piece);
    QzHost::Instance().SetDeveloperMode(false);
    const CPO_QZ* info = piece->GetChildAt(10, 0)->GetChildAt(30, 987654);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetStringLocal(val::DEV_INFO_TEXT, ""),
              "DEV INFO: Baugruppe liegt schon ueber dem Element!~ - Parent: [" + outer->I(false) +
                  "], MainIndex: [30], SubIndex: [0]");
}

}  // namespace
