/*
 * Keeps the connected-figure records and draws them from the figure states in SPvalue. ShowAll and
 * BShowAll walk records 1 to LastNo and call Show. Show saves the pen mode and brush, lets
 * DrawShape pick a drawing routine by shape, then restores them. BShowAll swaps in stored states
 * for an afterimage row and puts the current ones back. Drawable, VertexDrawable and EdgeEnds
 * decide whether a record can be shown and give its pixel edge ends, which drawing and hit testing
 * both use. SetCanvas sets the first or second pen and brush by front and back.
 */
#include "view/ConnectedFigures.h"

#include <algorithm>
#include <cmath>

#include "view/Arrows.h"
#include "view/ConnectedFigureGeometry.h"
#include "view/Facing.h"
#include "view/FigureDrawing.h"
#include "view/Labels.h"
#include "view/Pens.h"
#include "view/ScreenClipping.h"
#include "view/Spheres.h"

namespace vortan {

namespace {

// Vertices never returns more than kMaxVertices slots, so an unknown shape never reaches this
// minimum and is never drawable.
constexpr int kNotDrawable = kMaxVertices + 1;

int MinimumVertices(int shape) {
    switch (shape) {
    case ShapeSegment:
    case ShapeLine:
    case ShapeArrow:
    case ShapeRectangle:
    case ShapePolyline:
    case ShapeRay:
    case ShapeSphere:
        return 2;
    case ShapePolygon:
    case ShapeAngle:
    case ShapeArc:
    case ShapePyramid:
    case ShapeCircle:
    case ShapePlane:
    case ShapeRightAngle:
        return 3;
    case ShapePrism:
        return 4;
    default:
        return kNotDrawable;
    }
}

// Shapes whose vertices must be points, spheres, curves or surfaces.
bool NeedsPointLikeVertices(int shape) {
    return shape == ShapePolyline || shape == ShapePolygon || shape == ShapeAngle || shape == ShapePyramid ||
           shape == ShapePrism || shape == ShapeRightAngle;
}

bool IsPointLike(int kind) {
    return kind == KindPoint || kind == KindSphere || kind == KindCurve || kind == KindSurface;
}

// A projected point the behind-the-eye routines can work with: finite, and either in
// front of the eye or really behind it (a point that could not be projected carries
// zeros and is not effective in front of the eye).
bool Usable(const TValue& p, Real viewD) {
    return std::isfinite(p.value) && std::isfinite(p.Ivalue) && std::isfinite(p.JValue) &&
           (p.effective || p.JValue >= viewD);
}

PixelPoint Rounded(const TPixelE& p) { return {RoundToPixel(p.x), RoundToPixel(p.y)}; }

// Sums as Real and rounds through RoundToPixel instead of truncating by integer halving.
PixelPoint Midpoint(PixelPoint a, PixelPoint b) {
    return {RoundToPixel((Real(a.x) + b.x) / 2), RoundToPixel((Real(a.y) + b.y) / 2)};
}

}  // namespace

TSegments::TSegments(const TDrawContext& ctx) : ctx_(ctx), lines_(ctx.view, polyline_) {}

// With LastNo 0, Record returns null for every n, so nothing is shown or hit.
void TSegments::Init() { PItem().LastNo = 0; }

void TSegments::SetPvalue(const TPntValue& states) { SPvalue = states; }

void TSegments::ShowAll(Canvas& canvas) {
    // Cleared first so flags of records past LastNo from an earlier picture do not linger; index 0
    // is never set.
    aimageFlags_ = {};
    for (int n = 1; n <= LastNo(); ++n) {
        aimageFlags_[static_cast<std::size_t>(n)] = PItem().Data[static_cast<std::size_t>(n)].AImage;
        Show(canvas, n, true);
    }
}

void TSegments::BShowAll(Canvas& canvas, const TPntValue& states, const TSegmentFlags& flags) {
    // States are swapped in for the flagged records only and restored afterwards, so later drawing
    // and hit tests see the current states.
    const TPntValue current = SPvalue;
    SPvalue = states;
    for (int n = 1; n <= LastNo(); ++n)
        if (flags[static_cast<std::size_t>(n)]) Show(canvas, n, false);
    SPvalue = current;
}

void TSegments::Show(Canvas& canvas, int n, bool nowOn) {
    const Tsegment* seg = Record(n);
    if (seg == nullptr || !seg->visible) return;
    // Only the pen mode and the brush are put back; the colour, width and style set by SetCanvas
    // stay on the canvas pen.
    const PenMode oldMode = canvas.CurrentPen().mode;
    const Brush oldBrush = canvas.CurrentBrush();
    const std::optional<PixelPoint> labelPoint = DrawShape(canvas, n, *seg, nowOn);
    // Labels are drawn only for the live picture, when the shape gave a point and labelpos is 1 or
    // more.
    if (nowOn && labelPoint && seg->labelpos >= 1)
        DrawFigureLabel(ctx_, canvas, seg->caption, seg->labelpos, *labelPoint, -1);
    Pen pen = canvas.CurrentPen();
    pen.mode = oldMode;
    canvas.SetPen(pen);
    canvas.SetBrush(oldBrush);
}

void TSegments::SetItem(int n, const Tsegment& seg) {
    // Only replaces a record within 1 to LastNo; it never adds a record or moves LastNo.
    if (Record(n) == nullptr) return;
    PItem().Data[static_cast<std::size_t>(n)] = seg;
    ctx_.document.Observer().RedrawRequested();
}

Tsegment TSegments::SItem(int n) const {
    const Tsegment* seg = Record(n);
    return seg != nullptr ? *seg : Tsegment{};
}

int TSegments::lastSegmentNo() const { return LastNo(); }

Vec3 TSegments::getPos(int n) const {
    // Unlike Position, this gives the projected coordinates q, not the world ones.
    if (n < 1 || n > kFigureCount) return {};
    const TPointValue& s = SPvalue[static_cast<std::size_t>(n)];
    return {s.qxv, s.qyv, s.qzv};
}

bool TSegments::GetFrontBack(int n) const {
    const Tsegment* seg = Record(n);
    if (seg == nullptr) return true;
    const std::vector<Vec3> points = Positions(Vertices(*seg));
    // Records with fewer than three vertices count as front.
    return points.size() < 3 || FacingFront(points, EyePoint());
}

bool TSegments::GetEndPointPosEffect(int n) const {
    const Tsegment* seg = Record(n);
    return seg != nullptr && Drawable(*seg);
}

bool TSegments::GetEndPointPos(int n, std::vector<PixelPoint>& ends) const {
    ends.clear();
    const Tsegment* seg = Record(n);
    if (seg == nullptr || !Drawable(*seg)) return false;
    const std::vector<int> v = Vertices(*seg);
    // A polygon has one edge per vertex, closing to the first, and other shapes have one fewer:
    // three vertices give three or two edges, so six or four ends. Drawable ensures at least two
    // vertices, so size - 1 does not wrap.
    const std::size_t edges = seg->SegType == ShapePolygon ? v.size() : v.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        PixelPoint P1;
        PixelPoint P2;
        if (!EdgeEnds(seg->SegType, v[i], v[(i + 1) % v.size()], P1, P2)) {
            // One unplaceable edge empties the whole list, so callers never get part of a figure.
            ends.clear();
            return false;
        }
        ends.push_back(P1);
        ends.push_back(P2);
    }
    return true;
}

