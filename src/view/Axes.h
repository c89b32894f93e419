#pragma once

#include "formula/Value.h"
#include "view/Canvas.h"
#include "view/DrawContext.h"

namespace vortan {

// In units of the view's `width`: the axes reach +-5.6, grid and ticks +-5.
inline constexpr Real kAxisReach = 5.6L;
inline constexpr Real kMeshReach = 5;
// Half-length of a tick stroke in screen pixels.
inline constexpr int kTickHalfLength = 4;

// The frame of reference for the current view: axes with arrow heads, the mesh,
// scale numbers and the axis names x, y, z and O, as the document's AxisMode,
// meshmode and LetterMode ask. Leaves the canvas in the mask pen mode.
void SetAxes(const TDrawContext& ctx, Canvas& canvas);

// The scale-number font, the mesh of the given mode (DrawMesh) and the scale
// numbers, with u the unit and area the reach of grid and ticks.
void DrawMeshH(const TDrawContext& ctx, Canvas& canvas, int mode, Real u, Real area);

// The mesh of the given mode (0-4) in the plane z = 0 in the current pen: tick
// marks, a square grid, and lines to the horizon.
void DrawMesh(const TDrawContext& ctx, Canvas& canvas, int mode, Real u, Real area);

}  // namespace vortan
