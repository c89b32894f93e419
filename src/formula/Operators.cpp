/*
 * Implements the binary operators of formula values. Each public operator first checks dimensions,
 * returning the dimension-0 NoValue when they do not fit, then definedness, returning an undefined
 * value of the result dimension, and only then computes. Arithmetic results go through
 * GuardedScalar or GuardedValue, which make out-of-range components undefined and pass the rest
 * through Tiny. Comparisons give 1 or undefined, and Apply dispatches a token code to its
 * operator.
 */
#include "formula/Operators.h"

#include <cmath>
#include <limits>

#include "formula/TokenTable.h"

namespace vortan::op {

namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kIntegerLimit = 2147483647.0L;
constexpr Real kOrderTolerance = 1e-17L;     // <= and >=
constexpr Real kEqualityTolerance = 1e-9L;   // = and <>
// Integer exponents up to this size are computed by repeated squaring: exact for
// integers and at least as accurate as exp(b·ln a) for the rest.
constexpr Real kSquaringExponentLimit = 64;

constexpr Real kRoundingRange = 4611686018427387904.0L;  // 2^62: NearestInteger is exact below it

bool BothDefined(const TValue& a, const TValue& b) { return a.effective && b.effective; }
bool IsArithmetic(const TValue& v) { return v.dimension == DimScalar || v.dimension == DimVector; }
// Below 2^62 NearestInteger decides; outside that range trunc takes over.
bool IsInteger(Real x) { return std::fabs(x) < kRoundingRange ? NearestInteger(x) == x : x == std::trunc(x); }

// The numeric guards of Guarded, for results built here from plain components.
bool OutOfRange(Real c) { return GuardTooLarge(c); }
Real Tiny(Real c) { return GuardTiny(c); }

TValue GuardedScalar(Real c) { return OutOfRange(c) ? Undefined() : Scalar(Tiny(c)); }

TValue GuardedValue(std::uint8_t dimension, Real x, Real y, Real z) {
    // One out-of-range component makes the whole value undefined while keeping its dimension.
    if (OutOfRange(x) || OutOfRange(y) || OutOfRange(z)) return Undefined(dimension);
    return TValue{dimension, Tiny(x), Tiny(y), Tiny(z), true};
}

TValue True() { return Scalar(1); }

TValue Scaled(Real factor, const TValue& v) {
    if (v.dimension == DimScalar) return GuardedScalar(factor * v.value);
    return GuardedValue(v.dimension, factor * v.value, factor * v.Ivalue, factor * v.JValue);
}

TValue Sum(std::uint8_t dimension, const TValue& a, const TValue& b, Real sign) {
    if (dimension == DimScalar) return GuardedScalar(a.value + sign * b.value);
    return GuardedValue(dimension, a.value + sign * b.value, a.Ivalue + sign * b.Ivalue, a.JValue + sign * b.JValue);
}

TValue PlusOrMinus(const TValue& a, const TValue& b, Real sign) {
    // A dimension-0 left operand takes the dimension of b and so combines with it; otherwise
    // scalar plus vector gives NoValue.
    const std::uint8_t dimension = a.dimension == DimSZero ? b.dimension : a.dimension;
    if (dimension != b.dimension) return NoValue();
    if (!BothDefined(a, b)) return Undefined(dimension);
    return Sum(dimension, a, b, sign);
}

Real DotOf(const TValue& a, const TValue& b) { return a.value * b.value + a.Ivalue * b.Ivalue + a.JValue * b.JValue; }

TValue CrossOf(const TValue& a, const TValue& b) {
    // Components (value, Ivalue, JValue) are (x, y, z): the x part is ay·bz − az·by, and the
    // others follow cyclically.
    return GuardedValue(DimVector, a.Ivalue * b.JValue - a.JValue * b.Ivalue, a.JValue * b.value - a.value * b.JValue,
                        a.value * b.Ivalue - a.Ivalue * b.value);
}

// a scalar on the left multiplies b; the caller decides what two vectors mean.
TValue ScalarTimes(const TValue& a, const TValue& b) {
    // A scalar times a dimension-0 value has no value.
    if (!IsArithmetic(b)) return NoValue();
    if (!BothDefined(a, b)) return Undefined(b.dimension);
    return Scaled(a.value, b);
}

Real IntegerPower(Real base, long long exponent) {
    const bool reciprocal = exponent < 0;
    // The only caller passes |exponent| <= 64, so the negation cannot overflow.
    unsigned long long n = static_cast<unsigned long long>(reciprocal ? -exponent : exponent);
    Real result = 1;
    // Binary exponentiation: exponent 5 is 101 in binary, so result = base · base^4, built from
    // the squares base, base^2, base^4.
    for (Real square = base; n != 0; n >>= 1, square *= square)
        if (n & 1U) result *= square;
    return reciprocal ? 1 / result : result;
}

// Squaring keeps an integer power of an integer exact, so only exp(b·ln a) needs
// the rounding of integer results.
Real PositivePower(Real a, Real b) {
    // the exponent is a small integer: converting through double avoids the x87 rounding-mode switch
    if (std::fabs(b) <= kSquaringExponentLimit && IsInteger(b))
        return IntegerPower(a, static_cast<long long>(static_cast<double>(b)));
    const Real r = std::exp(b * std::log(a));
    if (b > 0 && IsInteger(b) && IsInteger(a) && std::fabs(r) < kIntegerLimit) return std::nearbyint(r);
    return r;
}

// fmod keeps the parity test exact for integers too large for a long long.
bool IsOdd(Real integer) { return std::fmod(integer, 2) != 0; }

TValue VectorPower(const TValue& a, const TValue& b) {
    if (b.dimension != DimScalar) return NoValue();
    // A non-scalar exponent has no value and any exponent but 2 gives an undefined vector; the
    // square is the squared length, a scalar, e.g. (1,2,2)^2 = 9.
    if (!b.effective || b.value != 2) return Undefined(DimVector);
    if (!a.effective) return Undefined(DimScalar);
    return GuardedScalar(DotOf(a, a));
}

using Comparison = bool (*)(Real, Real);

TValue CompareScalars(const TValue& a, const TValue& b, Comparison holds) {
    if (a.dimension != DimScalar || b.dimension != DimScalar) return NoValue();
    if (!BothDefined(a, b)) return Undefined();
    // A false comparison is the undefined value, not 0.
    return holds(a.value, b.value) ? True() : Undefined();
}

bool AnyComponentDiffers(const TValue& a, const TValue& b) {
    // Written with ! and < so that a NaN difference counts as differing and Equal gives undefined.
    return !(std::fabs(a.value - b.value) < kEqualityTolerance) ||
           !(std::fabs(a.Ivalue - b.Ivalue) < kEqualityTolerance) ||
           !(std::fabs(a.JValue - b.JValue) < kEqualityTolerance);
}

bool SomeComponentDiffersClearly(const TValue& a, const TValue& b) {
    // Uses >, so a difference of exactly 1e-9 counts as neither equal nor differing: Equal and
    // NotEqual are then both undefined.
    return std::fabs(a.value - b.value) > kEqualityTolerance || std::fabs(a.Ivalue - b.Ivalue) > kEqualityTolerance ||
           std::fabs(a.JValue - b.JValue) > kEqualityTolerance;
}

// Compares only the first component; on a tie b is returned.
const TValue& Larger(const TValue& a, const TValue& b) { return a.value <= b.value ? b : a; }

}  // namespace

