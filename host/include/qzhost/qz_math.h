#pragma once
#include "qz_export.h"

// Points and the tolerant comparisons every class uses for lengths.
struct QZ_HOST_API CQzPoint3D {
    double x = 0.0, y = 0.0, z = 0.0;
    CQzPoint3D() = default;
    CQzPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
    CQzPoint3D operator+(const CQzPoint3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    CQzPoint3D operator-(const CQzPoint3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    CQzPoint3D operator*(double f) const { return {x * f, y * f, z * f}; }
    bool operator==(const CQzPoint3D& o) const { return x == o.x && y == o.y && z == o.z; }
};

using QzMatrix = double[4][4];

class QZ_HOST_API CQzMath3D {
public:
    static constexpr double EpsilonMed = 0.01;

    static bool Equal(double a, double b, double tol);
    static bool Greater(double a, double b, double tol);
    static bool IsGreaterNotEqual(double a, double b, double tol);
    static bool Lesser(double a, double b, double tol);
    static bool GreaterOrEqual(double a, double b, double tol);
    static bool IsGreaterOrEqual(double a, double b, double tol);
    static bool LesserOrEqual(double a, double b, double tol);
    static bool IsLesserOrEqual(double a, double b, double tol);
    static bool IsBetweenOrEqualLower(double v, double lo, double hi, double tol);
    static double Round1mm(double v);

    // out = m^-1 * p for a rigid matrix (rotation and translation only).
    static void MatMulPunktInverse(const double m[4][4], const CQzPoint3D& p, CQzPoint3D& out, bool rigid);
    static CQzPoint3D MatMulPunkt(const double m[4][4], const CQzPoint3D& p);
    static double Betrag(const CQzPoint3D& p, const CQzPoint3D& q);

    // Matrix helpers (row-major, points are columns, translation in [0..2][3]).
    static void Identity(double m[4][4]);
    static void Copy(const double src[4][4], double dst[4][4]);
    static void Multiply(const double a[4][4], const double b[4][4], double out[4][4]);
    static void Translation(double x, double y, double z, double out[4][4]);
    // R = Rz * Ry * Rx, angles in degrees, right-handed.
    static void Rotation(double rx, double ry, double rz, double out[4][4]);
    static void InvertRigid(const double m[4][4], double out[4][4]);
    // Direction (no translation) through the matrix.
    static CQzPoint3D MatMulRichtung(const double m[4][4], const CQzPoint3D& d);
};
