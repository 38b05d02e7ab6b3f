// The factory and the three entry points, driven the way the host drives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/C_MASTER_PO.h"
#include "core/C_MASTER_RV.h"
#include "core/entry_points.h"
#include "core/factory.h"
#include "objects/components/C_GL_ABDECKBLATT.h"
#include "objects/components/C_GL_BLENDE_OBEN_TELSAN.h"
#include "objects/components/C_GL_RUECKWAND.h"
#include "objects/components/C_GL_SOCKEL.h"
#include "objects/components/C_RV_AUSSENSEITE.h"
#include "objects/components/C_RV_BETT_SEITENABLAGE.h"
#include "objects/components/C_RV_BODEN_TELSAN.h"
#include "objects/components/C_RV_DREHTUER_DREN.h"
#include "objects/components/C_RV_DREHTUER_FILK.h"
#include "objects/components/C_RV_DREHTUER_TELSAN.h"
#include "objects/components/C_RV_FACHBEREICH.h"
#include "objects/components/C_RV_FACHBEREICH_DREN.h"
#include "objects/components/C_RV_FRONTBEREICH.h"
#include "objects/components/C_RV_FRONTBEREICH_SCHIEBETUEREN.h"
#include "objects/components/C_RV_FRONT_SCHIEBETUER_SIDEBOARD.h"
#include "objects/components/C_RV_FRONT_VORDANE.h"
#include "objects/components/C_RV_GRIFF.h"
#include "objects/components/C_RV_GRIFF_TELSAN.h"
#include "objects/components/C_RV_GRIFF_TELSAN_SCHIEBETUER.h"
#include "objects/components/C_RV_GRIFF_TELSAN_SCHUBKASTEN.h"
#include "objects/components/C_RV_INNENBEREICH.h"
#include "objects/components/C_RV_MITTELBODEN.h"
#include "objects/components/C_RV_MITTELSEITE.h"
#include "objects/components/C_RV_SCHUBKASTEN_TELSAN.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_DREN.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_FILK.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_TELSAN.h"
#include "objects/components/C_RV_SCHUBKASTEN_ZARGE_VAZ.h"
#include "objects/components/C_RV_SOCKEL.h"
#include "objects/components/C_RV_ZWISCHENBODEN_TELSAN.h"
#include "objects/fittings/C_FI_AUSZUGSTABLAR.h"
#include "objects/fittings/C_FI_AUSZUGSTABLAR_TELSAN.h"
#include "objects/fittings/C_FI_DREHTUER.h"
#include "objects/fittings/C_FI_DREHTUER_DREN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_DREN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_MOXA.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_TELSAN.h"
#include "objects/fittings/C_FI_EINLEGEBODEN_VAZ.h"
#include "objects/fittings/C_FI_HOSENAUSZUG_TELSAN.h"
#include "objects/fittings/C_FI_INNENKORPUS.h"
#include "objects/fittings/C_FI_INNENSCHUBLADE.h"
#include "objects/fittings/C_FI_INNENSCHUBLADE_TELSAN.h"
#include "objects/fittings/C_FI_KABELDURCHLASS.h"
#include "objects/fittings/C_FI_KLAPPE.h"
#include "objects/fittings/C_FI_KLAPPE_DREN.h"
#include "objects/fittings/C_FI_KLEIDERLIFT.h"
#include "objects/fittings/C_FI_MITTELSEITE.h"
#include "objects/fittings/C_FI_SCHIEBETUER_VAZ.h"
#include "objects/fittings/C_FI_SCHUBKASTEN.h"
#include "objects/fittings/C_FI_SCHUBKASTEN_DREN.h"
#include "objects/fittings/C_FI_SCHUHAUSZUG_TELSAN.h"
#include "objects/fittings/C_FI_SEITLICHER_AUSZUG.h"
#include "objects/fittings/C_FI_SK_RAHMEN_EINTEILUNG.h"
#include "objects/fittings/C_FI_TEINTEILUNG_TELSAN.h"
#include "objects/planning/C_PO_BEISTELLTISCH.h"
#include "objects/planning/C_PO_BETT.h"
#include "objects/planning/C_PO_BETT_BERLO.h"
#include "objects/planning/C_PO_DREHTUERENSCHRANK.h"
#include "objects/planning/C_PO_DREHTUERENSCHRANK_ECK.h"
#include "objects/planning/C_PO_KORPUS_DREN.h"
#include "objects/planning/C_PO_KORPUS_FILK.h"
#include "objects/planning/C_PO_KORPUS_MOXA.h"
#include "objects/planning/C_PO_METALLSTRUKTUR_MOXA.h"
#include "objects/planning/C_PO_NACHTTISCH.h"
#include "objects/planning/C_PO_ORVANEL.h"
#include "objects/planning/C_PO_REGAL.h"
#include "objects/planning/C_PO_REGAL_KASTELIN.h"
#include "objects/planning/C_PO_SCHIEBETUERENSCHRANK.h"
#include "objects/planning/C_PO_SIDEBOARD.h"
#include "objects/planning/C_PO_SIDEBOARD_DREN.h"
#include "objects/planning/C_PO_TISCHSYSTEM_NUA.h"
#include "objects/planning/C_PO_WANDBOARD.h"
#include "objects/planning/C_PO_WANDSPIEGEL.h"
#include "objects/shelving/C_PO_VAZ_REGALBODEN.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_DREHTUER.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_KLAPPE.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHIEBETUER.h"
#include "objects/shelving/C_PO_VAZ_REGALFRONT_SCHUBKASTEN.h"
#include "objects/shelving/C_PO_VAZ_REGALSEITE.h"
#include "objects/shelving/C_PO_VAZ_REGAL_RUECKWAND.h"
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_BODEN.h"
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SEITE.h"
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SET.h"
#include "test_support.h"

