// The planning-object base run: resets, standard values, neighbour tables,
// print positions, the choice of shortening surcharges and the fitting links.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/C_MASTER_PO.h"
#include "core/entry_points.h"
#include "module_test.h"
#include "test_support.h"

namespace {

// A piece with the base behaviour only, so the checks do not depend on what
// the classes build in their bodies.
class TestPiece : public C_MASTER_PO {
public:
    // The base constructor runs first and switches the neighbour check on; this constructor only
    // adds the class id.
    explicit TestPiece(long classId) { SetClassId(classId); }
    // Gives the tests access to the protected switch that the host's neighbour check reads.
    void SetNachbarCheck(bool on) { m_bNachbarCheck = on; }
    bool NachbarCheck() const { return m_bNachbarCheck; }
};

class MasterPoTest : public pelvok_test::ModuleTest {
protected:
    QzHost& Host() { return QzHost::Instance(); }

    // Pieces are 500 wide along x. A piece at x = 0 and one at x = 500 therefore touch face to
    // face, and x = 100 lies inside the first piece.
    TestPiece* AddPiece(long classId, long main, double x = 0.0) {
        auto* p = new TestPiece(classId);
        // Each piece needs a main index of its own under the scene root; AddLO reports whether the
        // slot took it.
        EXPECT_TRUE(GetQzMc()->PointerGetScenePointer()->AddLO(p, main, 0));
        p->SetDim(500, 500, 700);
        p->SetPos(x, 0, 0);
        return p;
    }
    CPO_QZ* AddFitting(CPO_QZ* parent, long main, const std::string& kind) {
        // Fittings are objects of class 100030 placed under "_global". Each one gets the parent's
        // size, so it lies where the parent lies.
        CPO_QZ* f = Host().PlaceObject(parent, main, 0, 100030, "_global");
        EXPECT_NE(f, nullptr);
        f->AddLong(2700, 1000, true);  // a root fitting object
        f->AddString(1000, kind, true);
        f->SetDim(parent->GetDimX(), parent->GetDimY(), parent->GetDimZ());
        return f;
    }
    // Returns column 0 of every row. A missing table gives the single row "<no table>", so an
    // absent table fails a check against an empty list instead of passing it.
    static std::vector<std::string> Rows(CPO_QZ* obj, const std::string& table) {
        std::vector<std::string> out;
        const CJxStringDataTable* t = obj->GetTableContainer()->GetTablePointer(table);
        if (!t) return {"<no table>"};
        for (long r = 0; r < t->GetRowCount(); ++r) out.push_back(t->GetString(0, r, ""));
        return out;
    }
};

TEST_F(MasterPoTest, ConstructorSwitchesTheNeighbourCheckOn) {
    TestPiece* p = AddPiece(22000015, 1);
    EXPECT_TRUE(p->NachbarCheck());
    EXPECT_EQ(p->GetManufacturerName(), "pelvok");
    EXPECT_EQ(p->GetStringLocal(10499, ""), "pelvok");
}

TEST_F(MasterPoTest, BaseRunResetsAndWritesStandardValues) {
    TestPiece* p = AddPiece(22000015, 1);
    const double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    p->GetGraphicObject()->AddLine(m, CQzPoint3D(0, 0, 0), CQzPoint3D(1, 0, 0), 1, 0.0, 0);
    p->GetGenLines()->Add("Sockelplatte", "");
    p->RedBoxAddEntry("ARTIKELNICHTGEFUNDEN");
    p->AddDouble(10646, 3.0, true);

    // Before the run, the piece holds a line, a gen-line request, a red-box entry and 10646 = 3.0.
    // The base run clears the first three and sets 10646 back to 10.0.
    Host().RunObject(p);
    EXPECT_TRUE(p->GetGraphicObject()->Entries().empty());
    EXPECT_TRUE(p->GetGenLines()->Requests().empty());
    EXPECT_TRUE(p->RedBoxGetEntries().empty());
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10646, 0.0), 10.0);
    // Print positions of the article number, catalogue defaults.
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10756, 0.0), 20.0);
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10757, 0.0), 60.0);
    EXPECT_EQ(p->GetLongLocal(10758, 0), 4);
    EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10754, 0.0), 2.0);
    for (const char* side : {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Oben", "Nachbarn_Unten",
                             "Nachbarn_Vorne", "Nachbarn_Hinten"})
        EXPECT_NE(p->GetTableContainer()->GetTablePointer(side), nullptr) << side;
}

