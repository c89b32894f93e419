/*
 * Turns the session's evaluated state into one WebFrame for the page. FrameBuilder builds each
 * frame in one pass: the axes with their ticks, grid and texts, then each visible figure slot,
 * then each visible connected figure. Segments are grouped by pen and fan-split fills by colour;
 * markers, spheres, surfaces and arrow heads are added as they come, and captions become PNG
 * pictures from the LabelPainter. Axis texts are caught through a TextRecorder while the axes are
 * sketched, and their pictures are cached in the caller's WebTextPictures map, so the frames of an
 * animation reuse them. Positions come from the sampler's Pntvalue and LocusValue, which
 * ExportWebPage refreshes before each frame.
 */
#include "output/WebScene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>

#include "view/Axes.h"
#include "view/ConnectedFigureGeometry.h"
#include "view/Labels.h"
#include "view/Pens.h"
#include "view/PointMarkers.h"
#include "view/ScaleLabels.h"
#include "session/Session.h"

namespace vortan {

namespace {

// Ticks and grid lines use this colour after OutColor.
constexpr Colour kMeshColour = MakeColour(128, 128, 160);
// Straight lines and rays run out this many axis lengths: far enough to look endless.
constexpr Real kLineReach = 4;
// Captions are looked for this far around their point (pixels).
constexpr int kLabelReachX = 600;
constexpr int kLabelReachY = 200;

// Narrows to float, the precision the page stores.
WebPoint ToWeb(const Vec3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

bool Finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Points are stored flat, three floats each, in the order they are pushed.
void Push(std::vector<float>& out, const Vec3& p) {
    out.push_back(static_cast<float>(p.x));
    out.push_back(static_cast<float>(p.y));
    out.push_back(static_cast<float>(p.z));
}

// Axis names and scale numbers as the axes write them, with their points in space.
class TextRecorder final : public WorldTextSink {
public:
    struct Item {
        // at is the world point. anchor is the pixel of that point, and corner is the pixel where
        // the text's top-left is drawn; their difference places the picture relative to the
        // projected point.
        Vec3 at;
        PixelPoint anchor;
        PixelPoint corner;
        TextMetrics size;
        std::u16string text;
        Font font;
        Colour colour = 0;
    };

    void Text(const Vec3& at, PixelPoint anchor, PixelPoint corner, const std::u16string& text,
              Canvas& canvas) override {
        // The canvas's current font and pen colour are recorded with the text, so it can be
        // redrawn later in the same look.
        items.push_back({at, anchor, corner, canvas.MeasureText(text), text, canvas.CurrentFont(),
                         canvas.CurrentPen().colour});
    }

    std::vector<Item> items;
};

class FrameBuilder {
public:
    FrameBuilder(Session& session, LabelPainter& painter, WebTextPictures& texts)
        : session_(session), doc_(session.doc), ctx_(session.ctx), painter_(painter), texts_(texts.pictures) {}

    WebFrame Build() {
        // An undefined base point is sent as the origin.
        const Vec3 base = IsDefinedVector(doc_.view.BasePoint) ? ToVec3(doc_.view.BasePoint) : Vec3{};
        frame_.base = ToWeb(base);
        AddAxes();
        for (int slot = 1; slot <= kFigureCount; ++slot) AddFigure(slot);
        for (int n = 1; n <= std::min(doc_.Segments.LastNo, kMaxSegments); ++n) AddSegment(n);
        // The frame is moved out, so each builder builds one frame only.
        return std::move(frame_);
    }

private:
    // ---- pens ----

    Colour Out(Colour c) const { return ctx_.colours.OutColor(c); }
    // Never thinner than 1 pixel, even when scaling rounds a width down to 0.
    int Width(int widthNo) const { return std::max(WidthPixels(widthNo, ctx_.screenScale), 1); }
    WebPen PenOf(Colour c, int widthNo) const { return {Out(c), Width(widthNo)}; }

    WebLines& LinesIn(const WebPen& pen) {
        // A linear search by colour and width: all segments with the same pen share one array, for
        // example two red lines of width 2.
        for (WebLines& l : frame_.lines)
            if (l.pen.colour == pen.colour && l.pen.width == pen.width) return l;
        frame_.lines.push_back({pen, {}});
        return frame_.lines.back();
    }

    void Segment(const WebPen& pen, const Vec3& a, const Vec3& b) {
        // White means the line is not drawn, and segments with a non-finite end are dropped.
        if (pen.colour == kWhite || !Finite(a) || !Finite(b)) return;
        WebLines& lines = LinesIn(pen);
        Push(lines.points, a);
        Push(lines.points, b);
    }

    void Path(const WebPen& pen, const std::vector<Vec3>& points, bool closed = false) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) Segment(pen, points[i], points[i + 1]);
        // The closing segment is added only for more than two points, so a two-point path is not
        // drawn twice.
        if (closed && points.size() > 2) Segment(pen, points.back(), points.front());
    }

