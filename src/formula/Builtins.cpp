// Placeholder until the function library lands.
#include "formula/Builtins.h"

namespace vortan {

TValue CallUnary(int, const TValue&, FormulaEnvironment&) { return Undefined(); }
TValue CallBinary(int, const TValue&, const TValue&, FormulaEnvironment&) { return Undefined(); }
TValue CallTernary(int, const TValue&, const TValue&, const TValue&, FormulaEnvironment&) { return Undefined(); }
TValue CallVariadic(int, const TValue*, int, FormulaEnvironment&) { return Undefined(); }
TValue GammaFunction(Real) { return Undefined(); }

}  // namespace vortan
