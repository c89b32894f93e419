/*
 * Implements the one-argument elementary built-ins on TValue, together with the angle conversion
 * and integer and fraction parts they share. Scalar functions go through OnScalar, and ScalarIf
 * turns an argument outside the domain into an undefined result. Vector functions check
 * IsDefinedVector and otherwise return NoVector. The FormulaEnvironment supplies the angle unit,
 * the logarithm base, the range of argH, random numbers and key state.
 */
#include <cmath>

#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
// Arguments above this give undefined for exp, sinh, cosh and tanh; there is no lower bound.
constexpr Real kMaxExpArgument = 856;
// IntPart adds this before flooring, so 2.9999999999 counts as 3.
constexpr Real kIntTolerance = 1e-9L;
constexpr Real kZeroLength = 1e-17L;

bool InDegrees(const FormulaEnvironment& env) { return env.Angles() == AngleUnit::Degrees; }

// Used by ArgV so that a ratio a rounding error off ±1 reaches asin as exactly ±1.
Real SnapToUnit(Real c) {
    if (std::fabs(c - 1) < 1e-9L) return 1;
    if (std::fabs(c + 1) < 1e-9L) return -1;
    return c;
}

// (-pi, pi] by default; [0, 2 pi) when the setting asks for angles from zero.
Real HorizontalAngle(Real x, Real y, bool fromZero) {
    Real r = std::atan2(y, x);
    if (fromZero) {
        // For example, atan2 giving −π/2 becomes 3π/2.
        if (r < 0) r += 2 * kPi;
    } else if (r <= -kPi) {
        r += 2 * kPi;
    }
    return r;
}

TValue Component(const TValue& a, int index) {
    if (!IsDefinedVector(a)) return NoVector();
    return Scalar(index == 0 ? a.value : index == 1 ? a.Ivalue : a.JValue);
}
}  // namespace

Real ToRadians(const FormulaEnvironment& env, Real angle) { return InDegrees(env) ? angle * kPi / 180 : angle; }
Real FromRadians(const FormulaEnvironment& env, Real radians) {
    return InDegrees(env) ? radians * 180 / kPi : radians;
}

// This floors rather than truncates, so IntPart(−0.5) is −1.
Real IntPart(Real x) { return std::floor(x + kIntTolerance); }

Real FractionPart(Real x) {
    const Real f = x - IntPart(x);
    // For example, 2.9999999999 gives IntPart 3 and f just below 0, which becomes 0.
    return f < 0 ? 0 : f;  // x just below an integer counts as that integer
}

// Sine and cosine of an angle in the current unit. In degrees the angle is
// reduced exactly first, so multiples of 90 give exact 0 and ±1 (tan 90 is then
// undefined, as a teacher expects).
void SinCos(Real x, const FormulaEnvironment& env, Real& s, Real& c) {
    if (!InDegrees(env)) {
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    // fmod keeps the sign: −450 gives −90, quarter −1, k = 3, so s = −1 and c = 0.
    const Real r = std::fmod(x, 360.0L);
    const Real quarter = r / 90;
    // Only exact multiples of 90 use the table; 90.0000001 goes through sin and cos.
    if (quarter == std::trunc(quarter)) {
        static constexpr Real kSin[4] = {0, 1, 0, -1};
        const int k = (static_cast<int>(quarter) % 4 + 4) % 4;
        s = kSin[k];
        c = kSin[(k + 1) % 4];
        return;
    }
    s = std::sin(r * kPi / 180);
    c = std::cos(r * kPi / 180);
}

TValue Sin(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) {
        Real s, c;
        SinCos(x, env, s, c);
        return ScalarIf(std::isfinite(s), s);
    });
}

TValue Cos(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) {
        Real s, c;
        SinCos(x, env, s, c);
        return ScalarIf(std::isfinite(c), c);
    });
}

TValue Tan(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) {
        Real s, c;
        SinCos(x, env, s, c);
        // c is exactly 0 only from the degree table, at 90 plus a multiple of 180.
        return ScalarIf(c != 0 && std::isfinite(c), s / c);
    });
}

TValue Asin(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) { return ScalarIf(std::fabs(x) <= 1, FromRadians(env, std::asin(x))); });
}

TValue Acos(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) { return ScalarIf(std::fabs(x) <= 1, FromRadians(env, std::acos(x))); });
}

TValue Atan(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) { return Scalar(FromRadians(env, std::atan(x))); });
}

TValue Sinh(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return ScalarIf(x <= kMaxExpArgument, std::sinh(x)); });
}

TValue Cosh(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return ScalarIf(x <= kMaxExpArgument, std::cosh(x)); });
}

TValue Tanh(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return ScalarIf(x <= kMaxExpArgument, std::tanh(x)); });
}

TValue Exp(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return ScalarIf(x <= kMaxExpArgument, std::exp(x)); });
}

TValue Ln(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return ScalarIf(x > 0, std::log(x)); });
}

TValue Log(const TValue& a, FormulaEnvironment& env) {
    const bool common = env.CommonLogarithm();
    // The setting is read once, before the lambda.
    return OnScalar(a, [&](Real x) { return ScalarIf(x > 0, common ? std::log10(x) : std::log(x)); });
}

