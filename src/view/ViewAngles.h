#pragma once

#include "formula/Value.h"

namespace vortan {

struct TCosSin {
    Real c = 1;
    Real s = 0;
};

// Cosine and sine of an angle in degrees, exact at multiples of 90 degrees so that
// the top, bottom and side views have exact zeros (their degenerate cases are
// then recognised) rather than terms of 1e-20.
TCosSin DegreeCosSin(Real degrees);

// The angle brought into (-180, 180] by whole turns; NaN for an infinite or NaN angle.
Real NormalisedAngle(Real degrees);

}  // namespace vortan