TValue Plus(const TValue& a, const TValue& b) { return PlusOrMinus(a, b, 1); }

TValue Minus(const TValue& a, const TValue& b) { return PlusOrMinus(a, b, -1); }

TValue Dot(const TValue& a, const TValue& b) {
    if (a.dimension == DimScalar) return ScalarTimes(a, b);
    if (a.dimension != DimVector || b.dimension != DimVector) return NoValue();
    if (!BothDefined(a, b)) return Undefined();
    return GuardedScalar(DotOf(a, b));
}

TValue Cross(const TValue& a, const TValue& b) {
    if (a.dimension == DimScalar) return ScalarTimes(a, b);
    // Here a mismatch gives an undefined vector rather than NoValue.
    if (a.dimension != DimVector || b.dimension != DimVector || !BothDefined(a, b)) return Undefined(DimVector);
    return CrossOf(a, b);
}

TValue Divide(const TValue& a, const TValue& b) {
    if (!IsArithmetic(a)) return NoValue();
    // Only division by a defined nonzero scalar is defined; a vector divided by 2 halves each
    // component.
    if (b.dimension != DimScalar || !BothDefined(a, b) || b.value == 0) return Undefined(a.dimension);
    if (a.dimension == DimScalar) return GuardedScalar(a.value / b.value);
    return GuardedValue(a.dimension, a.value / b.value, a.Ivalue / b.value, a.JValue / b.value);
}

