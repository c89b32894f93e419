#pragma once

#include <cstdint>

namespace vortan {

// Every number of the engine, the document and the view is 80-bit extended.
using Real = long double;

inline constexpr Real kPi = 3.1415926535897932385L;
inline constexpr Real kE = 2.7182818284590452354L;

// Dimension codes of a TValue.
enum : std::uint8_t {
    DimNone = 0,     // incompatible operands: always undefined
    DimScalar = 1,
    DimMarker = 2,   // produced only by Ptan, always undefined
    DimVector = 3,
    DimSZero = 255,  // universal zero: takes the dimension of the right operand of + and -
};

// One evaluated value: a scalar or a three-component vector with a definedness flag.
// An undefined value always carries zero components.
struct TValue {
    std::uint8_t dimension = DimScalar;
    Real value = 0;
    Real Ivalue = 0;
    Real JValue = 0;
    bool effective = false;
};

inline TValue Scalar(Real v) { return TValue{DimScalar, v, 0, 0, true}; }
inline TValue Vector(Real x, Real y, Real z) { return TValue{DimVector, x, y, z, true}; }
inline TValue Undefined(std::uint8_t dimension = DimScalar) { return TValue{dimension, 0, 0, 0, false}; }
inline TValue NoValue() { return Undefined(DimNone); }
inline TValue UniversalZero() { return TValue{DimSZero, 0, 0, 0, true}; }

inline bool IsScalar(const TValue& v) { return v.dimension == DimScalar; }
inline bool IsVector(const TValue& v) { return v.dimension == DimVector; }
inline bool IsDefinedScalar(const TValue& v) { return v.effective && v.dimension == DimScalar; }
inline bool IsDefinedVector(const TValue& v) { return v.effective && v.dimension == DimVector; }

// The numeric guards applied to every arithmetic result: a component of magnitude
// at most 1e-2000 becomes 0, one of magnitude 1e+2000 or more (or NaN) makes the
// whole value undefined.
inline constexpr Real kGuardTiny = 1e-2000L;
inline constexpr Real kGuardHuge = 1e+2000L;

inline Real GuardTiny(Real c) { return (c < 0 ? -c : c) <= kGuardTiny ? 0.0L : c; }
// NaN counts as too large.
inline bool GuardTooLarge(Real c) { return !((c < 0 ? -c : c) < kGuardHuge); }

inline TValue Guarded(const TValue& v) {
    if (!v.effective) return Undefined(v.dimension);
    if (v.dimension == DimScalar) {
        // the common case on the drawing path: one component to check
        if (GuardTooLarge(v.value)) return Undefined(DimScalar);
        return TValue{DimScalar, GuardTiny(v.value), 0, 0, true};
    }
    if (GuardTooLarge(v.value) || GuardTooLarge(v.Ivalue) || GuardTooLarge(v.JValue)) return Undefined(v.dimension);
    return TValue{v.dimension, GuardTiny(v.value), GuardTiny(v.Ivalue), GuardTiny(v.JValue), true};
}

// Rounds an integer argument (ties to even); false when |x| >= 2147483647 or x is not finite.
bool RoundedInteger(Real x, long long& out);

}  // namespace vortan
