// Placeholder until the function library lands.
#include "formula/PolynomialSolver.h"

namespace vortan {

TValue SolveQuartic(Real, Real, Real, Real, Real, long long) { return Undefined(); }

}  // namespace vortan
