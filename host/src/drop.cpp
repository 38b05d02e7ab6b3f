#include <algorithm>
#include <cmath>
#include <optional>

#include "geo_util.h"
#include "host_internal.h"
#include "whole_number.h"

namespace {

constexpr long kDropSide = 50;  // global temporary: 4 left of the hit, 8 right, 0 otherwise
// An add-on gap is a reach: a piece of the group counts as a neighbour when
// it stands closer than the gap, as a probe counts no hit at its very end.
// Pieces give their gap with this margin, and a drop places inside it.
constexpr double kAddOnMargin = 0.001;

CPO_QZ* CurrentHit() { return Registered(Scene().drop.hitGuid); }

// Resets the drop side also when the module's drop throws.
struct DropSideReset {
    ~DropSideReset() { GetVarGlobalTemp()->SetLong(kDropSide, 0); }
};

// The distance at which a dropped piece stands beside the hit: inside the
// dropped piece's add-on reach when both belong to the same group, else 0.
double AddOnDistance(const CPO_QZ* a, const CPO_QZ* b) {
    const QzGenlineOwnerRecord* ra = QzHost::Instance().GetAddOnRecord(a->GetGUID());
    const QzGenlineOwnerRecord* rb = QzHost::Instance().GetAddOnRecord(b->GetGUID());
    if (!ra || !rb || ra->group.empty() || ra->group != rb->group) return 0.0;
    return std::max(0.0, ra->gap - kAddOnMargin);
}

// Which side of the hit the dropped object's centre lies on, in the hit's X,
// when it is released with matrix m: 4 left, 8 right, 0 over the centre.
long DropSide(const CPO_QZ* obj, const CPO_QZ* hit, const double m[4][4]) {
    CQzPoint3D centre =
        CQzMath3D::MatMulPunkt(m, CQzPoint3D{obj->GetDimX() / 2.0, obj->GetDimY() / 2.0, obj->GetDimZ() / 2.0});
    double hw[4][4];
    hit->GetWorldMatrix(hw);
    CQzPoint3D local;
    CQzMath3D::MatMulPunktInverse(hw, centre, local, true);
    double hitCentre = hit->GetDimX() / 2.0;
    if (CQzMath3D::Lesser(local.x, hitCentre, 0.001)) return 4;
    if (CQzMath3D::Greater(local.x, hitCentre, 0.001)) return 8;
    return 0;
}

bool AlignDropped(CPO_QZ* obj, CPO_QZ* hit, const double m[4][4]) {
    QzDropContext& ctx = Scene().drop;
    ctx.hitGuid = (hit && hit != obj) ? hit->GetGUID() : std::string();
    CQzMath3D::Copy(m, ctx.matrix);
    const long side = (hit && hit != obj) ? DropSide(obj, hit, m) : 0;
    GetVarGlobalTemp()->SetLong(kDropSide, side);
    DropSideReset reset;
    double mm[4][4];
    CQzMath3D::Copy(m, mm);
    return obj->SetAlignByDrop(side, mm);
}

// obj's world matrix when placed at `offset` in the hit's frame with the
// hit's orientation.
void BesideHit(const CPO_QZ* hit, const CQzPoint3D& offset, double out[4][4]) {
    double hw[4][4], t[4][4];
    hit->GetWorldMatrix(hw);
    CQzMath3D::Translation(offset.x, offset.y, offset.z, t);
    CQzMath3D::Multiply(hw, t, out);
}

}  // namespace

// --- drop context and host side -----------------------------------------

QzDropContext& QzHost::DropContext() { return Scene().drop; }