// Clamped so a stored LastNo outside 0 to kMaxSegments cannot index past Data.
int TSegments::LastNo() const { return std::clamp(PItem().LastNo, 0, kMaxSegments); }

const Tsegment* TSegments::Record(int n) const {
    if (n < 1 || n > LastNo()) return nullptr;
    return &PItem().Data[static_cast<std::size_t>(n)];
}

std::vector<int> TSegments::Vertices(const Tsegment& seg) const {
    std::vector<int> slots;
    // Slots are 1-based and reading stops at the first 0, so entries after a gap are ignored.
    for (int i = 1; i <= kMaxVertices && seg.vertex[static_cast<std::size_t>(i)] != 0; ++i)
        slots.push_back(seg.vertex[static_cast<std::size_t>(i)]);
    return slots;
}

std::vector<Vec3> TSegments::Positions(const std::vector<int>& slots) const {
    std::vector<Vec3> points;
    points.reserve(slots.size());
    for (int slot : slots) points.push_back(Position(slot));
    return points;
}

Vec3 TSegments::Position(int slot) const {
    // Out-of-range slots give a default Vec3; otherwise the world coordinates p.
    if (slot < 1 || slot > kFigureCount) return {};
    const TPointValue& s = SPvalue[static_cast<std::size_t>(slot)];
    return {s.pxv, s.Pyv, s.Pzv};
}

TValue TSegments::ProjectedState(int slot) const {
    if (slot < 1 || slot > kFigureCount) return Undefined(DimVector);
    const TPointValue& s = SPvalue[static_cast<std::size_t>(slot)];
    const Real D = ctx_.view.View().ViewD;
    // A state that is not effective and nearer than ViewD is undefined. Otherwise the last field
    // is set from qzv < ViewD, so a state at depth ViewD or more passes with it clear, even when
    // qeffective is true.
    if (!s.qeffective && s.qzv < D) return Undefined(DimVector);
    return TValue{DimVector, s.qxv, s.qyv, s.qzv, s.qzv < D};
}

