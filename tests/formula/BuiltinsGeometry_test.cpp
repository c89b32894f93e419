/*
 * Tests the geometry builtins by properties their results must have rather than by fixed
 * coordinates: feet lie on their line or plane, reflections mirror about the foot, and centres
 * meet their defining conditions. The fixture calls each builtin through Variadic with fixed
 * points P, A, B, C and D, and Point also requires a defined vector. Collinear, coplanar,
 * repeated, scalar or wrongly counted arguments are expected to give an undefined vector.
 */
#include <cmath>
#include <vector>

#include "BuiltinsTestSupport.h"
#include "formula/Vec3.h"

namespace vortan {
namespace {

using namespace testsupport;

constexpr Real kOn = 1e-14L;  // residual allowed for "lies on"

Vec3 At(const TValue& v) { return ToVec3(v); }

// The cross product length is the parallelogram area, so dividing by the base length |b - a| gives
// the distance from x to the line.
Real LineResidual(const Vec3& x, const Vec3& a, const Vec3& b) { return Norm(Cross(x - a, b - a)) / Norm(b - a); }
Real PlaneResidual(const Vec3& x, const Vec3& p, const Vec3& n) { return std::fabs(Dot(x - p, n)) / Norm(n); }

class BuiltinsGeometry : public ::testing::Test {
protected:
    TValue Call(int code, std::initializer_list<TValue> args) { return Variadic(env, code, args); }
    Vec3 Point(int code, std::initializer_list<TValue> args) {
        const TValue v = Call(code, args);
        EXPECT_TRUE(IsDefinedVector(v));
        return At(v);
    }

    BasicEnvironment env;
    const TValue P = V(0.3L, 2.2L, -1.7L);
    const TValue A = V(1, 0.5L, 0.25L);
    const TValue B = V(-2, 1.5L, 3);
    const TValue C = V(0.75L, -1, 2);
    const TValue D = V(2, 2, -1);
};

TEST_F(BuiltinsGeometry, MidAndPolygon) {
    const TValue o = V(0, 0, 0), q = V(3, 0, 0), r = V(1, 1, 0);
    // A ratio of 1:2 splits the segment a third of the way from o, giving (1,0,0); a ratio summing
    // to zero, a lone ratio and scalar points are undefined.
    EXPECT_TRUE(Matches(Call(tok::Mid, {o, q}), Is(1.5L, 0, 0)));
    EXPECT_TRUE(Matches(Call(tok::Mid, {o, q, S(1), S(2)}), Is(1, 0, 0)));
    EXPECT_TRUE(Matches(Call(tok::Mid, {o, q, S(1), S(-1)}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Mid, {o, q, S(1)}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Mid, {S(1), S(3)}), UndefinedOf(DimVector)));
    const TValue p1 = V(0, 0, 0), p2 = V(1, 0, 0), p3 = V(1, 1, 0);
    // Polygon treats the points as a closed loop indexed from 0: parameter 3 returns to p1, 2.5
    // lies halfway from p3 back to p1, and -0.5 wraps to 2.5. A single point gives itself, while
    // 3e9 or no points is undefined.
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(1.5L), p1, p2, p3}), Is(1, 0.5L, 0)));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(3), p1, p2, p3}), Is(0, 0, 0)));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(2.5L), p1, p2, p3}), Is(0.5L, 0.5L, 0)));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(-0.5L), p1, p2, p3}), Is(0.5L, 0.5L, 0)));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(0.9999999999L), p1, p2, p3}), Is(1, 0, 0), 1e-9L));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(7.25L), r}), Is(1, 1, 0)));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(3e9L), p1, p2}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Polygon, {S(1)}), UndefinedOf(DimVector)));
}

