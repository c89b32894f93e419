#include "view/ScreenClipping.h"

#include <algorithm>
#include <cmath>

namespace vortan {

namespace {

bool IsFinite(TPixelE p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool HasNaN(TPixelE p) { return std::isnan(p.x) || std::isnan(p.y); }

TPixelE Clamped(TPixelE p, Real limit) { return {ClampToLimit(p.x, limit), ClampToLimit(p.y, limit)}; }

bool InsideArea(TPixelE p, Real w, Real h) {
    return std::fabs(p.x - w / 2) <= w / 2 && std::fabs(p.y - h / 2) <= h / 2;
}

bool BeyondSameSide(TPixelE a, TPixelE b, Real w, Real h) {
    return (a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x > w && b.x > w) || (a.y > h && b.y > h);
}

bool BeyondLimit(TPixelE p, Real limit) { return std::fabs(p.x) > limit || std::fabs(p.y) > limit; }

// Parks both ends to the right of the area, where nothing of the segment shows.
TScreenSegmentE Invisible(TScreenSegmentE s, Real w, Real limit) {
    s.P1.x = s.P2.x = ClampToLimit(2 * w, limit);
    s.visible = false;
    return s;
}

// The foot of the perpendicular from the area's centre onto the line through a and b.
TPixelE FootFromCentre(TPixelE a, TPixelE b, Real w, Real h) {
    const Real dx = b.x - a.x;
    const Real dy = b.y - a.y;
    const Real n2 = dx * dx + dy * dy;
    const Real q = (a.x - w / 2) * (b.y - h / 2) - (b.x - w / 2) * (a.y - h / 2);
    return {w / 2 + dy * q / n2, h / 2 - dx * q / n2};
}

bool WithinCornerCircle(TPixelE f, Real w, Real h) {
    const Real fx = f.x - w / 2;
    const Real fy = f.y - h / 2;
    return fx * fx + fy * fy <= (w / 2) * (w / 2) + (h / 2) * (h / 2);
}

// The point `reach` away from `from` along the unit direction e, brought back along
// the line where it would pass the coordinate limit (an export area can be wider
// than the limit allows), so the clipped piece keeps the segment's slope.
TPixelE AlongWithinLimit(TPixelE from, TPixelE e, Real reach, Real limit) {
    Real t = reach;
    if (e.x > 0) t = std::min(t, (limit - from.x) / e.x);
    if (e.x < 0) t = std::min(t, (-limit - from.x) / e.x);
    if (e.y > 0) t = std::min(t, (limit - from.y) / e.y);
    if (e.y < 0) t = std::min(t, (-limit - from.y) / e.y);
    t = std::max(t, Real{0});
    return Clamped({from.x + t * e.x, from.y + t * e.y}, limit);
}

TScreenSegmentE ClipPlainSegment(TScreenSegmentE s, TPixelE a, TPixelE b, Real w, Real h, Real limit) {
    if (InsideArea(a, w, h) && InsideArea(b, w, h)) return s;
    if (BeyondSameSide(a, b, w, h)) {
        s.visible = false;
        return s;
    }
    if (a.x == b.x && a.y == b.y) return s;
    const TPixelE foot = FootFromCentre(a, b, w, h);
    if (!IsFinite(foot) || !WithinCornerCircle(foot, w, h)) return Invisible(s, w, limit);
    const Real n = std::hypot(b.x - a.x, b.y - a.y);
    const TPixelE e{(b.x - a.x) / n, (b.y - a.y) / n};
    if (!IsFinite(e)) return Invisible(s, w, limit);
    const Real reach = 2 * std::max(w, h);
    if (BeyondLimit(a, limit)) s.P1 = AlongWithinLimit(foot, {-e.x, -e.y}, reach, limit);
    if (BeyondLimit(b, limit)) s.P2 = AlongWithinLimit(foot, e, reach, limit);
    return s;
}

}  // namespace

TScreenSegmentE ClipScreenSegment(int kind, TPixelE a, TPixelE b, int w, int h, Real limit) {
    TScreenSegmentE s{Clamped(a, limit), Clamped(b, limit), true};
    if (HasNaN(a) || HasNaN(b)) return Invisible(s, w, limit);
    if (kind == kUnclippedSegmentKind) return s;
    if (!IsFinite(a) || !IsFinite(b)) return Invisible(s, w, limit);
    return ClipPlainSegment(s, a, b, w, h, limit);
}

}  // namespace vortan
