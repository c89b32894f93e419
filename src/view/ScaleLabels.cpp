/*
 * Writes scale numbers along the axes, and text at projected world points. DrawMeshH sets the
 * number font, keeping half the size of "-2" at the base size. It then clears the brush, draws the
 * mesh and, for a finite unit, switches to the overlay colour and writes the selected multiples of
 * the unit. Each text goes through WriteAtPoint. That function projects the point, skips it when
 * it is behind the eye or beyond the coordinate limit, tells an optional sink, then writes it.
 */
#include "view/ScaleLabels.h"

#include <algorithm>
#include <cmath>

#include "formula/NumberFormat.h"
#include "view/Arrows.h"
#include "view/Axes.h"

namespace vortan {

namespace {

constexpr int kMaxNumberLength = 4;

// Half the size of "-2" in screen pixels at the base font size: numbers stand this
// far below and beside their axis.
struct THalfSize {
    Real width = 0;
    Real height = 0;
};

// Measures at the base size F, then sets round(0.75 F) times the output scale. F = 16 at output
// scale 2 gives 24 pixels; the size is never below 1.
THalfSize SetNumberFont(const TDrawContext& ctx, Canvas& canvas) {
    const int F = ctx.BaseFontSize();
    Font font;
    font.family = u"Symbol";
    font.pixelSize = std::max(F, 1);
    canvas.SetFont(font);
    const TextMetrics m = canvas.MeasureText(u"-2");
    font.pixelSize = std::max(ctx.OutputScale() * static_cast<int>(std::nearbyint(0.75L * F)), 1);
    canvas.SetFont(font);
    return {m.width / Real{2}, m.height / Real{2}};
}

void WriteNumber(const TDrawContext& ctx, Canvas& canvas, const Vec3& at, Real v) {
    const std::u16string text = ScaleNumberText(v);
    if (!text.empty()) WriteAtPoint(ctx, canvas, at, text, TextAnchor::Centred);
}

void WriteScaleNumbers(const TDrawContext& ctx, Canvas& canvas, int mode, Real u, THalfSize half) {
    const TViewSettings& settings = ctx.Settings();
    const int axisMode = settings.AxisMode;
    // The pixel half-size is turned into world offsets through c and the horizontal units per
    // pixel. With ViewD 10, zoom 5, half width 6 and RatioV 0.02, across = 2 × 6 × 0.02 = 0.24.
    const Real c = ctx.view.View().ViewD / ctx.view.View().ViewZoom;
    const Real across = c * half.width * ctx.view.x.RatioV;
    const Real below = c * half.height * ctx.view.x.RatioV;
    // Axis modes 1 and 2 also number the negative halves, including negative z.
    const bool bothHalves = axisMode == 1 || axisMode == 2;
    const auto onXY = [&](Real v) {
        WriteNumber(ctx, canvas, {v, -across, -below}, v);
        WriteNumber(ctx, canvas, {-across, v, -below}, v);
    };
    const auto onZ = [&](Real v) { WriteNumber(ctx, canvas, {-across, -across, v}, v); };
    for (int i = 1; i <= 5; ++i) {
        if (!ScaleNumberSelected(settings.LetterMode, i)) continue;
        const Real t = i * u;
        // The x and y numbers are written when any axis mode is set, or when the mesh mode is
        // above 1.
        if (axisMode != 0 || mode > 1) onXY(t);
        if (bothHalves || mode == 2 || mode == 3) onXY(-t);
        // z numbers appear only for a positive axis mode.
        if (axisMode > 0) onZ(t);
        if (bothHalves) onZ(-t);
    }
}

}  // namespace

void UseTextColour(const TDrawContext& ctx, Canvas& canvas) {
    Pen pen = canvas.CurrentPen();
    pen.colour = ctx.colours.OverlayColour();
    canvas.SetPen(pen);
}

void WriteAtPoint(const TDrawContext& ctx, Canvas& canvas, const Vec3& at, const std::u16string& text,
                  TextAnchor anchor) {
    const TValue p = ctx.view.Project(at.x, at.y, at.z);
    if (!p.effective) return;
    const int X = ctx.view.x.WtoV(p.value);
    const int Y = ctx.view.y.WtoV(p.Ivalue);
    if (ctx.view.x.outofarea || ctx.view.y.outofarea) return;
    const TextMetrics m = canvas.MeasureText(text);
    // QuarterLeft puts the left edge a quarter of the text's width left of the point.
    const Real left = anchor == TextAnchor::Centred ? X - m.width / 2 : X - m.width / 4;
    // The corner is clamped to the coordinate limit, so a long text near the edge still gets valid
    // pixels.
    const PixelPoint corner = LimitedPixel(left, Real(Y) - m.height / 2, ctx.view.CoordLimit());
    // The sink is told before TextOut, while the canvas still holds the font and colour in use.
    if (ctx.worldTexts != nullptr) ctx.worldTexts->Text(at, {X, Y}, corner, text, canvas);
    canvas.TextOut(corner.x, corner.y, text);
}

std::u16string ScaleNumberText(Real v) {
    std::u16string text = FormatGeneral(v);
    // A five-character form is cleared, so that number is not written at all.
    if (text.size() > kMaxNumberLength) text.clear();
    return text;
}

bool ScaleNumberSelected(int letterMode, int multiple) {
    switch (letterMode) {
    case 1:
        return multiple >= 1 && multiple <= 5;
    case 2:
        return multiple == 2 || multiple == 4;
    case 3:
        return multiple == 5;
    // LetterMode 0, or any unknown value, selects no numbers.
    default:
        return false;
    }
}

void DrawMeshH(const TDrawContext& ctx, Canvas& canvas, int mode, Real u, Real area) {
    const THalfSize half = SetNumberFont(ctx, canvas);
    Brush brush = canvas.CurrentBrush();
    brush.style = BrushStyle::Clear;
    canvas.SetBrush(brush);
    DrawMesh(ctx, canvas, mode, u, area);
    // The mesh is drawn even for a non-finite unit; only the numbers are skipped.
    if (!std::isfinite(u)) return;
    UseTextColour(ctx, canvas);
    WriteScaleNumbers(ctx, canvas, mode, u, half);
}

}  // namespace vortan