bool TSegments::Drawable(const Tsegment& seg) const {
    const std::vector<int> slots = Vertices(seg);
    // Too few slots, or any vertex that cannot be drawn, makes the whole figure undrawable.
    if (static_cast<int>(slots.size()) < MinimumVertices(seg.SegType)) return false;
    return std::all_of(slots.begin(), slots.end(), [&](int slot) { return VertexDrawable(seg, slot); });
}

bool TSegments::VertexDrawable(const Tsegment& seg, int slot) const {
    if (slot < 1 || slot > kFigureCount) return false;
    const TPointFunction& figure = ctx_.document.PointFunctions[static_cast<std::size_t>(slot)];
    const TPointValue& state = SPvalue[static_cast<std::size_t>(slot)];
    if (figure.kind == KindEmpty || !state.effective) return false;
    // With ShowSync on, a hidden figure also hides every connected figure using it.
    if (ctx_.document.options.ShowSync && !figure.visible) return false;
    return !NeedsPointLikeVertices(seg.SegType) || IsPointLike(figure.kind);
}

// Straight lines run out to their ends in both directions and rays beyond their
// second point before the part in front of the eye is taken.
bool TSegments::EdgeEnds(int shape, int from, int to, PixelPoint& P1, PixelPoint& P2) const {
    const ScaleT& view = ctx_.view;
    const Real D = view.View().ViewD;
    TValue A = ProjectedState(from);
    TValue B = ProjectedState(to);
    if (!Usable(A, D) || !Usable(B, D)) return false;
    if (shape == ShapeLine) {
        // towardA is taken before B is overwritten, since both calls must see the original ends.
        const TValue towardA = view.LineEndToward(B, A);
        B = view.LineEndToward(A, B);
        A = towardA;
    } else if (shape == ShapeRay) {
        B = view.LineEndToward(A, B);
    }
    // The extended ends are checked again, and VisibleSegmentEnds must then accept the pair.
    if (!Usable(A, D) || !Usable(B, D) || !view.VisibleSegmentEnds(A, B)) return false;
    // Lines and rays already reach their ends, so they are passed on as plain segments.
    const int kind = shape == ShapeLine || shape == ShapeRay ? int{ShapeSegment} : shape;
    const TScreenSegmentE s = view.GetWtoVSegE(kind, A.value, A.Ivalue, B.value, B.Ivalue);
    P1 = Rounded(s.P1);
    P2 = Rounded(s.P2);
    return true;
}

// The world length drawn about ArcSize pixels long at the depth of the base point.
Real TSegments::MarkSize() const {
    const TViewSettings& view = ctx_.view.View();
    // Pixels times RatioV and ViewD are rounded to a whole number before dividing by zoom. A
    // non-finite or non-positive size becomes 0, which the mark and angle routines treat as no
    // mark.
    const Real length = ctx_.screenScale * ctx_.document.options.ArcSize * ctx_.view.x.RatioV * view.ViewD;
    const Real m = std::nearbyint(length) / view.ViewZoom;
    return std::isfinite(m) && m > 0 ? m : 0;
}

void TSegments::SetCanvas(Canvas& canvas, const Tsegment& seg, bool nowOn, bool front) {
    // With frontBackOn off, the first style is used for every face.
    const bool first = front || !seg.frontBackOn;
    const Colour colour = first ? seg.colorno : seg.color2no;
    const int width = first ? seg.LWidth : seg.Lwidth2;
    const int style = first ? seg.Lstyle : seg.Lstyle2;
    canvas.SetPen(FigurePen(ctx_, colour, width, style, !nowOn));
    const Colour fill = first ? seg.DcolorNO : seg.Dcolor2no;
    Brush brush = canvas.CurrentBrush();
    // Afterimages and white fills get a clear brush, so only the outline shows.
    if (!nowOn || fill == kWhite) {
        brush.colour = kWhite;
        brush.style = BrushStyle::Clear;
    } else {
        brush.colour = ctx_.colours.OutColor(fill);
        ApplyFillPattern(first ? seg.PtnNo : seg.ptn2No, brush);
    }
    canvas.SetBrush(brush);
}

void TSegments::DrawWorldLine(Canvas& canvas, std::span<const Vec3> points) {
    const std::vector<TLocusPoint> samples = ProjectedSamples(ctx_.view, points);
    lines_.DrawALine(canvas, {samples.data(), 1, static_cast<int>(samples.size())}, nullptr, true);
}

void TSegments::FillWorldPolygon(Canvas& canvas, std::span<const Vec3> polygon) {
    SimplePolygon(canvas, VisiblePolygonPixels(ctx_.view, polygon));
}

std::optional<PixelPoint> TSegments::WorldPixel(const Vec3& p) {
    if (!IsFiniteVec(p)) return std::nullopt;
    const TValue q = ctx_.view.Project(p.x, p.y, p.z);
    // Stricter than WorldPixels: a point that is not effective gives nothing, at any depth.
    if (!q.effective) return std::nullopt;
    return ctx_.view.WtoV(q.value, q.Ivalue);
}

