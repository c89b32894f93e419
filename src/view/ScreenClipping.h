#pragma once

#include <cmath>

#include "formula/Value.h"

namespace vortan {

// Largest pixel coordinate that may reach the drawing surface: 10000 on the screen,
// 30000 when an export or print enlarges the picture.
inline constexpr Real kScreenCoordLimit = 10000;
inline constexpr Real kOutputCoordLimit = 30000;

inline Real CoordLimitFor(int outputScale) { return outputScale == 1 ? kScreenCoordLimit : kOutputCoordLimit; }

// A pixel position before rounding.
struct TPixelE {
    Real x = 0;
    Real y = 0;
};

// The two ends of a screen segment after clipping; `visible` is false when nothing
// of the segment lies in the drawing area (when its line misses the area, its ends
// are also parked to the right of the area).
struct TScreenSegmentE {
    TPixelE P1;
    TPixelE P2;
    bool visible = true;
};

// Connected-figure kind whose segments are passed through unclipped.
inline constexpr int kUnclippedSegmentKind = 5;

// p clamped to [-limit, limit]; a NaN counts as beyond the positive limit.
inline Real ClampToLimit(Real p, Real limit) {
    if (std::isnan(p)) return limit;
    return p < -limit ? -limit : p > limit ? limit : p;
}

// p rounded to the nearest integer, ties to even (the default rounding mode), and
// kept within int range. lrint converts in one step, without switching the x87
// unit to truncation for the cast.
inline int RoundToPixel(Real p) { return static_cast<int>(std::lrint(ClampToLimit(p, Real{1e9}))); }

// Clips the segment between the unclamped pixel positions a and b against a drawing
// area of width w and height h, keeping every output within +-limit. A segment whose
// ends lie far beyond the limit is replaced by the piece of its line that spans the
// area, so that it is drawn across the area with the right slope.
TScreenSegmentE ClipScreenSegment(int kind, TPixelE a, TPixelE b, int w, int h, Real limit);

}  // namespace vortan