    // A fill colour as the page shows it: a pattern tile in the colour on white
    // becomes the colour mixed with white in the share of the tile's set pixels.
    Colour FillColour(Colour colour, int pattern) const {
        const Colour c = Out(colour);
        // Pattern 1 is solid, and patterns without a tile give white, which Fill treats as no
        // fill.
        if (pattern == 1) return c;
        if (!IsTilePattern(pattern)) return kWhite;
        int set = 0;
        for (const std::uint8_t row : FillPatternTile(pattern)) set += std::popcount(row);
        // For example 16 set pixels of 64 and a component of 0 give 255 - 255 * 16 / 64 = 255 - 63
        // = 192.
        const auto mix = [set](int v) { return 255 - (255 - v) * set / 64; };
        return MakeColour(mix(RedOf(c)), mix(GreenOf(c)), mix(BlueOf(c)));
    }

    // A flat polygon as a fan of triangles (the picture fills it the same way).
    void Fill(Colour colour, int pattern, const std::vector<Vec3>& polygon) {
        // Nothing is added for a white colour, fewer than 3 points, any non-finite point, or a
        // fill that comes out white.
        if (colour == kWhite || polygon.size() < 3) return;
        if (!std::all_of(polygon.begin(), polygon.end(), Finite)) return;
        const Colour out = FillColour(colour, pattern);
        if (out == kWhite) return;
        WebFill* fill = nullptr;
        for (WebFill& f : frame_.fills)
            if (f.colour == out) fill = &f;
        // A new fill is added only when none of this colour exists, so each output colour has one
        // array.
        if (fill == nullptr) fill = &frame_.fills.emplace_back(WebFill{out, {}});
        // A fan from the first point: five points give the triangles (0,1,2), (0,2,3) and (0,3,4).
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            Push(fill->points, polygon[0]);
            Push(fill->points, polygon[i]);
            Push(fill->points, polygon[i + 1]);
        }
    }

    void Marker(const Vec3& at, Colour colour, int widthNo, bool filled, int penWidth) {
        if (colour == kWhite || !Finite(at)) return;
        // The radius is the pen's width plus 2 pixels. Each marker is its own entry, unlike the
        // dots of a point sequence.
        WebMarkers m{Out(colour), Width(widthNo) + 2, penWidth, filled, {}};
        Push(m.points, at);
        frame_.markers.push_back(std::move(m));
    }

    void ArrowHead(const Vec3& tail, const Vec3& tip, const WebPen& pen) {
        if (pen.colour == kWhite) return;
        // The arrow head's size follows LabelFontSize.
        frame_.arrows.push_back({ToWeb(tail), ToWeb(tip), pen.colour, pen.width, doc_.view.LabelFontSize});
    }

    // ---- labels ----

