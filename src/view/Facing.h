#pragma once

#include <span>

#include "formula/Vec3.h"

namespace vortan {

// Whether a polygon with world vertices P0...Pn turns its front towards the eye.
// A triangle's normal is (P2 - P1) x (P0 - P1); four vertices use the normal of the
// averaged diagonals, ((P3 - P0) + (P2 - P1)) x ((P3 - P2) + (P0 - P1)); other
// counts take the first three vertices. The polygon is front when the direction
// from the eye to the vertices' mean point does not run along the normal. Fewer
// than three vertices count as front.
bool FacingFront(std::span<const Vec3> vertices, const Vec3& eye);

}  // namespace vortan
