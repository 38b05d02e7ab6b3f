// Tolerant comparisons, rounding, matrices and object frames.
#include <gtest/gtest.h>

#include <cmath>

#include "geo_fixture.h"

using geo_test::ExpectPoint;
using geo_test::Place;

namespace {

struct CompareCase {
    const char* op;
    double a, b, tol;
    bool expected;
};

// An unknown op name records a non-fatal failure, so a misspelt row fails even when its expected
// value is false.
bool Apply(const CompareCase& c) {
    std::string op = c.op;
    if (op == "Equal") return CQzMath3D::Equal(c.a, c.b, c.tol);
    if (op == "Greater") return CQzMath3D::Greater(c.a, c.b, c.tol);
    if (op == "IsGreaterNotEqual") return CQzMath3D::IsGreaterNotEqual(c.a, c.b, c.tol);
    if (op == "Lesser") return CQzMath3D::Lesser(c.a, c.b, c.tol);
    if (op == "GreaterOrEqual") return CQzMath3D::GreaterOrEqual(c.a, c.b, c.tol);
    if (op == "IsGreaterOrEqual") return CQzMath3D::IsGreaterOrEqual(c.a, c.b, c.tol);
    if (op == "LesserOrEqual") return CQzMath3D::LesserOrEqual(c.a, c.b, c.tol);
    if (op == "IsLesserOrEqual") return CQzMath3D::IsLesserOrEqual(c.a, c.b, c.tol);
    ADD_FAILURE() << "unknown op " << op;
    return false;
}

TEST(GeoMath, TolerantComparisonsAtTheirBoundaries) {
    const CompareCase cases[] = {
        // 0.001 apart counts as equal even in binary floating point
        {"Equal", 2000.001, 2000.0, 0.001, true},
        {"Equal", 2000.0, 2000.001, 0.001, true},
        {"Equal", 2000.0015, 2000.0, 0.001, false},
        {"Equal", 2000.002, 2000.0, 0.001, false},
        {"Equal", 2000.001, 2000.0, -0.001, true},  // the sign of the tolerance does not matter
        {"Equal", 1.0, 1.0, 0.0, true},             // tolerance 0 is exact
        {"Equal", 1.0, 1.000001, 0.0, false},
        {"Greater", 2000.001, 2000.0, 0.001, false},
        {"Greater", 2000.0015, 2000.0, 0.001, true},
        {"IsGreaterNotEqual", 2000.0015, 2000.0, 0.001, true},
        {"IsGreaterNotEqual", 2000.001, 2000.0, 0.001, false},
        {"Lesser", 2000.0, 2000.001, 0.001, false},
        {"Lesser", 2000.0, 2000.0015, 0.001, true},
        {"Lesser", 1.0, 1.000001, 0.0, true},
        // "right leaf at least 300" with -0.001
        {"GreaterOrEqual", 299.999, 300.0, -0.001, true},
        {"GreaterOrEqual", 299.998, 300.0, -0.001, false},
        {"IsGreaterOrEqual", 299.999, 300.0, 0.001, true},
        {"IsGreaterOrEqual", 299.9985, 300.0, 0.001, false},
        {"LesserOrEqual", 300.001, 300.0, 0.001, true},
        {"LesserOrEqual", 300.0015, 300.0, 0.001, false},
        {"IsLesserOrEqual", 300.001, 300.0, -0.001, true},
        {"IsLesserOrEqual", 300.002, 300.0, -0.001, false},
        {"LesserOrEqual", 300.0, 300.0, 0.0, true},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(Apply(c), c.expected) << c.op << "(" << c.a << ", " << c.b << ", " << c.tol << ")";
}

TEST(GeoMath, IsBetweenOrEqualLowerIncludesTheLowerEndOnly) {
    struct Case {
        double v;
        bool expected;
    } cases[] = {{-0.001, true}, {-0.0015, false}, {0.0, true}, {5.0, true}, {9.998, true},
                 {9.999, false},  {10.0, false},    {11.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CQzMath3D::IsBetweenOrEqualLower(c.v, 0.0, 10.0, 0.001), c.expected) << c.v;
    // With tolerance 0 the ends are exact: 0 is in and 10 is out.
    EXPECT_TRUE(CQzMath3D::IsBetweenOrEqualLower(0.0, 0.0, 10.0, 0.0));
    EXPECT_FALSE(CQzMath3D::IsBetweenOrEqualLower(10.0, 0.0, 10.0, 0.0));
    // The constant is only checked for its fixed value here.
    EXPECT_DOUBLE_EQ(CQzMath3D::EpsilonMed, 0.01);
}

TEST(GeoMath, Round1mmRoundsHalvesAwayFromZero) {
    struct Case {
        double v, expected;
    } cases[] = {{2.5, 3.0}, {-2.5, -3.0}, {2.4999, 2.0}, {-2.4999, -2.0}, {1999.5, 2000.0}, {0.5, 1.0}, {7.0, 7.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CQzMath3D::Round1mm(c.v), c.expected) << c.v;
    // -0.4 rounds to a zero whose sign bit is clear, not -0.
    EXPECT_FALSE(std::signbit(CQzMath3D::Round1mm(-0.4)));
}

TEST(GeoMath, RotationsAreRightHandedAndAppliedXThenYThenZ) {
    double m[4][4];
    CQzMath3D::Rotation(0, 0, 90, m);
    // Quarter turns are checked with tolerance 0. Rz 90 takes X to Y, Rx 90 takes Y to Z, Ry 90
    // takes Z to X, and Rx -90 takes Y to -Z.
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {1, 0, 0}), 0, 1, 0, 0.0);  // exact for quarter turns
    CQzMath3D::Rotation(90, 0, 0, m);
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {0, 1, 0}), 0, 0, 1, 0.0);
    CQzMath3D::Rotation(0, 90, 0, m);
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {0, 0, 1}), 1, 0, 0, 0.0);
    CQzMath3D::Rotation(-90, 0, 0, m);  // cable passages lie flat, their Y pointing down
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {0, 1, 0}), 0, 0, -1, 0.0);
    // X first: the Y axis turns up to Z, and Z then stays put under Rz.
    CQzMath3D::Rotation(90, 0, 90, m);
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {0, 1, 0}), 0, 0, 1);
    // In the combined turn (90, 0, 90), X is unchanged by Rx and then becomes Y under Rz.
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {1, 0, 0}), 0, 1, 0);
    CQzMath3D::Rotation(0, 0, 45, m);
    // At 45 degrees both components are sqrt(0.5), which is not exact in binary, hence the 1e-12
    // tolerance.
    ExpectPoint(CQzMath3D::MatMulPunkt(m, {1, 0, 0}), std::sqrt(0.5), std::sqrt(0.5), 0, 1e-12);
}