std::optional<PixelPoint> TSegments::StatePixel(int slot) {
    if (slot < 1 || slot > kFigureCount) return std::nullopt;
    const TPointValue& s = SPvalue[static_cast<std::size_t>(slot)];
    // Uses the stored projected coordinates without projecting again.
    if (!s.qeffective) return std::nullopt;
    return ctx_.view.WtoV(s.qxv, s.qyv);
}

std::optional<PixelPoint> TSegments::DrawShape(Canvas& canvas, int n, const Tsegment& seg, bool nowOn) {
    // Pyramids and prisms skip the edge-end list and give no label point.
    if (seg.SegType == ShapePyramid || seg.SegType == ShapePrism) {
        if (!Drawable(seg)) return std::nullopt;
        if (seg.SegType == ShapePyramid) {
            DrawPyramid(canvas, seg, nowOn);
        } else {
            DrawPrism(canvas, seg, nowOn);
        }
        return std::nullopt;
    }
    std::vector<PixelPoint> ends;
    if (!GetEndPointPos(n, ends) || ends.empty()) return std::nullopt;
    switch (seg.SegType) {
    case ShapeRectangle:
        DrawBox(canvas, seg);
        // A box's label sits halfway between the ends of its first edge.
        return Midpoint(ends[0], ends[1]);
    case ShapeAngle:
    case ShapeArc:
    case ShapeCircle:
        return DrawArc(canvas, seg, nowOn);
    case ShapeSphere:
        return DrawSphere(canvas, seg, nowOn);
    case ShapePlane:
        DrawPlane(canvas, seg, nowOn);
        return std::nullopt;
    case ShapeRightAngle:
        return DrawRightAngle(canvas, seg, nowOn);
    default:
        return DrawPolyShape(canvas, n, seg, nowOn, ends);
    }
}

// Shapes drawn straight from their edge list: segments, lines, rays, arrows, polylines and polygons.
std::optional<PixelPoint> TSegments::DrawPolyShape(Canvas& canvas, int n, const Tsegment& seg, bool nowOn,
                                                   const std::vector<PixelPoint>& ends) {
    const bool poly = seg.SegType == ShapePolyline || seg.SegType == ShapePolygon;
    // Polylines and polygons choose front or back from GetFrontBack; other shapes here are always
    // drawn in front style.
    SetCanvas(canvas, seg, nowOn, poly ? GetFrontBack(n) : true);
    if (seg.SegType == ShapeArrow) {
        const std::vector<int> v = Vertices(seg);
        // The arrow gets the second vertex's projected state before the first.
        DrawArrowSub(ctx_, canvas, ShapeArrow, ProjectedState(v[1]), ProjectedState(v[0]));
        return Midpoint(ends[0], ends[1]);
    }
    if (!poly) {
        DrawLine2(canvas, ends[0], ends[1]);
        return Midpoint(ends[0], ends[1]);
    }
    if (seg.SegType == ShapePolygon) {
        FillPolygon(canvas, ends);
    } else {
        DrawPolyline(canvas, ends);
    }
    const std::vector<int> v = Vertices(seg);
    // The label point is the mean of the vertices' stored projected coordinates, mapped through
    // WtoV: qx values of 0, 3 and 6 give 3.
    Real u = 0;
    Real w = 0;
    for (int slot : v) {
        u += SPvalue[static_cast<std::size_t>(slot)].qxv;
        w += SPvalue[static_cast<std::size_t>(slot)].qyv;
    }
    return ctx_.view.WtoV(u / static_cast<Real>(v.size()), w / static_cast<Real>(v.size()));
}

std::optional<PixelPoint> TSegments::DrawSphere(Canvas& canvas, const Tsegment& seg, bool nowOn) {
    const std::vector<int> v = Vertices(seg);
    const Vec3 C = Position(v[0]);
    const Real r = Norm(Position(v[1]) - C);
    // A zero, negative or non-finite radius draws nothing.
    if (!(r > 0) || !std::isfinite(r)) return std::nullopt;
    TSphereStyle style;
    style.colour = seg.colorno;
    style.colour2 = seg.color2no;
    style.width = seg.LWidth;
    style.width2 = seg.Lwidth2;
    style.style = seg.Lstyle;
    style.style2 = seg.Lstyle2;
    style.frontBackOn = seg.frontBackOn;
    style.outlineOnly = seg.option1;
    style.fillColour = seg.DcolorNO;
    style.pattern = seg.PtnNo;
    style.afterimage = !nowOn;
    const TFigureDrawing drawing{ctx_, lines_, twoDimensional_};
    vortan::DrawSPhere(drawing, canvas, style, nowOn, r, C);
    // The label sits at the centre's projected state.
    return StatePixel(v[0]);
}

}  // namespace vortan
