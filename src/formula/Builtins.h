#pragma once

#include "formula/Environment.h"
#include "formula/Value.h"

namespace vortan {

// The named functions and postfix operators, called by the evaluator with their
// popped arguments. Every invalid input gives an undefined value.
// Classes n, o and m (and unary minus); P(n) and stepsize are the evaluator's.
TValue CallUnary(int code, const TValue& a, FormulaEnvironment& env);
// Class q (two-argument log, nCr, Beta, gcd, lcm, len, VEC, NORM, arg, roll, CPS2, Cells, CellsP, CorrelC, QrtlC).
TValue CallBinary(int code, const TValue& a, const TValue& b, FormulaEnvironment& env);
// Class t (rgb, hsl, det, rot, tilt, CPS, cylnd, clip).
TValue CallTernary(int code, const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment& env);
// Class r with count arguments in source order.
TValue CallVariadic(int code, const TValue* args, int count, FormulaEnvironment& env);

// Γ(x) by the program's own series (shared with Beta).
TValue GammaFunction(Real x);

}  // namespace vortan
