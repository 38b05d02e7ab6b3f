#pragma once
// Geometry helpers shared by the probe, neighbour, fitting and drop code.
#include <algorithm>
#include <cmath>

#include "host_internal.h"

namespace qzgeo {

// Axis-aligned extent of an object's size box seen in some frame.
struct Extent {
    double lo[3] = {0, 0, 0};
    double hi[3] = {0, 0, 0};
};

// The matrix that takes points of obj's frame into the frame `to` (world
// matrix `toWorld`).
inline void RelativeMatrix(const CPO_QZ* obj, const double toWorld[4][4], double out[4][4]) {
    double ow[4][4], inv[4][4];
    obj->GetWorldMatrix(ow);
    CQzMath3D::InvertRigid(toWorld, inv);
    CQzMath3D::Multiply(inv, ow, out);
}

// The eight corners of obj's size box taken through `rel` (obj's frame into
// the target frame), as an axis-aligned extent.
inline Extent ExtentThrough(const CPO_QZ* obj, const double rel[4][4]) {
    Extent e;
    for (int n = 1; n <= 8; ++n) {
        CQzPoint3D p = CQzMath3D::MatMulPunkt(rel, obj->GetP(n));
        double v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            if (n == 1 || v[a] < e.lo[a]) e.lo[a] = v[a];
            if (n == 1 || v[a] > e.hi[a]) e.hi[a] = v[a];
        }
    }
    return e;
}

// The same into the frame with world matrix `toWorld`.
inline Extent ExtentIn(const CPO_QZ* obj, const double toWorld[4][4]) {
    double rel[4][4];
    RelativeMatrix(obj, toWorld, rel);
    return ExtentThrough(obj, rel);
}

// Own size box as an extent (negative sizes give the mirrored range).
inline Extent OwnExtent(const CPO_QZ* obj) {
    Extent e;
    double d[3] = {obj->GetDimX(), obj->GetDimY(), obj->GetDimZ()};
    for (int a = 0; a < 3; ++a) {
        e.lo[a] = std::min(0.0, d[a]);
        e.hi[a] = std::max(0.0, d[a]);
    }
    return e;
}

inline double Overlap(const Extent& a, const Extent& b, int axis) {
    return std::min(a.hi[axis], b.hi[axis]) - std::max(a.lo[axis], b.lo[axis]);
}

// True when the frame's axes run along the world axes (turned by right
// angles only), so that boxes keep their extents when seen from it.
inline bool IsUpright(const double m[4][4]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const double v = std::fabs(m[r][c]);
            if (v > 1e-9 && std::fabs(v - 1.0) > 1e-9) return false;
        }
    return true;
}

// Drops floating-point noise below a nanometre so that placements settle.
inline double Clean(double v) {
    double r = std::round(v * 1e9) / 1e9;
    return r == 0.0 ? 0.0 : r;
}

// True when anc is obj or one of obj's ancestors.
inline bool IsAncestorOrSelf(const CPO_QZ* anc, const CPO_QZ* obj) {
    for (const CPO_QZ* p = obj; p; p = p->GetParent())
        if (p == anc) return true;
    return false;
}

// Places obj so that its world matrix becomes `world` (rotation taken as
// R = Rz*Ry*Rx). With zOnly only the rotation about Z is replaced.
inline void PlaceAtWorld(CPO_QZ* obj, const double world[4][4], bool zOnly) {
    double pw[4][4], inv[4][4], local[4][4];
    if (CPO_QZ* parent = obj->GetParent()) {
        parent->GetWorldMatrix(pw);
    } else {
        CQzMath3D::Identity(pw);
    }
    CQzMath3D::InvertRigid(pw, inv);
    CQzMath3D::Multiply(inv, world, local);
    obj->SetPos(Clean(local[0][3]), Clean(local[1][3]), Clean(local[2][3]));
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    double rz = Clean(std::atan2(local[1][0], local[0][0]) * kDeg);
    if (zOnly) {
        obj->SetRotZ(rz);
        return;
    }
    double sy = std::clamp(-local[2][0], -1.0, 1.0);
    double ry = Clean(std::asin(sy) * kDeg);
    double rx = Clean(std::atan2(local[2][1], local[2][2]) * kDeg);
    obj->SetRot(rx, ry, rz);
}

}  // namespace qzgeo
