/*
 * Computes corner points and transform matrices of scene objects, and how far a cabinet piece is
 * above what lies below it. GetP gives the eight box corners from the object's dimensions in local
 * coordinates. GetLocalMatrix combines position and rotation, and GetWorldMatrix chains these up
 * through the parents; GetPw uses the result to put a corner in world space. The Move helpers
 * shift a piece along its own rotated axes. NearestDistanceToBottom collects candidates below a
 * piece, from the spatial index or the whole scene, and measures the gap down to the highest top
 * among them.
 */
#include <limits>
#include <vector>

#include "geo_util.h"
#include "host_internal.h"

// Corners 1 to 4 go around the bottom face at z = 0, and 5 to 8 lie above them at z = dim[2]. With
// dim {600,500,720}, n = 7 gives (600,500,720). Any other n falls back to the origin, the same
// point as corner 1.
CQzPoint3D CPO_QZ::GetP(int n) const {
    const double* d = HostData(this).dim;
    switch (n) {
        case 1: return {0, 0, 0};
        case 2: return {d[0], 0, 0};
        case 3: return {d[0], d[1], 0};
        case 4: return {0, d[1], 0};
        case 5: return {0, 0, d[2]};
        case 6: return {d[0], 0, d[2]};
        case 7: return {d[0], d[1], d[2]};
        case 8: return {0, d[1], d[2]};
        default: return {0, 0, 0};
    }
}

CQzPoint3D CPO_QZ::GetPw(int n) const {
    double m[4][4];
    GetWorldMatrix(m);
    return CQzMath3D::MatMulPunkt(m, GetP(n));
}

void CPO_QZ::GetLocalMatrix(double m[4][4]) const {
    const QzObjectData& d = HostData(this);
    double t[4][4], r[4][4];
    CQzMath3D::Translation(d.pos[0], d.pos[1], d.pos[2], t);
    CQzMath3D::Rotation(d.rot[0], d.rot[1], d.rot[2], r);
    // Translation times rotation: the box is first turned about its own origin P1 and then moved
    // to pos, so a rotation never moves P1 away from pos.
    CQzMath3D::Multiply(t, r, m);
}

void CPO_QZ::GetWorldMatrix(double m[4][4]) const {
    double local[4][4];
    GetLocalMatrix(local);
    // Recurses up to the root, so the cost grows with tree depth. The parent's world matrix on the
    // left maps local coordinates into the parent frame and on up.
    if (const CPO_QZ* parent = GetParent()) {
        double pw[4][4];
        parent->GetWorldMatrix(pw);
        CQzMath3D::Multiply(pw, local, m);
    } else {
        CQzMath3D::Copy(local, m);
    }
}

namespace {
// Moves a piece by d along one of its own axes, expressed in the parent frame.
void MoveAlongOwnAxis(CPO_QZ* obj, const CQzPoint3D& axis, double d) {
    const QzObjectData& data = HostData(obj);
    double r[4][4];
    CQzMath3D::Rotation(data.rot[0], data.rot[1], data.rot[2], r);
    // MatMulRichtung applies only the rotation, so the step is the axis scaled by d and turned
    // into the parent frame. With no rotation, MovePOLeftRight(10) just adds 10 to pos x.
    CQzPoint3D step = CQzMath3D::MatMulRichtung(r, axis * d);
    obj->SetPos(data.pos[0] + step.x, data.pos[1] + step.y, data.pos[2] + step.z);
}
}  // namespace

void CPO_MASTERPO::MovePOLeftRight(double d) { MoveAlongOwnAxis(this, {1, 0, 0}, d); }
void CPO_MASTERPO::MovePOFrontBack(double d) { MoveAlongOwnAxis(this, {0, 1, 0}, d); }
void CPO_MASTERPO::MovePOTopDown(double d) { MoveAlongOwnAxis(this, {0, 0, 1}, d); }

namespace {

// Walks the parent links upward and is true when root is obj itself or one of its ancestors.
bool Attached(const CPO_QZ* obj, const CPO_QZ* root) {
    for (const CPO_QZ* p = obj; p; p = p->GetParent())
        if (p == root) return true;
    return false;
}

// The objects that may stand below obj's box down to anywhere: from the
// spatial index when the parent's frame is upright with Z up, so the cost
// does not grow with the scene; else every object of the scene.
std::vector<CPO_QZ*> Below(const CPO_QZ* obj, const double pw[4][4], double z) {
    // The index holds world boxes, so it is used only when the parent frame keeps Z vertical with
    // unit Z scale. Only then does a z in the parent frame become world z by adding the
    // translation pw[2][3].
    if (!qzgeo::IsUpright(pw) || pw[2][2] != 1.0) return qzi::SceneObjects();
    double ow[4][4];
    obj->GetWorldMatrix(ow);
    const qzgeo::Extent world = qzgeo::ExtentThrough(obj, ow);
    // The query region spans the object's world X/Y footprint, widened by 0.002 on each side. In Z
    // it runs from the lowest double up to z lifted into world, plus the same slack.
    constexpr double kSlack = 0.002;
    QzWorldBox region;
    for (int a = 0; a < 2; ++a) {
        region.lo[a] = world.lo[a] - kSlack;
        region.hi[a] = world.hi[a] + kSlack;
    }
    region.lo[2] = -std::numeric_limits<double>::max();
    region.hi[2] = z + pw[2][3] + kSlack;
    std::vector<CPO_QZ*> out;
    const CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    for (CPO_QZ* c : Scene().spatial.Near(region))
        if (c != root && Attached(c, root)) out.push_back(c);
    return out;
}

}  // namespace

// Returns the gap from height z (in the parent's frame) down to the highest top of another piece
// whose footprint overlaps this one by more than 0.001 on both X and Y. With no such piece, or no
// object, it returns z itself, as if the floor were at 0.
double CQzCabFormTools::NearestDistanceToBottom(double z) const {
    if (!m_obj) return z;
    // Work in the frame of obj's parent, where z is given.
    double pw[4][4];
    if (const CPO_QZ* parent = m_obj->GetParent()) {
        parent->GetWorldMatrix(pw);
    } else {
        CQzMath3D::Identity(pw);
    }
    qzgeo::Extent own = qzgeo::ExtentIn(m_obj, pw);
    double best = std::numeric_limits<double>::infinity();
    for (CPO_QZ* other : Below(m_obj, pw, z)) {
        // Only master pieces count, and never one in the same ancestor chain as m_obj, so its own
        // parents and children cannot block it.
        if (!dynamic_cast<CPO_MASTERPO*>(other)) continue;
        if (qzgeo::IsAncestorOrSelf(other, m_obj) || qzgeo::IsAncestorOrSelf(m_obj, other)) continue;
        qzgeo::Extent e = qzgeo::ExtentIn(other, pw);
        if (qzgeo::Overlap(own, e, 0) <= 0.001 || qzgeo::Overlap(own, e, 1) <= 0.001) continue;
        double top = e.hi[2];
        // Tops above z by more than 0.001 are skipped. A top within that tolerance above z gives a
        // negative gap, which is clamped to 0: with z = 720 and tops at 700 and 720.0005, the
        // result is 0.
        if (!CQzMath3D::LesserOrEqual(top, z, 0.001)) continue;
        double dist = z - top;
        if (dist < 0) dist = 0;
        if (dist < best) best = dist;
    }
    return best == std::numeric_limits<double>::infinity() ? z : best;
}
