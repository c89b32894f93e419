#pragma once

#include "document/SegmentRecord.h"
#include "formula/Value.h"
#include "view/Canvas.h"
#include "view/DrawContext.h"

namespace vortan {

// The pixel (x, y) clamped to +-limit and rounded (ties to even).
PixelPoint LimitedPixel(Real x, Real y, Real limit);

// The screen segment between two projected points (u, v, depth): a plain line
// (kind ShapeSegment) or an arrow towards the tip (kind ShapeArrow) in the current
// pen; other kinds draw nothing. The part in front of the eye is drawn, clipped to
// the drawing area; nothing when neither end is in front of the eye or an end is
// undefined.
void DrawArrowSub(const TDrawContext& ctx, Canvas& canvas, int kind, TValue tip, TValue tail);

// An arrow in output pixels from the tail P to the tip Q in the current pen: the
// shaft, and a head filled in the pen colour. lambda (the tip's distance to the
// eye relative to the base point's) widens the head for tips near the eye; sigma
// (the sine of the angle between the shaft and the line of sight at the tip)
// shortens it for arrows seen end-on. The pen is kept; the brush is clear afterwards.
void DrawArrow(const TDrawContext& ctx, Canvas& canvas, PixelPoint P, PixelPoint Q, Real lambda, Real sigma);

}  // namespace vortan