TEST(GeoMath, RigidInverseAndPointHelpers) {
    double r[4][4], t[4][4], m[4][4];
    CQzMath3D::Rotation(10, -20, 33, r);
    CQzMath3D::Translation(100, -50, 7, t);
    // m combines the rotation r and the translation t. Mapping p through m and back through
    // MatMulPunktInverse must recover p to 1e-9 for both values of its last argument.
    CQzMath3D::Multiply(t, r, m);
    CQzPoint3D p{12.5, -3, 400};
    CQzPoint3D w = CQzMath3D::MatMulPunkt(m, p);
    CQzPoint3D back;
    CQzMath3D::MatMulPunktInverse(m, w, back, true);
    ExpectPoint(back, p.x, p.y, p.z, 1e-9);
    CQzMath3D::MatMulPunktInverse(m, w, back, false);
    ExpectPoint(back, p.x, p.y, p.z, 1e-9);

    double inv[4][4], id[4][4];
    CQzMath3D::InvertRigid(m, inv);
    CQzMath3D::Multiply(m, inv, id);
    // m times its InvertRigid result must give the identity to 1e-12 in all 16 entries.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(id[i][j], i == j ? 1.0 : 0.0, 1e-12);

    // Directions ignore the translation.
    ExpectPoint(CQzMath3D::MatMulRichtung(t, {1, 2, 3}), 1, 2, 3, 0.0);
    // From the origin to (3,4,12): sqrt(9 + 16 + 144) = 13.
    EXPECT_DOUBLE_EQ(CQzMath3D::Betrag({0, 0, 0}, {3, 4, 12}), 13.0);
}

