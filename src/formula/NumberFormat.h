#pragma once

#include <string>

#include "formula/Value.h"

namespace vortan {

// The number text the program shows: the shortest general form with at most
// `digits` significant digits; scientific ("1.5E-20", "1E20") below 1e-5 and
// when the integer part would need more than `digits` digits.
std::u16string FormatGeneral(Real x, int digits = 15);

// A value as the calculator's "=" shows it: the number, "(x,y,z)" or "error".
std::u16string FormatValue(const TValue& v, int digits = 15);

// Reads a whole text as a number in the program's number format (optional
// sign, digits with one decimal point, optional exponent); false otherwise.
bool ParseNumber(const std::u16string& text, Real& value);

}  // namespace vortan