namespace {

struct Expected {
    long id;
    std::string name;
    bool (*isClass)(CPO_QZ*);
    bool (*isBase)(CPO_QZ*);
    bool isPiece;
};

template <class T, class Base>
Expected Expect(long id, const char* name) {
    return Expected{id, name, [](CPO_QZ* o) { return dynamic_cast<T*>(o) != nullptr; },
                    [](CPO_QZ* o) { return dynamic_cast<Base*>(o) != nullptr; },
                    std::is_same_v<Base, C_MASTER_PO>};
}

// The catalogue's class ids, written out independently of the module's table.
const std::vector<Expected>& ExpectedClasses() {
    static const std::vector<Expected> table = {
    Expect<C_PO_KORPUS_FILK, C_MASTER_PO>(22000000, "C_PO_KORPUS_FILK"),
    Expect<C_RV_FRONT_VORDANE, C_MASTER_RV>(22000001, "C_RV_FRONT_VORDANE"),
    Expect<C_FI_EINLEGEBODEN, C_MASTER_RV>(22000002, "C_FI_EINLEGEBODEN"),
    Expect<C_GL_ABDECKBLATT, C_MASTER_RV>(22000003, "C_GL_ABDECKBLATT"),
    Expect<C_GL_SOCKEL, C_MASTER_RV>(22000004, "C_GL_SOCKEL"),
    Expect<C_RV_INNENBEREICH, C_MASTER_RV>(22000005, "C_RV_INNENBEREICH"),
    Expect<C_RV_FRONTBEREICH, C_MASTER_RV>(22000006, "C_RV_FRONTBEREICH"),
    Expect<C_FI_MITTELSEITE, C_MASTER_RV>(22000007, "C_FI_MITTELSEITE"),
    Expect<C_FI_DREHTUER, C_MASTER_RV>(22000008, "C_FI_DREHTUER"),
    Expect<C_FI_KLAPPE, C_MASTER_RV>(22000009, "C_FI_KLAPPE"),
    Expect<C_FI_SCHUBKASTEN, C_MASTER_RV>(22000010, "C_FI_SCHUBKASTEN"),
    Expect<C_RV_GRIFF, C_MASTER_RV>(22000011, "C_RV_GRIFF"),
    Expect<C_RV_MITTELBODEN, C_MASTER_RV>(22000012, "C_RV_MITTELBODEN"),
    Expect<C_FI_INNENSCHUBLADE, C_MASTER_RV>(22000013, "C_FI_INNENSCHUBLADE"),
    Expect<C_FI_AUSZUGSTABLAR, C_MASTER_RV>(22000014, "C_FI_AUSZUGSTABLAR"),
    Expect<C_PO_REGAL, C_MASTER_PO>(22000015, "C_PO_REGAL"),
    Expect<C_PO_BEISTELLTISCH, C_MASTER_PO>(22000016, "C_PO_BEISTELLTISCH"),
    Expect<C_PO_SIDEBOARD, C_MASTER_PO>(22000017, "C_PO_SIDEBOARD"),
    Expect<C_PO_WANDBOARD, C_MASTER_PO>(22000018, "C_PO_WANDBOARD"),
    Expect<C_FI_KABELDURCHLASS, C_MASTER_RV>(22000019, "C_FI_KABELDURCHLASS"),
    Expect<C_RV_FACHBEREICH, C_MASTER_RV>(22000020, "C_RV_FACHBEREICH"),
    Expect<C_PO_DREHTUERENSCHRANK, C_MASTER_PO>(22000021, "C_PO_DREHTUERENSCHRANK"),
    Expect<C_RV_AUSSENSEITE, C_MASTER_RV>(22000022, "C_RV_AUSSENSEITE"),
    Expect<C_RV_MITTELSEITE, C_MASTER_RV>(22000023, "C_RV_MITTELSEITE"),
    Expect<C_FI_EINLEGEBODEN_TELSAN, C_MASTER_RV>(22000024, "C_FI_EINLEGEBODEN_TELSAN"),
    Expect<C_FI_INNENSCHUBLADE_TELSAN, C_MASTER_RV>(22000025, "C_FI_INNENSCHUBLADE_TELSAN"),
    Expect<C_FI_AUSZUGSTABLAR_TELSAN, C_MASTER_RV>(22000026, "C_FI_AUSZUGSTABLAR_TELSAN"),
    Expect<C_RV_BODEN_TELSAN, C_MASTER_RV>(22000027, "C_RV_BODEN_TELSAN"),
    Expect<C_FI_TEINTEILUNG_TELSAN, C_MASTER_RV>(22000028, "C_FI_TEINTEILUNG_TELSAN"),
    Expect<C_FI_KLEIDERLIFT, C_MASTER_RV>(22000029, "C_FI_KLEIDERLIFT"),
    Expect<C_FI_INNENKORPUS, C_MASTER_RV>(22000030, "C_FI_INNENKORPUS"),
    Expect<C_FI_SEITLICHER_AUSZUG, C_MASTER_RV>(22000031, "C_FI_SEITLICHER_AUSZUG"),
    Expect<C_RV_ZWISCHENBODEN_TELSAN, C_MASTER_RV>(22000032, "C_RV_ZWISCHENBODEN_TELSAN"),
    Expect<C_RV_GRIFF_TELSAN, C_MASTER_RV>(22000033, "C_RV_GRIFF_TELSAN"),
    Expect<C_RV_DREHTUER_TELSAN, C_MASTER_RV>(22000034, "C_RV_DREHTUER_TELSAN"),
    Expect<C_GL_BLENDE_OBEN_TELSAN, C_MASTER_RV>(22000035, "C_GL_BLENDE_OBEN_TELSAN"),
    Expect<C_PO_SCHIEBETUERENSCHRANK, C_MASTER_PO>(22000036, "C_PO_SCHIEBETUERENSCHRANK"),
    Expect<C_RV_SOCKEL, C_MASTER_RV>(22000037, "C_RV_SOCKEL"),
    Expect<C_RV_FRONTBEREICH_SCHIEBETUEREN, C_MASTER_RV>(22000038, "C_RV_FRONTBEREICH_SCHIEBETUEREN"),
    Expect<C_RV_GRIFF_TELSAN_SCHIEBETUER, C_MASTER_RV>(22000039, "C_RV_GRIFF_TELSAN_SCHIEBETUER"),
    Expect<C_PO_VAZ_REGALBODEN, C_MASTER_PO>(22000040, "C_PO_VAZ_REGALBODEN"),
    Expect<C_PO_VAZ_REGALSEITE, C_MASTER_PO>(22000041, "C_PO_VAZ_REGALSEITE"),
    Expect<C_PO_VAZ_REGALFRONT_DREHTUER, C_MASTER_PO>(22000042, "C_PO_VAZ_REGALFRONT_DREHTUER"),
    Expect<C_PO_VAZ_REGALFRONT_KLAPPE, C_MASTER_PO>(22000043, "C_PO_VAZ_REGALFRONT_KLAPPE"),
    Expect<C_PO_VAZ_REGALFRONT_SCHUBKASTEN, C_MASTER_PO>(22000044, "C_PO_VAZ_REGALFRONT_SCHUBKASTEN"),
    Expect<C_PO_VAZ_REGAL_RUECKWAND, C_MASTER_PO>(22000045, "C_PO_VAZ_REGAL_RUECKWAND"),
    Expect<C_FI_SK_RAHMEN_EINTEILUNG, C_MASTER_RV>(22000046, "C_FI_SK_RAHMEN_EINTEILUNG"),
    Expect<C_GL_RUECKWAND, C_MASTER_RV>(22000047, "C_GL_RUECKWAND"),
    Expect<C_FI_EINLEGEBODEN_VAZ, C_MASTER_RV>(22000048, "C_FI_EINLEGEBODEN_VAZ"),
    Expect<C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, C_MASTER_PO>(22000049, "C_PO_VAZ_REGAL_TEILER_SLIM_SEITE"),
    Expect<C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, C_MASTER_PO>(22000050, "C_PO_VAZ_REGAL_TEILER_SLIM_BODEN"),
    Expect<C_PO_VAZ_REGAL_TEILER_SLIM_SET, C_MASTER_PO>(22000051, "C_PO_VAZ_REGAL_TEILER_SLIM_SET"),
    Expect<C_PO_VAZ_REGALFRONT_SCHIEBETUER, C_MASTER_PO>(22000052, "C_PO_VAZ_REGALFRONT_SCHIEBETUER"),
    Expect<C_FI_SCHIEBETUER_VAZ, C_MASTER_RV>(22000053, "C_FI_SCHIEBETUER_VAZ"),
    Expect<C_PO_KORPUS_DREN, C_MASTER_PO>(22000054, "C_PO_KORPUS_DREN"),
    Expect<C_PO_ORVANEL, C_MASTER_PO>(22000055, "C_PO_ORVANEL"),
    Expect<C_PO_WANDSPIEGEL, C_MASTER_PO>(22000056, "C_PO_WANDSPIEGEL"),
    Expect<C_PO_REGAL_KASTELIN, C_MASTER_PO>(22000057, "C_PO_REGAL_KASTELIN"),
    Expect<C_PO_SIDEBOARD_DREN, C_MASTER_PO>(22000058, "C_PO_SIDEBOARD_DREN"),
    Expect<C_RV_FRONT_SCHIEBETUER_SIDEBOARD, C_MASTER_RV>(22000059, "C_RV_FRONT_SCHIEBETUER_SIDEBOARD"),
    Expect<C_RV_FACHBEREICH_DREN, C_MASTER_RV>(22000060, "C_RV_FACHBEREICH_DREN"),
    Expect<C_FI_EINLEGEBODEN_DREN, C_MASTER_RV>(22000061, "C_FI_EINLEGEBODEN_DREN"),
    Expect<C_FI_DREHTUER_DREN, C_MASTER_RV>(22000062, "C_FI_DREHTUER_DREN"),
    Expect<C_FI_KLAPPE_DREN, C_MASTER_RV>(22000063, "C_FI_KLAPPE_DREN"),
    Expect<C_FI_SCHUBKASTEN_DREN, C_MASTER_RV>(22000064, "C_FI_SCHUBKASTEN_DREN"),
    Expect<C_RV_DREHTUER_DREN, C_MASTER_RV>(22000065, "C_RV_DREHTUER_DREN"),
    Expect<C_RV_SCHUBKASTEN_TELSAN, C_MASTER_RV>(22000066, "C_RV_SCHUBKASTEN_TELSAN"),
    Expect<C_RV_SCHUBKASTEN_ZARGE_TELSAN, C_MASTER_RV>(22000067, "C_RV_SCHUBKASTEN_ZARGE_TELSAN"),
    Expect<C_FI_HOSENAUSZUG_TELSAN, C_MASTER_RV>(22000068, "C_FI_HOSENAUSZUG_TELSAN"),
    Expect<C_FI_SCHUHAUSZUG_TELSAN, C_MASTER_RV>(22000069, "C_FI_SCHUHAUSZUG_TELSAN"),
    Expect<C_RV_DREHTUER_FILK, C_MASTER_RV>(22000070, "C_RV_DREHTUER_FILK"),
    Expect<C_PO_BETT, C_MASTER_PO>(22000071, "C_PO_BETT"),
    Expect<C_PO_NACHTTISCH, C_MASTER_PO>(22000072, "C_PO_NACHTTISCH"),
    Expect<C_RV_BETT_SEITENABLAGE, C_MASTER_RV>(22000073, "C_RV_BETT_SEITENABLAGE"),
    Expect<C_PO_BETT_BERLO, C_MASTER_PO>(22000074, "C_PO_BETT_BERLO"),
    Expect<C_PO_KORPUS_MOXA, C_MASTER_PO>(22000075, "C_PO_KORPUS_MOXA"),
    Expect<C_PO_METALLSTRUKTUR_MOXA, C_MASTER_PO>(22000076, "C_PO_METALLSTRUKTUR_MOXA"),
    Expect<C_FI_EINLEGEBODEN_MOXA, C_MASTER_RV>(22000077, "C_FI_EINLEGEBODEN_MOXA"),
    Expect<C_RV_SCHUBKASTEN_ZARGE_FILK, C_MASTER_RV>(22000078, "C_RV_SCHUBKASTEN_ZARGE_FILK"),
    Expect<C_PO_TISCHSYSTEM_NUA, C_MASTER_PO>(22000079, "C_PO_TISCHSYSTEM_NUA"),
    Expect<C_RV_SCHUBKASTEN_ZARGE_VAZ, C_MASTER_RV>(22000080, "C_RV_SCHUBKASTEN_ZARGE_VAZ"),
    Expect<C_RV_SCHUBKASTEN_ZARGE_DREN, C_MASTER_RV>(22000081, "C_RV_SCHUBKASTEN_ZARGE_DREN"),
    Expect<C_RV_GRIFF_TELSAN_SCHUBKASTEN, C_MASTER_RV>(22000082, "C_RV_GRIFF_TELSAN_SCHUBKASTEN"),
    Expect<C_PO_DREHTUERENSCHRANK_ECK, C_MASTER_PO>(22000083, "C_PO_DREHTUERENSCHRANK_ECK"),
    };
    return table;
}

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QzHost::Instance().RegisterManufacturerModule("pelvok", &CreateInstanceLO, &DeleteInstanceLO);
        pelvok_test::ResetHost();
    }
    std::vector<QzWarning>& Warnings() { return QzHost::Instance().Logs().warnings; }
};

