// Where a door leaf finds the name of the assembly it builds: its own value,
// else its parents', but never one from above the assembly object that made
// it. A leaf that an assembly row made without a name would otherwise find the
// name that assembly was expanded from and build it again under itself.
#include <string>
#include <vector>

#include "tests/core/da_util_fixture.h"

using namespace da_util_test;
namespace cls = pelvok::cls;
namespace val = pelvok::val;

namespace {

constexpr long FILK_LEAF_MAIN = 856465, FILK_LEAF_SUB = 651;
constexpr long PIECE_ASSEMBLY_MAIN = 10;

// An assembly row: one child of `classId`, with the given values.
std::string Row(const std::string& assembly, long classId, const std::string& manufacturer,
                const std::string& values = "") {
    return assembly + ";1;0;;" + std::to_string(classId) + ";" + manufacturer + ";;;;;;;;;;;" + values + ";;\n";
}

Files Catalogue() {
    Files f;
    std::string rows = "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n";
    // Each leaf's assembly holds a leaf of the same class without a name.
    for (long leaf : {cls::C_RV_DREHTUER_TELSAN, cls::C_RV_DREHTUER_DREN, cls::C_RV_DREHTUER_FILK,
                      cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD})
        rows += Row("Blatt_" + std::to_string(leaf), leaf, "pelvok");
    rows += Row("Blatt_Eigen", cls::C_RV_DREHTUER_FILK, "pelvok", "14099:S=Eigen");
    for (const char* graphic : {"Eigen", "Mitte", "Oben"}) rows += Row(graphic, pelvok::kind::GRAPHIC_CHILD, "");
    f["assemblies.csv"] = rows;
    return f;
}

std::string AssemblyName(const CPO_QZ* obj) {
    return obj != nullptr && obj->GetClassId() == pelvok::kind::ASSEMBLY
               ? obj->GetStringLocal(val::ASSEMBLY_NAME, "")
               : "<no assembly>";
}

class LeafAssemblyNameTest : public DaUtilTest {
protected:
    void SetUp() override {
        DaUtilTest::SetUp();
        LoadCatalogue(Catalogue());
    }
};

TEST_F(LeafAssemblyNameTest, ALeafWhoseAssemblyHoldsTheSameLeafBuildsItOnce) {
    for (long leafClass : {cls::C_RV_DREHTUER_TELSAN, cls::C_RV_DREHTUER_DREN, cls::C_RV_DREHTUER_FILK,
                           cls::C_RV_FRONT_SCHIEBETUER_SIDEBOARD}) {
        SCOPED_TRACE(leafClass);
        pelvok_test::ResetHost();
        CPO_QZ* piece = QzHost::Instance().PlacePiece(leafClass, pelvok::names::MANUFACTURER);
        ASSERT_NE(piece, nullptr);
        piece->SetDim(500, 19, 700);
        piece->AddString(val::COMPONENT_BG_NAME, "Blatt_" + std::to_string(leafClass), true);

        EXPECT_TRUE(QzHost::Instance().RunUntilSettled().settled);
        // The piece and the one leaf its assembly holds; that leaf has no name.
        std::vector<CPO_QZ*> leaves;
        CollectOfClass(piece, leafClass, leaves);
        ASSERT_EQ(leaves.size(), 2u);
        EXPECT_EQ(AssemblyName(leaves[1]->GetParent()), "Blatt_" + std::to_string(leafClass));
        std::vector<CPO_QZ*> assemblies;
        CollectOfClass(leaves[1], pelvok::kind::ASSEMBLY, assemblies);
        EXPECT_TRUE(assemblies.empty());
        EXPECT_EQ(pelvok_test::SecondRunChanges([&] { QzHost::Instance().RunObject(piece); }), "");
    }
}

TEST_F(LeafAssemblyNameTest, ALeafTakesItsOwnNameElseTheNameOfTheAssemblyThatMadeIt) {
    struct Case {
        const char* assembly;        // that the piece builds; its row makes a FILK leaf
        const char* onAssembly;      // the assembly object's own name, "" none
        const char* leafAssembly;    // what the leaf builds
    };
    const Case cases[] = {
        {"Blatt_22000070", "", "<no assembly>"},  // the piece's name lies above the assembly
        {"Blatt_22000070", "Mitte", "Mitte"},
        {"Blatt_Eigen", "Mitte", "Eigen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.assembly << " " << c.onAssembly);
        pelvok_test::ResetHost();
        auto* piece = AddScriptedPiece(900, "M1", 500, 19, 700);
        piece->AddString(val::COMPONENT_BG_NAME, "Oben", true);
        const std::string assembly = c.assembly, onAssembly = c.onAssembly;
        piece->body = [assembly, onAssembly](CPO_QZ& p) {
            CPO_QZ* bg = GetDaUtil()->ErstelleBaugruppe(&p, assembly, PIECE_ASSEMBLY_MAIN, 0);
            if (!onAssembly.empty()) bg->AddString(val::COMPONENT_BG_NAME, onAssembly, true);
        };
        EXPECT_TRUE(QzHost::Instance().RunUntilSettled().settled);
        CPO_QZ* bg = piece->GetChildAt(PIECE_ASSEMBLY_MAIN, 0);
        ASSERT_NE(bg, nullptr);
        const CPO_QZ* leaf = bg->GetChildAt(1, 0);
        ASSERT_NE(leaf, nullptr);
        ASSERT_EQ(leaf->GetClassId(), cls::C_RV_DREHTUER_FILK);
        EXPECT_EQ(AssemblyName(leaf->GetChildAt(FILK_LEAF_MAIN, FILK_LEAF_SUB)), c.leafAssembly);
    }
}

}  // namespace
