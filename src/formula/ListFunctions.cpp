/*
 * Implements the list builtins: Case returns the value after the first defined condition, Max and
 * Min return the extreme defined scalar, and Ptan always returns an undefined marker.
 */
#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
template <class Better>
TValue BestDefined(const TValue* args, int count, Better better) {
    TValue best = Undefined();
    for (int i = 0; i < count; ++i) {
        if (!IsScalar(args[i])) return NoValue();
        // Undefined scalars are skipped, and if all are undefined the result is undefined. Any
        // non-scalar makes the whole result no value.
        if (args[i].effective && (!best.effective || better(args[i].value, best.value))) best = args[i];
    }
    return best;
}
}  // namespace

TValue Case(const TValue* args, int count, FormulaEnvironment&) {
    // Conditions sit at even positions and results after them.
    for (int i = 0; i + 1 < count; i += 2)
        if (args[i].effective) return args[i + 1];
    if (count % 2 == 1) return args[count - 1];
    // An even count with no defined condition is undefined, with the dimension of the first
    // result.
    return Undefined(count >= 2 ? args[1].dimension : std::uint8_t{DimScalar});
}

TValue Max(const TValue* args, int count, FormulaEnvironment&) {
    return BestDefined(args, count, [](Real a, Real b) { return a > b; });
}

TValue Min(const TValue* args, int count, FormulaEnvironment&) {
    return BestDefined(args, count, [](Real a, Real b) { return a < b; });
}

TValue Ptan(const TValue*, int, FormulaEnvironment&) { return Undefined(DimMarker); }

}  // namespace vortan::builtins
