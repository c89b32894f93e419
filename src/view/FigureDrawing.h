#pragma once

#include "view/Canvas.h"
#include "view/DrawContext.h"
#include "view/DrawLine.h"

namespace vortan {

// What drawing a figure needs: the draw context, the shared line drawer and
// whether the program shows the picture in its two-dimensional mode.
struct TFigureDrawing {
    const TDrawContext& ctx;
    TLineDrawer& lines;
    bool twoDimensional = false;
};

// A figure colour as it reaches the drawing surface: through the afterimage
// lightening when drawing afterimages, else through the output colour transform.
Colour FigureColour(const TDrawContext& ctx, Colour c, bool afterimage);

// The mask-mode pen of a figure line: transformed colour, OutputScale x the pixel
// width of width number widthNo, and the line style styleNo.
Pen FigurePen(const TDrawContext& ctx, Colour c, int widthNo, int styleNo, bool afterimage);

// Radius of a point marker or a sequence dot: OutputScale x (pixel width + 2).
int MarkerRadius(const TDrawContext& ctx, int widthNo);

// The pixel position of a projected position; false when a mark of radius a around
// it would reach beyond the coordinate limit (nothing is drawn around such a point).
bool MarkerPixel(ScaleT& view, Real u, Real v, int a, PixelPoint& at);

// A filled disc or hollow circle of radius a around `at` in the current pen and brush.
void DrawMarkerEllipse(Canvas& canvas, PixelPoint at, int a);

// The pen black, one pixel wide, solid, copy mode; the brush solid.
void ResetPenAndBrush(Canvas& canvas);

}  // namespace vortan
