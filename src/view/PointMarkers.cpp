/*
 * Draws the per-frame marks of point figures and hit-tests sampled curves and surfaces. For each
 * visible slot that is not a point sequence and whose projected state is in front of the eye,
 * DrawPntGraph draws a marker, then a sphere for the sphere kind, then a caption when the
 * projected pixel is within the coordinate limit. Afterimage rows reuse the same marker and sphere
 * code with afterimage colours. ShowPoint draws a fixed silver circle and then restores the pen's
 * colour and width. OnCrvOrSfcNo compares a pointer position against every projected sample, using
 * a square of half-width r.
 */
#include "view/PointMarkers.h"

#include <cmath>
#include <cstdlib>

#include "document/Document.h"
#include "view/Labels.h"

namespace vortan {

namespace {

constexpr Colour kPointMarkColour = MakeColour(192, 192, 192);
constexpr int kPointMarkRadius = 4;
constexpr int kPointMarkPenWidth = 5;

// The evaluated world position, not the projected one; spheres are centred on it.
Vec3 Position(const TPointValue& state) { return {state.pxv, state.Pyv, state.Pzv}; }

void DrawCurrentMarker(const TFigureDrawing& drawing, Canvas& canvas, const TPointValue& state) {
    const TDrawContext& ctx = drawing.ctx;
    // A white colour number draws no marker, but the caller still draws the sphere and the label.
    if (state.PColorNo == kWhite) return;
    const int a = MarkerRadius(ctx, state.PWidth);
    PixelPoint at;
    if (!MarkerPixel(ctx.view, state.qxv, state.qyv, a, at)) return;
    const Colour colour = ctx.colours.OutColor(state.PColorNo);
    // A pstyle of 0 gives a filled disc with a one-pixel outline. Any other style gives a
    // white-filled ring whose pen is 2 pixels per output scale step, so 4 pixels at output scale
    // 2.
    const bool filled = state.pstyle == 0;
    const int width = filled ? 1 : 2 * ctx.OutputScale();
    canvas.SetPen(Pen{colour, width, PenStyle::Solid, PenMode::Mask});
    canvas.SetBrush(Brush{filled ? colour : kWhite, BrushStyle::Solid, 1});
    DrawMarkerEllipse(canvas, at, a);
}

void DrawFigureState(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure,
                     const TPointValue& state, int slot) {
    ScaleT& view = drawing.ctx.view;
    // WtoV sets the axes' outofarea flags. They are read at once, before later calls that take the
    // same view.
    const PixelPoint at = view.WtoV(state.qxv, state.qyv);
    const bool inRange = !view.x.outofarea && !view.y.outofarea;
    DrawCurrentMarker(drawing, canvas, state);
    if (figure.kind == KindSphere)
        DrawSPhere(drawing, canvas, FigureSphereStyle(figure, false), false, state.prv, Position(state));
    if (inRange) DrawFigureLabel(drawing.ctx, canvas, figure.Caption, figure.LabelPos, at, slot);
}

}  // namespace

// Copies the figure's sphere look field by field; only the afterimage flag comes from the caller.
TSphereStyle FigureSphereStyle(const TPointFunction& figure, bool afterimage) {
    TSphereStyle style;
    style.colour = figure.RcolorNo;
    style.colour2 = figure.R2Colorno;
    style.width = figure.RWidth;
    style.width2 = figure.R2Width;
    style.style = figure.Lstyle;
    style.style2 = figure.l2style;
    style.frontBackOn = figure.FrontBackOn;
    style.outlineOnly = figure.OutLIneOnly;
    style.afterimage = afterimage;
    return style;
}

void DrawPntGraph(const TFigureDrawing& drawing, Canvas& canvas, const TPntValue& states) {
    const TDocument& doc = drawing.ctx.document;
    // Slots run 1 to kFigureCount; entry 0 of both arrays holds no figure.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = doc.PointFunctions[static_cast<std::size_t>(slot)];
        const TPointValue& state = states[static_cast<std::size_t>(slot)];
        if (figure.kind == KindEmpty || figure.kind == KindPointSequence || !figure.visible || !state.qeffective)
            continue;
        DrawFigureState(drawing, canvas, figure, state, slot);
    }
    // Resets the pen and brush once, after every figure is drawn.
    ResetPenAndBrush(canvas);
}