bool QzHost::DropObject(CPO_QZ* obj, CPO_QZ* hit, const double m[4][4]) {
    if (!obj) return false;
    // A drop meets a planned scene: every piece has run and registered how it
    // adds on, whether the scene was planned by hand or just loaded. The runs
    // may remake objects, so both are looked up again afterwards.
    const std::string objGuid = obj->GetGUID();
    const std::string hitGuid = hit ? hit->GetGUID() : std::string();
    RunUntilSettled();
    obj = Registered(objGuid);
    if (!obj) return false;
    hit = hit ? Registered(hitGuid) : nullptr;
    // A drop that throws is not placed, and the failure is the scene's; the
    // scene settles all the same.
    bool placed = false;
    QzFailure site = qzi::FailureSite(obj, "SetAlignByDrop");
    try {
        placed = AlignDropped(obj, hit, m);
    } catch (...) {
        qzi::RecordFailure(std::move(site));
    }
    // The dropped piece and its new neighbours rebuild as in a planned row.
    RunUntilSettled();
    return placed;
}

CSelectionSet& QzHost::MoveSelection() { return Scene().moveSelection; }

const QzGenlineOwnerRecord* QzHost::GetAddOnRecord(const std::string& guid) const {
    auto it = Scene().addOn.find(guid);
    return it == Scene().addOn.end() ? nullptr : &it->second;
}

void QzHost::SetAddOnRecord(const std::string& guid, const QzGenlineOwnerRecord& rec) { Scene().addOn[guid] = rec; }

void RvTools::GA_SetGrundAnbauMitNachbarFindung(CPO_QZ* obj, const std::string& group, double gap, double height,
                                                long classId, double, bool) {
    if (!obj) return;
    QzGenlineOwnerRecord rec;
    rec.group = group;
    rec.gap = gap;
    rec.height = height;
    rec.classId = classId;
    QzHost::Instance().SetAddOnRecord(obj->GetGUID(), rec);
}

// --- CRvAlignAndDrop -----------------------------------------------------

CPO_QZ* CRvAlignAndDrop::SetAlignByDrop_GetCurrentHitPo(CPO_QZ* obj) {
    CPO_QZ* hit = CurrentHit();
    return hit == obj ? nullptr : hit;
}

bool CRvAlignAndDrop::SetAlignByDrop_Masterpo(CPO_QZ* obj, long, double m[4][4]) {
    if (!obj || obj->IsLocked()) return false;
    CPO_QZ* hit = SetAlignByDrop_GetCurrentHitPo(obj);
    long side = GetVarGlobalTemp()->GetLong(kDropSide, 0);
    if (hit && (side == 4 || side == 8)) {
        const double gap = AddOnDistance(obj, hit);
        double x = side == 4 ? -gap - obj->GetDimX() : hit->GetDimX() + gap;
        double w[4][4];
        BesideHit(hit, {x, 0, 0}, w);
        qzgeo::PlaceAtWorld(obj, w, false);
        return true;
    }
    qzgeo::PlaceAtWorld(obj, m, true);
    return true;
}

bool CRvAlignAndDrop::SetAlignByDropWithPositionFromAlignTable(CPO_QZ* obj, long side, double[4][4], long,
                                                               const std::string& table, const std::string&,
                                                               const std::string&, long, long) {
    if (!obj || obj->IsLocked()) return false;
    CPO_QZ* hit = SetAlignByDrop_GetCurrentHitPo(obj);
    if (!hit) return false;
    auto row = Workspace().catalogue.Align(table, obj->GetStringGlobal(10901, "", 0), hit->GetStringGlobal(10901, "", 0),
                                      side);
    if (!row) return false;
    double w[4][4];
    BesideHit(hit, {row->x, row->y, row->z}, w);
    qzgeo::PlaceAtWorld(obj, w, false);
    return true;
}

long CRvAlignAndDrop::GetDirectionOfMouseInXZPlane(CPO_QZ*, CPO_QZ*, double threshold) {
    const QzDropContext& ctx = Scene().drop;
    double dx = ctx.mouseDx, dz = ctx.mouseDz;
    double t = std::fabs(threshold);
    if (std::fabs(dx) <= std::fabs(dz)) return 0;  // not dominant
    if (dx <= -t) return 1;
    if (dx >= t) return 2;
    return 0;
}

