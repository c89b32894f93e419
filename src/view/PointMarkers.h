#pragma once

#include "document/FigureRecord.h"
#include "view/Canvas.h"
#include "view/FigureDrawing.h"
#include "view/PointValue.h"
#include "view/Spheres.h"

namespace vortan {

// The sphere style of a point figure of the sphere kind (no fill).
TSphereStyle FigureSphereStyle(const TPointFunction& figure, bool afterimage);

// Point markers, spheres and labels of every visible figure except point sequences
// whose state lies in front of the eye. Leaves the pen black, one pixel, copy mode.
void DrawPntGraph(const TFigureDrawing& drawing, Canvas& canvas, const TPntValue& states);

// One figure state of an afterimage row: its marker in the afterimage colour and,
// for a sphere, the sphere in the afterimage style.
void DrawAfterimageState(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure,
                         const TPointValue& state);

// Marks a figure's point on the graph window's image: a circle of radius 4 in a
// silver pen 5 pixels wide, in the canvas's current pen mode and brush (drawn twice
// in the exclusive-or mode it disappears). Nothing for a point not in front of the eye.
void ShowPoint(ScaleT& view, Canvas& canvas, const TPointValue& state);

// The pick radius of the graph window's pointer at screen scale s.
int PickRadius(Real screenScale);

// The curve or surface under the pointer and the view-plane position of the sample found.
struct TPickedSample {
    int slot = 0;  // 0 when none
    Real u = 0;
    Real v = 0;
};

// The visible figure of the given kind (6 curve, 7 surface), tried from slot 22 down,
// that has a sample in front of the eye within r pixels of (sx, sy) in both directions.
TPickedSample OnCrvOrSfcNo(ScaleT& view, const TDocument& document, const TLocuses& loci, int sx, int sy, int kind,
                           int r);

}  // namespace vortan