void DrawAfterimageState(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure,
                         const TPointValue& state) {
    const TDrawContext& ctx = drawing.ctx;
    if (state.PAImage && state.PColorNo != kWhite) {
        // Asks for the afterimage colour. It can still come out white, so it is checked again
        // before drawing.
        const Colour colour = FigureColour(ctx, state.PColorNo, true);
        const bool filled = state.pstyle == 0;
        const int a = MarkerRadius(ctx, state.PWidth);
        PixelPoint at;
        if (colour != kWhite && MarkerPixel(ctx.view, state.qxv, state.qyv, a, at)) {
            // Filled markers get a one-pixel outline and rings a pen of width 0, unlike the
            // current-state marker.
            canvas.SetPen(Pen{colour, filled ? 1 : 0, PenStyle::Solid, PenMode::Mask});
            canvas.SetBrush(Brush{filled ? colour : kWhite, BrushStyle::Solid, 1});
            DrawMarkerEllipse(canvas, at, a);
        }
    }
    if (state.RAimage && state.RcolorNo != kWhite) {
        TSphereStyle style = FigureSphereStyle(figure, true);
        // The sphere keeps the figure's widths and styles, but takes its colour from the state's
        // copy.
        style.colour = state.RcolorNo;
        DrawSPhere(drawing, canvas, style, false, state.prv, Position(state));
    }
}

void ShowPoint(ScaleT& view, Canvas& canvas, const TPointValue& state) {
    PixelPoint at;
    if (!state.qeffective || !MarkerPixel(view, state.qxv, state.qyv, kPointMarkRadius, at)) return;
    // Only the colour and width are put back afterwards; the pen's other fields never change here.
    const Pen old = canvas.CurrentPen();
    Pen pen = old;
    pen.colour = kPointMarkColour;
    pen.width = kPointMarkPenWidth;
    canvas.SetPen(pen);
    DrawMarkerEllipse(canvas, at, kPointMarkRadius);
    pen.colour = old.colour;
    pen.width = old.width;
    canvas.SetPen(pen);
}

int PickRadius(Real screenScale) {
    // Screen scale 1.5 gives 24. A NaN, non-positive or 1000-and-above result falls back to 16.
    const Real r = std::nearbyint(16 * screenScale);
    return std::isfinite(r) && r > 0 && r < 1000 ? static_cast<int>(r) : 16;
}

TPickedSample OnCrvOrSfcNo(ScaleT& view, const TDocument& document, const TLocuses& loci, int sx, int sy, int kind,
                           int r) {
    // Searched downward, so where figures overlap, the highest slot wins.
    for (int slot = kFigureCount; slot >= 1; --slot) {
        const TPointFunction& figure = document.PointFunctions[static_cast<std::size_t>(slot)];
        if (!figure.visible || figure.kind != kind || (kind != KindCurve && kind != KindSurface)) continue;
        const Tlocus& locus = loci[static_cast<std::size_t>(slot)];
        // A surface with 10 samples per row and 5 rows gives 50. The count is then capped at
        // Pdata.size() - 1, because index 0 holds no sample; an empty Pdata gives 0.
        long long count = locus.lastPointNo;
        if (kind == KindSurface) count *= locus.lastpointNo2;
        const long long available = locus.Pdata.empty() ? 0 : static_cast<long long>(locus.Pdata.size()) - 1;
        if (count > available) count = available;
        for (long long k = 1; k <= count; ++k) {
            const TLocusPoint& s = locus.Pdata[static_cast<std::size_t>(k)];
            if (!s.qeffective) continue;
            const PixelPoint at = view.WtoV(s.qxv, s.qyv);
            // The test uses a square, not a circle, and returns the sample's view-plane u and v,
            // not its world position.
            if (std::abs(sx - at.x) <= r && std::abs(sy - at.y) <= r) return {slot, s.qxv, s.qyv};
        }
    }
    // Slot 0 signals that nothing was hit.
    return {};
}

}  // namespace vortan
