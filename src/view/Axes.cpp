/*
 * Draws the frame of reference for a view. SetAxes projects the origin and the six half-axis ends
 * at kAxisReach times the unit, then draws them as AxisMode asks, then the mesh through DrawMeshH,
 * then the axis letters. Before drawing, an end behind the eye is replaced by the far end of the
 * half-axis' visible part. In modes 1 and 2 the half-axes are drawn in two passes, those away from
 * the eye first and those towards it second, each in a Mask pen; mode 3 draws only the positive
 * halves, as arrows.
 */
#include "view/Axes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formula/Vec3.h"
#include "view/Arrows.h"
#include "view/ScaleLabels.h"

namespace vortan {

namespace {

// OR-ing this onto an axis colour raises every channel to at least 192, so far halves in AxisMode
// 2 come out paler; for example red 0x0000FF becomes 0xC0C0FF.
constexpr Colour kFarHalfLightening = MakeColour(192, 192, 192);
constexpr Colour kMeshColour = MakeColour(128, 128, 160);

// The projected origin and the projected ends of the six half-axes (x, y, z).
struct TAxisEnds {
    TValue O;
    std::array<TValue, 3> positive;
    std::array<TValue, 3> negative;
};

// An end behind the eye stands for the far end of the half-axis' visible part.
TValue EndInFront(const ScaleT& view, const TValue& O, const TValue& end) {
    // The origin is passed to FarPointToward, so when the origin itself has no position the end is
    // kept as projected.
    const bool behindEye = !end.effective && end.JValue >= view.View().ViewD;
    return behindEye && O.effective ? view.FarPointToward(O, end) : end;
}

TAxisEnds ProjectAxisEnds(const ScaleT& view, Real u) {
    // With a unit of 1 the ends lie at +-5.6 on each axis.
    const Real L = kAxisReach * u;
    static constexpr std::array<Vec3, 3> kDirections{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    TAxisEnds ends;
    ends.O = view.Project(0, 0, 0);
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        const Vec3 end = L * kDirections[i];
        ends.positive[i] = EndInFront(view, ends.O, view.Project(end.x, end.y, end.z));
        ends.negative[i] = EndInFront(view, ends.O, view.Project(-end.x, -end.y, -end.z));
    }
    return ends;
}

std::array<Colour, 3> AxisColourArray(const TDrawContext& ctx) {
    const AxisColourSet set = ctx.colours.AxisColours(ctx.Settings().AxisColorOn);
    return {set.x, set.y, set.z};
}

// The axis pen width w in screen units, scaled by the screen scale and the output scale.
int AxisPenWidth(const TDrawContext& ctx, int w) {
    // Negative widths count as 0. The result is rounded and kept within 0-1000, and a non-finite
    // product falls back to one pixel; e.g. screenScale 1.5 and w 2 give 3 pixels, then 6 at
    // output scale 2.
    const Real scaled = std::nearbyint(ctx.screenScale * std::max(w, 0));
    const int pixels = std::isfinite(scaled) ? static_cast<int>(std::clamp<Real>(scaled, 0, 1000)) : 1;
    return ctx.OutputScale() * pixels;
}

void SetMaskPen(Canvas& canvas, Colour colour, int width) {
    canvas.SetPen(Pen{colour, width, PenStyle::Solid, PenMode::Mask});
}

// Depth 0 is the base point's; an end at exactly that depth counts as near.
bool ReachesBehindBase(const TValue& end) { return end.JValue >= 0; }

// One pass of AxisMode 1 or 2: the half-axes on one side of the base point's depth
// (near: towards the eye), positive halves as arrows, negative ones as lines.
void DrawAxisPass(const TDrawContext& ctx, Canvas& canvas, const TAxisEnds& ends, bool near) {
    const TViewSettings& settings = ctx.Settings();
    const std::array<Colour, 3> colours = AxisColourArray(ctx);
    const bool lighten = !near && settings.AxisMode == 2;
    // Far halves are one unit thinner in mode 1 and lightened at full width in mode 2. AxisWidth 0
    // gives -1 here, which AxisPenWidth turns into 0.
    const int w = !near && settings.AxisMode == 1 ? settings.AxisWidth - 1 : settings.AxisWidth;
    const auto draw = [&](int kind, const std::array<TValue, 3>& axisEnds) {
        for (std::size_t i = 0; i < axisEnds.size(); ++i) {
            if (near != ReachesBehindBase(axisEnds[i])) continue;
            SetMaskPen(canvas, lighten ? colours[i] | kFarHalfLightening : colours[i], AxisPenWidth(ctx, w));
            // The axis end is the tip and the origin the tail, so the head of an arrow sits at the
            // positive end.
            DrawArrowSub(ctx, canvas, kind, axisEnds[i], ends.O);
        }
    };
    draw(ShapeArrow, ends.positive);
    draw(ShapeSegment, ends.negative);
}

void DrawPositiveHalves(const TDrawContext& ctx, Canvas& canvas, const TAxisEnds& ends) {
    const std::array<Colour, 3> colours = AxisColourArray(ctx);
    const int w = ctx.Settings().AxisWidth;
    for (std::size_t i = 0; i < ends.positive.size(); ++i) {
        const bool near = ReachesBehindBase(ends.positive[i]);
        // The positive half reaching towards the eye keeps the full width; the others are one unit
        // thinner.
        SetMaskPen(canvas, colours[i], AxisPenWidth(ctx, near ? w : w - 1));
        DrawArrowSub(ctx, canvas, ShapeArrow, ends.positive[i], ends.O);
    }
}

void DrawAxes(const TDrawContext& ctx, Canvas& canvas, const TAxisEnds& ends) {
    const int axisMode = ctx.Settings().AxisMode;
    if (axisMode == 1 || axisMode == 2) {
        DrawAxisPass(ctx, canvas, ends, false);
        DrawAxisPass(ctx, canvas, ends, true);
    } else if (axisMode == 3) {
        DrawPositiveHalves(ctx, canvas, ends);
    }
}

// A text's size at the base font size in world lengths at the base point's depth.
struct TWorldSize {
    Real width = 0;
    Real height = 0;
};

TWorldSize MeasureInWorld(const TDrawContext& ctx, Canvas& canvas, const std::u16string& text) {
    const TextMetrics m = canvas.MeasureText(text);
    const Real c = ctx.view.View().ViewD / ctx.view.View().ViewZoom;
    return {c * ctx.view.x.VtoWRE(m.width), c * ctx.view.y.VtoWRE(m.height)};
}

void WriteAxisNames(const TDrawContext& ctx, Canvas& canvas, Real u) {
    // Offsets are measured at the base font size, before the output scale is applied at the
    // drawing font, so the letters keep their world positions at any output scale.
    const int F = ctx.BaseFontSize();
    Font font;
    font.family = u"Times New Roman";
    font.italic = true;
    font.pixelSize = std::max(F, 1);
    canvas.SetFont(font);
    const TWorldSize y = MeasureInWorld(ctx, canvas, u"y");
    font.italic = false;
    canvas.SetFont(font);
    const TWorldSize o = MeasureInWorld(ctx, canvas, u"O");

    const Real L = kAxisReach * u;
    UseTextColour(ctx, canvas);
    font.pixelSize = std::max(ctx.OutputScale() * F, 1);
    font.italic = true;
    canvas.SetFont(font);
    // Each axis letter sits one width of an italic y beyond the axis end, lowered by that letter's
    // height; z is shifted sideways instead, and O is set diagonally on the negative side of the
    // origin.
    WriteAtPoint(ctx, canvas, {L + y.width, 0, -y.height}, u"x", TextAnchor::Centred);
    WriteAtPoint(ctx, canvas, {0, L + y.width, -y.height}, u"y", TextAnchor::Centred);
    WriteAtPoint(ctx, canvas, {y.width, y.width, L}, u"z", TextAnchor::QuarterLeft);
    font.italic = false;
    canvas.SetFont(font);
    WriteAtPoint(ctx, canvas, {-o.width, -o.width, -o.height}, u"O", TextAnchor::Centred);
}

}  // namespace

void SetAxes(const TDrawContext& ctx, Canvas& canvas) {
    const TViewSettings& settings = ctx.Settings();
    const Real u = settings.width;
    // Masking with white leaves every pixel unchanged; this puts the canvas in mask mode before
    // any axis is drawn.
    canvas.SetBrush(Brush{kWhite, BrushStyle::Solid, 1});
    SetMaskPen(canvas, kWhite, 1);
    DrawAxes(ctx, canvas, ProjectAxisEnds(ctx.view, u));

    SetMaskPen(canvas, kMeshColour | ctx.colours.OverlayColour(), ctx.OutputScale());
    DrawMeshH(ctx, canvas, settings.meshmode, u, kMeshReach * u);

    // Letters need both a visible axis mode and LetterMode.
    if (settings.AxisMode != 0 && settings.LetterMode != 0) WriteAxisNames(ctx, canvas, u);
}

}  // namespace vortan