bool CRvAlignAndDrop::SetAlignByDrop_SimpleTop(CPO_QZ* obj, bool, bool) {
    if (!obj || obj->IsLocked()) return false;
    CPO_QZ* hit = SetAlignByDrop_GetCurrentHitPo(obj);
    if (!hit) return false;
    double w[4][4];
    BesideHit(hit, {0, 0, hit->GetDimZ()}, w);
    qzgeo::PlaceAtWorld(obj, w, false);
    return true;
}

// --- pieces ---------------------------------------------------------------

bool CPO_MASTERPO::SetAlignByDrop(long, double m[4][4]) {
    if (IsLocked()) return false;
    qzgeo::PlaceAtWorld(this, m, true);
    return true;
}

bool CPO_MASTERPO::SetActionMove(long, const double*) {
    // true = refused: a locked piece stays where it is.
    return IsLocked();
}

bool CPO_MASTERPO::AmIMovingObject() const { return Scene().moveSelection.IsLoInList(this); }

// --- selection and pick ---------------------------------------------------

bool CSelectionSet::IsLoInList(const CPO_QZ* obj) const {
    if (!obj) return false;
    return std::find(m_guids.begin(), m_guids.end(), obj->GetGUID()) != m_guids.end();
}

void CSelectionSet::Add(const std::string& guid) {
    if (guid.empty() || std::find(m_guids.begin(), m_guids.end(), guid) != m_guids.end()) return;
    m_guids.push_back(guid);
}

void CSelectionSet::Clear() { m_guids.clear(); }

CQzPoint3D CQzMc::PickGetPickPointLocal() { return Scene().drop.pickLocal; }

CSelectionSet* CQzMc::GetSsMoveRotPointer() {
    // No move in progress: no selection set.
    CSelectionSet& s = Scene().moveSelection;
    return s.Guids().empty() ? nullptr : &s;
}

// --- grids -----------------------------------------------------------------

namespace {
constexpr double kGridE = 1e-9;

// Indexes of the grid lines k*step inside [lo, hi]; false when there are none.
// An index no long long holds (a bound that is not finite, a huge span over a
// tiny step) means no grid either.
bool GridRange(double step, double lo, double hi, long long& kLo, long long& kHi) {
    if (!(step > 0.0) || lo > hi) return false;
    const std::optional<long long> first = qzi::WholeNumber<long long>(std::ceil(lo / step - kGridE));
    const std::optional<long long> last = qzi::WholeNumber<long long>(std::floor(hi / step + kGridE));
    if (!first || !last) return false;
    kLo = *first;
    kHi = *last;
    return kLo <= kHi;
}
}  // namespace

bool CQzRaster::GetRounded(double min, double max, double value, double& result) const {
    long long kLo = 0, kHi = 0;
    std::optional<long long> k;
    // A value beyond the range snaps to the line at its end: taken into the
    // range first, however far out it lies, its index is one a long long holds.
    // Ties go upwards.
    if (GridRange(m_step, min, max, kLo, kHi))
        k = qzi::WholeNumber<long long>(std::floor(std::clamp(value, min, max) / m_step + 0.5 + kGridE));
    if (!k) {  // no grid, or a value that is not a number
        result = min <= max ? std::clamp(value, min, max) : value;
        return false;
    }
    result = static_cast<double>(std::clamp(*k, kLo, kHi)) * m_step;
    return true;
}

bool CQzRaster::GetHighest(double min, double max, double bound, double& result) const {
    long long kLo = 0, kHi = 0;
    const double lo = std::max(min, bound);
    if (!GridRange(m_step, lo, max, kLo, kHi)) return false;
    // A held value beyond the range stands for the line at that end.
    const std::optional<long long> held =
        qzi::WholeNumber<long long>(std::floor(std::clamp(result, lo, max) / m_step + kGridE));
    if (!held) return false;  // a held value that is not a number: as without a grid, unchanged
    long long k = *held;
    if (k > kHi) k = kHi;
    if (k < kLo) k = kLo;  // nothing at or below the held value: the smallest line
    result = static_cast<double>(k) * m_step;
    return true;
}
