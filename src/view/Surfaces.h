#pragma once

#include "document/FigureRecord.h"
#include "view/Canvas.h"
#include "view/FigureDrawing.h"
#include "view/PointValue.h"

namespace vortan {

// Front flags of the cells of a sampled surface, row by row: cell (r, c) spans
// samples (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c); a cell with an undefined
// corner is back.
TLineFlags SurfaceCellFlags(const Tlocus& locus, const Vec3& eye);

// The sequences, curves and surfaces of one set of sampled figures, in the pens of
// their figures (afterimage colours when AimageOn).
void DrawLocusEquation(const TFigureDrawing& drawing, Canvas& canvas, const TLocuses& loci, bool AimageOn);

// One sampled figure drawn as its kind asks: a surface's row and column lines
// (with front and back when its FrontBackOn is set), or one line through the
// samples with, for a point sequence, a dot at every sample in front of the eye.
void DrawLocus(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure, const Tlocus& locus,
               bool AimageOn);

}  // namespace vortan
