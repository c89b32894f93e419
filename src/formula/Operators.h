#pragma once

#include <cmath>

#include "formula/Value.h"

namespace vortan::op {

// The numeric guards of Guarded (Value.h), used by the row kernels too.
using vortan::kGuardHuge;
using vortan::kGuardTiny;

// The binary operators of formulas (a is the left operand). An undefined operand
// gives an undefined result, incompatible dimensions give the dimension-0 value,
// and every arithmetic result passes the numeric guards.
TValue Plus(const TValue& a, const TValue& b);
TValue Minus(const TValue& a, const TValue& b);
TValue Dot(const TValue& a, const TValue& b);    // "·": scalar multiple or dot product
TValue Cross(const TValue& a, const TValue& b);  // "×": scalar multiple or cross product
TValue Divide(const TValue& a, const TValue& b);
TValue Power(const TValue& a, const TValue& b);
TValue Mod(const TValue& a, const TValue& b);  // floored: the remainder takes the sign of b

// Comparisons and logic: a true condition is 1, a false one undefined.
TValue Less(const TValue& a, const TValue& b);
TValue Greater(const TValue& a, const TValue& b);
TValue LessEqual(const TValue& a, const TValue& b);
TValue GreaterEqual(const TValue& a, const TValue& b);
TValue Equal(const TValue& a, const TValue& b);
TValue NotEqual(const TValue& a, const TValue& b);
TValue And(const TValue& a, const TValue& b);
TValue Or(const TValue& a, const TValue& b);

// The operator of a token code of class a (codes 21-37); the right operand for codes without a rule.
TValue Apply(int code, const TValue& a, const TValue& b);

// a ^ b for defined scalars; NaN where the power has no value.
Real ScalarPower(Real a, Real b);

// The operators on two defined scalars before the guards (NaN or infinity where undefined).
inline Real ScalarPlus(Real a, Real b) { return a + b; }
inline Real ScalarMinus(Real a, Real b) { return a - b; }
inline Real ScalarTimes(Real a, Real b) { return a * b; }
inline Real ScalarDivide(Real a, Real b) { return a / b; }

// Adding 1.5·2^63 leaves no fraction bits in the 64-bit mantissa, so (x + k) - k
// rounds |x| < 2^62 to the nearest integer without changing the x87 control
// word, which truncating conversions do at a cost that shows on the drawing path.
inline constexpr Real kRoundingShift = 13835058055282163712.0L;
inline Real NearestInteger(Real x) { return (x + kRoundingShift) - kRoundingShift; }

// From this magnitude on every long double is an integer or at least 1e-17 away from one.
inline constexpr Real kSnapLimit = 128;

// A component that exceeds an integer in magnitude by less than 1e-17 becomes
// that integer. Rounding |c| to the nearest integer finds the integer below it
// whenever c lies just above one, which is the only case that snaps.
inline Real SnappedComponent(Real c) {
    const Real magnitude = std::fabs(c);
    if (!(magnitude < kSnapLimit)) return c;
    const Real whole = NearestInteger(magnitude);
    const Real excess = magnitude - whole;
    if (!(excess >= 0 && excess < 1e-17L)) return c;
    return c < 0 ? -whole : whole;
}

// The final rounding of a result, component by component, in place.
inline void SnapToIntegers(TValue& v) {
    if (!v.effective) return;
    v.value = SnappedComponent(v.value);
    if (v.dimension == DimScalar) {
        v.Ivalue = 0;
        v.JValue = 0;
        return;
    }
    v.Ivalue = SnappedComponent(v.Ivalue);
    v.JValue = SnappedComponent(v.JValue);
}

// The final rounding of a result, component by component.
inline TValue SnappedToIntegers(const TValue& v) {
    if (!v.effective) return v;
    if (v.dimension == DimScalar) return Scalar(SnappedComponent(v.value));
    return TValue{v.dimension, SnappedComponent(v.value), SnappedComponent(v.Ivalue), SnappedComponent(v.JValue),
                  true};
}

}  // namespace vortan::op
