#include "view/Arrows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formula/Vec3.h"
#include "view/PolyLine.h"
#include "view/ScreenClipping.h"

namespace vortan {

namespace {

// Head length over width: the head's half-angle has tangent 1/2.75.
constexpr Real kHeadSlope = 2.75L;
// Tips closer to the eye than this fraction of the viewing distance widen the head no further.
constexpr Real kMinNearness = 0.01L;
// An arrow pointing this straight at the eye counts as seen end-on.
constexpr Real kEndOnCos2 = 0.99999999999999999L;

bool IsFinitePoint(const TValue& p) {
    return p.dimension == DimVector && std::isfinite(p.value) && std::isfinite(p.Ivalue) && std::isfinite(p.JValue);
}

// Projection marks a point behind the eye as not effective but keeps its depth; a
// point that is not effective in front of the eye carries no position at all.
bool HasNoPosition(const TValue& p, Real viewD) { return !p.effective && p.JValue < viewD; }

// The sine of the angle at the tip between the shaft and the line to the eye, in
// view-plane coordinates with the eye at (0, 0, viewD).
Real SineTowardsEye(const TValue& tip, const TValue& tail, Real viewD) {
    const Vec3 shaft{tail.value - tip.value, tail.Ivalue - tip.Ivalue, tail.JValue - tip.JValue};
    const Vec3 sight{-tip.value, -tip.Ivalue, viewD - tip.JValue};
    const Real norms = Norm2(shaft) * Norm2(sight);
    if (!(norms > 0) || !std::isfinite(norms)) return 0;
    const Real dot = Dot(shaft, sight);
    const Real cos2 = dot * dot / norms;
    if (!(cos2 <= kEndOnCos2)) return 0;
    return std::sqrt(1 - cos2);
}

// Q moved by the rounded offset, kept within the coordinate limit.
PixelPoint Offset(PixelPoint Q, Real dx, Real dy, Real limit) {
    const int ox = RoundToPixel(ClampToLimit(dx, 2 * limit));
    const int oy = RoundToPixel(ClampToLimit(dy, 2 * limit));
    return LimitedPixel(Real(Q.x) + ox, Real(Q.y) + oy, limit);
}

void DrawHead(Canvas& canvas, const std::array<PixelPoint, 4>& head, int outputScale) {
    const Pen pen = canvas.CurrentPen();
    Pen outline = pen;
    outline.width = outputScale;
    outline.style = PenStyle::Solid;
    canvas.SetPen(outline);
    canvas.SetBrush(Brush{pen.colour, BrushStyle::Solid, 1});
    canvas.Polygon(head.data(), static_cast<int>(head.size()));
    canvas.SetPen(pen);
    canvas.SetBrush(Brush{pen.colour, BrushStyle::Clear, 1});
}

}  // namespace

PixelPoint LimitedPixel(Real x, Real y, Real limit) {
    return {RoundToPixel(ClampToLimit(x, limit)), RoundToPixel(ClampToLimit(y, limit))};
}

void DrawArrowSub(const TDrawContext& ctx, Canvas& canvas, int kind, TValue tip, TValue tail) {
    if (kind != ShapeSegment && kind != ShapeArrow) return;
    if (!tip.effective && !tail.effective) return;
    const Real viewD = ctx.view.View().ViewD;
    if (!IsFinitePoint(tip) || !IsFinitePoint(tail)) return;
    if (HasNoPosition(tip, viewD) || HasNoPosition(tail, viewD)) return;
    tip.effective = tip.JValue < viewD;
    tail.effective = tail.JValue < viewD;
    if (!ctx.view.VisibleSegmentEnds(tail, tip)) return;
    const TScreenSegment s = ctx.view.GetWtoVSeg(kind, tail.value, tail.Ivalue, tip.value, tip.Ivalue);
    if (!s.visible) return;
    if (kind == ShapeSegment) {
        DrawLine2(canvas, s.P1, s.P2);
        return;
    }
    DrawArrow(ctx, canvas, s.P1, s.P2, (viewD - tip.JValue) / viewD, SineTowardsEye(tip, tail, viewD));
}

void DrawArrow(const TDrawContext& ctx, Canvas& canvas, PixelPoint P, PixelPoint Q, Real lambda, Real sigma) {
    const Real dx = Real(P.x) - Q.x;
    const Real dy = Real(P.y) - Q.y;
    const Real m = std::hypot(dx, dy);
    if (m == 0) return;
    const int outputScale = ctx.OutputScale();
    Real r = Real(outputScale) * ctx.Settings().LabelFontSize + 2 * Real(canvas.CurrentPen().width);
    r = std::clamp<Real>(r, 0, 0.75L * m);
    const Real ex = dx / m * r;
    const Real ey = dy / m * r;
    if (!std::isfinite(lambda)) lambda = 1;
    if (!std::isfinite(sigma)) sigma = 0;
    if (std::fabs(lambda) < kMinNearness) lambda = kMinNearness;
    const Real spread = std::sqrt(kHeadSlope * kHeadSlope + 1) * lambda;
    const Real limit = ctx.view.CoordLimit();
    const Real along = sigma * kHeadSlope;
    const PixelPoint S = Offset(Q, sigma * ex * 10 / 13, sigma * ey * 10 / 13, limit);
    const PixelPoint H1 = Offset(Q, (along * ex + ey) / spread, (along * ey - ex) / spread, limit);
    const PixelPoint H2 = Offset(Q, (along * ex - ey) / spread, (along * ey + ex) / spread, limit);
    DrawLine2(canvas, P, S);
    DrawHead(canvas, {Q, H2, S, H1}, outputScale);
}

}  // namespace vortan
