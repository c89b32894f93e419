/*
 * Draws spheres as projected circles: TangencyCircle gives the outline seen from the eye,
 * GreatCircle gives three circles parallel to the coordinate planes, and Projected passes each
 * through ProjectSample into samples that the figure's line drawer and the polygon fill read.
 * DrawSPhere decides once, from m (the squared eye distance minus the squared radius), whether the
 * eye lies outside the sphere, and the same m splits great-circle segments into front and back.
 */
#include "view/Spheres.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortan {

namespace {

using TProjectedCircle = std::array<TLocusPoint, kCirclePoints>;

// Steps of 4 degrees: i = 0 and i = 90 both fall on the start of the turn, which closes the
// circle.
Real CircleAngle(int i) { return 2 * kPi * i / (kCirclePoints - 1); }

// Turns v by the rotation that takes the z axis onto the unit direction e.
Vec3 TurnZTo(const Vec3& v, const Vec3& e) {
    // k = z × e has the sine of the turn angle as its length, and e.z is the cosine; e must have
    // unit length.
    const Vec3 k = Cross(Vec3{0, 0, 1}, e);
    const Real s = Norm(k);
    const Real c = e.z;
    // e parallel to z: no turn for +z, and a half turn about the x axis for -z.
    if (s == 0) return c >= 0 ? v : Vec3{v.x, -v.y, -v.z};
    const Vec3 axis = k / s;
    // Rodrigues' rotation formula
    return c * v + s * Cross(axis, v) + ((1 - c) * Dot(axis, v)) * axis;
}

TProjectedCircle Projected(const ScaleT& view, const TCircle& circle) {
    TProjectedCircle samples;
    for (std::size_t i = 0; i < circle.size(); ++i) {
        TLocusPoint& s = samples[i];
        s.pxv = circle[i].x;
        s.pyv = circle[i].y;
        s.pzv = circle[i].z;
        // A non-finite coordinate marks the sample not effective before ProjectSample sees it.
        s.effective = std::isfinite(s.pxv) && std::isfinite(s.pyv) && std::isfinite(s.pzv);
        ProjectSample(view, s);
    }
    return samples;
}

// All kCirclePoints samples with stride 1, so the run closes on itself.
TSampleRun Run(const TProjectedCircle& samples) { return {samples.data(), 1, kCirclePoints}; }

void FillOutline(const TFigureDrawing& drawing, Canvas& canvas, const TSphereStyle& style,
                 const TProjectedCircle& outline) {
    // No fill for afterimages or for a white fill colour.
    if (style.afterimage || style.fillColour == kWhite) return;
    std::vector<PixelPoint> pixels;
    pixels.reserve(outline.size());
    ScaleT& view = drawing.ctx.view;
    for (const TLocusPoint& s : outline) {
        // One sample that did not project effectively abandons the whole fill, since a polygon
        // over the remaining pixels would not be the outline.
        if (!s.qeffective) return;
        pixels.push_back(view.WtoV(s.qxv, s.qyv));
    }
    // The brush is restored after the polygon, so later drawing keeps the caller's brush.
    const Brush oldBrush = canvas.CurrentBrush();
    Brush brush = oldBrush;
    brush.colour = drawing.ctx.colours.OutColor(style.fillColour);
    ApplyFillPattern(style.pattern, brush);
    canvas.SetBrush(brush);
    SimplePolygon(canvas, pixels);
    canvas.SetBrush(oldBrush);
}

void DrawOutline(const TFigureDrawing& drawing, Canvas& canvas, const TSphereStyle& style,
                 const TProjectedCircle& outline) {
    canvas.SetPen(FigurePen(drawing.ctx, style.colour, style.width, style.style, style.afterimage));
    drawing.lines.DrawALine(canvas, Run(outline), nullptr, true);
}

Pen HalfWidth(Pen pen) {
    // Integer halving with a floor of 1: width 3 becomes 1, width 4 becomes 2, width 1 stays 1.
    pen.width = std::max(pen.width / 2, 1);
    return pen;
}

// A point of a great circle is front when it lies nearer the eye than the circle
// of tangency; a segment is front when either end is.
TLineFlags FrontFlags(const TCircle& circle, const Vec3& eye, Real m) {
    // m is the squared length of a tangent from the eye, so a point of the sphere within that
    // squared distance lies on the cap the eye sees; with the eye inside, m is negative and no
    // segment is front. There is one flag for each of the 90 segments between consecutive points.
    TLineFlags flags(kCirclePoints - 1, 0);
    for (int i = 0; i + 1 < kCirclePoints; ++i) {
        const bool a = Norm2(circle[static_cast<std::size_t>(i)] - eye) <= m;
        const bool b = Norm2(circle[static_cast<std::size_t>(i) + 1] - eye) <= m;
        flags[static_cast<std::size_t>(i)] = a || b;
    }
    return flags;
}

void DrawGreatCircles(const TFigureDrawing& drawing, Canvas& canvas, const TSphereStyle& style, Real r,
                      const Vec3& C, Real m) {
    const TDrawContext& ctx = drawing.ctx;
    const Vec3 eye = ToVec3(ctx.view.EyePoint);
    const Pen front = HalfWidth(FigurePen(ctx, style.colour, style.width, style.style, style.afterimage));
    const Pen back = HalfWidth(FigurePen(ctx, style.colour2, style.width2, style.style2, style.afterimage));
    // Each plane is projected once; with front and back told apart it is drawn twice over the same
    // flags, with the first pen and final argument true, then with the second pen and false.
    for (int plane = 0; plane < 3; ++plane) {
        const TCircle circle = GreatCircle(C, r, plane);
        const TProjectedCircle samples = Projected(ctx.view, circle);
        const TLineFlags flags = style.frontBackOn ? FrontFlags(circle, eye, m) : TLineFlags{};
        const TLineFlags* lineFlags = style.frontBackOn ? &flags : nullptr;
        canvas.SetPen(front);
        drawing.lines.DrawALine(canvas, Run(samples), lineFlags, true);
        if (!style.frontBackOn) continue;
        canvas.SetPen(back);
        drawing.lines.DrawALine(canvas, Run(samples), lineFlags, false);
    }
}

void DrawFlatCircle(const TFigureDrawing& drawing, Canvas& canvas, const TSphereStyle& style, bool fill, Real r,
                    const Vec3& C) {
    // Plane 0 is the horizontal circle through C.
    const TProjectedCircle circle = Projected(drawing.ctx.view, GreatCircle(C, r, 0));
    if (fill) FillOutline(drawing, canvas, style, circle);
    DrawOutline(drawing, canvas, style, circle);
}

}  // namespace

