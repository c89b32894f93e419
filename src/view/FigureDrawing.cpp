/*
 * Helpers that turn a figure's colour, width and style numbers into canvas pens and place point
 * marks in pixels, scaled by the output scale and the screen scale.
 */
#include "view/FigureDrawing.h"

#include <cmath>
#include <cstdlib>

#include "view/Pens.h"

namespace vortan {

Colour FigureColour(const TDrawContext& ctx, Colour c, bool afterimage) {
    return afterimage ? ctx.colours.AfterimageColor(c, ctx.document.options.AfterImageColorNo)
                      : ctx.colours.OutColor(c);
}

Pen FigurePen(const TDrawContext& ctx, Colour c, int widthNo, int styleNo, bool afterimage) {
    // For example, OutputScale 2 and a width number of 3 pixels give a 6-pixel pen.
    const int width = ctx.OutputScale() * WidthPixels(widthNo, ctx.screenScale);
    return Pen{FigureColour(ctx, c, afterimage), width, PenStyleOf(styleNo), PenMode::Mask};
}

int MarkerRadius(const TDrawContext& ctx, int widthNo) {
    return ctx.OutputScale() * (WidthPixels(widthNo, ctx.screenScale) + 2);
}

bool MarkerPixel(ScaleT& view, Real u, Real v, int a, PixelPoint& at) {
    at.x = view.x.WtoV(u);
    // Saved before the y conversion, which would replace outofarea.
    const bool outX = view.x.outofarea;
    at.y = view.y.WtoV(v);
    // For example, with limit L and radius 5, both pixel coordinates must be within L - 5 of zero.
    const Real reach = view.CoordLimit() - std::abs(a);
    return !outX && !view.y.outofarea && std::abs(at.x) <= reach && std::abs(at.y) <= reach;
}

void DrawMarkerEllipse(Canvas& canvas, PixelPoint at, int a) { canvas.Ellipse(at.x - a, at.y - a, at.x + a, at.y + a); }

void ResetPenAndBrush(Canvas& canvas) {
    canvas.SetPen(Pen{kBlack, 1, PenStyle::Solid, PenMode::Copy});
    // Keeps the current brush's other settings and changes only its style.
    Brush brush = canvas.CurrentBrush();
    brush.style = BrushStyle::Solid;
    canvas.SetBrush(brush);
}

}  // namespace vortan