TEST_F(BuiltinsGeometry, FeetAreOnTheLineOrPlaneAndPerpendicular) {
    const Vec3 p = At(P), a = At(A), b = At(B), c = At(C);
    // The line foot must lie on AB and be reached from P perpendicular to AB; for a plane, P minus
    // the foot must be parallel to the normal. PerpLen must equal that distance.
    const Vec3 lineFoot = Point(tok::PerpFoot, {P, A, B});
    EXPECT_LT(LineResidual(lineFoot, a, b), kOn);
    EXPECT_NEAR(static_cast<double>(Dot(p - lineFoot, b - a)), 0, 1e-14);
    EXPECT_TRUE(Matches(Call(tok::PerpLen, {P, A, B}), Is(Norm(p - lineFoot))));

    const Vec3 n = Cross(b - a, c - a);
    const Vec3 planeFoot = Point(tok::PerpFoot, {P, A, B, C});
    EXPECT_LT(PlaneResidual(planeFoot, a, n), kOn);
    EXPECT_LT(Norm(Cross(p - planeFoot, n)), 1e-13L);
    EXPECT_TRUE(Matches(Call(tok::PerpLen, {P, A, B, C}), Is(Norm(p - planeFoot))));

    // A repeated point gives no line, and A, B and their midpoint give no plane.
    EXPECT_TRUE(Matches(Call(tok::PerpFoot, {P, A, A}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::PerpFoot, {P, A, B, Call(tok::Mid, {A, B})}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::PerpLen, {P, A}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::PerpFoot, {P, A, S(1)}), UndefinedOf(DimVector)));
}

TEST_F(BuiltinsGeometry, Reflections) {
    EXPECT_TRUE(Matches(Call(tok::Symmetry, {V(1, 2, 3), V(0, 0, 0)}), Is(-1, -2, -3)));
    const Vec3 p = At(P);
    const Vec3 inLine = Point(tok::Symmetry, {P, A, B});
    // Each reflection is checked by its midpoint with P, which must be the foot on the mirror line
    // or plane.
    EXPECT_LT(Norm((p + inLine) / 2 - Point(tok::PerpFoot, {P, A, B})), kOn);
    const Vec3 inPlane = Point(tok::Symmetry, {P, A, B, C});
    EXPECT_LT(Norm((p + inPlane) / 2 - Point(tok::PerpFoot, {P, A, B, C})), kOn);
    EXPECT_TRUE(Matches(Call(tok::Symmetry, {P}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Symmetry, {P, A, B, C, D}), UndefinedOf(DimVector)));
}