TCircle GreatCircle(const Vec3& C, Real r, int plane) {
    TCircle circle;
    for (int i = 0; i < kCirclePoints; ++i) {
        const Real c = r * std::cos(CircleAngle(i));
        const Real s = r * std::sin(CircleAngle(i));
        Vec3& p = circle[static_cast<std::size_t>(i)];
        // Plane 1 takes its sine on z, while plane 2 takes the sine on y and the cosine on z.
        if (plane == 0) p = {C.x + c, C.y + s, C.z};
        else if (plane == 1) p = {C.x + c, C.y, C.z + s};
        else p = {C.x, C.y + s, C.z + c};
    }
    return circle;
}

TCircle TangencyCircle(const Vec3& C, Real r, const Vec3& eye) {
    const Vec3 toEye = eye - C;
    const Real d = Norm(toEye);
    // w is the half-angle of the cone of tangent lines, so the circle has radius r·cos w and its
    // centre lies r·sin w = r²/d from C toward the eye; r = 3, d = 5 give radius 2.4 and lift 1.8.
    // The clamp absorbs rounding that pushes r/d past 1.
    const Real w = std::asin(std::clamp<Real>(r / d, -1, 1));
    const Real radius = r * std::cos(w);
    const Real lift = r * std::sin(w);
    const Vec3 e = toEye / d;
    TCircle circle;
    for (int i = 0; i < kCirclePoints; ++i) {
        const Vec3 p{radius * std::cos(CircleAngle(i)), radius * std::sin(CircleAngle(i)), lift};
        // The circle is built around the z axis and turned so that z points along e, the unit
        // direction to the eye.
        circle[static_cast<std::size_t>(i)] = C + TurnZTo(p, e);
    }
    return circle;
}

void DrawSPhere(const TFigureDrawing& drawing, Canvas& canvas, const TSphereStyle& style, bool fill, Real r,
                const Vec3& C) {
    // A negative radius draws the sphere of its absolute value.
    r = std::fabs(r);
    if (!std::isfinite(r) || !std::isfinite(C.x) || !std::isfinite(C.y) || !std::isfinite(C.z)) return;
    const Vec3 eye = ToVec3(drawing.ctx.view.EyePoint);
    const Real d2 = Norm2(C - eye);
    // m > 0 exactly when the eye lies outside the sphere, and only then is an outline drawn.
    const Real m = d2 - r * r;
    if (!std::isfinite(m)) return;
    if (drawing.twoDimensional) {
        // In two-dimensional mode only the flat circle is drawn, only with the eye outside, and no
        // great circles follow.
        if (m > 0) DrawFlatCircle(drawing, canvas, style, fill, r, C);
        return;
    }
    if (m > 0) {
        const TProjectedCircle outline = Projected(drawing.ctx.view, TangencyCircle(C, r, eye));
        if (fill) FillOutline(drawing, canvas, style, outline);
        DrawOutline(drawing, canvas, style, outline);
    }
    // Great circles are drawn even with the eye inside; then, when front and back are told apart,
    // every segment gets the back treatment.
    if (!style.outlineOnly) DrawGreatCircles(drawing, canvas, style, r, C, m);
}

}  // namespace vortan