    std::optional<PixelPoint> PixelOf(const Vec3& p) {
        const TValue q = session_.view.Project(p.x, p.y, p.z);
        // Points with no effective projection, or that land outside the drawing area according to
        // the outofarea flags read after WtoV, get no pixel.
        if (!q.effective) return std::nullopt;
        const PixelPoint at = session_.view.WtoV(q.value, q.Ivalue);
        if (session_.view.x.outofarea || session_.view.y.outofarea) return std::nullopt;
        return at;
    }

    void Label(const Vec3& at, const std::u16string& caption, int labelPos, int identity) {
        // A labelPos of 0 or less means the caption is hidden.
        if (labelPos <= 0 || caption.empty() || !Finite(at)) return;
        const std::optional<PixelPoint> pixel = PixelOf(at);
        if (!pixel) return;
        // The caption is painted in a box reaching 600 pixels left and right and 200 up and down
        // from the point's pixel. The picture's offset from that pixel is stored, so the viewer
        // can place it beside the projected point.
        const LabelPicture picture = painter_.Paint(
            pixel->x - kLabelReachX, pixel->y - kLabelReachY, pixel->x + kLabelReachX, pixel->y + kLabelReachY,
            [&](Canvas& canvas) {
                canvas.SetPen(Pen{kBlack, 1, PenStyle::Solid, PenMode::Copy});
                DrawFigureLabel(ctx_, canvas, caption, labelPos, *pixel, identity);
            });
        if (picture.png.empty()) return;
        frame_.labels.push_back({ToWeb(at), picture.left - pixel->x, picture.top - pixel->y, picture.png});
    }

    // ---- axes ----

    void AddAxes() {
        const TViewSettings& s = doc_.view;
        const Real u = s.width;
        // A width that is zero or NaN fails both comparisons, and then no axes, ticks or axis
        // texts are drawn.
        if (!std::isfinite(u) || !(u > 0 || u < 0)) return;
        const Real L = kAxisReach * u;
        const AxisColourSet set = ctx_.colours.AxisColours(s.AxisColorOn);
        const Colour colours[3] = {set.x, set.y, set.z};
        // The axis width is multiplied by the screen scale and rounded, with at least 1 pixel.
        const int w = std::max(static_cast<int>(std::nearbyint(ctx_.screenScale * s.AxisWidth)), 1);
        const Vec3 O{0, 0, 0};
        // AxisMode 0 draws no axis lines, and AxisMode 3 draws only the positive half of each
        // axis.
        for (int i = 0; i < 3 && s.AxisMode != 0; ++i) {
            Vec3 d{};
            (i == 0 ? d.x : i == 1 ? d.y : d.z) = L;
            const WebPen pen{colours[i], w};
            Segment(pen, O, d);
            ArrowHead(O, d, pen);
            if (s.AxisMode != 3) Segment(pen, O, -1 * d);
        }
        // The mesh is always called and checks the axis mode itself.
        AddMesh(s.meshmode, u, kMeshReach * u);
        AddAxisTexts();
    }

    void AddMesh(int mode, Real u, Real A) {
        const int axisMode = doc_.view.AxisMode;
        const Real step = std::fabs(u);
        if (!(step > 0) || !std::isfinite(A)) return;
        WebTicks ticks{Out(kMeshColour), {}};
        const auto tick = [&](const Vec3& p, bool upright) {
            Push(ticks.points, p);
            // A fourth float follows each tick point: 1 for ticks on the x and y axes, 0 for those
            // on the z axis.
            ticks.points.push_back(upright ? 1.0F : 0.0F);
        };
        // Ticks run from -|A| (from 0 in AxisMode 3) up to |A| in steps of |u|. A fifth of a step
        // is added to the end so rounding cannot drop the last tick: A = 5 and u = 1 give 11
        // ticks, -5 to 5. At most 2001 ticks per axis are made.
        const Real first = axisMode == 3 ? 0 : -std::fabs(A);
        const Real last = std::fabs(A) + step / 5;
        for (int k = 0; k <= 2000 && first + k * step <= last; ++k) {
            const Real t = first + k * step;
            // Mesh mode 1 puts ticks on all three axes, and modes 2 and 3 only on the z axis;
            // modes 2 and 3 also draw the grid below.
            if (mode == 1 && axisMode != 0) {
                tick({t, 0, 0}, true);
                tick({0, t, 0}, true);
            }
            if (mode >= 1 && mode <= 3 && axisMode != 0) tick({0, 0, t}, false);
        }
        if (!ticks.points.empty()) frame_.ticks.push_back(std::move(ticks));
        if (mode != 2 && mode != 3) return;
        const WebPen grid{Out(kMeshColour), 1};
        const Real a = std::fabs(A);
        // The grid lies in the z = 0 plane, with lines at ±k·step out to |A| in both directions.
        for (int k = 0; k <= 2000 && k * step <= a; ++k) {
            for (const Real t : {k * step, -k * step}) {
                Segment(grid, {t, -a, 0}, {t, a, 0});
                Segment(grid, {-a, t, 0}, {a, t, 0});
            }
        }
    }

