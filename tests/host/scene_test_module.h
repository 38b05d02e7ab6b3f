#pragma once
// A tiny module bound under "pelvok" for the scene, report and genline tests.
// kGenPiece asks for the genlines listed in its text 900 ("A|B"), and so does
// kCornerPiece, which the corner tests give a cabinet form; kBillPiece
// builds a surcharge with order data and reports a conflict; kPart is the
// genline part, counts its runs and throws when its first owner has long
// 901 = 1; every other id is refused with the
// factory's warning.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "qzhost/qzhost.h"
#include "test_support.h"

namespace scene_test {

constexpr long kGenPiece = 22000500;
constexpr long kCornerPiece = 22000502;
constexpr long kBillPiece = 22000501;
constexpr long kPart = 22000600;
constexpr long kCornerPart = 22000601;
constexpr long kComponent = 22000700;

inline std::map<std::string, int>& PartRuns() {
    static std::map<std::string, int> runs;
    return runs;
}

class GenPiece : public CPO_MASTERPO {
public:
    void Run() override {
        CPO_MASTERPO::Run();
        GetGenLines()->Reset();
        std::string keys = GetStringLocal(900, "");
        if (!keys.empty()) {
            CQzVectorString list;
            QzSplit(keys, "|", list);
            for (long i = 0; i < list.GetSize(); ++i) GetRvGenTools()->AddGenlineByKey(this, list[i], "");
        }
        ChildRun(0);
    }
};

class BillPiece : public CPO_MASTERPO {
public:
    void Run() override {
        CPO_MASTERPO::Run();
        CPO_QZ* s = GetQzMc()->CreateOrGetChildLO(46865, 123, this, QzKind::Surcharge, "_global", nullptr);
        s->AddStringTemp(2000, "ART-1");
        s->AddLongTemp(2010, 1);
        s->AddDoubleTemp(2011, 2.4);
        s->AddDoubleTemp(2030, 40.0);
        s->AddDoubleTemp(2100, 7.0);  // not part of the order view
        s->AddLong(10790, 4);
        s->AddString(10658, GetGUID());
        GetRvTools()->ErpVarnokPutAdditonalArticleText(s, "Frontfarbe: Weiss matt", nullptr);
        AddString(10542, "KA-1");
        RedBoxAddEntry("ARTIKELNICHTGEFUNDEN");
        RedBoxAddEntry("ZU_BREIT");
        ChildRun(0);
    }
};

class Part : public CPO_RV {
public:
    void Run() override {
        ++PartRuns()[GetGUID()];
        CPO_QZ* owner = GetQzMc()->SearchLObyGuid(GetStringLocal(-6012, ""), -1);
        if (owner && owner->GetLongLocal(901, 0) == 1) throw std::runtime_error("part failed");
        CPO_RV::Run();
        ChildRun(0);
    }
};

inline long Create(CPO_QZ** out, const char* first, long id, const char* second) {
    CPO_QZ* o = nullptr;
    switch (id) {
        case kGenPiece:
        case kCornerPiece: o = new GenPiece(); break;
        case kBillPiece: o = new BillPiece(); break;
        case kPart:
        case kCornerPart: o = new Part(); break;
        case kComponent: o = new CPO_RV(); break;
        default:
            GetQzDaInfo()->InfoAddWarning(130, "CreateInstanceLO", "Could not create [%s|%ld] [%s]",
                                          first ? first : "", id, second ? second : "");
            return 0;
    }
    o->SetClassId(id);
    o->SetManufacturerName("pelvok");
    o->SetTypeText("PELVOK_TEST_" + std::to_string(id));
    o->AddString(10499, "pelvok", true);
    *out = o;
    return 1;
}

inline void Destroy(CPO_QZ* o) { delete o; }

// Binds the test module alone, with no parts run yet.
inline void BindTestModule() {
    QzHost::Instance().UnregisterManufacturerModules();
    QzHost::Instance().RegisterManufacturerModule("pelvok", &Create, &Destroy);
    PartRuns().clear();
}

// Clean host with the test module bound (for a fresh start inside a test).
inline void SetUpHost() {
    pelvok_test::ResetHost();
    QzHost::Instance().ClearCatalogue();
    BindTestModule();
}

// The shared host fixture with the test module bound.
class SceneModuleTest : public pelvok_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        BindTestModule();
    }
};

inline CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }

}  // namespace scene_test
