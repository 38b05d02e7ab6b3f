#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geo_util.h"
#include "host_internal.h"

namespace {

constexpr double kE = 1e-9;

std::vector<long> UpToZero(const std::vector<long>& ids) {
    std::vector<long> out;
    for (long id : ids) {
        if (id == 0) break;
        out.push_back(id);
    }
    return out;
}

bool Contains(const std::vector<long>& v, long x) { return std::find(v.begin(), v.end(), x) != v.end(); }

struct Matrix {
    double m[4][4];
};

// World matrices of the parents met during one query. Siblings share their
// parent's frame, so a scene of many pieces costs one parent matrix, not one
// per candidate. Lives for one query only: nothing moves while it runs.
class ParentFrames {
public:
    const Matrix& Of(const CPO_QZ* obj) {
        const CPO_QZ* parent = HostData(obj).parent;
        if (m_last && parent == m_lastParent) return *m_last;  // siblings come in runs
        auto [it, added] = m_frames.try_emplace(parent);
        if (added) {
            if (parent)
                parent->GetWorldMatrix(it->second.m);
            else
                CQzMath3D::Identity(it->second.m);
        }
        m_lastParent = parent;
        m_last = &it->second;  // map nodes stay put
        return it->second;
    }
    // obj's world matrix, as CPO_QZ::GetWorldMatrix builds it.
    void World(const CPO_QZ* obj, double out[4][4]) {
        double local[4][4];
        obj->GetLocalMatrix(local);
        if (obj->GetParent())
            CQzMath3D::Multiply(Of(obj).m, local, out);
        else
            CQzMath3D::Copy(local, out);
    }
    // obj's origin in world coordinates, without building its own matrix.
    CQzPoint3D Origin(const CPO_QZ* obj) {
        const double* pos = HostData(obj).pos;
        return CQzMath3D::MatMulPunkt(Of(obj).m, CQzPoint3D{pos[0], pos[1], pos[2]});
    }

private:
    std::unordered_map<const CPO_QZ*, Matrix> m_frames;
    const CPO_QZ* m_lastParent = nullptr;
    const Matrix* m_last = nullptr;
};

double Length(const CQzPoint3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

double Distance(const CQzPoint3D& a, const CQzPoint3D& b) { return Length(a - b); }

// Frames are rigid, so every point of a box (x, y, z, dx, dy, dz) lies within
// |(x, y, z)| + |(dx, dy, dz)| of its owner's origin, however the owner turns.
double BoxReach(const QzContactBox& b) { return Length({b.x, b.y, b.z}) + Length({b.dx, b.dy, b.dz}); }

// Slack for the ball tests below: they only throw out what cannot possibly
// count, so a generous margin costs nothing but a few exact tests.
constexpr double kRejectMargin = 0.01;

// True when obj hangs below the scene root (or is the root): the objects a
// scene walk from the root would meet.
bool InScene(const CPO_QZ* obj, const CPO_QZ* root) {
    for (const CPO_QZ* p = obj; p; p = HostData(p).parent)
        if (p == root) return true;
    return false;
}

// Position in a pre-order walk from the root: the (main, sub) pairs from the
// root down. Children are kept sorted by pair, so comparing these paths
// lexicographically compares tree order, and an ancestor comes first.
std::vector<std::pair<long, long>> TreePath(const CPO_QZ* obj) {
    std::vector<std::pair<long, long>> path;
    for (const CPO_QZ* p = obj; p && p->GetParent(); p = p->GetParent())
        path.emplace_back(p->GetMainIndex(), p->GetSubIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool OwnsBoxOf(const CPO_QZ* obj, const std::vector<long>& ids) {
    const QzContactBoxList& boxes = HostData(obj).contactBoxes;
    return std::any_of(boxes.begin(), boxes.end(), [&ids](const QzContactBox& b) { return Contains(ids, b.id); });
}

// Sorts objects into tree order (paths are built once per object).
void SortByTreeOrder(std::vector<CPO_QZ*>& objs) {
    std::vector<std::pair<std::vector<std::pair<long, long>>, CPO_QZ*>> keyed;
    keyed.reserve(objs.size());
    for (CPO_QZ* o : objs) keyed.emplace_back(TreePath(o), o);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < objs.size(); ++i) objs[i] = keyed[i].second;
}

// Distance of p from the segment s + t*d, t in [0, len], d of unit length.
double DistanceToSegment(const CQzPoint3D& p, const CQzPoint3D& s, const CQzPoint3D& d, double len) {
    const CQzPoint3D v = p - s;
    const double t = std::clamp(v.x * d.x + v.y * d.y + v.z * d.z, 0.0, len);
    return Distance(p, s + d * t);
}

// Segment [0, len] of the ray s + t*d against a closed box. Returns the
// entry parameter clamped at 0, or a negative value when the box is missed.
double RayBox(const CQzPoint3D& s, const CQzPoint3D& d, double len, const QzContactBox& b) {
    const double sv[3] = {s.x, s.y, s.z};
    const double dv[3] = {d.x, d.y, d.z};
    const double org[3] = {b.x, b.y, b.z};
    const double ext[3] = {b.dx, b.dy, b.dz};
    double tEnter = -std::numeric_limits<double>::infinity();
    double tExit = std::numeric_limits<double>::infinity();
    bool flatCrossed = false;
    for (int a = 0; a < 3; ++a) {
        double lo = std::min(org[a], org[a] + ext[a]);
        double hi = std::max(org[a], org[a] + ext[a]);
        if (std::fabs(dv[a]) < 1e-12) {
            if (sv[a] < lo - kE || sv[a] > hi + kE) return -1.0;
            continue;
        }
        double t1 = (lo - sv[a]) / dv[a];
        double t2 = (hi - sv[a]) / dv[a];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (hi - lo <= kE) flatCrossed = true;
    }
    double a = std::max(tEnter, 0.0);
    double e = std::min(tExit, len);
    if (e - a > kE) return a;                   // a piece of positive length
    if (flatCrossed && a <= e + kE) return a;   // passes through a flat box
    return -1.0;
}

}  // namespace

void CQzMc::TouchInfoFilterReset() { Scene().touchFilter.clear(); }

void CQzMc::TouchInfoSetFilterList(const std::vector<long>& idsUpToZero) {
    Scene().touchFilter = UpToZero(idsUpToZero);
}

const std::vector<long>& CQzMc::TouchInfoGetFilter() const { return Scene().touchFilter; }

CPO_QZ* CQzMc::TouchInfoGetIntersectionLineWithPoly(CPO_QZ* obj, const CQzPoint3D& start, const CQzPoint3D& dir,
                                                     CQzPoint3D& hit, double& len, long /*mode*/,
                                                     const std::string& /*extra*/) {
    const std::vector<long>& filter = Scene().touchFilter;
    if (filter.empty() || !(len > 0.0)) return nullptr;

    double ow[4][4];
    if (obj) {
        obj->GetWorldMatrix(ow);
    } else {
        CQzMath3D::Identity(ow);
    }
    CQzPoint3D ws = CQzMath3D::MatMulPunkt(ow, start);
    CQzPoint3D wd = CQzMath3D::MatMulRichtung(ow, dir);
    double n = std::sqrt(wd.x * wd.x + wd.y * wd.y + wd.z * wd.z);
    if (n < 1e-12) return nullptr;
    wd = wd * (1.0 / n);

    // Only objects near the segment holding a box of a filtered id can be
    // hit; of those, the ones whose boxes are too far from the segment are
    // dropped before any exact test.
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    ParentFrames frames;
    std::vector<CPO_QZ*> hitOwners;
    std::unordered_map<CPO_QZ*, std::vector<double>> entries;  // per owner, in box order
    for (CPO_QZ* cand : Scene().spatial.Along(ws, wd, len, kRejectMargin, {nullptr, true})) {
        if (cand == obj || !OwnsBoxOf(cand, filter) || !InScene(cand, root)) continue;
        const std::vector<QzContactBox>& boxes = cand->GetContactBoxes();
        double reach = 0.0;
        for (const QzContactBox& b : boxes)
            if (Contains(filter, b.id)) reach = std::max(reach, BoxReach(b));
        if (DistanceToSegment(frames.Origin(cand), ws, wd, len) > reach + kRejectMargin) continue;
        // Rigid frames keep lengths, so parameters stay distances.
        double cw[4][4], inv[4][4];
        frames.World(cand, cw);
        CQzMath3D::InvertRigid(cw, inv);
        CQzPoint3D ls = CQzMath3D::MatMulPunkt(inv, ws);
        CQzPoint3D ld = CQzMath3D::MatMulRichtung(inv, wd);
        std::vector<double> ts;
        for (const QzContactBox& b : boxes) {
            if (!Contains(filter, b.id)) continue;
            double t = RayBox(ls, ld, len, b);
            if (t >= 0.0) ts.push_back(t);
        }
        if (ts.empty()) continue;
        hitOwners.push_back(cand);
        entries[cand] = std::move(ts);
    }
    // The nearest wins; near-ties keep the earlier object in tree order, so
    // the hits are weighed in that order, as a walk of the scene would.
    SortByTreeOrder(hitOwners);
    CPO_QZ* best = nullptr;
    double bestT = 0.0;
    for (CPO_QZ* cand : hitOwners) {
        for (double t : entries[cand]) {
            if (!best || t < bestT - kE) {
                best = cand;
                bestT = t;
            }
        }
    }
    if (!best) return nullptr;
    len = bestT;
    hit = ws + wd * bestT;
    return best;
}

// --- neighbour tables ---------------------------------------------------

void CQZBasicTools::TouchInfoSetFilterList(CPO_QZ* obj, const std::vector<long>& idsUpToZero) {
    if (!obj) return;
    HostData(obj).neighbourFilter = UpToZero(idsUpToZero);
}

namespace {
const char* const kNeighbourTables[6] = {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Unten",
                                         "Nachbarn_Oben",  "Nachbarn_Vorne",  "Nachbarn_Hinten"};

CJxStringDataTable* FreshTable(CPO_QZ* obj, const std::string& name) {
    CTableContainerString* tc = obj->GetTableContainer();
    CJxStringDataTable* t = tc->GetTablePointer(name);
    if (!t) t = tc->CreateTable(name);
    t->Reset();
    return t;
}

// Sort key that is stable against rounding noise.
double Key(double v) { return std::round(v * 1e6) / 1e6; }

struct NeighbourRow {
    double x, y, z;
    CPO_QZ* obj;
    std::vector<std::pair<long, long>> path;  // tree order breaks ties
};
}  // namespace

void CQZBasicTools::CheckNeighboursAndWriteToTable(CPO_QZ* obj, bool checkIntrusion, bool& flag) {
    if (!obj) return;
    CJxStringDataTable* tables[6];
    for (int i = 0; i < 6; ++i) tables[i] = FreshTable(obj, kNeighbourTables[i]);

    const std::vector<long>& filter = HostData(obj).neighbourFilter;
    if (filter.empty()) {
        if (checkIntrusion) flag = false;
        return;
    }

    double ow[4][4], owInv[4][4];
    obj->GetWorldMatrix(ow);
    CQzMath3D::InvertRigid(ow, owInv);
    qzgeo::Extent own = qzgeo::OwnExtent(obj);
    const double dims[3] = {obj->GetDimX(), obj->GetDimY(), obj->GetDimZ()};
    constexpr double kTol = 0.001;

    // A candidate that touches or enters obj has a corner-box point within
    // kTol of obj's box, whose points lie within |size| / 2 of its centre.
    // The candidate's corner box in obj's frame lies within sqrt(3) * |size| / 2
    // of its centre, which is within |size| / 2 of its origin. Candidates
    // farther away are dropped before the exact test.
    const CQzPoint3D ownCentre = CQzMath3D::MatMulPunkt(ow, CQzPoint3D{dims[0] / 2, dims[1] / 2, dims[2] / 2});
    const double ownReach = Length({dims[0], dims[1], dims[2]}) / 2;
    constexpr double kCornerBoxReach = 1.37;  // > (1 + sqrt(3)) / 2
    ParentFrames frames;

    // Candidates come from the spatial index: what may reach near obj's box.
    // Seen from a frame turned by other than right angles, an upright
    // candidate's corner box may reach beyond its world box.
    qzgeo::Extent ownWorld = qzgeo::ExtentThrough(obj, ow);
    double slack = 2 * kTol + kRejectMargin;
    if (!qzgeo::IsUpright(ow)) slack += Scene().spatial.TurnedReach();
    QzWorldBox region;
    for (int a = 0; a < 3; ++a) {
        region.lo[a] = ownWorld.lo[a] - slack;
        region.hi[a] = ownWorld.hi[a] + slack;
    }
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();

    std::vector<NeighbourRow> rows[6];
    bool intrudes = false;
    for (CPO_QZ* cand : Scene().spatial.Near(region, {&filter, false})) {
        if (cand == obj || !Contains(filter, HostData(cand).classId) || !InScene(cand, root)) continue;
        if (qzgeo::IsAncestorOrSelf(cand, obj) || qzgeo::IsAncestorOrSelf(obj, cand)) continue;
        const double* cd = HostData(cand).dim;
        const double candReach = kCornerBoxReach * Length({cd[0], cd[1], cd[2]});
        if (Distance(frames.Origin(cand), ownCentre) > ownReach + candReach + kTol + kRejectMargin) continue;
        double cw[4][4], rel[4][4];
        frames.World(cand, cw);
        CQzMath3D::Multiply(owInv, cw, rel);
        qzgeo::Extent e = qzgeo::ExtentThrough(cand, rel);
        double ov[3] = {qzgeo::Overlap(own, e, 0), qzgeo::Overlap(own, e, 1), qzgeo::Overlap(own, e, 2)};
        if (ov[0] > kTol && ov[1] > kTol && ov[2] > kTol) intrudes = true;

        CQzPoint3D p1 = CQzMath3D::MatMulPunkt(rel, CQzPoint3D{0, 0, 0});
        NeighbourRow row{Key(p1.x), Key(p1.y), Key(p1.z), cand, {}};
        // Per axis: the low face meets obj's low face (0), the high face obj's far face.
        for (int axis = 0; axis < 3; ++axis) {
            int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
            if (ov[o1] <= kTol || ov[o2] <= kTol) continue;
            if (row.path.empty()) row.path = TreePath(cand);
            // Table index: x -> Links/Rechts, z -> Unten/Oben, y -> Vorne/Hinten.
            int lowTable = axis == 0 ? 0 : (axis == 2 ? 2 : 4);
            if (CQzMath3D::Equal(e.hi[axis], 0.0, kTol)) rows[lowTable].push_back(row);
            if (CQzMath3D::Equal(e.lo[axis], dims[axis], kTol)) rows[lowTable + 1].push_back(row);
        }
    }
    for (int i = 0; i < 6; ++i) {
        std::sort(rows[i].begin(), rows[i].end(), [](const NeighbourRow& a, const NeighbourRow& b) {
            if (a.x != b.x) return a.x < b.x;
            if (a.y != b.y) return a.y < b.y;
            if (a.z != b.z) return a.z < b.z;
            return a.path < b.path;
        });
        for (const NeighbourRow& r : rows[i]) tables[i]->AddRow({r.obj->GetGUID()});
    }
    if (checkIntrusion) flag = intrudes;
}

// --- contact and pick boxes ---------------------------------------------

void QzContactBoxList::push_back(const QzContactBox& box) {
    m_boxes.push_back(box);
    HostData(m_owner.self).spatial.MarkResized();
}

QzContactBoxList::iterator QzContactBoxList::erase(const_iterator first, const_iterator last) {
    if (first != last) HostData(m_owner.self).spatial.MarkResized();
    return m_boxes.erase(first, last);
}

void CRvPolygonHelper::MakeContactpolyQuader11(CPO_QZ* obj, long id, long mask, bool a, bool b) {
    if (!obj) return;
    MakeContactpolyQuader11(obj, 0, 0, 0, obj->GetDimX(), obj->GetDimY(), obj->GetDimZ(), id, mask, a, b);
}

void CRvPolygonHelper::MakeContactpolyQuader11(CPO_QZ* obj, double x, double y, double z, double dx, double dy,
                                               double dz, long id, long mask, bool, bool) {
    if (!obj) return;
    QzContactBox box;
    box.id = id;
    box.x = x;
    box.y = y;
    box.z = z;
    box.dx = dx;
    box.dy = dy;
    box.dz = dz;
    box.fixed = false;
    box.mask = mask;
    obj->AddContactBox(box);
}

namespace {
void AddPickOnce(CPO_QZ* obj, const QzPickBox& box) {
    for (const QzPickBox& p : obj->GetPickBoxes())
        if (p == box) return;
    obj->AddPickBox(box);
}
}  // namespace

void CRvPolygonHelper::PPQuader11(CPO_QZ* obj, long key, long, bool, long, long) {
    if (!obj) return;
    QzPickBox box{key, 0, 0, 0, obj->GetDimX(), obj->GetDimY(), obj->GetDimZ(), true};
    AddPickOnce(obj, box);
}

void CRvPolygonHelper::PPQuader11(CPO_QZ* obj, double x, double y, double z, double dx, double dy, double dz,
                                  long key, long, bool, long, long) {
    if (!obj) return;
    AddPickOnce(obj, QzPickBox{key, x, y, z, dx, dy, dz, false});
}

void CRvPolygonHelper::PPQuader12(CPO_QZ* obj, double x, double y, double z, double dx, double dy, double dz,
                                  long key, bool) {
    if (!obj) return;
    AddPickOnce(obj, QzPickBox{key, x, y, z, dx, dy, dz, false});
}
