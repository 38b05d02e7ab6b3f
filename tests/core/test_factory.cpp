// The factory and the three entry points, driven the way the host drives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <set>
#include <typeindex>

#include "core/C_MASTER_PO.h"
#include "core/C_MASTER_RV.h"
#include "core/class_list.h"
#include "core/entry_points.h"
#include "core/factory.h"
#include "objects/planning/C_PO_DREHTUERENSCHRANK_ECK.h"
#include "module_test.h"
#include "test_support.h"

namespace {

// Each test runs on the fixture's module setup, and every warning check reads the host's one
// shared log.
class FactoryTest : public pelvok_test::ModuleTest {
protected:
    // The reference is to the host's own list, so clearing it here empties the log that the
    // factory writes to.
    std::vector<QzWarning>& Warnings() { return QzHost::Instance().Logs().warnings; }
};

// Walks the whole class list through the exported entry point rather than through the factory's
// internals, so each row is checked the way the host would create it.
TEST_F(FactoryTest, EveryClassOfTheListIsMadeWithItsIdTypeTextAndIdentity) {
    std::set<std::type_index> classes;
    for (const pelvok::ClassRow& row : pelvok::kClassRows) {
        SCOPED_TRACE(row.name);
        CPO_QZ* obj = nullptr;
        // A return of 1 means the object was made; the parent text is passed on but not checked
        // here.
        ASSERT_EQ(CreateInstanceLO(&obj, "pelvok", row.id, "PARENT"), 1);
        ASSERT_NE(obj, nullptr);
        // CPO_QZ is polymorphic, since it is used with dynamic_cast, so typeid yields the object's
        // dynamic class. Two ids that shared one class would collapse into one set entry.
        classes.insert(typeid(*obj));
        // The placeable pieces derive from C_MASTER_PO, every other class from C_MASTER_RV.
        const bool piece = std::string(row.name).rfind("C_PO_", 0) == 0;
        EXPECT_EQ(dynamic_cast<C_MASTER_PO*>(obj) != nullptr, piece);
        EXPECT_EQ(dynamic_cast<C_MASTER_RV*>(obj) != nullptr, !piece);
        EXPECT_EQ(obj->GetClassId(), row.id);
        // The type text is the row name with "PELVOK_" in front, for example C_PO_REGAL gives
        // PELVOK_C_PO_REGAL.
        EXPECT_EQ(obj->GetTypeText(), std::string("PELVOK_") + row.name);
        EXPECT_EQ(obj->GetManufacturerName(), "pelvok");
        EXPECT_EQ(obj->GetStringLocal(10499, ""), "pelvok");
        DeleteInstanceLO(obj);
    }
    // Every id makes a class of its own.
    EXPECT_EQ(classes.size(), pelvok::kClassRows.size());
    EXPECT_TRUE(Warnings().empty());
}

// The catalogue's range: every id of it is a class, the ids beside it are not.
TEST_F(FactoryTest, TheCatalogueRangeIsMadeAndNothingBesideIt) {
    // Runs from 21999999 to 22000084, that is, the 84 ids of the range plus one id just outside at
    // each end.
    for (long id = 22000000 - 1; id <= 22000083 + 1; ++id) {
        SCOPED_TRACE(id);
        const bool inRange = id >= 22000000 && id <= 22000083;
        // Cleared per id, so the emptiness check below sees only the warning of this one call.
        Warnings().clear();
        CPO_QZ* obj = nullptr;
        // An id outside the range returns 0, writes a warning, and FindClass knows no entry for
        // it.
        EXPECT_EQ(CreateInstanceLO(&obj, "pelvok", id, ""), inRange ? 1 : 0);
        EXPECT_EQ(obj != nullptr, inRange);
        EXPECT_EQ(Warnings().empty(), inRange);
        EXPECT_EQ(pelvok::FindClass(id) != nullptr, inRange);
        if (obj) DeleteInstanceLO(obj);
    }
}

TEST_F(FactoryTest, CornerWardrobeIdMakesTheCornerWardrobe) {
    CPO_QZ* obj = nullptr;
    ASSERT_EQ(CreateInstanceLO(&obj, "pelvok", 22000083, ""), 1);
    EXPECT_NE(dynamic_cast<C_PO_DREHTUERENSCHRANK_ECK*>(obj), nullptr);
    EXPECT_EQ(obj->GetClassId(), 22000083);
    EXPECT_EQ(obj->GetTypeText(), "PELVOK_C_PO_DREHTUERENSCHRANK_ECK");
    DeleteInstanceLO(obj);
}

TEST_F(FactoryTest, UnknownIdLeavesPointerAndWarns) {
    struct Case {
        long id;
        const char* first;
        const char* second;
        std::string text;
    };
    const std::vector<Case> cases = {
        {21999999, "pelvok", "PELVOK_C_PO_REGAL", "Could not create [pelvok|21999999] [PELVOK_C_PO_REGAL]"},
        {22000084, "PELVOK", "", "Could not create [PELVOK|22000084] []"},
        {0, nullptr, nullptr, "Could not create [|0] []"},
        {-22000000, "x", "y", "Could not create [x|-22000000] [y]"},
    };
    // A non-null address that is never dereferenced. It lets the test tell "pointer left
    // untouched" apart from "pointer set to null", which is what the memory failure below does.
    CPO_QZ* const sentinel = reinterpret_cast<CPO_QZ*>(std::uintptr_t{0x1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Warnings().clear();
        CPO_QZ* obj = sentinel;
        // A null manufacturer or parent text prints as nothing between its brackets, and the id
        // prints signed in decimal, for example "[x|-22000000]".
        EXPECT_EQ(CreateInstanceLO(&obj, c.first, c.id, c.second), 0);
        EXPECT_EQ(obj, sentinel);
        ASSERT_EQ(Warnings().size(), 1u);
        // Every unknown id gives exactly one warning with code 130, logged under the entry point's
        // name.
        EXPECT_EQ(Warnings()[0].code, 130);
        EXPECT_EQ(Warnings()[0].function, "CreateInstanceLO");
        EXPECT_EQ(Warnings()[0].text, c.text);
    }
}

TEST_F(FactoryTest, NoMemoryWritesNullAndWarns) {
    // An entry whose maker returns null acts as a failed allocation. It is passed straight to
    // CreateFromEntry, so the class list is not involved.
    const pelvok::ClassEntry noMemory{22000015, "C_PO_REGAL", []() -> CPO_QZ* { return nullptr; }};
    CPO_QZ* obj = reinterpret_cast<CPO_QZ*>(std::uintptr_t{0x1000});
    // A failed allocation returns 2 and nulls the out pointer. Its warning, code 134, is still
    // logged under CreateInstanceLO and shows the parent text.
    EXPECT_EQ(pelvok::CreateFromEntry(&noMemory, &obj, "pelvok", 22000015, "PARENT"), 2);
    EXPECT_EQ(obj, nullptr);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].code, 134);
    EXPECT_EQ(Warnings()[0].function, "CreateInstanceLO");
    EXPECT_EQ(Warnings()[0].text, "memory failed [pelvok|22000015] [PARENT]");
}

