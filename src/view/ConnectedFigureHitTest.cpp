/*
 * Decides whether a connected figure passes within r pixels of a screen point. ExistOnNo asks
 * ExistOn about each record from the last down. ExistOn gets the edge ends, which fails for
 * missing or undrawable records, and lets HitPoints choose the pixel points for the shape. It then
 * joins those points into pieces that SegmentPieceHit tests: rings and rails for boxes and prisms,
 * a loop and a fan for pyramids, an open chain otherwise. Curved outlines and marks are rebuilt
 * from world points through WorldPixels.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "view/ConnectedFigureGeometry.h"
#include "view/ConnectedFigures.h"
#include "view/Spheres.h"

namespace vortan {

namespace {

using PieceTest = std::function<bool(PixelPoint, PixelPoint)>;

Real Sign(Real v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Points taken as pairs (bottom k, top k): the bottom and top rings and the edges between them.
bool PairsHit(const std::vector<PixelPoint>& points, const PieceTest& hit) {
    // Fewer than two points give m = 0 and no hit, and an odd last point is ignored. k1 wraps, so
    // with m = 4 the last ring pieces join pair 3 back to pair 0.
    const std::size_t m = points.size() / 2;
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t k1 = (k + 1) % m;
        const PixelPoint bottom = points[2 * k];
        const PixelPoint top = points[2 * k + 1];
        if (hit(bottom, points[2 * k1]) || hit(top, points[2 * k1 + 1]) || hit(bottom, top)) return true;
    }
    return false;
}

// The edge list of a pyramid starts at its apex: the list is walked round, closed
// back to its second point, and every point is joined to the apex.
bool PyramidHit(const std::vector<PixelPoint>& points, const PieceTest& hit) {
    const std::size_t c = points.size();
    if (c < 2) return false;
    for (std::size_t i = 0; i + 1 < c; ++i)
        if (hit(points[i], points[i + 1])) return true;
    // The ring closes to points[1], not points[0], since points[0] is the apex.
    if (hit(points[c - 1], points[1])) return true;
    return std::any_of(points.begin(), points.end(), [&](PixelPoint p) { return hit(p, points[0]); });
}

bool OpenPolylineHit(const std::vector<PixelPoint>& points, const PieceTest& hit) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (hit(points[i], points[i + 1])) return true;
    return false;
}

// A prism's vertices as they stand in its edge list: the start of every edge and the end of the last.
std::vector<PixelPoint> EdgeListVertices(const std::vector<PixelPoint>& ends) {
    std::vector<PixelPoint> vertices;
    // ends holds two entries per edge; for three edges (six entries) this takes entries 0, 2, 4
    // and 5, giving four vertices.
    for (std::size_t j = 0; j + 1 < ends.size(); j += 2) vertices.push_back(ends[j]);
    if (!ends.empty()) vertices.push_back(ends.back());
    return vertices;
}

}  // namespace

bool SegmentPieceHit(int shape, PixelPoint A, PixelPoint B, int sx, int sy, int r) {
    const Real ax = A.x;
    const Real ay = A.y;
    const Real bx = B.x;
    const Real by = B.y;
    const Real x = sx;
    const Real y = sy;
    // For A != B the cross product is divided by the L1 length |dx| + |dy|; e.g. A = (0,0), B =
    // (10,0), point (5,3): |(-10)(-3) - (-5)(0)| / 10 = 3. A single point uses the L1 distance
    // instead.
    const Real delta =
        A == B ? std::fabs(ax - x) + std::fabs(ay - y)
               : std::fabs((ax - bx) * (ay - y) - (ax - x) * (ay - by)) / (std::fabs(ax - bx) + std::fabs(ay - by));
    if (delta > r) return false;
    if (shape == ShapeLine) return true;
    // A ray passes points at most r behind A along each axis it moves along; Sign of 0 turns that
    // axis check into 0 <= r, which always holds.
    if (shape == ShapeRay) return Sign(bx - ax) * (ax - x) <= r && Sign(by - ay) * (ay - y) <= r;
    // Other pieces must also fall in the ends' box grown by r: A = (0,0), B = (10,0), r = 2
    // accepts x in [-2, 12] and y in [-2, 2].
    return x >= std::min(ax, bx) - r && x <= std::max(ax, bx) + r && y >= std::min(ay, by) - r &&
           y <= std::max(ay, by) + r;
}

// A figure that is not shown cannot be under the pointer.
bool TSegments::ExistOn(int n, int sx, int sy, int r) {
    std::vector<PixelPoint> ends;
    // GetEndPointPos fails for a missing or undrawable record, so the Record call below always has
    // a record to read.
    if (!GetEndPointPos(n, ends)) return false;
    const Tsegment& seg = *Record(n);
    if (!seg.visible) return false;
    const std::vector<PixelPoint> points = HitPoints(seg, ends);
    const PieceTest hit = [&](PixelPoint a, PixelPoint b) { return SegmentPieceHit(seg.SegType, a, b, sx, sy, r); };
    if (seg.SegType == ShapeRectangle || seg.SegType == ShapePrism) return PairsHit(points, hit);
    if (seg.SegType == ShapePyramid) return PyramidHit(points, hit);
    return OpenPolylineHit(points, hit);
}

int TSegments::ExistOnNo(int sx, int sy, int r) {
    // Counting down returns the highest-numbered figure at the point; 0 when there is none.
    for (int n = LastNo(); n >= 1; --n)
        if (ExistOn(n, sx, sy, r)) return n;
    return 0;
}

std::vector<PixelPoint> TSegments::HitPoints(const Tsegment& seg, const std::vector<PixelPoint>& ends) {
    switch (seg.SegType) {
    case ShapeRectangle:
        return BoxHitPoints(seg);
    case ShapePrism:
        return EdgeListVertices(ends);
    case ShapeAngle:
    case ShapeArc:
    case ShapeCircle:
        return ArcHitPoints(seg);
    case ShapeSphere:
        return SphereHitPoints(seg);
    case ShapeRightAngle:
        return MarkHitPoints(seg);
    default:
        return ends;
    }
}

std::vector<PixelPoint> TSegments::BoxHitPoints(const Tsegment& seg) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const Vec3& p = v[0];
    const Vec3& q = v[1];
    // The corner pairs differ only in z and go round the x-y rectangle, which is the bottom/top
    // layout PairsHit expects.
    const std::array<Vec3, 8> corners{{{p.x, p.y, p.z},
                                       {p.x, p.y, q.z},
                                       {q.x, p.y, p.z},
                                       {q.x, p.y, q.z},
                                       {q.x, q.y, p.z},
                                       {q.x, q.y, q.z},
                                       {p.x, q.y, p.z},
                                       {p.x, q.y, q.z}}};
    return WorldPixels(corners);
}

std::vector<PixelPoint> TSegments::ArcHitPoints(const Tsegment& seg) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const std::optional<TArcFrame> frame = ArcFrame(v[0], v[1], v[2]);
    if (!frame) return {};
    const bool circle = seg.SegType == ShapeCircle;
    const Real sweep = circle ? 2 * kPi : AngleBetween(frame->a, frame->b);
    const int divisions = circle ? kCirclePoints : ArcPointCount(sweep, 3);
    Vec3 rho = frame->a;
    if (seg.SegType == ShapeAngle) {
        const TViewSettings& view = ctx_.view.View();
        // An angle is tested on an arc whose radius is 2.1 base font sizes, scaled by RatioV and
        // ViewD and divided by ViewZoom; a zero, negative or non-finite result gives no points.
        const Real length = 2.1L * ctx_.BaseFontSize() * ctx_.view.x.RatioV * view.ViewD / view.ViewZoom;
        if (!(length > 0) || !std::isfinite(length)) return {};
        rho = ScaledTo(frame->a, length);
    }
    // divisions + 1 points cover both ends of the sweep: divisions 3 gives turns of 0, 1/3, 2/3
    // and the whole sweep.
    return WorldPixels(ArcPoints(frame->centre, rho, frame->axis, sweep, divisions + 1, divisions));
}

// The outline circle that the sphere's drawing shows, once round and one step on.
std::vector<PixelPoint> TSegments::SphereHitPoints(const Tsegment& seg) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const Vec3 eye = EyePoint();
    const Real radius = Norm(v[1] - v[0]);
    // The outline exists only with the eye strictly outside the sphere.
    if (!(radius > 0) || !std::isfinite(radius) || !(Norm(v[0] - eye) > radius)) return {};
    const TCircle outline = TangencyCircle(v[0], radius, eye);
    std::vector<Vec3> points(outline.begin(), outline.end());
    points.push_back(outline[1]);
    return WorldPixels(points);
}

std::vector<PixelPoint> TSegments::MarkHitPoints(const Tsegment& seg) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const std::optional<TArcFrame> frame = ArcFrame(v[0], v[1], v[2]);
    const Real m = MarkSize();
    if (!frame || !(m > 0)) return {};
    const Vec3 p = ScaledTo(frame->a, 0.6L * m);
    const Vec3 q = ScaledTo(frame->b, 0.6L * m);
    const std::array<Vec3, 3> mark{frame->centre + p, frame->centre + p + q, frame->centre + q};
    return WorldPixels(mark);
}

// Nothing when a point cannot be projected, so that no piece runs to a made-up position.
std::vector<PixelPoint> TSegments::WorldPixels(std::span<const Vec3> points) {
    std::vector<PixelPoint> pixels;
    pixels.reserve(points.size());
    for (const Vec3& p : points) {
        const TValue q = ctx_.view.Project(p.x, p.y, p.z);
        // A non-effective point is still placed when its depth JValue is at least ViewD; any
        // refused point empties the whole list.
        if (!IsFiniteVec(p) || (!q.effective && q.JValue < ctx_.view.View().ViewD)) return {};
        pixels.push_back(ctx_.view.WtoV(q.value, q.Ivalue));
    }
    return pixels;
}

}  // namespace vortan
