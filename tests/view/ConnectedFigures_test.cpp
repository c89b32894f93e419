/*
 * Tests TSegments, the renderer and hit tester for connected figures, with a fixture that fills
 * the document's point slots and figure table and projects each point through the view. A test
 * sets points with SetPoint and adds figures with AddFigure or AddOn, which numbers them from 1 by
 * raising LastNo. It then hands the point states to SetPvalue and either draws onto a
 * RecordingCanvas, whose recorded calls are inspected, or asks ExistOn and ExistOnNo what lies
 * under a pixel. The cases cover picking, arc and mark sizes, plane cutting, box, pyramid and
 * prism edge styles, clipping, mask mode, afterimages and table access.
 */
#include "view/ConnectedFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "view/Pens.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

// Every figure the fixture adds takes kRed as its first pen and kBlue as its second, so a line's
// colour tells which of the two styles drew it.
constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kBlue = MakeColour(0, 0, 255);
// kGreen is used as the first fill colour, so fills can be told apart from either pen.
constexpr Colour kGreen = MakeColour(0, 207, 0);
// The pick tolerance in pixels that most hit tests pass to ExistOn and ExistOnNo.
constexpr int kPick = 16;

// Counts redraw requests, so TableAccess can check that SetItem asks for exactly one.
struct RecordingDocumentObserver : DocumentObserver {
    int redraws = 0;
    void RedrawRequested() override { ++redraws; }
};

// A document whose figure slots are points at given positions, a connected-figure
// table and the renderer, on the 400 x 300 drawing area of the view fixture.
struct ConnectedFiguresTest : ViewFixture, ::testing::Test {
    TColourState colours;
    // The draw context ties together the fixture's view, the colour state and the document, and
    // the segments object reads and draws through it.
    TDrawContext ctx{view, colours, 1, doc};
    TSegments segments{ctx};
    // The canvas size matches the 400 x 300 drawing area, so pixels such as (200, 150) fall at its
    // centre.
    RecordingCanvas canvas{400, 300};
    // Holds one value-initialised point state per slot; the renderer sees these only after
    // SetPvalue.
    TPntValue states{};

    // Marks a point as effective only when all three coordinates are finite, so NaN or infinity
    // gives an undefined point that is still stored in its slot.
    void SetPoint(int slot, const Vec3& p, std::uint8_t kind = KindPoint) {
        doc.PointFunctions[static_cast<std::size_t>(slot)].kind = kind;
        TPointValue& s = states[static_cast<std::size_t>(slot)];
        s.pxv = p.x;
        s.Pyv = p.y;
        s.Pzv = p.z;
        s.effective = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        Project(s);
    }
    void Project(TPointValue& s) const {
        // Undefined points are not projected at all. The projected position counts only when both
        // the world point and its projection are effective.
        const TValue q = s.effective ? view.Project(s.pxv, s.Pyv, s.Pzv) : Undefined(DimVector);
        s.qxv = q.value;
        s.qyv = q.Ivalue;
        s.qzv = q.JValue;
        s.qeffective = s.effective && q.effective;
    }
    // Points 1, 2, ... at the given positions, and a figure of the shape on them.
    int AddFigure(int shape, const std::vector<Vec3>& points) {
        std::vector<int> slots;
        int slot = 0;
        for (const Vec3& p : points) {
            ++slot;
            SetPoint(slot, p);
            slots.push_back(slot);
        }
        return AddOn(shape, slots);
    }
    // Vertex numbers go into vertex[1] onward, and slots beyond kMaxVertices are dropped. The
    // figure number is the new LastNo, so the first figure after a reset is 1.
    int AddOn(int shape, const std::vector<int>& slots) {
        Tsegment seg;
        seg.SegType = static_cast<std::uint8_t>(shape);
        for (std::size_t i = 0; i < slots.size() && i < kMaxVertices; ++i)
            seg.vertex[i + 1] = static_cast<std::uint8_t>(slots[i]);
        seg.colorno = kRed;
        seg.color2no = kBlue;
        const int n = ++doc.Segments.LastNo;
        doc.Segments.Data[static_cast<std::size_t>(n)] = seg;
        return n;
    }
    Tsegment& Figure(int n) { return doc.Segments.Data[static_cast<std::size_t>(n)]; }
    // Clears the figure count, sync option, point kinds, point states and recorded calls. Figure
    // records beyond LastNo and the view are left as they are.
    void Reset() {
        doc.Segments.LastNo = 0;
        doc.options.ShowSync = false;
        for (TPointFunction& f : doc.PointFunctions) f = TPointFunction{};
        states = {};
        canvas.calls.clear();
    }
    // SetPvalue must come first, because the renderer works from its own copy of the point values
    // (SPvalue) and not from states.
    void Draw() {
        segments.SetPvalue(states);
        segments.ShowAll(canvas);
    }
    PixelPoint PixelOf(const Vec3& p) { return view.ProjectToPixel(p.x, p.y, p.z); }

