#include <cmath>

#include "formula/Vec3.h"
#include "view/Arrows.h"
#include "view/Axes.h"
#include "view/PolyLine.h"

namespace vortan {

namespace {

// Where lines to the horizon end.
constexpr Real kHorizon = 1e6L;
// Lines parallel to the view plane end at this many viewing distances instead:
// running out to the horizon they would only leave the picture sideways.
constexpr Real kParallelReach = 10;
// Most grid lines or ticks along one axis; far more than the usual eleven.
constexpr int kMaxSteps = 2000;

// Whether the angle lies within 2 degrees of a multiple of 180 degrees.
bool NearHalfTurn(Real degrees) {
    if (!std::isfinite(degrees)) return false;
    Real r = std::fmod(degrees, Real{180});
    if (r < 0) r += 180;
    return r < 2 || r > 178;
}

// How far the lines to the horizon reach along each axis.
struct THorizonReach {
    Real x = kHorizon;
    Real y = kHorizon;
    Real z = kHorizon;
};

THorizonReach HorizonReach(const TViewSettings& view) {
    THorizonReach reach;
    const Real parallel = view.ViewD * kParallelReach;
    if (NearHalfTurn(view.ViewH)) reach.y = parallel;
    if (NearHalfTurn(view.ViewH - 90)) reach.x = parallel;
    if (NearHalfTurn(view.ViewV)) reach.z = parallel;
    return reach;
}

class TMeshPainter {
public:
    TMeshPainter(const TDrawContext& ctx, Canvas& canvas) : ctx_(ctx), canvas_(canvas) {}

    void Line(const Vec3& a, const Vec3& b) {
        DrawArrowSub(ctx_, canvas_, ShapeSegment, ctx_.view.Project(b.x, b.y, b.z), ctx_.view.Project(a.x, a.y, a.z));
    }

    // A stroke of the tick half-length either side of the point's pixel, upright or level.
    void Tick(const Vec3& at, bool upright) {
        const TValue p = ctx_.view.Project(at.x, at.y, at.z);
        if (!p.effective) return;
        const int X = ctx_.view.x.WtoV(p.value);
        const int Y = ctx_.view.y.WtoV(p.Ivalue);
        if (ctx_.view.x.outofarea || ctx_.view.y.outofarea) return;
        const Real half = Real(kTickHalfLength) * ctx_.OutputScale();
        const Real hx = upright ? 0 : half;
        const Real hy = upright ? half : 0;
        const Real limit = ctx_.view.CoordLimit();
        DrawLine2(canvas_, LimitedPixel(X - hx, Y - hy, limit), LimitedPixel(X + hx, Y + hy, limit));
    }

private:
    const TDrawContext& ctx_;
    Canvas& canvas_;
};

bool UsableUnit(Real u, Real A) { return std::isfinite(u) && u > 0 && std::isfinite(A); }

// Calls f(t) for t = from, from + u, ... while t <= to.
template <typename F>
void ForEachStep(Real from, Real to, Real u, F f) {
    for (int k = 0; k <= kMaxSteps; ++k) {
        const Real t = from + k * u;
        if (!(t <= to)) return;
        f(t);
    }
}

void DrawTicks(TMeshPainter& painter, int axisMode, Real u, Real A, bool onXY) {
    const Real first = axisMode == 3 ? 0 : -A;
    ForEachStep(first, A + u / 5, u, [&](Real t) {
        if (onXY) {
            painter.Tick({t, 0, 0}, true);
            painter.Tick({0, t, 0}, true);
        } else {
            painter.Tick({0, 0, t}, false);
        }
    });
}

void DrawGrid(TMeshPainter& painter, Real u, Real A) {
    painter.Line({0, -A, 0}, {0, A, 0});
    painter.Line({-A, 0, 0}, {A, 0, 0});
    ForEachStep(u, A, u, [&](Real t) {
        painter.Line({t, -A, 0}, {t, A, 0});
        painter.Line({-A, t, 0}, {A, t, 0});
        painter.Line({-t, -A, 0}, {-t, A, 0});
        painter.Line({-A, -t, 0}, {A, -t, 0});
    });
}

void DrawHorizonOfPlaneXY(TMeshPainter& painter, Real A, const THorizonReach& reach) {
    painter.Line({-A, -reach.y, 0}, {-A, reach.y, 0});
    painter.Line({A, -reach.y, 0}, {A, reach.y, 0});
    painter.Line({-reach.x, -A, 0}, {reach.x, -A, 0});
    painter.Line({-reach.x, A, 0}, {reach.x, A, 0});
    constexpr Real H = kHorizon;
    for (const Real i : {Real{-1}, Real{1}}) {
        painter.Line({H, i * H, 0}, {-H, i * H, 0});
        painter.Line({i * H, H, 0}, {i * H, -H, 0});
    }
    painter.Line({0, -reach.y, 0}, {0, reach.y, 0});
    painter.Line({-reach.x, 0, 0}, {reach.x, 0, 0});
}

void DrawHorizonOfUprightPlanes(TMeshPainter& painter, const THorizonReach& reach) {
    painter.Line({0, 0, -reach.z}, {0, 0, reach.z});
    constexpr Real H = kHorizon;
    for (const Real i : {Real{-1}, Real{1}}) {
        painter.Line({H, 0, i * H}, {-H, 0, i * H});
        painter.Line({i * H, 0, H}, {i * H, 0, -H});
    }
    for (const Real i : {Real{-1}, Real{1}}) {
        painter.Line({0, H, i * H}, {0, -H, i * H});
        painter.Line({0, i * H, H}, {0, i * H, -H});
    }
}

}  // namespace

void DrawMesh(const TDrawContext& ctx, Canvas& canvas, int mode, Real u, Real area) {
    const int axisMode = ctx.Settings().AxisMode;
    const Real A = area;
    TMeshPainter painter(ctx, canvas);
    const bool steps = UsableUnit(u, A);
    if (steps && mode == 1 && axisMode != 0) DrawTicks(painter, axisMode, u, A, true);
    if (steps && (mode == 2 || mode == 3)) DrawGrid(painter, u, A);
    if (steps && mode >= 1 && mode <= 3 && axisMode != 0) DrawTicks(painter, axisMode, u, A, false);
    if (mode != 3 && mode != 4) return;
    const THorizonReach reach = HorizonReach(ctx.view.View());
    if (std::isfinite(A)) DrawHorizonOfPlaneXY(painter, A, reach);
    if (mode == 4) DrawHorizonOfUprightPlanes(painter, reach);
}

}  // namespace vortan