TValue LogBase(const TValue& base, const TValue& a, FormulaEnvironment&) {
    return OnScalars(base, a, [](Real b, Real x) {
        // A base of 1 is excluded because log(1) is 0 and the quotient would divide by zero.
        return ScalarIf(b > 0 && b != 1 && x > 0, std::log(x) / std::log(b));
    });
}

TValue Sqrt(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return ScalarIf(x >= 0, std::sqrt(x)); });
}

TValue Cbrt(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return Scalar(std::cbrt(x)); });
}

TValue Abs(const TValue& a, FormulaEnvironment&) {
    // The absolute value of a vector is its Euclidean length; an undefined vector gives an
    // undefined scalar.
    if (IsVector(a)) return a.effective ? Scalar(Norm(ToVec3(a))) : Undefined();
    return OnScalar(a, [](Real x) { return Scalar(std::fabs(x)); });
}

TValue SignOrUnit(const TValue& a, FormulaEnvironment&) {
    if (IsVector(a)) {
        if (!a.effective) return NoVector();
        const Real length = Norm(ToVec3(a));
        // A length below kZeroLength gives the zero vector instead of dividing by almost nothing.
        return length < kZeroLength ? Vector(0, 0, 0) : ToValue(ToVec3(a) / length);
    }
    return OnScalar(a, [](Real x) { return Scalar(x > 0 ? 1 : x < 0 ? -1 : 0); });
}

TValue Int(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return Scalar(IntPart(x)); });
}

TValue Frc(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return Scalar(FractionPart(x)); });
}

TValue Round(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return Scalar(std::round(x)); });
}

// rnd(0.5) rounds to 0 (ties to even); it gives 0, the only sensible member of an empty range.
TValue Rnd(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) {
        long long k = 0;
        if (x < 0.5L || !RoundedInteger(x, k)) return Undefined();
        const Real u = env.Random01();
        if (k == 1) return Scalar(u);
        // For k ≥ 2, for example k = 6, floor(u·6) is 0 to 5; fmin caps it at k−1 in case u·k
        // rounds up to k. k = 1 returns u itself.
        return Scalar(std::fmin(std::floor(u * static_cast<Real>(k)), static_cast<Real>(k > 0 ? k - 1 : 0)));
    });
}

TValue DegreeMark(const TValue& a, FormulaEnvironment& env) {
    // In radians, 90 followed by the degree mark becomes π/2; in degrees the value passes
    // unchanged.
    return OnScalar(a, [&](Real x) { return Scalar(InDegrees(env) ? x : x * kPi / 180); });
}

TValue ComponentX(const TValue& a, FormulaEnvironment&) { return Component(a, 0); }
TValue ComponentY(const TValue& a, FormulaEnvironment&) { return Component(a, 1); }
TValue ComponentZ(const TValue& a, FormulaEnvironment&) { return Component(a, 2); }

TValue Negate(const TValue& a, FormulaEnvironment&) {
    // An undefined operand stays undefined with its dimension kept.
    if (!a.effective) return Undefined(a.dimension);
    return TValue{a.dimension, -a.value, -a.Ivalue, -a.JValue, true};
}

// Truth here is definedness: a defined operand gives undefined, an undefined one gives 1.
TValue Not(const TValue& a, FormulaEnvironment&) { return a.effective ? Undefined(a.dimension) : Scalar(1); }

TValue ArgH(const TValue& a, FormulaEnvironment& env) {
    if (!IsDefinedVector(a)) return NoVector();
    // A vertical or zero vector gives 0 instead of atan2(0, 0).
    if (a.value == 0 && a.Ivalue == 0) return Scalar(0);
    const Real full = FromRadians(env, 2 * kPi);
    Real angle = FromRadians(env, HorizontalAngle(a.value, a.Ivalue, env.AnglesFromZeroTo360()));
    // Only reachable with angles from zero, where r may be just below 2π.
    if (angle >= full) angle -= full;  // a tiny negative angle plus a full turn can round up to it
    return Scalar(angle);
}

TValue ArgV(const TValue& a, FormulaEnvironment& env) {
    if (!IsDefinedVector(a)) return NoVector();
    const Real length = Norm(ToVec3(a));
    if (length == 0) return Scalar(0);
    // The clamp keeps asin inside its domain; for example (0, 0, 5) gives ratio 1, which is 90 in
    // degrees.
    const Real s = std::fmax(-1, std::fmin(1, SnapToUnit(a.JValue / length)));
    return Scalar(FromRadians(env, std::asin(s)));
}

TValue Pressed(const TValue& a, FormulaEnvironment& env) {
    return OnScalar(a, [&](Real x) {
        long long key = 0;
        // Only keys 1-1000 are asked about; a released key gives NoValue, not 0.
        if (!RoundedInteger(x, key) || key < 1 || key > 1000) return Undefined();
        return env.KeyDown(static_cast<int>(key)) ? Scalar(1) : NoValue();
    });
}

}  // namespace vortan::builtins
