#pragma once

#include <optional>
#include <string>

#include "document/FigureRecord.h"
#include "formula/Value.h"
#include "formula/Vec3.h"
#include "view/ScaleT.h"

namespace vortan {

// Decimals of a dragged coordinate: the horizontal axis' sigfigure, at most 9.
int DragDecimals(const ScaleT& view);

// A coordinate as the formula text of a dragged point: 0 below 1e-17 in magnitude,
// fixed notation with the given decimals for magnitudes in (1e-7, 1e10], otherwise
// 6 significant digits with the exponent written as "*10^(n)" so that it reads back
// as a number (an "E" would be taken for the point E). Non-negative values get a
// leading space.
std::u16string DragCoordinateText(Real value, int decimals);

// "(" x "," y "," z ")" of the three coordinate texts.
std::u16string DragPositionText(const Vec3& p, int decimals);

// Grid snapping of a dragged point: with the mesh shown (mesh modes 2 and 3) a
// coordinate snaps when it lies within a quarter step of the grid; with Ctrl always.
struct TGridSnap {
    bool on = false;
    bool always = false;
    Real step = 1;
};
TGridSnap GridSnapFor(int meshmode, bool ctrl, Real step);
Real SnapToGrid(Real c, const TGridSnap& snap);
Vec3 SnapToGrid(const Vec3& p, const TGridSnap& snap);

// Where the pointer at pixel (X, Y) puts a point dragged from `from`: on the
// horizontal plane through it, or (vertical) straight above or below it. Empty
// when the view cannot project the pointer back.
std::optional<Vec3> DraggedPosition(const ScaleT& view, int X, int Y, const Vec3& from, bool vertical);

// The world point under pixel (X, Y) on the plane z = 0.
std::optional<Vec3> PointOnGround(const ScaleT& view, int X, int Y);

// The figure takes the position p as a vector formula and as three coordinate
// formulas, compiled straight from their number texts.
void SetDraggedPosition(TPointFunction& figure, const Vec3& p, int decimals);

// A new point at (x, y, 0) in the default look, entered as components.
TPointFunction NewPointAt(const TPointFunction& defaults, const Vec3& p, int decimals);

// The status text while a figure is dragged: "(" x "," y "," z ")   " and the hint.
std::u16string DragStatusText(const Vec3& p, int decimals, const std::u16string& hint);

}  // namespace vortan
