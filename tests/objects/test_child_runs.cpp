// Every piece ends its run with its children's: what the base run no longer
// asks for goes, and fittings the user placed under it run with it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/module_numbers.h"
#include "core/entry_points.h"
#include "module_test.h"
#include "test_support.h"

namespace {

namespace cls = pelvok::cls;

constexpr long SHORTENING_MAIN = 57435, SHORTENING_SUB = 421241;

const std::map<std::string, std::string> kShorteningCatalogue = {
    {"ctp.csv",
     "manufacturer;model;entry;part;column;value\n"
     "pelvok;*;Kuerzungsaufpreis;;AUFPREIS_ARTIKELNUMMER_S;KA-1\n"},
    {"prog_table.csv",
     "manufacturer;model;article;text;column;value\n"
     "pelvok;M1;RG60;;9;600\n"
     "pelvok;M1;RG60;;13;400\n"
     "pelvok;M1;RG60;;11;2000\n"},
};

class PieceChildren : public pelvok_test::ModuleTest {
protected:
    static QzHost& Host() { return QzHost::Instance(); }

    static CPO_QZ* PlaceShelf(double width) {
        CPO_QZ* shelf = Host().PlacePiece(cls::C_PO_REGAL, "pelvok");
        EXPECT_NE(shelf, nullptr);
        shelf->AddString(10500, "M1", true);
        shelf->AddString(10501, "RG60", true);
        shelf->SetDim(width, 400, 2000);
        return shelf;
    }
};

TEST_F(PieceChildren, AShelfResizedToItsStandardWidthLosesItsShorteningSurcharge) {
    pelvok_test::TempCatalogue cat(kShorteningCatalogue);
    cat.Load();
    CPO_QZ* shelf = PlaceShelf(550);
    Host().RunObject(shelf);
    CPO_QZ* surcharge = shelf->GetChildAt(SHORTENING_MAIN, SHORTENING_SUB);
    ASSERT_NE(surcharge, nullptr);
    EXPECT_EQ(surcharge->GetStringTemp(2000, ""), "KA-1");

    shelf->SetDimX(600);
    Host().RunObject(shelf);
    EXPECT_EQ(shelf->GetChildAt(SHORTENING_MAIN, SHORTENING_SUB), nullptr);
    const std::string once = Host().Snapshot();
    Host().RunObject(shelf);
    EXPECT_EQ(Host().Snapshot(), once);

    // Narrowed again, the surcharge comes back.
    shelf->SetDimX(550);
    Host().RunObject(shelf);
    EXPECT_NE(shelf->GetChildAt(SHORTENING_MAIN, SHORTENING_SUB), nullptr);
}

// A fitting element under a piece runs with the piece: its base run empties
// the graphic it had.
TEST_F(PieceChildren, AFittingUnderAPieceRunsWithIt) {
    struct Case {
        long pieceClass;
        long elementClass;
    };
    const Case cases[] = {
        {cls::C_PO_REGAL, cls::C_FI_EINLEGEBODEN},
        {cls::C_PO_KORPUS_FILK, cls::C_FI_SCHUBKASTEN},
        {cls::C_PO_VAZ_REGALBODEN, cls::C_FI_EINLEGEBODEN_VAZ},
    };
    const double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieceClass);
        pelvok_test::ResetHost();
        CPO_QZ* piece = Host().PlacePiece(c.pieceClass, "pelvok");
        ASSERT_NE(piece, nullptr);
        piece->SetDim(600, 400, 2000);
        CPO_QZ* fitting = Host().PlaceObject(piece, 10, 0, pelvok::kind::FITTING, "_global");
        ASSERT_NE(fitting, nullptr);
        fitting->AddLong(2700, 1000, true);
        fitting->SetDim(600, 400, 2000);
        CPO_QZ* element = Host().InsertFittingElement(fitting, c.elementClass, 0, 500, 600, 20, "", "");
        ASSERT_NE(element, nullptr);
        element->GetGraphicObject()->AddLine(m, CQzPoint3D(0, 0, 0), CQzPoint3D(1, 0, 0), 1, 0.0, 0);

        Host().RunObject(piece);
        EXPECT_TRUE(element->GetGraphicObject()->Entries().empty());
        // A placed fitting is the user's: the sweep of children leaves it.
        EXPECT_EQ(piece->GetChildAt(10, 0), fitting);
    }
}

}  // namespace