    // The axes write their names and numbers through a recorder; each becomes a picture.
    void AddAxisTexts() {
        TextRecorder recorder;
        // A copy of the context is pointed at the recorder, so SetAxes reports each text to it
        // instead of leaving it only on the sketch.
        TDrawContext ctx = ctx_;
        ctx.worldTexts = &recorder;
        painter_.Sketch(session_.view.x.VHigh, session_.view.y.VHigh, [&](Canvas& canvas) { SetAxes(ctx, canvas); });
        for (const TextRecorder::Item& item : recorder.items) {
            const LabelPicture& picture = TextPicture(item);
            if (picture.png.empty()) continue;
            // Each text's picture is placed relative to the pixel of its world point.
            frame_.labels.push_back({ToWeb(item.at), picture.left - item.anchor.x, picture.top - item.anchor.y,
                                     picture.png});
        }
    }

    // Texts of one look are drawn once; the picture is kept relative to its corner.
    LabelPicture TextPicture(const TextRecorder::Item& item) {
        // The cache key is the text, the font's family, size, italic and bold, and the colour;
        // position plays no part.
        const WebTextKey key{item.text, item.font.family, item.font.pixelSize, item.font.italic, item.font.bold,
                             item.colour};
        auto found = texts_.find(key);
        if (found == texts_.end()) {
            // The margin around the text is 4 pixels plus half its height: a height of 20 gives
            // 14.
            const int margin = 4 + item.size.height / 2;
            LabelPicture picture = painter_.Paint(-margin, -margin, item.size.width + margin,
                                                  item.size.height + margin, [&](Canvas& canvas) {
                                                      canvas.SetFont(item.font);
                                                      canvas.SetPen(Pen{item.colour, 1, PenStyle::Solid,
                                                                        PenMode::Copy});
                                                      canvas.TextOut(0, 0, item.text);
                                                  });
            found = texts_.emplace(key, std::move(picture)).first;
        }
        // The cached picture is placed relative to the text's top-left corner and shifted to this
        // item's corner; the cached copy is left unchanged.
        LabelPicture placed = found->second;
        placed.left += item.corner.x;
        placed.top += item.corner.y;
        return placed;
    }

    // ---- figures P ... O ----

    Vec3 StatePosition(int slot) const {
        // These are the sampler's evaluated positions; connected figures look up their vertices
        // here too, by slot number.
        const TPointValue& s = session_.sampler.Pntvalue[static_cast<std::size_t>(slot)];
        return {s.pxv, s.Pyv, s.Pzv};
    }

