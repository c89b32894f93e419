#pragma once

#include "formula/Evaluator.h"

namespace vortan {

// cof: the coefficient of x^n of the polynomial (degree at most 6) that body
// describes in x, with y from the y slot of the parameters and z = w = 0.
// Undefined unless 0 <= n < 10, n rounded is at most 6 and body passes the
// polynomial test on [-3, 3].
TValue CoefficientOf(Evaluator& evaluator, const TVortanfunction& body, Real n);

// sol: solution number n (rounded) of the equation body, a polynomial of degree
// at most 4 in x; its last "=" is read as "-". Real roots count in ascending order.
TValue SolutionOf(Evaluator& evaluator, TVortanfunction& body, Real n, const TValue& y, const TValue& z,
                  const TValue& w);

}  // namespace vortan