TEST_F(FactoryTest, EveryClassIdMakesItsClassWithTypeTextAndIdentity) {
    ASSERT_EQ(ExpectedClasses().size(), 84u);
    int pieces = 0;
    for (const Expected& e : ExpectedClasses()) {
        SCOPED_TRACE(e.name);
        CPO_QZ* obj = nullptr;
        ASSERT_EQ(CreateInstanceLO(&obj, "pelvok", e.id, "PARENT"), 1);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(e.isClass(obj));
        EXPECT_TRUE(e.isBase(obj));
        // A piece is never a component and the other way round.
        EXPECT_EQ(dynamic_cast<C_MASTER_PO*>(obj) != nullptr, e.isPiece);
        EXPECT_EQ(dynamic_cast<C_MASTER_RV*>(obj) != nullptr, !e.isPiece);
        EXPECT_EQ(obj->GetClassId(), e.id);
        EXPECT_EQ(obj->GetTypeText(), "PELVOK_" + e.name);
        EXPECT_EQ(obj->GetManufacturerName(), "pelvok");
        EXPECT_EQ(obj->GetStringLocal(10499, ""), "pelvok");
        pieces += e.isPiece ? 1 : 0;
        DeleteInstanceLO(obj);
    }
    EXPECT_EQ(pieces, 29);
    EXPECT_TRUE(Warnings().empty());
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
    CPO_QZ* const sentinel = reinterpret_cast<CPO_QZ*>(std::uintptr_t{0x1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Warnings().clear();
        CPO_QZ* obj = sentinel;
        EXPECT_EQ(CreateInstanceLO(&obj, c.first, c.id, c.second), 0);
        EXPECT_EQ(obj, sentinel);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(Warnings()[0].code, 130);
        EXPECT_EQ(Warnings()[0].function, "CreateInstanceLO");
        EXPECT_EQ(Warnings()[0].text, c.text);
    }
}

TEST_F(FactoryTest, NoMemoryWritesNullAndWarns) {
    const pelvok::ClassEntry noMemory{22000015, "C_PO_REGAL", []() -> CPO_QZ* { return nullptr; }};
    CPO_QZ* obj = reinterpret_cast<CPO_QZ*>(std::uintptr_t{0x1000});
    EXPECT_EQ(pelvok::CreateFromEntry(&noMemory, &obj, "pelvok", 22000015, "PARENT"), 2);
    EXPECT_EQ(obj, nullptr);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].code, 134);
    EXPECT_EQ(Warnings()[0].function, "CreateInstanceLO");
    EXPECT_EQ(Warnings()[0].text, "memory failed [pelvok|22000015] [PARENT]");
}

