#pragma once

#include <string>

#include "formula/Evaluator.h"
#include "formula/Messages.h"
#include "formula/Value.h"

namespace vortan {

// Reads a number in the format of numeric fields: optional sign, digits with at
// most one decimal separator, optional exponent; surrounding spaces allowed.
// False when the text is not such a number or its value is out of range.
bool ReadNumberText(const std::u16string& text, Real& value, char16_t decimalSeparator = u'.');

// The value in general format with 12 significant digits: "0.1", "-2.5", "1E20", "1.5E-7".
std::u16string FormatGeneral12(Real value);

// The input rule of every numeric edit field: a leading "=" is dropped; a number
// is taken as it is; any other text is compiled as a formula (mode -1) and
// evaluated with x undefined, and the text becomes the value. False, after
// showing 数値の形式が不正です when ShowErrors, when there is no defined scalar.
bool EvaluateNumberText(std::u16string& text, Real& value, bool ShowErrors, Evaluator& evaluator,
                        MessageSink& messages);

}  // namespace vortan
