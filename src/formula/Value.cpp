#include "formula/Value.h"

#include <cmath>

namespace vortan {

bool RoundedInteger(Real x, long long& out) {
    if (!(std::fabs(x) < 2147483647.0L)) return false;
    out = static_cast<long long>(std::rint(x));  // default rounding mode: ties to even
    return true;
}

}  // namespace vortan
