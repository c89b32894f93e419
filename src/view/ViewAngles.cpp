/*
 * Converts angles given in degrees: exact cosine and sine at quarter turns, and reduction into one
 * signed half turn.
 */
#include "view/ViewAngles.h"

#include <cmath>

namespace vortan {

TCosSin DegreeCosSin(Real degrees) {
    const Real r = std::fmod(degrees, Real{360});
    const Real quarters = r / 90;
    if (quarters == std::trunc(quarters)) {
        // Because fmod keeps the sign of degrees, quarters runs from -3 to 3. Adding 4 sends -90
        // (quarters -1) to case 3, which is {0, -1}.
        switch ((static_cast<int>(quarters) + 4) % 4) {
            case 0: return {1, 0};
            case 1: return {0, 1};
            case 2: return {-1, 0};
            default: return {0, -1};
        }
    }
    const Real radians = r * kPi / 180;
    return {std::cos(radians), std::sin(radians)};
}

Real NormalisedAngle(Real degrees) {
    Real r = std::fmod(degrees, Real{360});
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

}  // namespace vortan
