/*
 * Tests the geometric builtins: distance, difference, angle, determinant, coordinate constructors,
 * rotations, clipping, and the linear map with its inverse. Tables go through Matches with a
 * tolerance of 1e-15. Angle-based functions are checked in radians and again after the environment
 * is switched to degrees.
 */
#include <cmath>

#include "BuiltinsTestSupport.h"

namespace vortan {
namespace {

using namespace testsupport;

struct Row {
    const char* name;
    TValue result;
    Expected want;
};

void CheckRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_TRUE(Matches(row.result, row.want, 1e-15L)) << row.name;
}

// From (1,1,1) to (4,5,1) the difference is (3,4,0), so len is 5 and VEC of (1,2,3), (4,4,4) is
// (3,2,1). An angle within about 1e-12 of opposite comes out as exactly π. A zero vector makes arg
// undefined, and det of diag(1,1,2) is 2.
TEST(BuiltinsVector, DistancesAndAngles) {
    BasicEnvironment env;
    CheckRows({
        {"len", CallBinary(tok::Len, V(1, 1, 1), V(4, 5, 1), env), Is(5)},
        {"NORM is len", CallBinary(tok::Norm, V(1, 1, 1), V(4, 5, 1), env), Is(5)},
        {"VEC", CallBinary(tok::Vec, V(1, 2, 3), V(4, 4, 4), env), Is(3, 2, 1)},
        {"len of a scalar", CallBinary(tok::Len, S(1), V(0, 0, 0), env), UndefinedOf(DimVector)},
        {"VEC of undefined", CallBinary(tok::Vec, Undefined(DimVector), V(0, 0, 0), env), UndefinedOf(DimVector)},
        {"arg of perpendicular", CallBinary(tok::Arg, V(1, 0, 0), V(0, 2, 0), env), Is(kPi / 2)},
        {"arg of opposite snaps", CallBinary(tok::Arg, V(1, 1e-12L, 0), V(-1, 0, 0), env), Is(kPi)},
        {"arg of same direction", CallBinary(tok::Arg, V(1, 2, 3), V(2, 4, 6), env), Is(0)},
        {"arg with zero", CallBinary(tok::Arg, V(0, 0, 0), V(1, 0, 0), env), UndefinedOf(DimScalar)},
        {"det", CallTernary(tok::Det, V(1, 0, 0), V(0, 1, 0), V(0, 0, 2), env), Is(2)},
        {"det with a scalar", CallTernary(tok::Det, V(1, 0, 0), V(0, 1, 0), S(2), env), UndefinedOf(DimVector)},
    });
}

// CPS builds a vector from three scalars, and CPS2 sets z to 0. The roll rows fit the unit vector
// (cos φ cos θ, cos φ sin θ, sin φ). cylnd(r, θ, z) gives (r cos θ, r sin θ, z), so (2, π, 5)
// yields (-2, 0, 5).
TEST(BuiltinsVector, CoordinateConstructors) {
    BasicEnvironment env;
    CheckRows({
        {"CPS", CallTernary(tok::CPS, S(1), S(2), S(3), env), Is(1, 2, 3)},
        {"CPS2", CallBinary(tok::CPS2, S(1), S(2), env), Is(1, 2, 0)},
        {"CPS of a vector", CallTernary(tok::CPS, V(1, 0, 0), S(2), S(3), env), UndefinedOf(DimNone)},
        {"CPS2 of undefined", CallBinary(tok::CPS2, Undefined(), S(2), env), UndefinedOf(DimScalar)},
        {"roll(0,pi/2)", CallBinary(tok::Roll, S(0), S(kPi / 2), env), Is(0, 0, 1)},
        {"roll(pi/2,0)", CallBinary(tok::Roll, S(kPi / 2), S(0), env), Is(0, 1, 0)},
        {"cylnd(2,pi,5)", CallTernary(tok::Cylnd, S(2), S(kPi), S(5), env), Is(-2, 0, 5)},
    });
    // The unit setting stays in env, so every call after this line reads angles in degrees.
    env.SetAngles(AngleUnit::Degrees);
    CheckRows({
        {"roll(90,0) in degrees", CallBinary(tok::Roll, S(90), S(0), env), Is(0, 1, 0)},
        {"roll(0,-90) in degrees", CallBinary(tok::Roll, S(0), S(-90), env), Is(0, 0, -1)},
        {"cylnd(2,90,1) in degrees", CallTernary(tok::Cylnd, S(2), S(90), S(1), env), Is(0, 2, 1)},
        {"arg in degrees", CallBinary(tok::Arg, V(1, 0, 0), V(1, 1, 0), env), Is(45)},
    });
}

// Rot turns a point about an axis through the origin, and the axis length does not matter, as the
// (5,0,0) row shows. A point on the axis stays put. Tilt turns u's direction onto v's direction.
// With opposite u and v it leaves the point unchanged.
TEST(BuiltinsVector, Rotations) {
    BasicEnvironment env;
    CheckRows({
        {"rot about z by pi/2", CallTernary(tok::Rot, V(1, 0, 0), V(0, 0, 1), S(kPi / 2), env), Is(0, 1, 0)},
        {"rot about a long x axis", CallTernary(tok::Rot, V(0, 1, 0), V(5, 0, 0), S(kPi / 2), env), Is(0, 0, 1)},
        {"rot keeps points on the axis", CallTernary(tok::Rot, V(2, 2, 2), V(1, 1, 1), S(1), env), Is(2, 2, 2)},
        {"rot about zero", CallTernary(tok::Rot, V(1, 0, 0), V(0, 0, 0), S(1), env), UndefinedOf(DimVector)},
        {"rot by a vector", CallTernary(tok::Rot, V(1, 0, 0), V(0, 0, 1), V(1, 0, 0), env), UndefinedOf(DimVector)},
        {"tilt x to y", CallTernary(tok::Tilt, V(1, 0, 0), V(2, 0, 0), V(0, 3, 0), env), Is(0, 1, 0)},
        {"tilt turns the direction of u into v", CallTernary(tok::Tilt, V(1, 0, 0), V(1, 0, 0), V(1, 1, 0), env),
         Is(1 / std::sqrt(2.0L), 1 / std::sqrt(2.0L), 0)},
        {"tilt with parallel u and v", CallTernary(tok::Tilt, V(1, 2, 3), V(1, 0, 0), V(-2, 0, 0), env),
         Is(1, 2, 3)},
    });
    env.SetAngles(AngleUnit::Degrees);
    EXPECT_TRUE(Matches(CallTernary(tok::Rot, V(1, 0, 0), V(0, 0, 1), S(90), env), Is(0, 1, 0), 1e-15L));
}

// Each component is clamped to the range between low and high. One clamped component is allowed,
// but two make the result undefined, as does a scalar bound.
TEST(BuiltinsVector, Clip) {
    BasicEnvironment env;
    const TValue low = V(0, 0, 0), high = V(1, 1, 1);
    CheckRows({
        {"inside", CallTernary(tok::Clip, V(0.5L, 0.2L, 1), low, high, env), Is(0.5L, 0.2L, 1)},
        {"one above", CallTernary(tok::Clip, V(5, 0, 0), low, high, env), Is(1, 0, 0)},
        {"one below", CallTernary(tok::Clip, V(0.5L, -3, 0), low, high, env), Is(0.5L, 0, 0)},
        {"two clamped", CallTernary(tok::Clip, V(5, 5, 0), low, high, env), UndefinedOf(DimVector)},
        {"scalar bound", CallTernary(tok::Clip, V(5, 5, 0), S(0), high, env), UndefinedOf(DimVector)},
    });
}

// Lnrmap gives 2a - b + 0.5c = (2,4,0) - (0,1,3) + (1,0,0.5) = (3,3,-2.5), and Invmap recovers
// (2,-1,0.5). (1,3,3) equals a + b, so that basis is singular and the inverse is undefined.
TEST(BuiltinsVector, LinearMapAndItsInverse) {
    BasicEnvironment env;
    const TValue a = V(1, 2, 0), b = V(0, 1, 3), c = V(2, 0, 1);
    const TValue p = Variadic(env, tok::Lnrmap, {a, b, c, V(2, -1, 0.5L)});
    EXPECT_TRUE(Matches(p, Is(3, 3, -2.5L)));
    EXPECT_TRUE(Matches(Variadic(env, tok::Invmap, {a, b, c, p}), Is(2, -1, 0.5L), 1e-15L));
    EXPECT_TRUE(Matches(Variadic(env, tok::Invmap, {a, b, V(1, 3, 3), p}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Variadic(env, tok::Lnrmap, {a, b, c}), UndefinedOf(DimVector)));
    EXPECT_TRUE(Matches(Variadic(env, tok::Lnrmap, {a, b, c, S(1)}), UndefinedOf(DimVector)));
}

}  // namespace
}  // namespace vortan
