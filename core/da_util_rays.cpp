// Ray searches, vertical snapping of pull-out inserts and the print position of
// the article number in the front view.
#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

using namespace pelvok;

namespace {

// Long on an insert master: 1 when the insert may be moved (and so snapped).
// Inserts whose faces lie this close snap together.
constexpr double SNAP_DISTANCE = 100.0;

// Rows of the carcase-type parameter table for the print position.
const std::string PART_PRINT_ARTNR_FRONT = "PrintArtnrFront";
const std::string PART_PRINT_ARTNR_FRONT_TEXT_SIZE = "PrintArtnrFrontTextgroesse";
constexpr double DEFAULT_PRINT_X = 20.0;
constexpr double DEFAULT_PRINT_Y = 60.0;
constexpr long DEFAULT_PRINT_ALIGN = 4;
constexpr double DEFAULT_PRINT_TEXT_SIZE = 2.0;

// Leaves the host's probe filter on classId; returns the hit (or null) and the
// length as the host left it.
CPO_QZ* Probe(CPO_QZ* object, long classId, const CQzPoint3D& start, const CQzPoint3D& dir, double& length) {
    CQzMc* mc = GetQzMc();
    mc->TouchInfoFilterReset();
    mc->TouchInfoSetFilter(classId, 0);
    CQzPoint3D hit(0.0, 0.0, 0.0);
    return mc->TouchInfoGetIntersectionLineWithPoly(object, start, dir, hit, length, 1, "");
}

bool SnapsAtAll(long pullOutClass) {
    // The trouser and shoe pull-outs keep their insert where it was placed.
    return HasTrait(pullOutClass, Trait::SNAPPING_PULLOUT);
}

// Removes the snap guard from the pull-out however the insert's run ends.
class SnapGuard {
public:
    explicit SnapGuard(CPO_QZ* pullOut) : m_pullOut(pullOut) { m_pullOut->AddLong(val::SNAP_GUARD, 1, true); }
    ~SnapGuard() { m_pullOut->DelLong(val::SNAP_GUARD); }
    SnapGuard(const SnapGuard&) = delete;
    SnapGuard& operator=(const SnapGuard&) = delete;

private:
    CPO_QZ* m_pullOut;
};

}  // namespace

bool CDaUtil::Strahlsuche(CPO_QZ* object, long classId, double startX, double startY, double startZ, double dirX,
                          double dirY, double dirZ, double laenge) {
    return Probe(object, classId, CQzPoint3D(startX, startY, startZ), CQzPoint3D(dirX, dirY, dirZ), laenge) !=
           nullptr;
}

double CDaUtil::StrahlsucheAufAbstand(CPO_QZ* object, long classId, double startX, double startY, double startZ,
                                      double dirX, double dirY, double dirZ, double laenge) {
    Probe(object, classId, CQzPoint3D(startX, startY, startZ), CQzPoint3D(dirX, dirY, dirZ), laenge);
    return laenge;
}

void CDaUtil::FittingSnappingAuszugselemente(CPO_QZ* auszug) {
    CPO_QZ* insert = GetRvTools()->GetFittingMasterInsertPointer(auszug);
    CPO_QZ* fitting = GetRvTools()->GetFittingPointer(auszug);
    // A non-zero guard means the insert's run, started below, came back here.
    if (auszug->GetLongLocal(val::SNAP_GUARD, 0) != 0) return;
    if (fitting == nullptr || insert == nullptr) return;
    if (insert->GetLongLocal(val::INSERT_MOVABLE, -1) != 1) return;
    if (!SnapsAtAll(auszug->GetClassId())) return;

    const double bottom = insert->GetPosZ();
    const double height = insert->GetDimZ();
    bool found = false;
    double newBottom = bottom;
    for (CPO_QZ* other : fitting->GetChildren()) {
        if (other == insert) continue;
        const double otherTop = other->GetPosZ() + other->GetDimZ();
        if (CQzMath3D::Equal(bottom, otherTop, SNAP_DISTANCE)) {
            newBottom = otherTop;  // sits on the other insert
            found = true;
            break;
        }
        if (CQzMath3D::Equal(bottom + height, other->GetPosZ(), SNAP_DISTANCE)) {
            newBottom = other->GetPosZ() - height;  // hangs under the other insert
            found = true;
            break;
        }
    }
    if (!found) return;

    insert->SetPosZ(newBottom);
    SnapGuard guard(auszug);
    insert->Run();
}

void CDaUtil::PrintPositionenArtikelnummerFrontansicht(CPO_QZ* object) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string entry = Qz2String(object->GetClassId());
    const double x = info->CtpTableGetInfoValue(object, keys::DIMX_D, DEFAULT_PRINT_X, entry, PART_PRINT_ARTNR_FRONT,
                                                true);
    const double y = info->CtpTableGetInfoValue(object, keys::DIMY_D, DEFAULT_PRINT_Y, entry, PART_PRINT_ARTNR_FRONT,
                                                true);
    const long align = info->CtpTableGetInfoValue(object, keys::ALIGNCODE_L, DEFAULT_PRINT_ALIGN, entry,
                                                  PART_PRINT_ARTNR_FRONT, true);
    const double textSize = info->CtpTableGetInfoValue(object, keys::DIMZ_D, DEFAULT_PRINT_TEXT_SIZE, entry,
                                                       PART_PRINT_ARTNR_FRONT_TEXT_SIZE, true);
    object->AddDouble(val::PRINT_ARTNR_X, x, true);
    object->AddDouble(val::PRINT_ARTNR_Y, y, true);
    object->AddLong(val::PRINT_ALIGN_CODE, align, true);
    object->AddDouble(val::PRINT_TEXT_SIZE, textSize, true);
}