    void AddFigure(int slot) {
        const TPointFunction& figure = doc_.PointFunctions[static_cast<std::size_t>(slot)];
        if (figure.kind == KindEmpty || !figure.visible) return;
        const TPointValue& state = session_.sampler.Pntvalue[static_cast<std::size_t>(slot)];
        const Tlocus& locus = session_.sampler.LocusValue[static_cast<std::size_t>(slot)];
        // Every figure but a point sequence has a marker and its caption at its state, as the picture draws them.
        if (figure.kind != KindPointSequence && state.effective) {
            // A point style of 0 gives a filled marker with a 1-pixel pen, and any other style an
            // outlined marker with a 2-pixel pen.
            Marker(StatePosition(slot), state.PColorNo, state.PWidth, state.pstyle == 0, state.pstyle == 0 ? 1 : 2);
            if (figure.kind == KindSphere) AddSphere(figure, state, slot);
            Label(StatePosition(slot), figure.Caption, figure.LabelPos, slot);
        }
        // Point sequences take their points only from the locus; they get no marker at the
        // figure's state.
        if (figure.kind == KindPointSequence || figure.kind == KindCurve) AddCurve(figure, locus);
        if (figure.kind == KindSurface) AddSurface(figure, locus);
    }

    void AddSphere(const TPointFunction& figure, const TPointValue& state, int slot) {
        WebSphere s;
        s.centre = ToWeb(StatePosition(slot));
        // The radius is |prv|, and spheres with a zero or non-finite radius are dropped.
        s.radius = static_cast<float>(std::fabs(state.prv));
        s.front = PenOf(figure.RcolorNo, figure.RWidth);
        s.back = PenOf(figure.R2Colorno, figure.R2Width);
        s.frontBack = figure.FrontBackOn;
        s.outlineOnly = figure.OutLIneOnly;
        if (std::isfinite(s.radius) && s.radius > 0) frame_.spheres.push_back(s);
    }

    void AddCurve(const TPointFunction& figure, const Tlocus& locus) {
        if (locus.dimension != 1) return;
        // Pdata is read from index 1, so the count is clamped to size - 1: lastPointNo 100 with 50
        // entries gives 49.
        const int count = std::clamp(locus.lastPointNo, 0, std::max(static_cast<int>(locus.Pdata.size()) - 1, 0));
        const WebPen pen = PenOf(figure.RcolorNo, figure.RWidth);
        // Consecutive points 1..count are joined wherever both are effective, so a missing point
        // breaks the curve.
        for (int k = 1; k < count; ++k) {
            const TLocusPoint& a = locus.Pdata[static_cast<std::size_t>(k)];
            const TLocusPoint& b = locus.Pdata[static_cast<std::size_t>(k) + 1];
            if (a.effective && b.effective) Segment(pen, {a.pxv, a.pyv, a.pzv}, {b.pxv, b.pyv, b.pzv});
        }
        // Dots are made only for point sequences with a point colour other than white; all of them
        // share one WebMarkers.
        if (figure.kind != KindPointSequence || figure.PColorNo == kWhite) return;
        WebMarkers dots{Out(figure.PColorNo), Width(figure.PWidth) + 2, 1, figure.PStyle == 0, {}};
        for (int k = 1; k <= count; ++k) {
            const TLocusPoint& s = locus.Pdata[static_cast<std::size_t>(k)];
            if (s.effective) Push(dots.points, {s.pxv, s.pyv, s.pzv});
        }
        if (!dots.points.empty()) frame_.dots.push_back(std::move(dots));
    }