// A piece whose constructor fails, counting its own allocations.
struct FailingPiece : C_MASTER_PO {
    static inline int allocated = 0;
    static inline int released = 0;
    FailingPiece() { throw std::runtime_error("constructor failed"); }
    static void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
        ++allocated;
        return ::operator new(n, std::nothrow);
    }
    static void operator delete(void* p, const std::nothrow_t&) noexcept {
        ++released;
        ::operator delete(p);
    }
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
    CPO_QZ* piece = QzHost::Instance().PlacePiece(22000015, "pelvok");
    ASSERT_NE(piece, nullptr);
    CPO_QZ* child = GetQzMc()->CreateOrGetChildLO(1, 0, piece, 22000011, "pelvok", nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTypeText(), "PELVOK_C_RV_GRIFF");
    EXPECT_EQ(child->GetClassId(), 22000011);
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(1, 0, piece, 22000011, "pelvok", nullptr), child);
    // An unknown id gives no child and the factory's warning.
    EXPECT_EQ(GetQzMc()->CreateOrGetChildLO(2, 0, piece, 22000084, "pelvok", nullptr), nullptr);
    ASSERT_FALSE(Warnings().empty());
    EXPECT_EQ(Warnings().back().code, 130);
}

TEST_F(FactoryTest, SetQzMcPointerPassesOnlyARealController) {
    QzHost& host = QzHost::Instance();
    const long before = host.SetQzMcInternCalls();
    SetQzMcPointer(nullptr);
    EXPECT_TRUE(host.SetQzMcCalled());
    EXPECT_EQ(host.SetQzMcInternCalls(), before);
    SetQzMcPointer(host.Controller());
    EXPECT_EQ(host.SetQzMcInternCalls(), before + 1);
    EXPECT_EQ(GetQzMc(), host.Controller());
}

}  // namespace
