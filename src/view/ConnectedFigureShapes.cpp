#include <algorithm>
#include <array>
#include <cmath>

#include "view/ConnectedFigureGeometry.h"
#include "view/ConnectedFigures.h"
#include "view/Facing.h"
#include "view/Spheres.h"

namespace vortan {

namespace {

Real Get(const Vec3& v, std::size_t k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

Real& At(Vec3& v, std::size_t k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// The corner of the box [lo, hi] whose coordinate k is low where sides[k] is 0, high otherwise.
Vec3 BoxPoint(const Vec3& lo, const Vec3& hi, const std::array<int, 3>& sides) {
    Vec3 p;
    for (std::size_t k = 0; k < 3; ++k) At(p, k) = sides[k] != 0 ? Get(hi, k) : Get(lo, k);
    return p;
}

// The corners of a face of the box in the plane of axis k, counter-clockwise as seen
// from the side of growing coordinate k.
constexpr std::array<std::array<int, 2>, 4> kFaceRound{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

Vec3 FaceCorner(const Vec3& lo, const Vec3& hi, std::size_t k, int side, std::size_t corner) {
    std::array<int, 3> sides{};
    sides[k] = side;
    sides[(k + 1) % 3] = kFaceRound[corner][0];
    sides[(k + 2) % 3] = kFaceRound[corner][1];
    return BoxPoint(lo, hi, sides);
}

// The closed outline of the rectangle that the flat box [lo, hi] is, lying in the plane of axis k.
std::array<Vec3, 5> FlatRectangle(const Vec3& lo, const Vec3& hi, std::size_t k) {
    return {FaceCorner(lo, hi, k, 0, 0), FaceCorner(lo, hi, k, 0, 1), FaceCorner(lo, hi, k, 0, 2),
            FaceCorner(lo, hi, k, 0, 3), FaceCorner(lo, hi, k, 0, 0)};
}

// Front flags of the box's faces by axis and side (low, high), each face taken
// counter-clockwise as seen from outside, so that front means turned towards the eye.
using TFaceFlags = std::array<std::array<bool, 2>, 3>;

TFaceFlags BoxFaces(const Vec3& lo, const Vec3& hi, const Vec3& eye) {
    TFaceFlags faces{};
    for (std::size_t k = 0; k < 3; ++k) {
        for (int side = 0; side < 2; ++side) {
            std::array<Vec3, 4> quad;
            // the low face is seen from the other side, so it runs the other way round
            for (std::size_t i = 0; i < 4; ++i) quad[i] = FaceCorner(lo, hi, k, side, side == 1 ? i : 3 - i);
            faces[k][static_cast<std::size_t>(side)] = FacingFront(quad, eye);
        }
    }
    return faces;
}

struct TBoxEdge {
    std::array<Vec3, 2> ends;
    bool front = true;
};

// The twelve edges: along each axis k, at each low or high side of the two other
// axes; an edge is in front when either face beside it is.
std::vector<TBoxEdge> BoxEdges(const Vec3& lo, const Vec3& hi, const TFaceFlags& faces, bool frontBackOn) {
    std::vector<TBoxEdge> edges;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t a = (k + 1) % 3;
        const std::size_t b = (k + 2) % 3;
        for (int sa = 0; sa < 2; ++sa) {
            for (int sb = 0; sb < 2; ++sb) {
                std::array<int, 3> sides{};
                sides[a] = sa;
                sides[b] = sb;
                const Vec3 from = BoxPoint(lo, hi, sides);
                sides[k] = 1;
                const bool front =
                    !frontBackOn || faces[a][static_cast<std::size_t>(sa)] || faces[b][static_cast<std::size_t>(sb)];
                edges.push_back({{from, BoxPoint(lo, hi, sides)}, front});
            }
        }
    }
    return edges;
}

}  // namespace

// The edges are drawn as lines through their end points, so that a box reaching
// behind the eye shows the part in front of it.
void TSegments::DrawBox(Canvas& canvas, const Tsegment& seg) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    if (!IsFiniteVec(v[0]) || !IsFiniteVec(v[1])) return;
    const Vec3 lo{std::min(v[0].x, v[1].x), std::min(v[0].y, v[1].y), std::min(v[0].z, v[1].z)};
    const Vec3 hi{std::max(v[0].x, v[1].x), std::max(v[0].y, v[1].y), std::max(v[0].z, v[1].z)};
    if (lo.x == hi.x && lo.y == hi.y && lo.z == hi.z) return;
    for (std::size_t k = 0; k < 3; ++k) {
        if (Get(lo, k) != Get(hi, k)) continue;
        SetCanvas(canvas, seg, true, true);
        DrawWorldLine(canvas, FlatRectangle(lo, hi, k));
        return;
    }
    DrawBoxEdges(canvas, seg, lo, hi);
}

void TSegments::DrawBoxEdges(Canvas& canvas, const Tsegment& seg, const Vec3& lo, const Vec3& hi) {
    const std::vector<TBoxEdge> edges = BoxEdges(lo, hi, BoxFaces(lo, hi, EyePoint()), seg.frontBackOn);
    for (const bool pass : {true, false}) {
        SetCanvas(canvas, seg, true, pass);
        for (const TBoxEdge& edge : edges)
            if (edge.front == pass) DrawWorldLine(canvas, edge.ends);
    }
}

std::optional<PixelPoint> TSegments::DrawArc(Canvas& canvas, const Tsegment& seg, bool nowOn) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const std::optional<TArcFrame> frame = ArcFrame(v[0], v[1], v[2]);
    const bool angle = seg.SegType == ShapeAngle;
    const bool circle = seg.SegType == ShapeCircle;
    const Real m = MarkSize();
    if (!frame || (angle && !(m > 0))) return std::nullopt;
    const Vec3& c = frame->centre;
    const Vec3 r = angle ? ScaledTo(frame->a, m) : frame->a;
    const Real t = angle ? m * 2.8L / 2.1L : Norm(frame->a) + m;
    const Real sweep = circle ? 2 * kPi : AngleBetween(frame->a, frame->b);
    const int count = circle ? kCirclePoints : ArcPointCount(sweep);
    const bool front = !seg.frontBackOn || Dot(c - EyePoint(), frame->axis) <= 0;
    const std::vector<Vec3> points = ArcPoints(c, r, frame->axis, sweep, count, count - 1);
    SetCanvas(canvas, seg, nowOn, front);
    if (circle) {
        FillWorldPolygon(canvas, points);
    } else {
        std::vector<Vec3> sector{c};
        sector.insert(sector.end(), points.begin(), points.end());
        sector.push_back(c);
        FillWorldPolygon(canvas, sector);
    }
    DrawWorldLine(canvas, points);
    if (seg.option1 && !circle) DrawSides(canvas, v);
    return WorldPixel(circle ? c : c + RotateAbout(ScaledTo(r, t), frame->axis, sweep / 2));
}

std::optional<PixelPoint> TSegments::DrawRightAngle(Canvas& canvas, const Tsegment& seg, bool nowOn) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const std::optional<TArcFrame> frame = ArcFrame(v[0], v[1], v[2]);
    const Real m = MarkSize();
    if (!frame || !(m > 0)) return std::nullopt;
    const Vec3& c = frame->centre;
    const Vec3 p = ScaledTo(frame->a, 0.6L * m);
    const Vec3 q = ScaledTo(frame->b, 0.6L * m);
    const bool front = !seg.frontBackOn || Dot(c - EyePoint(), Cross(p, q)) <= 0;
    SetCanvas(canvas, seg, nowOn, front);
    const std::array<Vec3, 3> mark{c + p, c + p + q, c + q};
    DrawWorldLine(canvas, mark);
    if (seg.option1) DrawSides(canvas, v);
    return WorldPixel(c + 1.3L * (p + q));
}

void TSegments::DrawPlane(Canvas& canvas, const Tsegment& seg, bool nowOn) {
    const std::vector<Vec3> v = Positions(Vertices(seg));
    const Vec3 n = Cross(v[1] - v[0], v[2] - v[0]);
    const Real A = 5 * std::fabs(ctx_.view.View().width);
    if (!(A > 0) || !std::isfinite(A)) return;
    std::vector<Vec3> polygon = PlaneInBox(v[0], n, seg.option1 ? 0 : -A, A);
    if (polygon.empty()) return;
    SetCanvas(canvas, seg, nowOn, Dot(v[0] - EyePoint(), n) <= 0);
    FillWorldPolygon(canvas, polygon);
    polygon.push_back(polygon.front());
    DrawWorldLine(canvas, polygon);
}

void TSegments::DrawSides(Canvas& canvas, const std::vector<Vec3>& v) {
    const std::array<Vec3, 3> sides{v[1], v[0], v[2]};
    DrawWorldLine(canvas, sides);
}

}  // namespace vortan