TEST_F(BuiltinsGeometry, CentresByTheirDefiningProperties) {
    const Vec3 a = At(A), b = At(B), c = At(C), d = At(D);
    // The circumcentre is equidistant from A, B and C and in their plane; with four points it is
    // equidistant from all four.
    const Vec3 o = Point(tok::Ccentr, {A, B, C});
    EXPECT_NEAR(static_cast<double>(Norm(o - a)), static_cast<double>(Norm(o - b)), 1e-14);
    EXPECT_NEAR(static_cast<double>(Norm(o - a)), static_cast<double>(Norm(o - c)), 1e-14);
    EXPECT_LT(PlaneResidual(o, a, Cross(b - a, c - a)), kOn);

    const Vec3 s = Point(tok::Ccentr, {A, B, C, D});
    for (const Vec3& x : {b, c, d})
        EXPECT_NEAR(static_cast<double>(Norm(s - a)), static_cast<double>(Norm(s - x)), 1e-14);

    // The orthocentre lies on two altitudes, so h - a is perpendicular to c - b and h - b to a -
    // c; for the right triangle at the origin it is the right-angle vertex.
    const Vec3 h = Point(tok::Hcentr, {A, B, C});
    EXPECT_NEAR(static_cast<double>(Dot(h - a, c - b)), 0, 1e-14);
    EXPECT_NEAR(static_cast<double>(Dot(h - b, a - c)), 0, 1e-14);
    EXPECT_LT(PlaneResidual(h, a, Cross(b - a, c - a)), kOn);
    EXPECT_TRUE(Matches(Call(tok::Hcentr, {V(0, 0, 0), V(4, 0, 0), V(0, 3, 0)}), Is(0, 0, 0)));

    // The incentre is equidistant from the three side lines, and the four-point version from the
    // four face planes.
    const TValue i = Call(tok::Icentr, {A, B, C});
    const TValue sides[3] = {Call(tok::PerpLen, {i, A, B}), Call(tok::PerpLen, {i, B, C}),
                             Call(tok::PerpLen, {i, C, A})};
    EXPECT_NEAR(static_cast<double>(sides[0].value), static_cast<double>(sides[1].value), 1e-14);
    EXPECT_NEAR(static_cast<double>(sides[0].value), static_cast<double>(sides[2].value), 1e-14);

    const TValue t = Call(tok::Icentr, {A, B, C, D});
    const Real faces[4] = {Call(tok::PerpLen, {t, A, B, C}).value, Call(tok::PerpLen, {t, A, B, D}).value,
                           Call(tok::PerpLen, {t, A, C, D}).value, Call(tok::PerpLen, {t, B, C, D}).value};
    for (Real f : faces) EXPECT_NEAR(static_cast<double>(f), static_cast<double>(faces[0]), 1e-14);

    EXPECT_TRUE(Matches(Call(tok::Gcentr, {A, B, C, D}), Is((a.x + b.x + c.x + d.x) / 4, (a.y + b.y + c.y + d.y) / 4,
                                                            (a.z + b.z + c.z + d.z) / 4)));
    EXPECT_TRUE(Matches(Call(tok::Gcentr, {A}), Is(a.x, a.y, a.z)));
}

TEST_F(BuiltinsGeometry, DegenerateCentres) {
    // A, B and their midpoint are collinear, so no triangle centre exists; the same holds for a
    // repeated vertex, and for four coplanar points with Icentr and Ccentr.
    const TValue m = Call(tok::Mid, {A, B});
    for (int code : {tok::Ccentr, tok::Hcentr})
        EXPECT_TRUE(Matches(Call(code, {A, B, m}), UndefinedOf(DimVector))) << code;
    EXPECT_TRUE(Matches(Call(tok::Icentr, {A, A, C}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Icentr, {A, B, C, m}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Ccentr, {A, B, C, Call(tok::Mid, {A, C})}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Hcentr, {A, B, C, D}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Gcentr, {A, S(1)}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Ccentr, {A, B, Undefined(DimVector)}), UndefinedOf(DimVector)));
}

TEST_F(BuiltinsGeometry, IntrOfTwoLinesAndOfLineAndPlane) {
    // Two lines, each given by two points, are undefined when skew or parallel; lines through
    // (0,0,0),(2,2,2) and (1,0,1),(1,3,1) cross at (1,1,1).
    EXPECT_TRUE(Matches(Call(tok::Intr, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 1)}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Intr, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0)}), UndefinedOf(DimVector)));
    const TValue x = Call(tok::Intr, {V(0, 0, 0), V(2, 2, 2), V(1, 0, 1), V(1, 3, 1)});
    EXPECT_TRUE(Matches(x, Is(1, 1, 1)));

    const Vec3 a = At(A), b = At(B), c = At(C), d = At(D), p = At(P);
    // Five points mean the line through P and A against the plane through B, C and D; a line
    // parallel to the plane, here at height 1 above z = 0, is undefined.
    const Vec3 meet = Point(tok::Intr, {P, A, B, C, D});
    EXPECT_LT(LineResidual(meet, p, a), kOn);
    EXPECT_LT(PlaneResidual(meet, b, Cross(c - b, d - b)), 1e-13L);
    EXPECT_TRUE(Matches(Call(tok::Intr, {V(0, 0, 1), V(1, 1, 1), V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}),
                        UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Call(tok::Intr, {A, B, C, D, P, P}), UndefinedOf(DimVector)));
}

}  // namespace
}  // namespace vortan
