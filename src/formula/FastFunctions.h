#pragma once

#include "formula/Builtins.h"
#include "formula/Environment.h"
#include "formula/ExtendedMath.h"
#include "formula/TokenTable.h"
#include "formula/Value.h"

namespace vortan::detail {

// The functions that both evaluators compute themselves rather than through the
// library: sin and cos with the extended-precision routines, and the vector
// brackets (x, y, z). Each gives exactly what the library's rules give for it:
// sin and cos of a defined scalar in the angle unit, the numeric guards, no value
// for anything but scalars.

inline bool IsFastTrigonometric(int code) { return code == tok::Sin || code == tok::Cos; }

inline bool InDegrees(const FormulaEnvironment& env) { return env.Angles() == AngleUnit::Degrees; }

inline Real RadiansOf(bool degrees, Real angle) { return degrees ? angle * kPi / 180 : angle; }

// The guards of a scalar result; false when it is undefined.
inline bool GuardScalar(Real& r) {
    if (GuardTooLarge(r)) return false;
    r = GuardTiny(r);
    return true;
}

inline TValue TrigonometricValue(int code, const TValue& a, bool degrees) {
    if (!IsScalar(a)) return NoValue();
    if (!a.effective) return Undefined();
    const Real x = RadiansOf(degrees, a.value);
    Real r = code == tok::Sin ? xmath::Sin(x) : xmath::Cos(x);
    return GuardScalar(r) ? Scalar(r) : Undefined();
}

// The value of a one-operand function token (classes n, o, m).
inline TValue UnaryValue(int code, const TValue& a, FormulaEnvironment& env) {
    if (IsFastTrigonometric(code)) return TrigonometricValue(code, a, InDegrees(env));
    return CallUnary(code, a, env);
}

// (x, y, z) of three defined scalars with the guards of a vector.
inline TValue GuardedVector(Real x, Real y, Real z) {
    if (GuardTooLarge(x) || GuardTooLarge(y) || GuardTooLarge(z)) return Undefined(DimVector);
    return Vector(GuardTiny(x), GuardTiny(y), GuardTiny(z));
}

// The value of a three-operand function token (class t).
inline TValue TernaryValue(int code, const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment& env) {
    if (code == tok::CPS && IsDefinedScalar(a) && IsDefinedScalar(b) && IsDefinedScalar(c))
        return GuardedVector(a.value, b.value, c.value);
    return CallTernary(code, a, b, c, env);
}

}  // namespace vortan::detail