    void AddSurface(const TPointFunction& figure, const Tlocus& locus) {
        const int columns = locus.lastPointNo;
        const int rows = locus.lastpointNo2;
        // The rows × columns grid, stored from index 1, must fit in Pdata; the product is taken in
        // long long, so large counts cannot overflow int.
        if (locus.dimension != 2 || rows < 1 || columns < 1 ||
            static_cast<long long>(rows) * columns > static_cast<long long>(locus.Pdata.size()) - 1)
            return;
        // Nothing is added when the front is white and the back is off or white too.
        if (figure.RcolorNo == kWhite && (!figure.FrontBackOn || figure.R2Colorno == kWhite)) return;
        WebSurface s;
        s.rows = rows;
        s.columns = columns;
        s.front = PenOf(figure.RcolorNo, figure.RWidth);
        s.back = PenOf(figure.R2Colorno, figure.R2Width);
        s.frontBack = figure.FrontBackOn;
        s.rowLines = !figure.LineOff1;
        s.columnLines = !figure.Lineoff2;
        s.points.reserve(static_cast<std::size_t>(rows) * columns * 3);
        for (int i = 1; i <= rows * columns; ++i) {
            const TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(i)];
            // Missing or non-finite points are sent as NaN instead of being left out, so every
            // grid position keeps its place in the array.
            const Vec3 v = p.effective ? Vec3{p.pxv, p.pyv, p.pzv} : Vec3{NAN, NAN, NAN};
            Push(s.points, Finite(v) ? v : Vec3{NAN, NAN, NAN});
        }
        frame_.surfaces.push_back(std::move(s));
    }

    // ---- connected figures L1 ... L60 ----

    // The world length drawn about ArcSize pixels long at the depth of the base point.
    Real MarkSize() const {
        const TViewSettings& view = doc_.view;
        // ArcSize pixels times the screen scale, RatioV and ViewD, rounded and divided by
        // ViewZoom. A non-finite or non-positive result gives 0, and the angle marks then draw
        // nothing.
        const Real length = ctx_.screenScale * doc_.options.ArcSize * session_.view.x.RatioV * view.ViewD;
        const Real m = std::nearbyint(length) / view.ViewZoom;
        return std::isfinite(m) && m > 0 ? m : 0;
    }

    void AddSegment(int n) {
        const Tsegment& seg = doc_.Segments.Data[static_cast<std::size_t>(n)];
        // Hidden shapes and shapes whose end points are not effective are skipped.
        if (!seg.visible || !session_.segments.GetEndPointPosEffect(n)) return;
        std::vector<Vec3> v;
        // The vertex list runs from index 1 until a 0 entry or kMaxVertices; each entry is a
        // figure slot whose state gives the point.
        for (int i = 1; i <= kMaxVertices && seg.vertex[static_cast<std::size_t>(i)] != 0; ++i)
            v.push_back(StatePosition(seg.vertex[static_cast<std::size_t>(i)]));
        // A single non-finite vertex drops the whole shape.
        if (!std::all_of(v.begin(), v.end(), Finite)) return;
        const std::optional<Vec3> labelAt = AddShape(seg, v);
        if (labelAt) Label(*labelAt, seg.caption, seg.labelpos, -1);
    }

    // The shape's lines and fills in its first pen; where its caption goes.
    std::optional<Vec3> AddShape(const Tsegment& seg, const std::vector<Vec3>& v) {
        const WebPen pen = PenOf(seg.colorno, seg.LWidth);
        const Colour fill = seg.DcolorNO;
        // The caption goes to the midpoint of the first two vertices unless a case below returns
        // another place.
        const Vec3 middle = 0.5L * (v[0] + v[1]);
        switch (seg.SegType) {
        case ShapeSegment: Segment(pen, v[0], v[1]); return middle;
        case ShapeArrow:
            Segment(pen, v[0], v[1]);
            ArrowHead(v[0], v[1], pen);
            return middle;
        case ShapeLine:
        case ShapeRay: {
            const Vec3 d = v[1] - v[0];
            const Real n = Norm(d);
            if (!(n > 0)) return std::nullopt;
            // A line reaches kLineReach × |width| × kAxisReach both ways from the first vertex; a
            // ray reaches only forward.
            const Vec3 far = ScaledTo(d, kLineReach * std::fabs(doc_.view.width) * kAxisReach);
            Segment(pen, seg.SegType == ShapeRay ? v[0] : v[0] - far, v[0] + far);
            return middle;
        }
        case ShapeRectangle: AddBox(pen, v[0], v[1]); return middle;
        case ShapePolyline:
        case ShapePolygon: {
            const bool polygon = seg.SegType == ShapePolygon;
            if (polygon) Fill(fill, seg.PtnNo, v);
            Path(pen, v, polygon);
            Vec3 sum{};
            for (const Vec3& p : v) sum = sum + p;
            // The caption goes to the centroid of the vertices.
            return (1 / static_cast<Real>(v.size())) * sum;
        }
        case ShapeAngle:
        case ShapeArc:
        case ShapeCircle: return AddArc(seg, pen, v);
        case ShapeRightAngle: return AddRightAngle(seg, pen, v);
        case ShapeSphere: {
            WebSphere s;
            s.centre = ToWeb(v[0]);
            s.radius = static_cast<float>(Norm(v[1] - v[0]));
            s.front = pen;
            s.back = PenOf(seg.color2no, seg.Lwidth2);
            s.frontBack = seg.frontBackOn;
            s.outlineOnly = seg.option1;
            // A fill is set only when the colour is not white and its pattern does not mix it to
            // white.
            if (fill != kWhite && FillColour(fill, seg.PtnNo) != kWhite) s.fill = FillColour(fill, seg.PtnNo);
            if (std::isfinite(s.radius) && s.radius > 0) frame_.spheres.push_back(s);
            return v[0];
        }
        // Planes, pyramids and prisms get no caption.
        case ShapePlane: AddPlane(seg, pen, v); return std::nullopt;
        case ShapePyramid: AddPyramid(seg, pen, v); return std::nullopt;
        case ShapePrism: AddPrism(seg, pen, v); return std::nullopt;
        default: return std::nullopt;
        }
    }

    // Draws the 12 edges of the axis-aligned box with p and q at opposite corners. For each axis
    // k, four edges run along k at the low/high choices of the other two coordinates; edges of
    // zero length, as in a flat box, are skipped.
    void AddBox(const WebPen& pen, const Vec3& p, const Vec3& q) {
        const Vec3 lo{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
        const Vec3 hi{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
        for (int k = 0; k < 3; ++k) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    Vec3 from = lo, to = lo;
                    const auto set = [&](Vec3& point, int axis, bool high) {
                        (axis == 0 ? point.x : axis == 1 ? point.y : point.z) =
                            high ? (axis == 0 ? hi.x : axis == 1 ? hi.y : hi.z) : (axis == 0 ? lo.x : axis == 1 ? lo.y : lo.z);
                    };
                    set(from, (k + 1) % 3, a != 0);
                    set(from, (k + 2) % 3, b != 0);
                    to = from;
                    set(to, k, true);
                    if (!(Norm(to - from) > 0)) continue;
                    Segment(pen, from, to);
                }
            }
        }
    }

    std::optional<Vec3> AddArc(const Tsegment& seg, const WebPen& pen, const std::vector<Vec3>& v) {
        // The frame is built at v[0] from v[1] to v[2]. An angle mark uses radius m, while arcs
        // and circles use the length of the first arm. The caption goes along the bisector, at m ×
        // 2.8 / 2.1 for angles and at radius + m for arcs; a circle's caption goes to its centre.
        const std::optional<TArcFrame> frame = ArcFrame(v[0], v[1], v[2]);
        const bool angle = seg.SegType == ShapeAngle;
        const bool circle = seg.SegType == ShapeCircle;
        const Real m = MarkSize();
        if (!frame || (angle && !(m > 0))) return std::nullopt;
        const Vec3& c = frame->centre;
        const Vec3 r = angle ? ScaledTo(frame->a, m) : frame->a;
        const Real t = angle ? m * 2.8L / 2.1L : Norm(frame->a) + m;
        const Real sweep = circle ? 2 * kPi : AngleBetween(frame->a, frame->b);
        const int count = circle ? 91 : ArcPointCount(sweep);
        const std::vector<Vec3> points = ArcPoints(c, r, frame->axis, sweep, count, count - 1);
        std::vector<Vec3> area = points;
        // Angles and arcs fill a sector through the centre, while a circle fills the ring of its
        // 91 points.
        if (!circle) area.insert(area.begin(), c);
        Fill(seg.DcolorNO, seg.PtnNo, area);
        Path(pen, points);
        // option1 also draws the two arms from v[0].
        if (seg.option1 && !circle) Path(pen, {v[1], v[0], v[2]});
        return circle ? c : c + RotateAbout(ScaledTo(r, t), frame->axis, sweep / 2);
    }

    std::optional<Vec3> AddRightAngle(const Tsegment& seg, const WebPen& pen, const std::vector<Vec3>& v) {
        const std::optional<TArcFrame> frame = ArcFrame(v[0], v[1], v[2]);
        const Real m = MarkSize();
        if (!frame || !(m > 0)) return std::nullopt;
        const Vec3& c = frame->centre;
        // The mark is a square of side 0.6 m in the corner, and the caption sits on its diagonal
        // at 1.3 × (p + q).
        const Vec3 p = ScaledTo(frame->a, 0.6L * m);
        const Vec3 q = ScaledTo(frame->b, 0.6L * m);
        Path(pen, {c + p, c + p + q, c + q});
        if (seg.option1) Path(pen, {v[1], v[0], v[2]});
        return c + 1.3L * (p + q);
    }

    void AddPlane(const Tsegment& seg, const WebPen& pen, const std::vector<Vec3>& v) {
        // The normal comes from the first three vertices; PlaneInBox is given bounds of ±5|width|,
        // or 0 to 5|width| when option1 is set.
        const Vec3 n = Cross(v[1] - v[0], v[2] - v[0]);
        const Real A = 5 * std::fabs(doc_.view.width);
        if (!(A > 0) || !std::isfinite(A)) return;
        const std::vector<Vec3> polygon = PlaneInBox(v[0], n, seg.option1 ? 0 : -A, A);
        Fill(seg.DcolorNO, seg.PtnNo, polygon);
        Path(pen, polygon, true);
    }

    void AddPyramid(const Tsegment& seg, const WebPen& pen, const std::vector<Vec3>& v) {
        // v[0] is the apex and the rest form the base. Each base edge makes a side triangle, and
        // the base is filled unless option1 is set.
        const Vec3& apex = v[0];
        const std::vector<Vec3> base(v.begin() + 1, v.end());
        for (std::size_t j = 0; j < base.size(); ++j) {
            const Vec3& next = base[(j + 1) % base.size()];
            Fill(seg.DcolorNO, seg.PtnNo, {apex, base[j], next});
            Segment(pen, apex, base[j]);
            Segment(pen, base[j], next);
        }
        if (!seg.option1) Fill(seg.DcolorNO, seg.PtnNo, base);
    }

    void AddPrism(const Tsegment& seg, const WebPen& pen, const std::vector<Vec3>& v) {
        // Vertices alternate bottom, top, bottom, top; an odd last one is ignored. Side faces are
        // quads, and option1 leaves both ends open.
        const std::size_t m = v.size() / 2;
        std::vector<Vec3> bottom, top;
        for (std::size_t k = 0; k < m; ++k) {
            bottom.push_back(v[2 * k]);
            top.push_back(v[2 * k + 1]);
        }
        for (std::size_t k = 0; k < m; ++k) {
            const std::size_t k1 = (k + 1) % m;
            Fill(seg.DcolorNO, seg.PtnNo, {bottom[k], top[k], top[k1], bottom[k1]});
            Segment(pen, bottom[k], top[k]);
            Segment(pen, bottom[k], bottom[k1]);
            Segment(pen, top[k], top[k1]);
        }
        if (seg.option1) return;
        Fill(seg.DcolorNO, seg.PtnNo, bottom);
        Fill(seg.DcolorNO, seg.PtnNo, top);
    }

    Session& session_;
    TDocument& doc_;
    const TDrawContext& ctx_;
    LabelPainter& painter_;
    WebFrame frame_;
    std::map<WebTextKey, LabelPicture>& texts_;
};

}  // namespace

WebFrame BuildWebFrame(Session& session, LabelPainter& painter, WebTextPictures& texts) {
    // A new builder is made for each frame, while the text pictures in texts carry over from frame
    // to frame.
    return FrameBuilder(session, painter, texts).Build();
}

}  // namespace vortan
