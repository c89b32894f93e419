#pragma once

#include <string>
#include <utility>

#include "formula/Value.h"

namespace vortan {

// The option values that the headless commands (--export, --record) share.

// A number in the program's number format.
bool ParseReal(const std::string& text, Real& value);
// "WxH" with whole sides from minSide to maxSide pixels.
bool ParseSize(const std::string& text, int minSide, int maxSide, int& width, int& height);
// "a=2": parameter slot 1-14 and its value.
bool ParseParameter(const std::string& text, std::pair<int, Real>& out);
// "H,V,D,A": the four view values.
bool ParseView(const std::string& text, Real (&view)[4]);

}  // namespace vortan