Real ScalarPower(Real a, Real b) {
    if (b == 2) return a * a;  // what squaring gives for every a, the most common power by far
    // 0^b is 0 for positive b, 1 for 0^0 and NaN for negative b.
    if (a == 0) return b > 0 ? 0 : b == 0 ? 1 : kNaN;
    if (a > 0) return PositivePower(a, b);
    // A negative base has a real power only for integer exponents: (-8)^(1/3) is NaN, while (-2)^3
    // = -(2^3) = -8.
    if (!IsInteger(b)) return kNaN;
    const Real magnitude = PositivePower(-a, b);
    return IsOdd(b) ? -magnitude : magnitude;
}

TValue Power(const TValue& a, const TValue& b) {
    if (a.dimension == DimVector) return VectorPower(a, b);
    if (a.dimension != DimScalar || b.dimension != DimScalar) return NoValue();
    if (!BothDefined(a, b)) return Undefined();
    return GuardedScalar(ScalarPower(a.value, b.value));
}

TValue Mod(const TValue& a, const TValue& b) {
    if (a.dimension != DimScalar || b.dimension != DimScalar) return NoValue();
    long long n = 0;
    long long m = 0;
    // Both operands must round to integers and the divisor must not be zero.
    if (!BothDefined(a, b) || !RoundedInteger(a.value, n) || !RoundedInteger(b.value, m) || m == 0)
        return Undefined();
    long long r = n % m;
    // C++ % truncates toward zero; adding m floors it: -7 mod 3 gives -1 + 3 = 2, and 7 mod -3
    // gives 1 - 3 = -2.
    if (r != 0 && (r < 0) != (m < 0)) r += m;
    return Scalar(static_cast<Real>(r));
}

TValue Less(const TValue& a, const TValue& b) {
    return CompareScalars(a, b, [](Real x, Real y) { return x < y; });
}

TValue Greater(const TValue& a, const TValue& b) {
    return CompareScalars(a, b, [](Real x, Real y) { return x > y; });
}

TValue LessEqual(const TValue& a, const TValue& b) {
    // The tolerance lets x exceed y by up to 1e-17 and still count as <=.
    return CompareScalars(a, b, [](Real x, Real y) { return x <= y + kOrderTolerance; });
}

TValue GreaterEqual(const TValue& a, const TValue& b) {
    return CompareScalars(a, b, [](Real x, Real y) { return x >= y - kOrderTolerance; });
}

TValue Equal(const TValue& a, const TValue& b) {
    if (a.dimension != b.dimension) return NoValue();
    if (!BothDefined(a, b)) return Undefined();
    // All three components are compared, whatever the dimension, each within 1e-9.
    return AnyComponentDiffers(a, b) ? Undefined() : True();
}

TValue NotEqual(const TValue& a, const TValue& b) {
    if (a.dimension != b.dimension) return NoValue();
    if (!BothDefined(a, b)) return Undefined();
    return SomeComponentDiffersClearly(a, b) ? True() : Undefined();
}

TValue And(const TValue& a, const TValue& b) {
    if (!BothDefined(a, b)) return Undefined(a.dimension);
    // The result is the larger operand, not 1: 3 and 5 gives 5.
    return Larger(a, b);
}

TValue Or(const TValue& a, const TValue& b) {
    // Or yields whichever operand is defined, the larger one when both are.
    if (BothDefined(a, b)) return Larger(a, b);
    if (a.effective) return a;
    if (b.effective) return b;
    return Undefined(a.dimension);
}

TValue Apply(int code, const TValue& a, const TValue& b) {
    switch (code) {
        case tok::And: return And(a, b);
        case tok::Or: return Or(a, b);
        case tok::Ge: return GreaterEqual(a, b);
        case tok::Le: return LessEqual(a, b);
        case tok::Ne: return NotEqual(a, b);
        case tok::Gt: return Greater(a, b);
        case tok::Lt: return Less(a, b);
        case tok::Eq: return Equal(a, b);
        case tok::Plus: return Plus(a, b);
        case tok::Minus: return Minus(a, b);
        case tok::Cross: return Cross(a, b);
        case tok::Dot: return Dot(a, b);
        case tok::Div: return Divide(a, b);
        case tok::Pow: return Power(a, b);
        case tok::Mod: return Mod(a, b);
        // The reversed power swaps its operands: PowRev with a and b computes b ^ a.
        case tok::PowRev: return Power(b, a);
        // An unknown code returns the right operand unchanged.
        default: return b;
    }
}


}  // namespace vortan::op
