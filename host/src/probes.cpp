#include <algorithm>
#include <cmath>
#include <limits>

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

// Objects that can carry boxes, in tree order: the scene root first (its
// fixed wall and ceiling boxes), then everything attached below it.
std::vector<CPO_QZ*> ProbeCandidates() {
    std::vector<CPO_QZ*> out;
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    if (root) out.push_back(root);
    for (CPO_QZ* o : qzi::SceneObjects())
        if (o != root) out.push_back(o);
    return out;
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

void CQzMc::TouchInfoFilterReset() { Host().touchFilter.clear(); }

void CQzMc::TouchInfoSetFilterList(const std::vector<long>& idsUpToZero) {
    Host().touchFilter = UpToZero(idsUpToZero);
}

const std::vector<long>& CQzMc::TouchInfoGetFilter() const { return Host().touchFilter; }

CPO_QZ* CQzMc::TouchInfoGetIntersectionLineWithPoly(CPO_QZ* obj, const CQzPoint3D& start, const CQzPoint3D& dir,
                                                     CQzPoint3D& hit, double& len, long /*mode*/,
                                                     const std::string& /*extra*/) {
    const std::vector<long>& filter = Host().touchFilter;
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

    CPO_QZ* best = nullptr;
    double bestT = 0.0;
    for (CPO_QZ* cand : ProbeCandidates()) {
        if (cand == obj) continue;
        const std::vector<QzContactBox>& boxes = cand->GetContactBoxes();
        bool any = false;
        for (const QzContactBox& b : boxes)
            if (Contains(filter, b.id)) any = true;
        if (!any) continue;
        // Rigid frames keep lengths, so parameters stay distances.
        double cw[4][4], inv[4][4];
        cand->GetWorldMatrix(cw);
        CQzMath3D::InvertRigid(cw, inv);
        CQzPoint3D ls = CQzMath3D::MatMulPunkt(inv, ws);
        CQzPoint3D ld = CQzMath3D::MatMulRichtung(inv, wd);
        for (const QzContactBox& b : boxes) {
            if (!Contains(filter, b.id)) continue;
            double t = RayBox(ls, ld, len, b);
            if (t < 0.0) continue;
            if (!best || t < bestT - kE) {  // ties keep the earlier object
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
    obj->HostData().neighbourFilter = UpToZero(idsUpToZero);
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
    size_t order;
    std::string guid;
};
}  // namespace

void CQZBasicTools::CheckNeighboursAndWriteToTable(CPO_QZ* obj, bool checkIntrusion, bool& flag) {
    if (!obj) return;
    CJxStringDataTable* tables[6];
    for (int i = 0; i < 6; ++i) tables[i] = FreshTable(obj, kNeighbourTables[i]);

    const std::vector<long>& filter = obj->HostData().neighbourFilter;
    if (filter.empty()) {
        if (checkIntrusion) flag = false;
        return;
    }

    double ow[4][4];
    obj->GetWorldMatrix(ow);
    qzgeo::Extent own = qzgeo::OwnExtent(obj);
    const double dims[3] = {obj->GetDimX(), obj->GetDimY(), obj->GetDimZ()};
    constexpr double kTol = 0.001;

    std::vector<NeighbourRow> rows[6];
    bool intrudes = false;
    size_t order = 0;
    for (CPO_QZ* cand : qzi::SceneObjects()) {
        ++order;
        if (cand == obj || !Contains(filter, cand->GetClassId())) continue;
        if (qzgeo::IsAncestorOrSelf(cand, obj) || qzgeo::IsAncestorOrSelf(obj, cand)) continue;
        qzgeo::Extent e = qzgeo::ExtentIn(cand, ow);
        double ov[3] = {qzgeo::Overlap(own, e, 0), qzgeo::Overlap(own, e, 1), qzgeo::Overlap(own, e, 2)};
        if (ov[0] > kTol && ov[1] > kTol && ov[2] > kTol) intrudes = true;

        double rel[4][4];
        qzgeo::RelativeMatrix(cand, ow, rel);
        CQzPoint3D p1 = CQzMath3D::MatMulPunkt(rel, CQzPoint3D{0, 0, 0});
        NeighbourRow row{Key(p1.x), Key(p1.y), Key(p1.z), order, cand->GetGUID()};
        // Per axis: the low face meets obj's low face (0), the high face obj's far face.
        for (int axis = 0; axis < 3; ++axis) {
            int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
            if (ov[o1] <= kTol || ov[o2] <= kTol) continue;
            // Table index: x -> Links/Rechts, z -> Unten/Oben, y -> Vorne/Hinten.
            int lowTable = axis == 0 ? 0 : (axis == 2 ? 2 : 4);
            if (CQzMath3D::Equal(e.hi[axis], 0.0, kTol)) rows[lowTable].push_back(row);
            if (CQzMath3D::Equal(e.lo[axis], dims[axis], kTol)) rows[lowTable + 1].push_back(row);
        }
    }
    for (int i = 0; i < 6; ++i) {
        std::stable_sort(rows[i].begin(), rows[i].end(), [](const NeighbourRow& a, const NeighbourRow& b) {
            if (a.x != b.x) return a.x < b.x;
            if (a.y != b.y) return a.y < b.y;
            if (a.z != b.z) return a.z < b.z;
            return a.order < b.order;
        });
        for (const NeighbourRow& r : rows[i]) tables[i]->AddRow({r.guid});
    }
    if (checkIntrusion) flag = intrudes;
}

// --- contact and pick boxes ---------------------------------------------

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
