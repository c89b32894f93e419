#pragma once

#include <string>
#include <string_view>

#include "formula/Environment.h"

namespace vortan {

// Significant digits of an inserted value when the group names none (or an unusable number).
inline constexpr int kDefaultInsertionDigits = 5;
// More digits than an extended real holds would only show noise.
inline constexpr int kMaxInsertionDigits = 18;

// The precision of a group from the text after its "|": a whole non-negative
// number, at least 1 and at most kMaxInsertionDigits; otherwise the default.
int InsertionDigits(std::u16string_view digits);

// Each "!!{f}" or "!!{f|n}" becomes "{f=!{f|n}}": the formula, an equals sign and
// a value insertion, shown together as one formula group.
std::u16string ExpandFormulaWithValue(std::u16string_view text);

// Each "!{f|n}", optionally signed "+!{" or "-!{", becomes a formula group holding
// the value of f with n significant digits, or " error " when it has none.
std::u16string InsertValues(std::u16string_view text, int identity, FormulaEnvironment& env);

// Each "?{f|n}" becomes a formula group holding f expanded as a polynomial in x
// (degree at most 6), or vanishes when f is no such polynomial.
std::u16string InsertPolynomials(std::u16string_view text, int identity, FormulaEnvironment& env);

}  // namespace vortan
