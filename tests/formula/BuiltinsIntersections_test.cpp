/*
 * Tests the IntrP builtin, which returns one point where lines, planes and spheres meet. A table
 * of argument forms pairs each call with the surfaces that call describes. A result passes when
 * its distance to every one of those surfaces, measured by Residual, is below 1e-14. A fixture
 * then checks how a radius's sign and the order of the planes choose between two candidate points,
 * and a last table lists argument lists that must give an undefined vector.
 */
#include <cmath>
#include <vector>

#include "BuiltinsTestSupport.h"
#include "formula/Vec3.h"

namespace vortan {
namespace {

using namespace testsupport;

// A surface the intersection must lie on: a line AB, a plane (point, normal) or a sphere (centre, radius).
struct Surface {
    // kind tells Residual how to read a, b and r: for Line, a and b are two points on it; for
    // Plane, a is a point and b the normal; for Sphere, a is the centre and r the radius, with b
    // unused.
    enum Kind { Line, Plane, Sphere } kind;
    Vec3 a;
    Vec3 b;
    Real r = 0;
};

// Residual returns the distance from x to the surface. For a line it is |(x-a)×(b-a)|/|b-a|, so
// a=(0,0,0), b=(1,0,0), x=(3,4,0) gives 4/1 = 4. For a plane it is |(x-a)·n|/|n|.
Real Residual(const Surface& s, const Vec3& x) {
    switch (s.kind) {
    case Surface::Line: return Norm(Cross(x - s.a, s.b - s.a)) / Norm(s.b - s.a);
    case Surface::Plane: return std::fabs(Dot(x - s.a, s.b)) / Norm(s.b);
    // fabs(s.r) makes a sphere the same surface whichever sign its radius has, because in the
    // calls the sign only chooses which point is returned.
    default: return std::fabs(Norm(x - s.a) - std::fabs(s.r));
    }
}

TValue Vt(const Vec3& v) { return ToValue(v); }

// The fixture tests share these constants with Rows. Cross(kN1, kN2) = (-0.1, 1, 0) is non-zero,
// so the two planes meet in a line.
const Vec3 kP1{0, 0, 0.5L}, kN1{0, 0, 1};       // plane z = 0.5
const Vec3 kP2{0.2L, 0, 0}, kN2{1, 0.1L, 0};    // a steep plane
const Vec3 kC1{0, 0, 0}, kC2{1, 0.5L, 0}, kC3{0, 1, 0.5L};
// |kC2-kC1| = sqrt(1.25) ≈ 1.118 lies between kR2-kR1 = 0.5 and kR1+kR2 = 4.5, so spheres 1 and 2
// cut each other in a circle.
constexpr Real kR1 = 2, kR2 = 2.5L, kR3 = 2;

// args is the exact argument list passed to IntrP, and surfaces holds every surface the returned
// point must lie on.
struct IntrPRow {
    const char* name;
    std::vector<TValue> args;
    std::vector<Surface> surfaces;
};

// Covers a line with a plane given by three points, with a sphere, and with a plane given by point
// and normal. It also covers three planes, each order of two planes with a sphere and of a plane
// with two spheres, three spheres, and two spheres alone. Some rows give negative radii, which
// leaves their surfaces unchanged.
std::vector<IntrPRow> Rows() {
    const Vec3 a{-1, -1, -1}, b{1, 2, 3}, c{0, 0, 1}, d{1, 0, 1.2L}, e{0, 1, 0.9L};
    // The line y=0.3, z=0.2 passes sqrt(0.13) ≈ 0.36 from the origin, inside radius kR1 = 2, so it
    // cuts sphere1 twice.
    const Vec3 la{-5, 0.3L, 0.2L}, lb{5, 0.3L, 0.2L};
    const Vec3 q1{1, 0, 0}, m1{1, 0.2L, 0}, q2{0, 1, 0}, m2{0, 1, 0.3L}, q3{0, 0, 1}, m3{0.1L, 0, 1};
    const Surface plane1{Surface::Plane, kP1, kN1}, plane2{Surface::Plane, kP2, kN2};
    const Surface sphere1{Surface::Sphere, kC1, {}, kR1}, sphere2{Surface::Sphere, kC2, {}, kR2},
        sphere3{Surface::Sphere, kC3, {}, kR3};
    // The first row's plane normal is Cross(d-c, e-c). In the last row both centres have z = 0, so
    // the plane z = 0 is the extra surface the two-sphere result must lie on.
    return {
        {"line AB and plane CDE", {Vt(a), Vt(b), Vt(c), Vt(d), Vt(e)},
         {{Surface::Line, a, b}, {Surface::Plane, c, Cross(d - c, e - c)}}},
        {"line and sphere", {Vt(la), Vt(lb), Vt(kC1), S(kR1)}, {{Surface::Line, la, lb}, sphere1}},
        {"line and plane by normal", {Vt(a), Vt(b), Vt(kP1), Vt(kN2)},
         {{Surface::Line, a, b}, {Surface::Plane, kP1, kN2}}},
        {"three planes", {Vt(q1), Vt(m1), Vt(q2), Vt(m2), Vt(q3), Vt(m3)},
         {{Surface::Plane, q1, m1}, {Surface::Plane, q2, m2}, {Surface::Plane, q3, m3}}},
        {"plane plane sphere", {Vt(kP1), Vt(kN1), Vt(kP2), Vt(kN2), Vt(kC1), S(kR1)}, {plane1, plane2, sphere1}},
        {"plane sphere plane", {Vt(kP1), Vt(kN1), Vt(kC1), S(-kR1), Vt(kP2), Vt(kN2)}, {plane1, sphere1, plane2}},
        {"sphere plane plane", {Vt(kC1), S(kR1), Vt(kP1), Vt(kN1), Vt(kP2), Vt(kN2)}, {sphere1, plane1, plane2}},
        {"plane sphere sphere", {Vt(kP1), Vt(kN1), Vt(kC1), S(kR1), Vt(kC2), S(kR2)}, {plane1, sphere1, sphere2}},
        {"sphere sphere plane", {Vt(kC1), S(kR1), Vt(kC2), S(-kR2), Vt(kP1), Vt(kN1)}, {sphere1, sphere2, plane1}},
        {"sphere plane sphere", {Vt(kC1), S(-kR1), Vt(kP1), Vt(kN1), Vt(kC2), S(kR2)}, {sphere1, plane1, sphere2}},
        {"three spheres", {Vt(kC1), S(kR1), Vt(kC2), S(kR2), Vt(kC3), S(kR3)}, {sphere1, sphere2, sphere3}},
        {"three spheres, last negative", {Vt(kC1), S(kR1), Vt(kC2), S(kR2), Vt(kC3), S(-kR3)},
         {sphere1, sphere2, sphere3}},
        {"two spheres on z = 0", {Vt(kC1), S(kR1), Vt(kC2), S(kR2)},
         {sphere1, sphere2, {Surface::Plane, {}, {0, 0, 1}}}},
    };
}

TEST(BuiltinsIntersections, EveryIntrPFormLiesOnAllItsSurfaces) {
    BasicEnvironment env;
    for (const IntrPRow& row : Rows()) {
        // ASSERT_TRUE stops the test at the first undefined result. Residuals use EXPECT, so every
        // surface of a row is reported.
        const TValue x = CallVariadic(tok::IntrP, row.args.data(), static_cast<int>(row.args.size()), env);
        ASSERT_TRUE(IsDefinedVector(x)) << row.name;
        for (const Surface& s : row.surfaces) EXPECT_LT(Residual(s, ToVec3(x)), 1e-14L) << row.name;
    }
}

class BuiltinsIntrP : public ::testing::Test {
protected:
    // An undefined result records a non-fatal failure, but a Vec3 is still returned, so the test's
    // later comparisons still run.
    Vec3 Point(std::initializer_list<TValue> args) {
        const TValue v = Variadic(env, tok::IntrP, args);
        EXPECT_TRUE(IsDefinedVector(v));
        return ToVec3(v);
    }
    BasicEnvironment env;
};

TEST_F(BuiltinsIntrP, RadiusSignPicksThePointAlongTheLine) {
    const TValue a = V(-5, 0.3L, 0.2L), b = V(5, 0.3L, 0.2L);
    // The line runs from x = -5 to x = 5 and cuts sphere1 at two points. Only the radius sign
    // differs between the two calls.
    const Vec3 first = Point({a, b, Vt(kC1), S(kR1)}), second = Point({a, b, Vt(kC1), S(-kR1)});
    EXPECT_LT(first.x, second.x);  // a positive radius gives the point met first going from A to B

    // along = (-0.1, 1, 0) points along the line where plane 1 and plane 2 meet, directed by the
    // order kN1 then kN2.
    const Vec3 along = Cross(kN1, kN2);
    const Vec3 pos = Point({Vt(kP1), Vt(kN1), Vt(kP2), Vt(kN2), Vt(kC1), S(kR1)});
    const Vec3 neg = Point({Vt(kP1), Vt(kN1), Vt(kP2), Vt(kN2), Vt(kC1), S(-kR1)});
    // A negative radius gives the point further along that line's direction.
    EXPECT_GT(Dot(neg - pos, along), 0);
    // Swapping the planes reverses Cross(kN1, kN2), so a positive radius now picks what the
    // negative radius picked before.
    const Vec3 swapped = Point({Vt(kP2), Vt(kN2), Vt(kP1), Vt(kN1), Vt(kC1), S(kR1)});
    EXPECT_LT(Norm(swapped - neg), 1e-14L);  // the planes' order directs the line
}

// With several spheres the last one is cut, so its radius sign chooses; the others only enter squared.
TEST_F(BuiltinsIntrP, LastSphereChoosesWhenSeveralAreGiven) {
    // Flipping the sign of the first sphere's radius must leave the point unchanged.
    const Vec3 base = Point({Vt(kP1), Vt(kN1), Vt(kC1), S(kR1), Vt(kC2), S(kR2)});
    EXPECT_LT(Norm(Point({Vt(kP1), Vt(kN1), Vt(kC1), S(-kR1), Vt(kC2), S(kR2)}) - base), 1e-14L);
    const Vec3 other = Point({Vt(kP1), Vt(kN1), Vt(kC1), S(kR1), Vt(kC2), S(-kR2)});
    // Cross(kN1, kC2-kC1) = (-0.5, 1, 0). Flipping the last radius moves the point to that side of
    // the plane that holds the centres and is normal to kN1.
    EXPECT_GT(Dot(other - base, Cross(kN1, kC2 - kC1)), 0);
    // With two spheres alone, the direction Cross(kC2-kC1, z) = (0.5, -1, 0) separates the two
    // choices.
    const Vec3 ground = Point({Vt(kC1), S(kR1), Vt(kC2), S(kR2)});
    const Vec3 groundOther = Point({Vt(kC1), S(kR1), Vt(kC2), S(-kR2)});
    EXPECT_GT(Dot(groundOther - ground, Cross(kC2 - kC1, Vec3{0, 0, 1})), 0);
}

// Covers a line missing a sphere and a line parallel to a plane. The normals (0,0,1) and (0,0,2)
// are parallel; normals (0,0,1), (0,1,1) and (0,1,2) all lie in the yz plane, so the three planes
// through p1 share the x-direction line. Centre (0,0,9) lies 8.5 from the plane z=0.5 that holds
// the meeting line, more than the radius 1. Further rows cover wrong argument counts and types.
TEST_F(BuiltinsIntrP, NoValueWithoutAnIntersectionOrAForm) {
    const TValue p1 = Vt(kP1), n1 = Vt(kN1), c1 = Vt(kC1);
    struct Row {
        const char* name;
        TValue result;
    } rows[] = {
        {"line misses the sphere", Variadic(env, tok::IntrP, {V(-5, 3, 0), V(5, 3, 0), c1, S(kR1)})},
        {"line parallel to the plane", Variadic(env, tok::IntrP, {V(0, 0, 0), V(1, 0, 0), p1, n1})},
        {"parallel planes", Variadic(env, tok::IntrP, {p1, n1, V(0, 0, 1), V(0, 0, 2), c1, S(kR1)})},
        {"planes through one line", Variadic(env, tok::IntrP, {p1, n1, p1, V(0, 1, 1), p1, V(0, 1, 2)})},
        {"concentric spheres", Variadic(env, tok::IntrP, {c1, S(1), c1, S(2), p1, n1})},
        {"sphere far from the meeting line", Variadic(env, tok::IntrP, {p1, n1, Vt(kP2), Vt(kN2), V(0, 0, 9), S(1)})},
        {"vector vector scalar scalar", Variadic(env, tok::IntrP, {p1, n1, S(1), S(2)})},
        {"three arguments", Variadic(env, tok::IntrP, {p1, n1, c1})},
        {"seven arguments", Variadic(env, tok::IntrP, {p1, n1, p1, n1, p1, n1, p1})},
        {"scalar as a point", Variadic(env, tok::IntrP, {S(1), S(1), c1, S(1), c1, S(2)})},
        {"undefined argument", Variadic(env, tok::IntrP, {p1, n1, Undefined(DimVector), S(1)})},
    };
    // Every row must be undefined with vector dimension and all components zero.
    for (const Row& row : rows) EXPECT_TRUE(Matches(row.result, UndefinedOf(DimVector))) << row.name;
}

}  // namespace
}  // namespace vortan
