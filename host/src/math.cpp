/*
 * Provides tolerant comparisons, rounding to whole units and 4x4 affine transforms. Matrices are
 * row-major with the translation in column 3, and points multiply as columns, so MatMulPunkt
 * applies the translation while MatMulRichtung leaves it out. Rotation builds its matrix from
 * angles in degrees, using exact values at quarter turns. MatMulPunktInverse inverts either by
 * transposing a rigid matrix or by cofactors.
 */
#include <cmath>
#include <numbers>
#include <optional>

#include "host_internal.h"
#include "whole_number.h"

namespace {
// Slack so that values written in decimal (2000.001) compare as written.
constexpr double kSlack = 1e-9;

// Exact sine and cosine for multiples of 90 degrees, so quarter turns leave
// no rounding noise in positions.
void SinCosDeg(double deg, double& s, double& c) {
    // Whole turns first (fmod is exact): the quarter count then fits an int
    // however large the angle, and a huge angle keeps its exact remainder.
    deg = std::fmod(deg, 360.0);
    double q = deg / 90.0;
    double r = std::round(q);
    // Only a quarter count within 1e-12 of a whole number uses the tables. For example, 450
    // becomes 90, so q = 1 and k = 1, giving s = 1 and c = 0. An angle of -90 keeps its sign
    // through fmod, so k = -1 + 4 = 3 and s = -1.
    const std::optional<int> quarters = std::fabs(q - r) < 1e-12 ? qzi::WholeNumber<int>(r) : std::nullopt;
    if (quarters) {
        int k = *quarters % 4;
        if (k < 0) k += 4;
        static const double kS[4] = {0, 1, 0, -1};
        static const double kC[4] = {1, 0, -1, 0};
        s = kS[k];
        c = kC[k];
        return;
    }
    double rad = deg * std::numbers::pi / 180.0;
    s = std::sin(rad);
    c = std::cos(rad);
}
}  // namespace

// The sign of the tolerance is ignored, and kSlack widens it, so Equal(2000.001, 2000, 0.001)
// holds even though the binary difference slightly exceeds 0.001.
bool CQzMath3D::Equal(double a, double b, double tol) { return std::fabs(a - b) <= std::fabs(tol) + kSlack; }

bool CQzMath3D::Greater(double a, double b, double tol) { return a - b > std::fabs(tol) + kSlack; }

bool CQzMath3D::IsGreaterNotEqual(double a, double b, double tol) { return Greater(a, b, tol); }

bool CQzMath3D::Lesser(double a, double b, double tol) { return b - a > std::fabs(tol) + kSlack; }

// This is exactly not Lesser, so values within the widened tolerance count as equal.
bool CQzMath3D::GreaterOrEqual(double a, double b, double tol) { return a >= b - std::fabs(tol) - kSlack; }

bool CQzMath3D::IsGreaterOrEqual(double a, double b, double tol) { return GreaterOrEqual(a, b, tol); }

bool CQzMath3D::LesserOrEqual(double a, double b, double tol) { return a <= b + std::fabs(tol) + kSlack; }

bool CQzMath3D::IsLesserOrEqual(double a, double b, double tol) { return LesserOrEqual(a, b, tol); }

bool CQzMath3D::IsBetweenOrEqualLower(double v, double lo, double hi, double tol) {
    double t = std::fabs(tol);
    // The range is half-open and shifted down by the tolerance: lo 0, hi 10 and tol 1 accept [-1,
    // 9).
    return lo - t - kSlack <= v && v < hi - t - kSlack;
}

double CQzMath3D::Round1mm(double v) {
    // std::round rounds halves away from zero; + 0.0 turns -0 into 0.
    return std::round(v) + 0.0;
}

