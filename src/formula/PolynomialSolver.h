#pragma once

#include "formula/Value.h"

namespace vortan {

// Root number n of a4 x^4 + a3 x^3 + a2 x^2 + a1 x + a0 = 0 (real roots in
// ascending order, a double root counted twice); undefined scalar when there is
// no such root. Used by solut4 and sol.
TValue SolveQuartic(Real a4, Real a3, Real a2, Real a1, Real a0, long long n);

}  // namespace vortan