TEST(GeoFrames, LocalAndWorldCornersThroughARotatedParent) {
    geo_test::Reset();
    // The parent sits at (1000,0,0) turned 90 degrees about Z; the child sits at (100,0,0) inside
    // it with size 10 x 20 x 30.
    CPO_QZ* parent = Place(nullptr, 1, 0, geo_test::kPiece, 1000, 0, 0, 600, 580, 2000, 90);
    CPO_QZ* child = Place(parent, 5, 0, geo_test::kComponent, 100, 0, 0, 10, 20, 30);

    ExpectPoint(child->GetP1(), 0, 0, 0, 0.0);
    ExpectPoint(child->GetP3(), 10, 20, 0, 0.0);
    ExpectPoint(child->GetP7(), 10, 20, 30, 0.0);
    ExpectPoint(child->GetP8(), 0, 20, 30, 0.0);

    // The parent's +X is world +Y, its +Y is world -X.
    ExpectPoint(child->GetP1w(), 1000, 100, 0);
    // Local (10,0,0) becomes (110,0,0) in the parent; turned into world, x = 1000 - 0 and y = 110,
    // giving (1000,110,0). P4 at local (0,20,0) gives x = 1000 - 20 = 980.
    ExpectPoint(child->GetP2w(), 1000, 110, 0);
    ExpectPoint(child->GetP4w(), 980, 100, 0);
    ExpectPoint(child->GetP7w(), 980, 110, 30);
    ExpectPoint(child->GetP6w(), 1000, 110, 30);

    double lm[4][4], wm[4][4];
    child->GetLocalMatrix(lm);
    // The local matrix holds only the child's own offset of 100 in X; the world matrix maps it to
    // (1000,100).
    EXPECT_DOUBLE_EQ(lm[0][3], 100);
    EXPECT_DOUBLE_EQ(lm[1][3], 0);
    child->GetWorldMatrix(wm);
    EXPECT_NEAR(wm[0][3], 1000, 1e-9);
    EXPECT_NEAR(wm[1][3], 100, 1e-9);

    // A child rotated inside the rotated parent: the turns add up.
    child->SetRot(0, 0, 90);
    // The child turned 90 inside the parent's 90 makes 180. P2 (10,0,0) turns to (0,10,0), then
    // (100,10,0) in the parent, then x = 1000 - 10 = 990 and y = 100 in world.
    ExpectPoint(child->GetP2w(), 990, 100, 0);
}

TEST(GeoFrames, MovesFollowThePiecesOwnAxes) {
    geo_test::Reset();
    auto* p = dynamic_cast<CPO_MASTERPO*>(Place(nullptr, 1, 0, geo_test::kPiece, 100, 200, 0, 600, 580, 2000));
    ASSERT_NE(p, nullptr);
    // Unrotated, front/back moves along Y: 200 + 20 = 220, then 220 - 50 = 170. Left/right of -30
    // takes X from 100 to 70, and top/down of 15 takes Z to 15.
    p->MovePOFrontBack(20);  // towards its back
    EXPECT_DOUBLE_EQ(p->GetPosY(), 220);
    p->MovePOFrontBack(-50);  // e.g. leaving the wall
    EXPECT_DOUBLE_EQ(p->GetPosY(), 170);
    p->MovePOLeftRight(-30);
    p->MovePOTopDown(15);
    ExpectPoint({p->GetPosX(), p->GetPosY(), p->GetPosZ()}, 70, 170, 15, 0.0);

    p->SetRot(0, 0, 90);
    // After turning 90 about Z, moves follow the piece's axes. Left/right of 50 moves Y from 170
    // to 220, front/back of 10 moves X from 70 to 60, and top/down of -15 brings Z back to 0.
    p->MovePOLeftRight(50);   // own +X is the parent's +Y
    p->MovePOFrontBack(10);   // own +Y is the parent's -X
    p->MovePOTopDown(-15);
    ExpectPoint({p->GetPosX(), p->GetPosY(), p->GetPosZ()}, 60, 220, 0, 1e-12);
}

TEST(GeoFrames, NearestDistanceToBottomLooksUnderTheFootprint) {
    geo_test::Reset();
    Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 800, 400, 700);      // under the board, top 700
    Place(nullptr, 2, 0, geo_test::kPiece, 900, 0, 0, 800, 400, 950);    // beside it, top 950
    Place(nullptr, 3, 0, geo_test::kPiece, 0, 0, 2000, 800, 400, 100);   // above the board
    CPO_QZ* board = Place(nullptr, 4, 0, geo_test::kPiece, 100, 0, 1000, 600, 400, 25);
    // The board spans X 100..700 with its bottom at 1000. Piece 1 (X 0..800, top 700) is under it,
    // giving 1000 - 700 = 300. Piece 3 lies above the board and piece 2 lies beside it.
    EXPECT_DOUBLE_EQ(CQzCabFormTools(board).NearestDistanceToBottom(1000), 300);
    // A footprint reaching 0.001 onto the neighbour does not count as over it.
    board->SetDimX(800.001);
    EXPECT_DOUBLE_EQ(CQzCabFormTools(board).NearestDistanceToBottom(1000), 300);
    board->SetDimX(800.01);
    // At width 800.01 the footprint reaches 0.01 onto piece 2 (X from 900), whose top 950 is
    // nearer: 1000 - 950 = 50.
    EXPECT_NEAR(CQzCabFormTools(board).NearestDistanceToBottom(1000), 50, 1e-9);

    CPO_QZ* alone = Place(nullptr, 5, 0, geo_test::kPiece, 5000, 0, 1000, 600, 400, 25);
    // Nothing lies below the isolated board's footprint, and the call returns 1000.
    EXPECT_DOUBLE_EQ(CQzCabFormTools(alone).NearestDistanceToBottom(1000), 1000);
}

}  // namespace