// A piece whose constructor fails, counting its own allocations.
struct FailingPiece : C_MASTER_PO {
    // These counters are static and outlive each test, so the test that uses them resets them
    // first.
    static inline int allocated = 0;
    static inline int released = 0;
    FailingPiece() { throw std::runtime_error("constructor failed"); }
    // The factory's maker uses new (std::nothrow), so this is the overload that its allocation
    // goes through.
    static void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
        ++allocated;
        return ::operator new(n, std::nothrow);
    }
    // When a constructor throws inside a new (std::nothrow) expression, the language frees the
    // memory through this matching form, so released reaches 1 without any delete in the test.
    static void operator delete(void* p, const std::nothrow_t&) noexcept {
        ++released;
        ::operator delete(p);
    }
    // The plain form is counted as well, so released covers whichever deallocation path is taken.
    static void operator delete(void* p) noexcept {
        ++released;
        ::operator delete(p);
    }
};

TEST_F(FactoryTest, ConstructorExceptionReleasesMemoryAndPassesThrough) {
    const pelvok::ClassEntry failing{22000015, "C_PO_REGAL",
                                     []() -> CPO_QZ* { return new (std::nothrow) FailingPiece; }};
    CPO_QZ* const sentinel = reinterpret_cast<CPO_QZ*>(std::uintptr_t{0x1000});
    CPO_QZ* obj = sentinel;
    FailingPiece::allocated = FailingPiece::released = 0;
    // The constructor's exception leaves CreateFromEntry with its own type. The out pointer keeps
    // the sentinel and no warning is written.
    EXPECT_THROW(pelvok::CreateFromEntry(&failing, &obj, "pelvok", 22000015, ""), std::runtime_error);
    EXPECT_EQ(obj, sentinel);
    EXPECT_EQ(FailingPiece::allocated, 1);
    EXPECT_EQ(FailingPiece::released, 1);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(FactoryTest, DeleteInstanceIgnoresNull) {
    EXPECT_NO_THROW(DeleteInstanceLO(nullptr));
}

TEST_F(FactoryTest, HostMakesModuleChildrenThroughTheFactory) {
    // The piece placed here serves as the parent of the children that follow.
    CPO_QZ* piece = QzHost::Instance().PlacePiece(22000015, "pelvok");
    ASSERT_NE(piece, nullptr);
    CPO_QZ* child = GetQzMc()->CreateOrGetChildLO(1, 0, piece, 22000011, "pelvok", nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTypeText(), "PELVOK_C_RV_GRIFF");
    EXPECT_EQ(child->GetClassId(), 22000011);
    // Asking again for the same pair (1, 0) returns the existing child instead of making a second
    // one.
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(1, 0, piece, 22000011, "pelvok", nullptr), child);
    // An unknown id gives no child and the factory's warning.
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(2, 0, piece, 22000084, "pelvok", nullptr), nullptr);
    ASSERT_FALSE(Warnings().empty());
    // Only the newest warning is checked, because earlier steps here do not assert that the log is
    // empty.
    EXPECT_EQ(Warnings().back().code, 130);
}

TEST_F(FactoryTest, SetQzMcPointerPassesOnlyARealController) {
    QzHost& host = QzHost::Instance();
    const long before = host.SetQzMcInternCalls();
    // A null controller is recorded as a call, but it is not passed on to the host's internal
    // setter.
    SetQzMcPointer(nullptr);
    EXPECT_TRUE(host.SetQzMcCalled());
    EXPECT_EQ(host.SetQzMcInternCalls(), before);
    // A real controller is passed on exactly once, and GetQzMc then returns it.
    SetQzMcPointer(host.Controller());
    EXPECT_EQ(host.SetQzMcInternCalls(), before + 1);
    EXPECT_EQ(GetQzMc(), host.Controller());
}

}  // namespace