// The article-table values land after the standard 10646 and before the print
// positions, so the table may overwrite 10646 but never the print positions.
TEST_F(MasterPoTest, ArticleTableValuesComeBetweenStandardValuesAndPrintPositions) {
    // The article row matches the piece by model M1 and article REGAL. In each value, the letter
    // after the key matches the getter that reads it: D is read as a double and L as a long.
    pelvok_test::TempCatalogue cat(std::map<std::string, std::string>{
        {"ap_values.csv", "manufacturer;model;article;values\n"
                          "pelvok;M1;REGAL;10646:D=7.5|10756:D=99|10757:D=98|10758:L=9|10754:D=5|13250:L=1\n"}});
    cat.Load();
    TestPiece* p = AddPiece(22000015, 1);
    p->AddString(10500, "M1", true);
    p->AddString(10501, "REGAL", true);
    // The second run starts from the values the first run wrote. 10646 stays at the table's 7.5
    // and the print positions return to 20, 60, 4 and 2, not the table's 99, 98, 9 and 5, so the
    // order holds on every run.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Host().RunObject(p);
        // 13250 comes only from the table, which shows that the article row was read at all.
        EXPECT_EQ(p->GetLongLocal(13250, 0), 1);
        EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10646, 0.0), 7.5);
        EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10756, 0.0), 20.0);
        EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10757, 0.0), 60.0);
        EXPECT_EQ(p->GetLongLocal(10758, 0), 4);
        EXPECT_DOUBLE_EQ(p->GetDoubleLocal(10754, 0.0), 2.0);
    }
}

// The switch only changes how the host checks; the tables are written either way.
TEST_F(MasterPoTest, NeighbourTablesWithTheSwitchOnAndOff) {
    for (bool check : {true, false}) {
        SCOPED_TRACE(check);
        // Each pass starts from a fresh host, so the pieces of the first pass do not remain as
        // neighbours in the second.
        pelvok_test::ResetHost();
        TestPiece* a = AddPiece(22000015, 1, 0.0);
        TestPiece* right = AddPiece(22000015, 2, 500.0);
        TestPiece* inside = AddPiece(22000017, 3, 100.0);  // overlaps a, filtered out
        a->SetNachbarCheck(check);
        // With the filter set to class 22000015, the 22000017 piece that overlaps a is left out of
        // every neighbour table.
        GetBasicTools()->TouchInfoSetFilter(a, 22000015L, 0L);
        Host().RunObject(a);
        // The piece at x = 500 meets a's right face, so it is the one row of the right-hand table.
        EXPECT_EQ(Rows(a, "Nachbarn_Rechts"), std::vector<std::string>{right->GetGUID()});
        for (const char* side : {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Oben", "Nachbarn_Unten",
                                 "Nachbarn_Vorne", "Nachbarn_Hinten"}) {
            const std::vector<std::string> rows = Rows(a, side);
            EXPECT_EQ(std::count(rows.begin(), rows.end(), inside->GetGUID()), 0) << side;
        }
        // Nothing lies left of a, yet the table exists, since Rows would otherwise return "<no
        // table>".
        EXPECT_TRUE(Rows(a, "Nachbarn_Links").empty());
    }
}

