#pragma once

#include <string>

#include "formula/Value.h"

namespace vortan {

// The formula text a script writes for one coordinate of a point: the number with up
// to 15 significant digits; a number so small that it would be written with a
// negative exponent becomes "0", a large one is written as a power of ten ("1*10^(20)").
std::u16string PointCoordinateText(Real value);

}  // namespace vortan
