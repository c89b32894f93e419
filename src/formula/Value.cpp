#include "formula/Value.h"

#include <cmath>

namespace vortan {

namespace {
constexpr Real kTiny = 1e-2000L;
constexpr Real kHuge = 1e+2000L;

bool TooLarge(Real c) { return !(std::fabs(c) < kHuge); }  // NaN counts as too large
}  // namespace

Real GuardTiny(Real c) { return std::fabs(c) <= kTiny ? 0.0L : c; }

TValue Guarded(const TValue& v) {
    if (!v.effective) return Undefined(v.dimension);
    if (TooLarge(v.value) || TooLarge(v.Ivalue) || TooLarge(v.JValue)) return Undefined(v.dimension);
    return TValue{v.dimension, GuardTiny(v.value), GuardTiny(v.Ivalue), GuardTiny(v.JValue), true};
}

bool RoundedInteger(Real x, long long& out) {
    if (!(std::fabs(x) < 2147483647.0L)) return false;
    out = static_cast<long long>(std::nearbyintl(x));  // default rounding mode: ties to even
    return true;
}

}  // namespace vortan
