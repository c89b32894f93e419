/*
 * Geometry for connected figures: rotations and arcs, the polygon where a plane cuts an
 * axis-aligned cube, and the way from a world polygon to screen pixels. VisiblePolygonPixels
 * chains four steps: InFrontOfEye cuts the polygon at a depth just in front of the eye, the rest
 * is projected to exact view coordinates, ClipToLimit trims it to the square of +-CoordLimit one
 * side at a time, and only then are vertices rounded, so no pixel coordinate overflows. PlaneInBox
 * finds the plane's crossings with the cube's edges, drops near-duplicate corners and orders them
 * around their mean. An empty result stands for degenerate or undefined input.
 */
#include "view/ConnectedFigureGeometry.h"

#include <algorithm>
#include <cmath>

#include "view/DrawLine.h"
#include "view/ScreenClipping.h"

namespace vortan {

namespace {

// Crossings closer than this fraction of the box size are the same point (a corner
// is reached along three edges, each with its own rounding).
constexpr Real kBoxTolerance = 1e-9L;
// A polygon is cut this fraction of the viewing distance in front of the eye, where
// its projection is still finite.
constexpr Real kNearGap = 1e-6L;
// Floor for the gap when the viewing distance is tiny: D = 1e-9 gives D * kNearGap = 1e-15, so
// 1e-12 is used.
constexpr Real kMinNearGap = 1e-12L;

// Indices 0 and 1 select x and y; any other index selects z.
Real Get(const Vec3& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

Real& At(Vec3& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// A linear scan; at most twelve candidates arrive, three directions times four edges.
void AddUnlessRepeated(std::vector<Vec3>& points, const Vec3& p, Real tolerance) {
    for (const Vec3& q : points) {
        const Vec3 d = p - q;
        if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) return;
    }
    points.push_back(p);
}

// For each axis k with a nonzero normal component, the four cube edges parallel to it have their
// other two coordinates fixed at lo or hi, and n . p = d is solved for coordinate k. Example: n =
// (0, 0, 1), P at the origin, box -1 to 1 give t = 0 on each edge and the four points (+-1, +-1,
// 0).
std::vector<Vec3> EdgeCrossings(const Vec3& P, const Vec3& n, Real lo, Real hi) {
    std::vector<Vec3> points;
    const Real d = Dot(n, P);
    const Real tolerance = (hi - lo) * kBoxTolerance;
    for (int k = 0; k < 3; ++k) {
        const Real nk = Get(n, k);
        if (nk == 0) continue;
        const int a = (k + 1) % 3;
        const int b = (k + 2) % 3;
        for (const Real ca : {lo, hi}) {
            for (const Real cb : {lo, hi}) {
                const Real t = (d - Get(n, a) * ca - Get(n, b) * cb) / nk;
                // The negated test also rejects a NaN t; a crossing just outside within the
                // tolerance is clamped onto the edge.
                if (!(t >= lo - tolerance && t <= hi + tolerance)) continue;
                Vec3 p;
                At(p, k) = std::clamp(t, lo, hi);
                At(p, a) = ca;
                At(p, b) = cb;
                AddUnlessRepeated(points, p, tolerance);
            }
        }
    }
    return points;
}

Vec3 MeanOf(std::span<const Vec3> points) {
    Vec3 sum;
    for (const Vec3& p : points) sum = sum + p;
    return sum / static_cast<Real>(points.size());
}

// e1 points to the first point apart from the mean and e2 = n x e1, so (e1, e2, n) is right-handed
// and descending angles run clockwise as seen from the side n points to.
void SortByDescendingAngle(std::vector<Vec3>& points, const Vec3& n) {
    const Vec3 mean = MeanOf(points);
    const auto reference =
        std::find_if(points.begin(), points.end(), [&](const Vec3& p) { return Norm2(p - mean) > 0; });
    // All points coincide with their mean: the order is left as it is.
    if (reference == points.end()) return;
    const Vec3 e1 = ScaledTo(*reference - mean, 1);
    const Vec3 e2 = Cross(ScaledTo(n, 1), e1);
    const auto angle = [&](const Vec3& p) { return std::atan2(Dot(p - mean, e2), Dot(p - mean, e1)); };
    std::sort(points.begin(), points.end(), [&](const Vec3& p, const Vec3& q) { return angle(p) > angle(q); });
}

std::vector<Vec3> InFrontOfEye(const ScaleT& view, std::span<const Vec3> polygon) {
    const Real D = view.View().ViewD;
    const Real nearest = D - std::max(D * kNearGap, kMinNearGap);
    std::vector<Real> depth(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TValue q = view.Project(polygon[i].x, polygon[i].y, polygon[i].z);
        // A non-finite vertex, or one with no position in front of the eye, drops the whole
        // polygon.
        if (!IsFiniteVec(polygon[i]) || (!q.effective && q.JValue < D)) return {};
        depth[i] = q.JValue;
    }
    std::vector<Vec3> front;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const std::size_t j = (i + 1) % polygon.size();
        // Sutherland-Hodgman against the depth limit: vertices at or before the limit are kept,
        // and an edge that crosses it adds the crossing placed by the depth fraction t along the
        // world edge; depths 0 and 2 with the limit at 1 give its midpoint.
        const bool inside = depth[i] <= nearest;
        if (inside) front.push_back(polygon[i]);
        if (inside == (depth[j] <= nearest)) continue;
        // The two ends lie on opposite sides of the limit here, so their depths differ and the
        // division is defined.
        const Real t = (nearest - depth[i]) / (depth[j] - depth[i]);
        front.push_back(polygon[i] + t * (polygon[j] - polygon[i]));
    }
    return front;
}

// The point where the side from a to b crosses the bound; the crossing coordinate is
// set to the bound itself, since interpolating it from a far end loses every digit.
TPixelE Crossing(const TPixelE& a, const TPixelE& b, Real t, bool horizontal, Real bound) {
    if (horizontal) return {bound, a.y + t * (b.y - a.y)};
    return {a.x + t * (b.x - a.x), bound};
}

// One step of polygon clipping: keeps the part where the coordinate (x when
// horizontal) lies on the inner side of bound; sign +1 keeps <= bound, -1 keeps >= bound.
std::vector<TPixelE> ClipHalfPlane(const std::vector<TPixelE>& polygon, bool horizontal, Real bound, Real sign) {
    std::vector<TPixelE> kept;
    const auto coordinate = [horizontal](const TPixelE& p) { return horizontal ? p.x : p.y; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TPixelE& a = polygon[i];
        const TPixelE& b = polygon[(i + 1) % polygon.size()];
        // A value at or below zero is on the kept side. For an edge crossing sides, ea / (ea - eb)
        // is the fraction to the bound: x from 0 to 20 against bound 10 gives ea = -10, eb = 10
        // and t = 0.5.
        const Real ea = sign * (coordinate(a) - bound);
        const Real eb = sign * (coordinate(b) - bound);
        if (ea <= 0) kept.push_back(a);
        if ((ea <= 0) == (eb <= 0)) continue;
        kept.push_back(Crossing(a, b, ea / (ea - eb), horizontal, bound));
    }
    return kept;
}

// Four passes keep x <= limit, x >= -limit, y <= limit and y >= -limit in turn; each may add
// vertices that the next pass trims.
std::vector<TPixelE> ClipToLimit(std::vector<TPixelE> polygon, Real limit) {
    polygon = ClipHalfPlane(polygon, true, limit, 1);
    polygon = ClipHalfPlane(polygon, true, -limit, -1);
    polygon = ClipHalfPlane(polygon, false, limit, 1);
    return ClipHalfPlane(polygon, false, -limit, -1);
}

}  // namespace

bool IsFiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 ScaledTo(const Vec3& v, Real length) {
    const Real norm = Norm(v);
    return (length / norm) * v;
}

Vec3 RotateAbout(const Vec3& v, const Vec3& axis, Real angle) {
    const Vec3 k = ScaledTo(axis, 1);
    const Real c = std::cos(angle);
    const Real s = std::sin(angle);
    // Rodrigues' rotation formula
    return c * v + s * Cross(k, v) + ((1 - c) * Dot(k, v)) * k;
}

// The atan2 of the cross product's length and the dot product gives the angle in [0, pi] and stays
// accurate near 0 and pi.
Real AngleBetween(const Vec3& a, const Vec3& b) { return std::atan2(Norm(Cross(a, b)), Dot(a, b)); }

std::optional<TArcFrame> ArcFrame(const Vec3& V1, const Vec3& V2, const Vec3& V3) {
    const TArcFrame frame{V1, V2 - V1, V3 - V1, Cross(V2 - V1, V3 - V1)};
    const Real a2 = Norm2(frame.a);
    const Real b2 = Norm2(frame.b);
    const Real n2 = Norm2(frame.axis);
    // A zero or non-finite side, or collinear points whose cross product vanishes, leave no plane
    // for the arc.
    if (!IsFiniteVec(V1) || !(a2 > 0) || !(b2 > 0) || !(n2 > 0)) return std::nullopt;
    if (!std::isfinite(a2) || !std::isfinite(b2) || !std::isfinite(n2)) return std::nullopt;
    return frame;
}

int ArcPointCount(Real angle, int minimum) {
    // About 15 points per radian, at most 1000 and never fewer than minimum; an angle of pi gives
    // 47, a NaN angle gives minimum.
    const Real n = std::nearbyint(15 * angle);
    return std::isfinite(n) && n > minimum ? static_cast<int>(std::min<Real>(n, 1000)) : minimum;
}

std::vector<Vec3> ArcPoints(const Vec3& centre, const Vec3& r, const Vec3& axis, Real sweep, int count, int divisions) {
    std::vector<Vec3> points;
    if (count <= 0 || divisions <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    // Point i is rotated by sweep * i / divisions, so count = divisions + 1 ends exactly at the
    // full sweep; e.g. divisions 4 and sweep pi give angles 0, pi/4, pi/2, 3pi/4, pi.
    for (int i = 0; i < count; ++i) points.push_back(centre + RotateAbout(r, axis, sweep * i / divisions));
    return points;
}

std::vector<Vec3> PlaneInBox(const Vec3& P, const Vec3& n, Real lo, Real hi) {
    if (!IsFiniteVec(P) || !IsFiniteVec(n) || !(Norm2(n) > 0) || !(lo < hi) || !std::isfinite(hi - lo)) return {};
    std::vector<Vec3> points = EdgeCrossings(P, n, lo, hi);
    // Fewer than three crossings: the plane misses the cube or touches it only at an edge or
    // corner.
    if (points.size() < 3) return {};
    SortByDescendingAngle(points, n);
    return points;
}

std::vector<TLocusPoint> ProjectedSamples(const ScaleT& view, std::span<const Vec3> points) {
    std::vector<TLocusPoint> samples(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        TLocusPoint& s = samples[i];
        s.pxv = points[i].x;
        s.pyv = points[i].y;
        s.pzv = points[i].z;
        // A sample counts as defined only when finite; ProjectSample then fills its projection.
        s.effective = IsFiniteVec(points[i]);
        ProjectSample(view, s);
    }
    return samples;
}

std::vector<PixelPoint> VisiblePolygonPixels(const ScaleT& view, std::span<const Vec3> polygon) {
    if (polygon.size() < 3) return {};
    const std::vector<Vec3> front = InFrontOfEye(view, polygon);
    if (front.size() < 3) return {};
    std::vector<TPixelE> exact;
    exact.reserve(front.size());
    for (const Vec3& p : front) {
        const TValue q = view.Project(p.x, p.y, p.z);
        // After the cut every vertex should lie in front of the eye; one that still projects as
        // not effective drops the polygon.
        if (!q.effective) return {};
        exact.push_back({view.x.WtoVE(q.value), view.y.WtoVE(q.Ivalue)});
    }
    const Real limit = view.CoordLimit();
    exact = ClipToLimit(std::move(exact), limit);
    if (exact.size() < 3) return {};
    std::vector<PixelPoint> pixels;
    pixels.reserve(exact.size());
    for (const TPixelE& p : exact)
        pixels.push_back({RoundToPixel(ClampToLimit(p.x, limit)), RoundToPixel(ClampToLimit(p.y, limit))});
    return pixels;
}

}  // namespace vortan
