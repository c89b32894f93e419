/*
 * Tests the one-argument elementary builtins and the two-argument logarithm on a BasicEnvironment,
 * each case a UnaryRow that CheckUnaryRows runs through CallUnary and matches within that row's
 * tolerance. Environment settings for degree angles, a 0..360 argument range, common logarithms
 * and key states are set before the calls they affect. A vector given to a scalar-only function is
 * expected to give an undefined value with no dimension.
 */
#include <cmath>
#include <set>

#include "BuiltinsTestSupport.h"

namespace vortan {
namespace {

using namespace testsupport;

struct UnaryRow {
    const char* name;
    int code;
    TValue argument;
    Expected want;
    // Zero demands an exact match, used where sin and cos must land exactly on 0.
    Real tolerance = 1e-15L;
};

void CheckUnaryRows(FormulaEnvironment& env, std::initializer_list<UnaryRow> rows) {
    for (const UnaryRow& row : rows)
        EXPECT_TRUE(Matches(CallUnary(row.code, row.argument, env), row.want, row.tolerance)) << row.name;
}

TEST(BuiltinsElementary, IntegerParts) {
    BasicEnvironment env;
    // int rounds down, so int(-0.5) = -1, but snaps to a nearby integer: 1e-10 below 3 gives 3,
    // while 1e-6 below does not. frc is x minus int(x), so -0.25 - (-1) = 0.75, and the snapped
    // case gives 0. round sends halves away from zero.
    CheckUnaryRows(env, {
        {"int(-0.5)", tok::Int, S(-0.5L), Is(-1)},
        {"int(2.9999999999) snaps up", tok::Int, S(2.9999999999L), Is(3)},
        {"int(2.999999) stays", tok::Int, S(2.999999L), Is(2)},
        {"round(-2.5) away from zero", tok::Round, S(-2.5L), Is(-3)},
        {"round(2.5) away from zero", tok::Round, S(2.5L), Is(3)},
        {"round(2.4)", tok::Round, S(2.4L), Is(2)},
        {"frc(-0.25)", tok::Frc, S(-0.25L), Is(0.75L)},
        {"frc(2.25)", tok::Frc, S(2.25L), Is(0.25L)},
        {"frc just below an integer", tok::Frc, S(2.9999999999L), Is(0)},
        {"int of a vector", tok::Int, V(1, 2, 3), UndefinedOf(DimNone)},
        {"int of undefined", tok::Int, Undefined(), UndefinedOf(DimScalar)},
    });
}

TEST(BuiltinsElementary, ExponentialsLogarithmsAndRoots) {
    BasicEnvironment env;
    // The exp overflow limit lies between 856 and 857; a very negative exponent gives 0 instead of
    // failing, and tanh(-20000) gives -1 while sinh(-20000) is undefined.
    CheckUnaryRows(env, {
        {"ln(0)", tok::Ln, S(0), UndefinedOf(DimScalar)},
        {"ln(e)", tok::Ln, S(kE), Is(1)},
        {"log is natural by default", tok::Log, S(kE * kE), Is(2)},
        {"log(-1)", tok::Log, S(-1), UndefinedOf(DimScalar)},
        {"exp(1)", tok::Exp, S(1), Is(kE)},
        {"exp(856) defined", tok::Exp, S(856), Is(std::exp(856.0L)), 1e-15L},
        {"exp(857)", tok::Exp, S(857), UndefinedOf(DimScalar)},
        {"exp(-5000) is guarded to 0", tok::Exp, S(-5000), Is(0)},
        {"Sqrt(-1)", tok::Sqrt, S(-1), UndefinedOf(DimScalar)},
        {"Sqrt(2)", tok::Sqrt, S(2), Is(std::sqrt(2.0L))},
        {"Cbrt(-8)", tok::Cbrt, S(-8), Is(-2)},
        {"sinh(1)", tok::Sinh, S(1), Is((kE - 1 / kE) / 2)},
        {"cosh(0)", tok::Cosh, S(0), Is(1)},
        {"tanh(-20000)", tok::Tanh, S(-20000), Is(-1)},
        {"tanh(857)", tok::Tanh, S(857), UndefinedOf(DimScalar)},
        {"sinh(-20000) beyond the guard", tok::Sinh, S(-20000), UndefinedOf(DimScalar)},
    });
}

TEST(BuiltinsElementary, TrigonometryInRadians) {
    BasicEnvironment env;
    // Degree converts a value in degrees to the current angle unit, so 180 becomes pi here. SZERO
    // is rejected like a vector, and an undefined scalar stays an undefined scalar.
    CheckUnaryRows(env, {
        {"sin(pi/2)", tok::Sin, S(kPi / 2), Is(1)},
        {"cos(pi)", tok::Cos, S(kPi), Is(-1)},
        {"tan(pi/4)", tok::Tan, S(kPi / 4), Is(1)},
        {"Asin(1)", tok::Asin, S(1), Is(kPi / 2)},
        {"Asin(1.0001)", tok::Asin, S(1.0001L), UndefinedOf(DimScalar)},
        {"Acos(-1)", tok::Acos, S(-1), Is(kPi)},
        {"Atan(1)", tok::Atan, S(1), Is(kPi / 4)},
        {"180 degree mark", tok::Degree, S(180), Is(kPi)},
        {"sin of a vector", tok::Sin, V(1, 0, 0), UndefinedOf(DimNone)},
        {"sin of SZERO", tok::Sin, UniversalZero(), UndefinedOf(DimNone)},
        {"cos of undefined", tok::Cos, Undefined(), UndefinedOf(DimScalar)},
    });
}

TEST(BuiltinsElementary, TrigonometryInDegrees) {
    BasicEnvironment env;
    env.SetAngles(AngleUnit::Degrees);
    // Multiples of 90 are exact: sin(180) and cos(-450) must be 0 with zero tolerance, and tan at
    // odd multiples of 90 is undefined. The signed argH range ends at +180, even when the y
    // component is a negative zero.
    CheckUnaryRows(env, {
        {"sin(90)", tok::Sin, S(90), Is(1)},
        {"cos(60)", tok::Cos, S(60), Is(0.5L)},
        {"tan(45)", tok::Tan, S(45), Is(1)},
        {"sin(180) is exactly 0", tok::Sin, S(180), Is(0), 0},
        {"cos(-450) is exactly 0", tok::Cos, S(-450), Is(0), 0},
        {"tan(90) is undefined", tok::Tan, S(90), UndefinedOf(DimScalar)},
        {"tan(-270) is undefined", tok::Tan, S(-270), UndefinedOf(DimScalar)},
        {"Asin(1)", tok::Asin, S(1), Is(90)},
        {"Acos(0)", tok::Acos, S(0), Is(90)},
        {"Atan(-1)", tok::Atan, S(-1), Is(-45)},
        {"degree mark leaves degrees", tok::Degree, S(30), Is(30)},
        {"argH((-1,-1,0))", tok::ArgH, V(-1, -1, 0), Is(-135)},
        {"argH((-1,0,0)) is +180", tok::ArgH, V(-1, -0.0L, 0), Is(180)},
        {"argV((1,0,1))", tok::ArgV, V(1, 0, 1), Is(45)},
    });
    // From here argH lies in [0, 360), so -135 becomes 225. A y of -1e-30 gives an angle so near 0
    // that adding 360 would round to 360; the result must stay near 0.
    env.SetAnglesFromZeroTo360(true);
    CheckUnaryRows(env, {
        {"argH((-1,-1,0)) from 0", tok::ArgH, V(-1, -1, 0), Is(225)},
        {"argH((0,-1,0)) from 0", tok::ArgH, V(0, -1, 0), Is(270)},
        {"argH((1,0,0)) from 0", tok::ArgH, V(1, 0, 0), Is(0)},
        {"argH((1,-1e-30,0)) stays below 360", tok::ArgH, V(1, -1e-30L, 0), Is(0), 1e-12L},
    });
}

TEST(BuiltinsElementary, VectorAwareFunctions) {
    BasicEnvironment env;
    // abs and unit accept vectors: abs is the length, unit of (0,3,4) divides by 5, the zero
    // vector maps to itself and unit(2) gives 1. Components and argV need a vector and otherwise
    // give an undefined vector; argH of a vertical vector gives 0.
    CheckUnaryRows(env, {
        {"abs(-3)", tok::Abs, S(-3), Is(3)},
        {"abs((3,4,0))", tok::Abs, V(3, 4, 0), Is(5)},
        {"abs of undefined vector", tok::Abs, Undefined(DimVector), UndefinedOf(DimScalar)},
        {"sign(-3)", tok::Sign, S(-3), Is(-1)},
        {"sign(0)", tok::Sign, S(0), Is(0)},
        {"unit((0,0,0))", tok::Unit, V(0, 0, 0), Is(0, 0, 0)},
        {"unit((0,3,4))", tok::Unit, V(0, 3, 4), Is(0, 0.6L, 0.8L)},
        {"unit(2)", tok::Unit, S(2), Is(1)},
        {".x", tok::DotX, V(1, 2, 3), Is(1)},
        {".y", tok::DotY, V(1, 2, 3), Is(2)},
        {".z", tok::DotZ, V(1, 2, 3), Is(3)},
        {".x of a scalar", tok::DotX, S(1), UndefinedOf(DimVector)},
        {"argH((0,0,5)) has no horizontal part", tok::ArgH, V(0, 0, 5), Is(0)},
        {"argH((0,-1,0))", tok::ArgH, V(0, -1, 0), Is(-kPi / 2)},
        {"argV((0,0,-2))", tok::ArgV, V(0, 0, -2), Is(-kPi / 2)},
        {"argV of zero", tok::ArgV, V(0, 0, 0), Is(0)},
        {"argV of a scalar", tok::ArgV, S(1), UndefinedOf(DimVector)},
    });
}

TEST(BuiltinsElementary, NegationAndNot) {
    BasicEnvironment env;
    // Negating SZERO keeps a defined SZERO. not inverts definedness: a defined argument gives an
    // undefined value of its own dimension, and an undefined or missing one gives 1.
    CheckUnaryRows(env, {
        {"-2", tok::UMinus, S(2), Is(-2)},
        {"-(1,2,3)", tok::UMinus, V(1, 2, 3), Is(-1, -2, -3)},
        {"- undefined vector", tok::UMinus, Undefined(DimVector), UndefinedOf(DimVector)},
        {"- SZERO", tok::UMinus, UniversalZero(), Expected{DimSZero, true, 0, 0, 0}},
        {"not(1)", tok::Not, S(1), UndefinedOf(DimScalar)},
        {"not of a vector", tok::Not, V(1, 2, 3), UndefinedOf(DimVector)},
        {"not of undefined", tok::Not, Undefined(DimVector), Is(1)},
        {"not of no value", tok::Not, NoValue(), Is(1)},
    });
}

TEST(BuiltinsElementary, LogarithmModesAndBase) {
    BasicEnvironment env;
    // This makes log base 10 but leaves ln natural. Log2 takes the base first; base 1 and negative
    // bases are undefined.
    env.SetCommonLogarithm(true);
    EXPECT_TRUE(Matches(CallUnary(tok::Log, S(1000), env), Is(3)));
    EXPECT_TRUE(Matches(CallUnary(tok::Ln, S(kE), env), Is(1)));
    EXPECT_TRUE(Matches(CallBinary(tok::Log2, S(2), S(8), env), Is(3)));
    EXPECT_TRUE(Matches(CallBinary(tok::Log2, S(1), S(8), env), UndefinedOf(DimScalar)));
    EXPECT_TRUE(Matches(CallBinary(tok::Log2, S(-2), S(8), env), UndefinedOf(DimScalar)));
    EXPECT_TRUE(Matches(CallBinary(tok::Log2, S(2), V(8, 0, 0), env), UndefinedOf(DimNone)));
}

TEST(BuiltinsElementary, RandomNumbers) {
    BasicEnvironment env;
    // Over 400 draws Rnd(6) must give whole numbers from 0 to 5 and show each of them, a missing
    // face being vanishingly unlikely, and Rnd(1) must stay in [0, 1).
    std::set<long long> seen;
    for (int i = 0; i < 400; ++i) {
        const TValue die = CallUnary(tok::Rnd, S(6), env);
        ASSERT_TRUE(IsDefinedScalar(die));
        ASSERT_EQ(die.value, std::floor(die.value));
        seen.insert(static_cast<long long>(die.value));
        const TValue u = CallUnary(tok::Rnd, S(1), env);
        ASSERT_TRUE(u.value >= 0 && u.value < 1);
    }
    EXPECT_EQ(seen, (std::set<long long>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Matches(CallUnary(tok::Rnd, S(0.5L), env), Is(0)));
    EXPECT_TRUE(Matches(CallUnary(tok::Rnd, S(0.4L), env), UndefinedOf(DimScalar)));
    EXPECT_TRUE(Matches(CallUnary(tok::Rnd, S(3e9L), env), UndefinedOf(DimScalar)));
}

TEST(BuiltinsElementary, PressedReadsTheKeyboard) {
    BasicEnvironment env;
    env.SetKeyDown(65, true);
    // 65.2 rounds to key 65. A valid code whose key is up gives an undefined value with no
    // dimension, unlike codes 0 and 1001, which give an undefined scalar.
    EXPECT_TRUE(Matches(CallUnary(tok::Pressed, S(65.2L), env), Is(1)));
    EXPECT_TRUE(Matches(CallUnary(tok::Pressed, S(66), env), UndefinedOf(DimNone)));
    EXPECT_TRUE(Matches(CallUnary(tok::Pressed, S(0), env), UndefinedOf(DimScalar)));
    EXPECT_TRUE(Matches(CallUnary(tok::Pressed, S(1001), env), UndefinedOf(DimScalar)));
}

TEST(BuiltinsElementary, EvaluatorOwnedAndUnknownCodesHaveNoValue) {
    BasicEnvironment env;
    // Codes left to the evaluator, unknown codes and a unary code called with three arguments all
    // give an undefined value with no dimension.
    EXPECT_TRUE(Matches(CallUnary(tok::PointFn, S(1), env), UndefinedOf(DimNone)));
    EXPECT_TRUE(Matches(CallUnary(tok::StepSize, S(1), env), UndefinedOf(DimNone)));
    EXPECT_TRUE(Matches(CallUnary(-5, S(1), env), UndefinedOf(DimNone)));
    EXPECT_TRUE(Matches(CallBinary(5000, S(1), S(1), env), UndefinedOf(DimNone)));
    EXPECT_TRUE(Matches(CallTernary(tok::Sin, S(1), S(1), S(1), env), UndefinedOf(DimNone)));
    EXPECT_TRUE(Matches(CallVariadic(tok::Max, nullptr, 3, env), UndefinedOf(DimScalar)));
}

}  // namespace
}  // namespace vortan