    std::vector<RecordedCall> Calls(CallKind kind) const {
        std::vector<RecordedCall> result;
        std::copy_if(canvas.calls.begin(), canvas.calls.end(), std::back_inserter(result),
                     [kind](const RecordedCall& c) { return c.kind == kind; });
        return result;
    }
    // The pen colour of the two-point line drawn between the pixels of a and b; white when there is none.
    Colour LineColour(const Vec3& a, const Vec3& b) {
        const PixelPoint A = PixelOf(a);
        const PixelPoint B = PixelOf(b);
        for (const RecordedCall& c : Calls(CallKind::Polyline)) {
            if (c.points.size() != 2) continue;
            if ((c.points[0] == A && c.points[1] == B) || (c.points[0] == B && c.points[1] == A)) return c.pen.colour;
        }
        return kWhite;
    }
    // Checks every point of every recorded call, fills and text included, against the view's
    // coordinate limit.
    bool AllWithinLimit() const {
        const Real limit = view.CoordLimit();
        for (const RecordedCall& c : canvas.calls)
            for (const PixelPoint& p : c.points)
                if (std::abs(p.x) > limit || std::abs(p.y) > limit) return false;
        return true;
    }
};

// Moves t of the way from a to b, then goes across pixels along the left-hand normal (-dy, dx) /
// length. For example, a (0, 0), b (100, 0), t 0.5 and across 10 give (50, 10).
PixelPoint Along(PixelPoint a, PixelPoint b, Real t, Real across) {
    const Real dx = b.x - a.x;
    const Real dy = b.y - a.y;
    const Real length = std::hypot(dx, dy);
    const Real x = a.x + t * dx - across * dy / length;
    const Real y = a.y + t * dy + across * dx / length;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

TEST_F(ConnectedFiguresTest, HitTestOnPiecesOfEachShape) {
    struct Row {
        const char* name;
        int shape;
        std::vector<Vec3> points;
        int from;  // the pointer lies on the line through the pixels of points from and to
        int to;
        Real t;       // along that line: 0 at from, 1 at to
        Real across;  // pixels across it
        bool expected;
    };
    // from and to index into the row's points. A prism's points come in bottom–top pairs (0,1),
    // (2,3), (4,5), so 2 to 3 is a side edge, 3 to 5 a top edge and 0 to 3 a face diagonal. For a
    // pyramid, point 0 is the apex.
    const std::vector<Row> rows = {
        {"segment in the middle", ShapeSegment, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 0.5L, 0, true},
        {"segment just beside", ShapeSegment, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 0.5L, kPick - 2, true},
        {"segment too far beside", ShapeSegment, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 0.5L, 2 * kPick, false},
        {"segment beyond its end", ShapeSegment, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 3, 0, false},
        {"line beyond its points", ShapeLine, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 3, 0, true},
        {"line before its points", ShapeLine, {{0, 0, 0}, {2, 0, 0}}, 0, 1, -1.5L, 0, true},
        {"line too far beside", ShapeLine, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 3, 2 * kPick, false},
        {"ray beyond its second point", ShapeRay, {{0, 0, 0}, {2, 0, 0}}, 0, 1, 2.5L, 0, true},
        {"ray behind its start", ShapeRay, {{0, 0, 0}, {2, 0, 0}}, 0, 1, -1.5L, 0, false},
        {"arrow in the middle", ShapeArrow, {{0, 0, 0}, {0, 2, 0}}, 0, 1, 0.5L, 0, true},
        {"polygon closing side", ShapePolygon, {{0, 0, 0}, {0, 3, 0}, {0, 3, 3}}, 2, 0, 0.5L, 0, true},
        {"polyline has no closing side", ShapePolyline, {{0, 0, 0}, {0, 3, 0}, {0, 3, 3}}, 2, 0, 0.5L, 0, false},
        {"plane along its first side", ShapePlane, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, 0, 1, 0.5L, 0, true},
        {"pyramid lateral edge", ShapePyramid, {{0, 0, 2}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, 0, 3, 0.5L, 0, true},
        {"pyramid closing base edge",
         ShapePyramid,
         {{0, 0, 2}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}},
         3,
         1,
         0.5L,
         0,
         true},
        {"prism side edge",
         ShapePrism,
         {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {2, 0, 2}, {0, 2, 0}, {0, 2, 2}},
         2,
         3,
         0.5L,
         0,
         true},
        {"prism bottom edge",
         ShapePrism,
         {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {2, 0, 2}, {0, 2, 0}, {0, 2, 2}},
         4,
         0,
         0.5L,
         0,
         true},
        {"prism top edge",
         ShapePrism,
         {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {2, 0, 2}, {0, 2, 0}, {0, 2, 2}},
         3,
         5,
         0.5L,
         0,
         true},
        {"prism face diagonal is no edge",
         ShapePrism,
         {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {4, 0, 4}, {0, 4, 0}, {0, 4, 4}},
         0,
         3,
         0.5L,
         0,
         false},
    };
    // Each row starts a new table and new states, so the row's figure is always number 1, while
    // point kinds left by earlier rows stay in place.
    for (const Row& row : rows) {
        doc.Segments.LastNo = 0;
        states = {};
        std::vector<int> slots;
        for (std::size_t i = 0; i < row.points.size(); ++i) {
            SetPoint(static_cast<int>(i) + 1, row.points[i]);
            slots.push_back(static_cast<int>(i) + 1);
        }
        AddOn(row.shape, slots);
        segments.SetPvalue(states);
        const PixelPoint S = Along(PixelOf(row.points[static_cast<std::size_t>(row.from)]),
                                   PixelOf(row.points[static_cast<std::size_t>(row.to)]), row.t, row.across);
        // ExistOn asks about figure 1 alone; ExistOnNo searches all figures and returns the one it
        // finds, or 0 when none is hit.
        EXPECT_EQ(segments.ExistOn(1, S.x, S.y, kPick), row.expected) << row.name;
        EXPECT_EQ(segments.ExistOnNo(S.x, S.y, kPick), row.expected ? 1 : 0) << row.name;
    }
}

TEST_F(ConnectedFiguresTest, HitTestOnMarksArcsBoxesAndSpheres) {
    // The two points are opposite corners of a 2 x 2 x 2 box, and the pixel chosen lies halfway up
    // its vertical edge at x = y = 2.
    const int box = AddFigure(ShapeRectangle, {{0, 0, 0}, {2, 2, 2}});
    segments.SetPvalue(states);
    const PixelPoint edge = Along(PixelOf({2, 2, 0}), PixelOf({2, 2, 2}), 0.5L, 0);
    EXPECT_TRUE(segments.ExistOn(box, edge.x, edge.y, kPick));
    EXPECT_FALSE(segments.ExistOn(box, edge.x + 100, edge.y, kPick));

    doc.Segments.LastNo = 0;
    const int arc = AddFigure(ShapeArc, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
    segments.SetPvalue(states);
    // h = 3 / √2 ≈ 2.121 puts (h, h, 0) on the 45° line at the radius of the first arm, 3, halfway
    // along the quarter arc, with a tight tolerance of 4.
    const Real h = 3 / std::sqrt(Real{2});
    const PixelPoint onArc = PixelOf({h, h, 0});
    EXPECT_TRUE(segments.ExistOn(arc, onArc.x, onArc.y, 4));
    const PixelPoint centre = PixelOf({0, 0, 0});
    EXPECT_FALSE(segments.ExistOn(arc, centre.x, centre.y, 4));

    doc.Segments.LastNo = 0;
    const int sphere = AddFigure(ShapeSphere, {{0, 0, 0}, {0, 0, 2}});
    segments.SetPvalue(states);
    // The sphere around the origin through (0, 0, 2) is picked only near its outline, so its
    // centre pixel misses.
    EXPECT_FALSE(segments.ExistOn(sphere, centre.x, centre.y, 4));
    const PixelPoint top = PixelOf({0, 0, 2});
    EXPECT_TRUE(segments.ExistOn(sphere, top.x, top.y - 1, kPick));

    // an eye inside the sphere sees no outline to pick
    SetPoint(2, {0, 0, 30});
    segments.SetPvalue(states);
    EXPECT_FALSE(segments.ExistOn(sphere, top.x, top.y - 1, kPick));
}

TEST_F(ConnectedFiguresTest, HigherNumberWinsWhereFiguresOverlap) {
    // Figures 1 and 2 share slots 1 and 2 and so lie on exactly the same pixels, while figure 3
    // runs from the origin up the z axis.
    AddFigure(ShapeSegment, {{0, 0, 0}, {4, 0, 0}});
    AddOn(ShapeSegment, {1, 2});
    SetPoint(3, {0, 0, 4});
    AddOn(ShapeSegment, {1, 3});
    segments.SetPvalue(states);
    const PixelPoint S = Along(PixelOf({0, 0, 0}), PixelOf({4, 0, 0}), 0.5L, 0);
    // Both overlapping segments pass through S; 2 is returned, the higher of the two.
    EXPECT_EQ(segments.ExistOnNo(S.x, S.y, kPick), 2);
    const PixelPoint T = Along(PixelOf({0, 0, 0}), PixelOf({0, 0, 4}), 0.75L, 0);
    // Three quarters of the way up the z segment only figure 3 is near. A pixel 150 to the right
    // and 120 down hits nothing.
    EXPECT_EQ(segments.ExistOnNo(T.x, T.y, kPick), 3);
    EXPECT_EQ(segments.ExistOnNo(T.x + 150, T.y + 120, kPick), 0);
}

TEST(ConnectedFigurePieces, DistanceIsMeasuredAcrossRelativeToBothExtents) {
    struct Row {
        const char* name;
        int shape;
        PixelPoint A;
        PixelPoint B;
        PixelPoint S;
        bool expected;
    };
    // All rows use r = 10. A segment's hit rectangle reaches r past each end (110 hits, 111
    // misses), and a ray's reaches r behind its start. A point piece is a diamond: from (5, 5) to
    // (11, 9) is 6 + 4 = 10, a hit, and to (12, 9) is 11, a miss.
    const Row rows[] = {
        {"on a horizontal piece", ShapeSegment, {0, 0}, {100, 0}, {50, 10}, true},
        {"beside a horizontal piece", ShapeSegment, {0, 0}, {100, 0}, {50, 11}, false},
        {"diagonal piece counts the sum of extents", ShapeSegment, {0, 0}, {100, 100}, {50, 64}, true},
        {"beyond a segment's rectangle", ShapeSegment, {0, 0}, {100, 0}, {111, 0}, false},
        {"at the edge of the rectangle", ShapeSegment, {0, 0}, {100, 0}, {110, 0}, true},
        {"a line has no rectangle", ShapeLine, {0, 0}, {100, 0}, {5000, 0}, true},
        {"a ray runs on", ShapeRay, {0, 0}, {100, 0}, {5000, 0}, true},
        {"a ray starts at its start", ShapeRay, {0, 0}, {100, 0}, {-11, 0}, false},
        {"within r behind a ray's start", ShapeRay, {0, 0}, {100, 0}, {-10, 0}, true},
        {"a point piece is a diamond", ShapeSegment, {5, 5}, {5, 5}, {11, 9}, true},
        {"outside a point piece's diamond", ShapeSegment, {5, 5}, {5, 5}, {12, 9}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SegmentPieceHit(row.shape, row.A, row.B, row.S.x, row.S.y, 10), row.expected) << row.name;
}

TEST_F(ConnectedFiguresTest, AnglesAndArcsAreDrawnWithTheirPointCounts) {
    struct Row {
        const char* name;
        int shape;
        Real degrees;
        bool option1;
        std::vector<std::size_t> polylines;  // points per polyline in drawing order
    };
    // The polyline sizes follow ArcPointCount with its minimum of 12: 90° gives 24, 30° stays at
    // 12 and 120° gives 31. A circle always draws 91 points, and option1 adds a three-point
    // polyline for an angle's two sides.
    const std::vector<Row> rows = {
        {"right angle", ShapeAngle, 90, false, {24}},
        {"thirty degrees", ShapeAngle, 30, false, {12}},
        {"angle with its sides", ShapeAngle, 90, true, {24, 3}},
        {"arc of ninety degrees", ShapeArc, 90, false, {24}},
        {"arc of a hundred and twenty degrees", ShapeArc, 120, false, {31}},
        {"circle", ShapeCircle, 90, false, {91}},
        {"circle ignores option1", ShapeCircle, 90, true, {91}},
    };
    for (const Row& row : rows) {
        doc.Segments.LastNo = 0;
        canvas.calls.clear();
        const Real a = row.degrees * kPi / 180;
        // The first arm has length 2 and the third point lies on the unit circle at the row's
        // angle, so only the angle changes between rows.
        const int n = AddFigure(row.shape, {{0, 0, 0}, {2, 0, 0}, {std::cos(a), std::sin(a), 0}});
        Figure(n).option1 = row.option1;
        Draw();
        std::vector<std::size_t> counts;
        for (const RecordedCall& c : Calls(CallKind::Polyline)) counts.push_back(c.points.size());
        EXPECT_EQ(counts, row.polylines) << row.name;
        EXPECT_TRUE(Calls(CallKind::Polygon).empty()) << row.name;
    }
}

TEST_F(ConnectedFiguresTest, ArcRadiusAndMarkSize) {
    // seen from straight above, lengths in the plane z = 0 keep their proportions
    SetView(-90, 90, 25, 30);
    // The second arm has length 1, but the arc runs from (3, 0, 0) to (0, 3, 0), since the radius
    // is taken from the first arm.
    const int arc = AddFigure(ShapeArc, {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}});
    Draw();
    const auto arcLines = Calls(CallKind::Polyline);
    ASSERT_EQ(arcLines.size(), 1u);
    EXPECT_EQ(arcLines[0].points.front(), PixelOf({3, 0, 0}));
    EXPECT_EQ(arcLines[0].points.back(), PixelOf({0, 3, 0}));

    // Switching the same record to a right-angle mark reuses its three points without touching the
    // point states.
    Figure(arc).SegType = ShapeRightAngle;
    canvas.calls.clear();
    Draw();
    const auto marks = Calls(CallKind::Polyline);
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_EQ(marks[0].points.size(), 3u);
    // ArcSize 30 pixels, of which the mark's sides take 0.6, give or take the rounding of its length
    const PixelPoint corner = PixelOf({0, 0, 0});
    const Real side = std::hypot(Real(marks[0].points[0].x - corner.x), Real(marks[0].points[0].y - corner.y));
    // With an ArcSize of 30 pixels, 0.6 of it gives a side of 18 pixels from the corner to the
    // mark's first point, within one pixel.
    EXPECT_NEAR(static_cast<double>(side), 18.0, 1.0);
}

TEST_F(ConnectedFiguresTest, PlaneIsCutToTheDisplayBox) {
    struct Row {
        const char* name;
        bool option1;
        Real width;
        Real lo;
        Real hi;
    };
    // The display box is ±5 times the view width, so a width of 0.5 gives ±2.5. option1 keeps only
    // the first octant, from 0 to 5.
    const Row rows[] = {
        {"whole box", false, 1, -5, 5},
        {"first octant", true, 1, 0, 5},
        {"unit of the axes", false, 0.5L, -2.5L, 2.5L},
    };
    for (const Row& row : rows) {
        doc.Segments.LastNo = 0;
        canvas.calls.clear();
        doc.view.width = row.width;
        const int n = AddFigure(ShapePlane, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        Figure(n).option1 = row.option1;
        Figure(n).DcolorNO = kGreen;
        Draw();
        const auto fills = Calls(CallKind::Polygon);
        const auto outlines = Calls(CallKind::Polyline);
        ASSERT_EQ(fills.size(), 1u) << row.name;
        ASSERT_EQ(outlines.size(), 1u) << row.name;
        // The outline is closed by repeating its first corner, giving five points for four
        // corners; the fill must reach the same four corner pixels.
        ASSERT_EQ(outlines[0].points.size(), 5u) << row.name;
        EXPECT_EQ(outlines[0].points.front(), outlines[0].points.back()) << row.name;
        std::vector<PixelPoint> expected;
        for (const Real x : {row.lo, row.hi})
            for (const Real y : {row.lo, row.hi}) expected.push_back(PixelOf({x, y, 0}));
        for (const PixelPoint& p : expected) {
            EXPECT_NE(std::find(outlines[0].points.begin(), outlines[0].points.end(), p), outlines[0].points.end())
                << row.name;
            EXPECT_NE(std::find(fills[0].points.begin(), fills[0].points.end(), p), fills[0].points.end()) << row.name;
        }
    }
}

TEST_F(ConnectedFiguresTest, FlatBoxIsARectangleAndASolidBoxHasTwelveEdges) {
    // Both points have z = 0, so the box has no height and is drawn as one closed rectangle of
    // five points.
    const int n = AddFigure(ShapeRectangle, {{0, 0, 0}, {1, 1, 0}});
    Draw();
    auto lines = Calls(CallKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<PixelPoint> rectangle{PixelOf({0, 0, 0}), PixelOf({1, 0, 0}), PixelOf({1, 1, 0}),
                                            PixelOf({0, 1, 0}), PixelOf({0, 0, 0})};
    EXPECT_EQ(lines[0].points, rectangle);

    // Moving slot 2 also changes the existing figure, which turns it into a cube drawn as twelve
    // separate two-point edges in the first pen.
    SetPoint(2, {1, 1, 1});
    canvas.calls.clear();
    Draw();
    lines = Calls(CallKind::Polyline);
    ASSERT_EQ(lines.size(), 12u);
    for (const RecordedCall& c : lines) EXPECT_EQ(c.points.size(), 2u);
    EXPECT_EQ(LineColour({0, 0, 0}, {0, 0, 1}), kRed);
    EXPECT_EQ(LineColour({1, 1, 0}, {1, 1, 1}), kRed);
    (void)n;
}

// With the eye at (20.3, 11.7, 8.6) the faces x = 1, y = 1 and z = 1 of the unit box
// face it; only the three edges at the origin have no front face beside them.
TEST_F(ConnectedFiguresTest, BoxEdgesTakeTheSecondPenOnlyBetweenBackFaces) {
    // The corners are given in the reverse order, (1,1,1) then (0,0,0), and the expected edges are
    // the same as for the other order.
    const int n = AddFigure(ShapeRectangle, {{1, 1, 1}, {0, 0, 0}});
    Figure(n).frontBackOn = true;
    Draw();
    int back = 0;
    for (const RecordedCall& c : Calls(CallKind::Polyline)) back += c.pen.colour == kBlue ? 1 : 0;
    // Exactly three of the twelve edges take the second pen.
    EXPECT_EQ(back, 3);
    EXPECT_EQ(LineColour({0, 0, 0}, {1, 0, 0}), kBlue);
    EXPECT_EQ(LineColour({0, 0, 0}, {0, 1, 0}), kBlue);
    EXPECT_EQ(LineColour({0, 0, 0}, {0, 0, 1}), kBlue);
    EXPECT_EQ(LineColour({1, 0, 0}, {1, 1, 0}), kRed);
}

TEST_F(ConnectedFiguresTest, FrontBackOffDrawsEverythingInTheFirstStyle) {
    struct Row {
        const char* name;
        int shape;
        std::vector<Vec3> points;
    };
    const std::vector<Row> rows = {
        {"box", ShapeRectangle, {{0, 0, 0}, {1, 1, 1}}},
        {"pyramid", ShapePyramid, {{0, 0, 2}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
        {"prism", ShapePrism, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}, {0, 1, 1}}},
        {"circle seen from behind", ShapeCircle, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
        {"plane seen from behind", ShapePlane, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
        {"right angle seen from behind", ShapeRightAngle, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
    };
    for (const Row& row : rows) {
        // Each shape is drawn twice, with frontBackOn off and on. Only the second pass may use the
        // second colour, for either a pen or a brush.
        for (const bool frontBack : {false, true}) {
            doc.Segments.LastNo = 0;
            states = {};
            canvas.calls.clear();
            std::vector<int> slots;
            for (std::size_t i = 0; i < row.points.size(); ++i) {
                SetPoint(static_cast<int>(i) + 1, row.points[i]);
                slots.push_back(static_cast<int>(i) + 1);
            }
            const int n = AddOn(row.shape, slots);
            Figure(n).frontBackOn = frontBack;
            Figure(n).DcolorNO = kGreen;
            Figure(n).Dcolor2no = kBlue;
            Draw();
            int second = 0;
            int first = 0;
            for (const RecordedCall& c : canvas.calls) {
                // A polyline counts toward whichever style its pen colour shows, while a polygon
                // counts only when its brush is the second colour.
                if (c.kind == CallKind::Polyline) (c.pen.colour == kBlue ? second : first) += 1;
                if (c.kind == CallKind::Polygon && c.brush.colour == kBlue) ++second;
            }
            EXPECT_GT(first + second, 0) << row.name;
            if (frontBack) {
                EXPECT_GT(second, 0) << row.name;
            } else {
                EXPECT_EQ(second, 0) << row.name;
            }
        }
    }
}

TEST_F(ConnectedFiguresTest, PyramidFacesDecideItsEdgeStyles) {
    const std::vector<Vec3> base{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    const Vec3 apex{0, 0, 1};
    struct Row {
        const char* name;
        Real vertical;
        bool option1;
        Colour lateral;
        Colour baseEdges;
    };
    // Seen from above, every edge has a face toward the eye. Seen from below, the lateral faces
    // turn away while the closed base faces the eye. With option1 the base is open, so the base
    // edges lie only beside back faces and take the second pen as well.
    const Row rows[] = {
        {"from above", 90, false, kRed, kRed},
        {"from below", -90, false, kBlue, kRed},
        {"from below with an open base", -90, true, kBlue, kBlue},
    };
    for (const Row& row : rows) {
        // Each row sets its own view before building the figure, so the projections in LineColour
        // match the row's viewpoint.
        SetView(-90, row.vertical, 25, 30);
        doc.Segments.LastNo = 0;
        canvas.calls.clear();
        const int n = AddFigure(ShapePyramid, {apex, base[0], base[1], base[2], base[3]});
        Figure(n).frontBackOn = true;
        Figure(n).option1 = row.option1;
        Draw();
        for (std::size_t j = 0; j < base.size(); ++j) {
            EXPECT_EQ(LineColour(apex, base[j]), row.lateral) << row.name << " lateral " << j;
            EXPECT_EQ(LineColour(base[j], base[(j + 1) % base.size()]), row.baseEdges) << row.name << " base " << j;
        }
    }
}

// Bottom taken clockwise as seen from above; the eye is above the prism.
TEST_F(ConnectedFiguresTest, PrismTopFacesTheEyeAndItsHiddenEdgesTakeTheSecondPen) {
    const int n = AddFigure(ShapePrism, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}});
    Figure(n).frontBackOn = true;
    Figure(n).DcolorNO = kGreen;
    Draw();
    // The three top edges, which border the top face, take the first pen.
    EXPECT_EQ(LineColour({0, 0, 1}, {0, 1, 1}), kRed);
    EXPECT_EQ(LineColour({0, 1, 1}, {1, 0, 1}), kRed);
    EXPECT_EQ(LineColour({1, 0, 1}, {0, 0, 1}), kRed);
    // The vertical edge at the origin and the bottom edge from the origin take the second pen.
    EXPECT_EQ(LineColour({0, 0, 0}, {0, 0, 1}), kBlue);
    EXPECT_EQ(LineColour({0, 0, 0}, {0, 1, 0}), kBlue);
    // This bottom edge borders a side face toward the eye and takes the first pen.
    EXPECT_EQ(LineColour({1, 0, 0}, {0, 1, 0}), kRed);
    // the front side and the top take the first fill colour; the back faces have no second one
    int filled = 0;
    for (const RecordedCall& c : Calls(CallKind::Polygon)) filled += c.brush.colour == kGreen ? 1 : 0;
    EXPECT_EQ(filled, 2);
}

// Figures that cannot be drawn are never picked either; degenerate shapes that are
// drawable draw nothing but are still found along their vertices.
TEST_F(ConnectedFiguresTest, UndrawableFiguresDrawNothing) {
    struct Row {
        const char* name;
        // Each row builds its own figure through a set-up function that runs on the fixture after
        // a reset.
        std::function<void(ConnectedFiguresTest&)> setUp;
        bool pickable;
    };
    // The points are copied: an initializer list does not outlive the row's set-up expression.
    const auto figure = [](int shape, std::initializer_list<Vec3> points) {
        return [shape, copy = std::vector<Vec3>(points)](ConnectedFiguresTest& t) { t.AddFigure(shape, copy); };
    };
    const std::vector<Row> rows = {
        {"undefined vertex",
         [](ConnectedFiguresTest& t) {
             t.AddFigure(ShapeSegment, {{0, 0, 0}, {1, 0, 0}});
             // Slot 2 is the segment's second vertex, so its state alone is made undefined after
             // projection.
             t.states[2].effective = false;
         },
         false},
        {"vertex of an empty slot",
         [](ConnectedFiguresTest& t) {
             t.AddFigure(ShapeSegment, {{0, 0, 0}, {1, 0, 0}});
             t.doc.PointFunctions[2].kind = KindEmpty;
         },
         false},
        {"vertex byte beyond the slots",
         [](ConnectedFiguresTest& t) {
             t.SetPoint(1, {0, 0, 0});
             // Vertex number 30 refers to a slot that nothing has set.
             t.AddOn(ShapeSegment, {1, 30});
         },
         false},
        {"hidden point kept in sync",
         [](ConnectedFiguresTest& t) {
             t.AddFigure(ShapeSegment, {{0, 0, 0}, {1, 0, 0}});
             t.doc.options.ShowSync = true;
             t.doc.PointFunctions[1].visible = false;
         },
         false},
        {"polygon on a point sequence",
         [](ConnectedFiguresTest& t) {
             t.AddFigure(ShapePolygon, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
             // Changing the kind of the polygon's last vertex is enough to make the whole figure
             // undrawable.
             t.doc.PointFunctions[3].kind = KindPointSequence;
         },
         false},
        {"hidden figure",
         [](ConnectedFiguresTest& t) {
             const int n = t.AddFigure(ShapeSegment, {{0, 0, 0}, {1, 0, 0}});
             t.Figure(n).visible = false;
         },
         false},
        {"too few vertices for an angle", figure(ShapeAngle, {{0, 0, 0}, {1, 0, 0}}), false},
        {"unknown shape", figure(4, {{0, 0, 0}, {1, 0, 0}}), false},
        {"segment wholly behind the eye", figure(ShapeSegment, {{30, 20, 10}, {40, 20, 10}}), false},
        {"angle with coincident points", figure(ShapeAngle, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}), false},
        {"arc with parallel arms", figure(ShapeArc, {{0, 0, 0}, {1, 0, 0}, {-2, 0, 0}}), false},
        {"circle with coincident points", figure(ShapeCircle, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}), false},
        {"right angle with parallel arms", figure(ShapeRightAngle, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), false},
        {"sphere of radius zero", figure(ShapeSphere, {{1, 1, 1}, {1, 1, 1}}), false},
        {"plane through a line", figure(ShapePlane, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), true},
        {"plane missing the box", figure(ShapePlane, {{0, 0, 9}, {1, 0, 9}, {0, 1, 9}}), true},
        {"box of one point", figure(ShapeRectangle, {{1, 1, 1}, {1, 1, 1}}), true},
    };
    for (const Row& row : rows) {
        Reset();
        row.setUp(*this);
        Draw();
        EXPECT_TRUE(canvas.calls.empty()) << row.name;
        // A tolerance of 1000 around the canvas centre (200, 150) reaches every pixel on the
        // canvas, so any pickable figure is found.
        EXPECT_EQ(segments.ExistOnNo(200, 150, 1000) != 0, row.pickable) << row.name;
    }
}

TEST_F(ConnectedFiguresTest, FiguresReachingBehindTheEyeOrFarAwayStayWithinTheLimit) {
    const Vec3 eye = ToVec3(view.EyePoint);
    const Vec3 behind = eye + Vec3{5, 3, 2};
    const Real huge = 1e300L;
    // The points run from the eye itself and past it to values of 1e300 and 1e4000, which needs
    // the extended range of Real.
    const std::vector<std::pair<const char*, std::vector<Vec3>>> figures = {
        {"to the eye", {{0, 0, 0}, eye}},
        {"behind the eye", {{0, 0, 0}, behind}},
        {"huge", {{0, 0, 0}, {huge, 1, 0}}},
        {"huge both", {{-huge, 0, 0}, {huge, huge, 0}}},
        {"beyond extended range", {{1e4000L, 0, 0}, {0, 1e4000L, 0}}},
    };
    const int shapes[] = {ShapeSegment, ShapeLine,   ShapeArrow,  ShapeRectangle, ShapePolyline,
                          ShapePolygon, ShapeAngle,  ShapeRay,    ShapeArc,       ShapePyramid,
                          ShapePrism,   ShapeSphere, ShapeCircle, ShapePlane,     ShapeRightAngle};
    for (const auto& [name, points] : figures) {
        for (const int shape : shapes) {
            Reset();
            SetPoint(1, points[0]);
            SetPoint(2, points[1]);
            // Slots 3 and 4 give the shapes that need more than two vertices a fixed, ordinary
            // third and fourth point.
            SetPoint(3, {1, 0.5L, 0.25L});
            SetPoint(4, {0.5L, 1, 0});
            AddOn(shape, {1, 2, 3, 4});
            Figure(1).DcolorNO = kGreen;
            Draw();
            EXPECT_TRUE(AllWithinLimit()) << name << " shape " << shape;
            // The result is not checked; the call only runs picking on the same extreme input.
            segments.ExistOnNo(200, 150, kPick);
        }
    }
}

TEST_F(ConnectedFiguresTest, StraightLinesRunAcrossTheAreaAndRaysToTheirVanishingPoint) {
    // at equal depth: across the line of sight
    const Real h = 30 * kPi / 180;
    // The direction is horizontal at 30°. Per the comment above, it runs across the line of sight,
    // so both ends lie at the same depth.
    const Vec3 across{-std::sin(h), std::cos(h), 0};
    const int line = AddFigure(ShapeLine, {-0.5L * across, 0.5L * across});
    segments.SetPvalue(states);
    std::vector<PixelPoint> ends;
    ASSERT_TRUE(segments.GetEndPointPos(line, ends));
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_LE(std::min(ends[0].x, ends[1].x), 0);
    // A line is drawn across the whole area, so its ends reach past both the left and right edges
    // of the 400-pixel width.
    EXPECT_GE(std::max(ends[0].x, ends[1].x), 400);

    doc.Segments.LastNo = 0;
    const Vec3 start{0, 1, 0};
    const Vec3 away{-1, -0.3L, -0.5L};
    const int ray = AddFigure(ShapeRay, {start, start + away});
    segments.SetPvalue(states);
    // A point 1e9 units along the ray stands in for its vanishing point, which must fall inside
    // the 400 x 300 area for the check to mean anything.
    const PixelPoint vanishing = PixelOf(start + 1e9L * away);
    ASSERT_GT(vanishing.x, 0);
    ASSERT_LT(vanishing.x, 400);
    ASSERT_GT(vanishing.y, 0);
    ASSERT_LT(vanishing.y, 300);
    ASSERT_TRUE(segments.GetEndPointPos(ray, ends));
    // A ray's first end is its start's pixel; its second end lies within one pixel of the
    // vanishing point.
    EXPECT_EQ(ends[0], PixelOf(start));
    EXPECT_NEAR(ends[1].x, vanishing.x, 1);
    EXPECT_NEAR(ends[1].y, vanishing.y, 1);
}

TEST_F(ConnectedFiguresTest, CurrentPictureFillsAndLabelsInMaskMode) {
    const int n = AddFigure(ShapePolygon, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    Figure(n).DcolorNO = kGreen;
    // The pattern number 3 must reach the brush unchanged, together with a pattern style.
    Figure(n).PtnNo = 3;
    Figure(n).labelpos = 1;
    Figure(n).caption = u"ABC";
    Figure(n).AImage = true;
    // The pen is set to copy mode before drawing, so the last check can show that the pen mode is
    // the same again after drawing.
    canvas.SetPen(Pen{kBlack, 1, PenStyle::Solid, PenMode::Copy});
    Draw();
    const auto polygons = Calls(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);  // the fill, then the outline
    EXPECT_EQ(polygons[0].brush.colour, kGreen);
    EXPECT_EQ(polygons[0].brush.style, BrushStyle::Pattern);
    EXPECT_EQ(polygons[0].brush.pattern, 3);
    EXPECT_EQ(polygons[1].pen.colour, kRed);
    EXPECT_EQ(polygons[1].pen.mode, PenMode::Mask);
    const auto texts = Calls(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"ABC");
    EXPECT_EQ(canvas.CurrentPen().mode, PenMode::Copy);
    // The figure drawn as a current picture is flagged, and the entry just after it is not.
    EXPECT_TRUE(segments.AImageFlags()[static_cast<std::size_t>(n)]);
    EXPECT_FALSE(segments.AImageFlags()[static_cast<std::size_t>(n) + 1]);
}

TEST_F(ConnectedFiguresTest, AfterimagesAreLightenedUnfilledAndUnlabelled) {
    const int n = AddFigure(ShapePolygon, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    Figure(n).DcolorNO = kGreen;
    Figure(n).labelpos = 1;
    Figure(n).caption = u"ABC";
    AddOn(ShapeSegment, {1, 2});
    segments.SetPvalue(states);

    // Only the stored copy moves slot 2 to x = 3, so the afterimage can be told apart from the
    // current picture.
    TPntValue stored = states;
    stored[2].pxv = 3;
    Project(stored[2]);
    TSegmentFlags flags{};
    flags[static_cast<std::size_t>(n)] = true;
    // BShowAll draws only the figures whose flag is set, and uses the stored point values it is
    // given.
    segments.BShowAll(canvas, stored, flags);

    const auto polygons = Calls(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The afterimage is drawn as one outline in the lightened first colour, with no fill and no
    // label.
    EXPECT_EQ(polygons[0].pen.colour, colours.AfterimageColor(kRed, doc.options.AfterImageColorNo));
    EXPECT_NE(polygons[0].pen.colour, kRed);
    EXPECT_NE(std::find(polygons[0].points.begin(), polygons[0].points.end(), PixelOf({3, 0, 0})),
              polygons[0].points.end());
    EXPECT_TRUE(Calls(CallKind::TextOut).empty());
    EXPECT_TRUE(Calls(CallKind::Polyline).empty());  // the unflagged segment
    // Drawing the afterimage leaves the renderer's own point values as they were, with x still 2.
    EXPECT_EQ(segments.SPvalue[2].pxv, 2);
}

TEST_F(ConnectedFiguresTest, TableAccess) {
    RecordingDocumentObserver observer;
    doc.SetObserver(&observer);
    const int n = AddFigure(ShapeSegment, {{0, 0, 0}, {1, 2, 3}});
    segments.SetPvalue(states);
    EXPECT_EQ(segments.lastSegmentNo(), 1);
    Tsegment seg = segments.SItem(n);
    EXPECT_EQ(seg.colorno, kRed);
    seg.SegType = ShapeLine;
    // SItem returns a copy, so the change reaches the document only through SetItem, which also
    // asks the observer for a redraw.
    segments.SetItem(n, seg);
    EXPECT_EQ(doc.Segments.Data[1].SegType, ShapeLine);
    EXPECT_EQ(observer.redraws, 1);
    // A number beyond LastNo does not grow the table, and reading one gives a default record.
    segments.SetItem(2, seg);
    EXPECT_EQ(doc.Segments.LastNo, 1);
    EXPECT_EQ(segments.SItem(5).SegType, Tsegment{}.SegType);
    // getPos returns the projected coordinates of the slot, not its world position.
    const Vec3 q = segments.getPos(2);
    EXPECT_EQ(q.x, states[2].qxv);
    EXPECT_EQ(q.z, states[2].qzv);
    EXPECT_TRUE(segments.GetEndPointPosEffect(n));
    EXPECT_FALSE(segments.GetEndPointPosEffect(2));
    // Init empties the figure table.
    segments.Init();
    EXPECT_EQ(segments.lastSegmentNo(), 0);
    // The observer is detached before it goes out of scope, so the document is not left holding
    // it.
    doc.SetObserver(nullptr);
}

}  // namespace
}  // namespace vortan