void CQzMath3D::MatMulPunktInverse(const double m[4][4], const CQzPoint3D& p, CQzPoint3D& out, bool rigid) {
    double inv[4][4];
    // Rigid matrices skip the cofactors, and a determinant below 1e-300 falls back to the
    // transpose too.
    if (rigid) {
        InvertRigid(m, inv);
    } else {
        // General affine inverse: 3x3 inverse by cofactors, then the translation.
        double a = m[0][0], b = m[0][1], c = m[0][2];
        double d = m[1][0], e = m[1][1], f = m[1][2];
        double g = m[2][0], h = m[2][1], i = m[2][2];
        double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        if (std::fabs(det) < 1e-300) {
            InvertRigid(m, inv);
        } else {
            Identity(inv);
            inv[0][0] = (e * i - f * h) / det;
            inv[0][1] = (c * h - b * i) / det;
            inv[0][2] = (b * f - c * e) / det;
            inv[1][0] = (f * g - d * i) / det;
            inv[1][1] = (a * i - c * g) / det;
            inv[1][2] = (c * d - a * f) / det;
            inv[2][0] = (d * h - e * g) / det;
            inv[2][1] = (b * g - a * h) / det;
            inv[2][2] = (a * e - b * d) / det;
            // The inverse translation is -inv * t, so the result maps a transformed point back.
            for (int r = 0; r < 3; ++r)
                inv[r][3] = -(inv[r][0] * m[0][3] + inv[r][1] * m[1][3] + inv[r][2] * m[2][3]);
        }
    }
    out = MatMulPunkt(inv, p);
}

CQzPoint3D CQzMath3D::MatMulPunkt(const double m[4][4], const CQzPoint3D& p) {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

CQzPoint3D CQzMath3D::MatMulRichtung(const double m[4][4], const CQzPoint3D& d) {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

double CQzMath3D::Betrag(const CQzPoint3D& p, const CQzPoint3D& q) {
    double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CQzMath3D::Identity(double m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = (r == c) ? 1.0 : 0.0;
}

void CQzMath3D::Copy(const double src[4][4], double dst[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dst[r][c] = src[r][c];
}

void CQzMath3D::Multiply(const double a[4][4], const double b[4][4], double out[4][4]) {
    double t[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += a[r][k] * b[k][c];
            t[r][c] = s;
        }
    Copy(t, out);  // out may alias a or b
}

void CQzMath3D::Translation(double x, double y, double z, double out[4][4]) {
    Identity(out);
    out[0][3] = x;
    out[1][3] = y;
    out[2][3] = z;
}

void CQzMath3D::Rotation(double rx, double ry, double rz, double out[4][4]) {
    double sx, cx, sy, cy, sz, cz;
    SinCosDeg(rx, sx, cx);
    SinCosDeg(ry, sy, cy);
    SinCosDeg(rz, sz, cz);
    double mx[4][4], my[4][4], mz[4][4], t[4][4];
    Identity(mx);
    Identity(my);
    Identity(mz);
    mx[1][1] = cx;
    mx[1][2] = -sx;
    mx[2][1] = sx;
    mx[2][2] = cx;
    my[0][0] = cy;
    my[0][2] = sy;
    my[2][0] = -sy;
    my[2][2] = cy;
    mz[0][0] = cz;
    mz[0][1] = -sz;
    mz[1][0] = sz;
    mz[1][1] = cz;
    // out = Rz * Ry * Rx, so a point turns about x first, then y, then z; Rotation(0, 0, 90) maps
    // (1, 0, 0) exactly to (0, 1, 0).
    Multiply(mz, my, t);
    Multiply(t, mx, out);
}

void CQzMath3D::InvertRigid(const double m[4][4], double out[4][4]) {
    double t[4][4];
    Identity(t);
    // The transpose is the inverse only when the 3x3 part is orthonormal, so only rigid matrices
    // may come here.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t[r][c] = m[c][r];
    // The translation becomes -transpose * t, and the bottom row stays the identity's whatever m
    // holds there.
    for (int r = 0; r < 3; ++r) t[r][3] = -(t[r][0] * m[0][3] + t[r][1] * m[1][3] + t[r][2] * m[2][3]);
    Copy(t, out);
}
