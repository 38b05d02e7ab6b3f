#pragma once
// A carcase with a front area and an interior area, each holding a fitting
// object, as the host's scene holds them: area -> fitting object -> insert ->
// element. Elements go in through the host's insertion; middle sides are
// fixed contact boxes of the middle-side class, so probes find them without
// running a middle side.
#include <string>

#include "tests/core/da_util_fixture.h"

namespace fitting_test {

using da_util_test::ScriptedPiece;

// The fitting fixtures' catalogues give their models DA_MODELL_NR_L 3000, so
// a finish's value index is 3000 + the finish number.
inline constexpr long MODEL_NR = 3000;
inline long FinishIndex(long finish) { return MODEL_NR + finish; }

class FittingScene {
public:
    static constexpr double WIDTH = 1000, DEPTH = 600, HEIGHT = 2000;
    static constexpr double FRONT_DEPTH = 20;

    ScriptedPiece* piece = nullptr;
    CPO_QZ* frontFitting = nullptr;
    CPO_QZ* innerFitting = nullptr;

    explicit FittingScene(const std::string& model = "M1") {
        piece = da_util_test::AddScriptedPiece(1, model, WIDTH, DEPTH, HEIGHT);
        frontFitting = AddFitting(10, pelvok::names::FITTING_KORPUS_FRONT, 0, FRONT_DEPTH);
        innerFitting = AddFitting(20, pelvok::names::FITTING_KORPUS_INNEN, FRONT_DEPTH, DEPTH - FRONT_DEPTH);
    }

    // An element of the class in the front fitting, in the fitting's frame.
    CPO_QZ* Front(long classId, double x, double z, double w, double h, const std::string& typeCode = "",
                  const std::string& hinge = "") {
        return Insert(frontFitting, classId, x, z, w, h, typeCode, hinge);
    }
    CPO_QZ* Interior(long classId, double x, double z, double w, double h, const std::string& typeCode = "") {
        return Insert(innerFitting, classId, x, z, w, h, typeCode, "");
    }

    // A box of the given class id standing in the piece's frame, as a run of
    // such a part would register it.
    CPO_QZ* Box(long classId, double x, double y, double z, double dx, double dy, double dz) {
        CPO_QZ* o = QzHost::Instance().PlaceObject(piece, 700, m_boxes++, pelvok::kind::PLACEHOLDER,
                                                   pelvok::names::GLOBAL);
        o->SetPos(x, y, z);
        o->SetDim(dx, dy, dz);
        QzContactBox b;
        b.id = classId;
        b.dx = dx;
        b.dy = dy;
        b.dz = dz;
        QzHost::Instance().AddFixedBox(o, b);
        return o;
    }
    // A middle side 19 thick centred on x, from the back of the front to the back.
    CPO_QZ* MiddleSide(double x) {
        return Box(pelvok::cls::C_FI_MITTELSEITE, x - 9.5, FRONT_DEPTH, 0, 19, DEPTH - FRONT_DEPTH, HEIGHT);
    }

    static CPO_QZ* InsertOf(CPO_QZ* element) { return element->GetParent(); }

private:
    CPO_QZ* AddFitting(long areaMain, const std::string& fittingKind, double y, double depth) {
        CPO_QZ* area =
            QzHost::Instance().PlaceObject(piece, areaMain, 0, pelvok::kind::PLACEHOLDER, pelvok::names::GLOBAL);
        area->SetPos(0, y, 0);
        area->SetDim(WIDTH, depth, HEIGHT);
        CPO_QZ* fitting =
            QzHost::Instance().PlaceObject(area, 1, 0, pelvok::kind::FITTING, pelvok::names::GLOBAL);
        fitting->AddString(pelvok::val::ASSEMBLY_NAME, fittingKind, true);
        fitting->AddLong(pelvok::val::FITTING_ROLE, pelvok::fitting_role::FITTING, true);
        fitting->SetDim(WIDTH, depth, HEIGHT);
        return fitting;
    }
    static CPO_QZ* Insert(CPO_QZ* fitting, long classId, double x, double z, double w, double h,
                          const std::string& typeCode, const std::string& hinge) {
        CPO_QZ* e = QzHost::Instance().InsertFittingElement(fitting, classId, x, z, w, h, typeCode, hinge);
        EXPECT_NE(e, nullptr);
        if (e) e->SetDim(w, fitting->GetDimY(), h);
        return e;
    }

    long m_boxes = 0;
};

// The fixture of the fitting tests: a fresh host with the module bound, and
// what they ask of a fitting after its runs.
class FittingTest : public da_util_test::DaUtilTest {
protected:
    static void Run(CPO_QZ* obj) { QzHost::Instance().RunObject(obj); }
    // Update passes until the scene settles.
    static void Settle(int maxPasses = 8) {
        const QzSettleResult r = QzHost::Instance().RunUntilSettled(maxPasses);
        EXPECT_TRUE(r.settled) << (r.changing.empty() ? "" : r.changing[0]);
    }
    // The name of the assembly child at the pair, "<none>" without one.
    static std::string AssemblyName(const CPO_QZ* owner, long main, long sub) {
        const CPO_QZ* a = owner->GetChildAt(main, sub);
        return a ? a->GetStringLocal(pelvok::val::ASSEMBLY_NAME, "") : "<none>";
    }
    static std::string HingeSide(const CPO_QZ* front) { return front->F_GS(pelvok::feat::FI_FRONT_ANSCHLAG_S, ""); }
    static bool HasPickBox(const CPO_QZ* obj, long key) {
        for (const QzPickBox& p : obj->GetPickBoxes())
            if (p.key == key) return true;
        return false;
    }
    // A fitting hung straight under the piece, outside any area.
    static CPO_QZ* OutsideAnArea(FittingScene& s, long classId) {
        CPO_QZ* f = QzHost::Instance().PlaceObject(s.piece, 900, 0, classId, pelvok::names::MANUFACTURER);
        EXPECT_NE(f, nullptr);
        if (f) f->SetDim(500, 20, 700);
        return f;
    }
};

}  // namespace fitting_test