// The shortening surcharge is looked up for every piece except rotated types,
// beds and the table system. With a standard width of 600 and no surcharge
// article in the catalogue, a looked-up 500-wide piece shows the conflict.
TEST_F(MasterPoTest, ShorteningSurchargesSkipRotatedTypesBedsAndTables) {
    pelvok_test::TempCatalogue cat(std::map<std::string, std::string>{
        {"prog_table.csv", "manufacturer;model;article;text;column;value\npelvok;*;*;*;9;600\n"}});
    cat.Load();
    struct Case {
        long classId;
        const char* type;
        bool lookedUp;
    };
    const std::vector<Case> cases = {
        {22000015, "REGAL", true},
        {22000015, "REGAL_GEDREHT", false},
        {22000015, "GEDREHT", false},
        {22000015, "DREHT", true},           // shorter than the ending
        {22000015, "", true},
        {22000015, "GEDREHT_REGAL", true},   // only the ending counts
        {22000071, "BETT", false},           // C_PO_BETT
        {22000079, "TISCH", false},          // C_PO_TISCHSYSTEM_NUA
        {22000074, "BETT", true},            // C_PO_BETT_BERLO
        {22000074, "BETT_GEDREHT", false},
    };
    // Every case places a new piece in its own main slot, so the earlier pieces stay but do not
    // disturb the piece under test.
    long main = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.classId) + " " + c.type);
        TestPiece* p = AddPiece(c.classId, main++);
        p->AddString(10500, "M1", true);
        p->AddString(10501, c.type, true);
        Host().RunObject(p);
        const auto& box = p->RedBoxGetEntries();
        // The conflict text in the red box is the visible sign that the surcharge was looked up.
        const bool conflict =
            std::find(box.begin(), box.end(), "KUERZUNGSAUFPREIS_NICHT_HINTERLEGT") != box.end();
        EXPECT_EQ(conflict, c.lookedUp);
    }
}

// Fittings directly under the piece link to each other. The fitting under the child object at slot
// 12 takes part in no link.
TEST_F(MasterPoTest, FittingLinksAreRebuiltOnEveryRun) {
    TestPiece* p = AddPiece(22000021, 1);
    CPO_QZ* front = AddFitting(p, 10, "FITTING_KORPUS_FRONT");
    CPO_QZ* inner = AddFitting(p, 11, "FITTING_KORPUS_INNEN");
    CPO_QZ* child = Host().PlaceObject(p, 12, 0, 30000, "_global");
    child->SetDim(500, 500, 700);
    CPO_QZ* deep = AddFitting(child, 1, "OTHER");
    // The stale rows show that each run empties the link tables before refilling them; a second
    // run that only appended would leave two rows.
    front->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->AddRow({"{STALE}"});
    deep->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->AddRow({"{STALE}"});

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Host().RunObject(p);
        // Exactly one row on each side, even on the second run, so links are not added twice.
        EXPECT_EQ(Rows(front, "QZ_LINKFITTINGS"), std::vector<std::string>{inner->GetGUID()});
        EXPECT_EQ(Rows(inner, "QZ_LINKFITTINGS"), std::vector<std::string>{front->GetGUID()});
        // The deep fitting's stale row is removed, though it gets no link of its own.
        EXPECT_TRUE(Rows(deep, "QZ_LINKFITTINGS").empty());
    }
}

TEST_F(MasterPoTest, AFittingWithoutLinkTableIsSkipped) {
    TestPiece* p = AddPiece(22000021, 1);
    CPO_QZ* front = AddFitting(p, 10, "FITTING_KORPUS_FRONT");
    // An object that carries the fitting key but has no link table.
    CPO_QZ* bare = Host().PlaceObject(p, 13, 0, 0, "_global");
    bare->AddKey(100030);
    ASSERT_EQ(bare->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS"), nullptr);
    front->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS")->AddRow({"{STALE}"});
    EXPECT_NO_THROW(Host().RunObject(p));
    // The bare object is skipped and no inner fitting exists, so front is left with no partner and
    // its stale row is simply cleared.
    EXPECT_TRUE(Rows(front, "QZ_LINKFITTINGS").empty());
    // The run does not create the missing table for the bare object.
    EXPECT_EQ(bare->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS"), nullptr);
}

TEST_F(MasterPoTest, RunningTwiceGivesTheSameTree) {
    TestPiece* p = AddPiece(22000021, 1);
    AddFitting(p, 10, "FITTING_KORPUS_FRONT");
    AddFitting(p, 11, "FITTING_KORPUS_INNEN");
    p->AddString(10500, "M1", true);
    // SecondRunChanges must report nothing; an empty text means running again changed nothing.
    EXPECT_EQ(pelvok_test::SecondRunChanges([&] { Host().RunObject(p); }), "");
}

}  // namespace
