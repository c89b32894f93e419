/*
 * Checks figure drawing end to end: surfaces whose grid lines take a front or back pen by how each
 * cell faces the eye, point sequences with dots and afterimages, the facing test itself, spheres
 * with outline, fill and great circles, point markers, and label placement and fonts. The fixture
 * wires a TDrawContext over the view, colour state and document into a TLineDrawer and a
 * TFigureDrawing, and every call goes to a RecordingCanvas. Calls and CountPolylines then filter
 * the recorded calls by kind and by pen colour. Grid builds small 3 x 3 surfaces from a function,
 * so each test can shape the geometry directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "view/Facing.h"
#include "view/FigureDrawing.h"
#include "view/Labels.h"
#include "view/PointMarkers.h"
#include "view/Spheres.h"
#include "view/Surfaces.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kBlue = MakeColour(0, 0, 255);
constexpr Colour kGreen = MakeColour(0, 207, 0);

// Declaration order matters here, because ctx, lines and drawing are each constructed from members
// declared above them.
struct FigureDrawingTest : ViewFixture, ::testing::Test {
    TColourState colours;
    TDrawContext ctx{view, colours, 1, doc};
    TVPolyLine polyline;
    TLineDrawer lines{view, polyline};
    TFigureDrawing drawing{ctx, lines, false};
    RecordingCanvas canvas{400, 300};

    std::vector<RecordedCall> Calls(CallKind kind) const {
        std::vector<RecordedCall> result;
        std::copy_if(canvas.calls.begin(), canvas.calls.end(), std::back_inserter(result),
                     [kind](const RecordedCall& c) { return c.kind == kind; });
        return result;
    }
    int CountPolylines(Colour colour) const {
        const auto lines = Calls(CallKind::Polyline);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [colour](const RecordedCall& c) { return c.pen.colour == colour; }));
    }
};

// A 3 x 3 grid of samples of f(first, second), first = column, second = row, both 0, 1, 2.
Tlocus Grid(const ScaleT& view, const std::function<std::optional<Vec3>(Real, Real)>& f) {
    // Slot 0 of Pdata is left unused: the nine samples sit at 1..9, with lastPointNo counting
    // columns and lastpointNo2 counting rows.
    Tlocus locus;
    locus.dimension = 2;
    locus.lastPointNo = 3;
    locus.lastpointNo2 = 3;
    locus.Pdata.resize(10);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Row-major with a base of 1: row r, column c lands at r * 3 + c + 1, so row 1, column
            // 2 lands at 6.
            TLocusPoint& s = locus.Pdata[static_cast<std::size_t>(r * 3 + c + 1)];
            // Passes the column as the first parameter and the row as the second; an empty result
            // leaves the sample undefined but still projected.
            if (const auto p = f(c, r)) {
                s.pxv = p->x;
                s.pyv = p->y;
                s.pzv = p->z;
                s.effective = true;
            }
            ProjectSample(view, s);
        }
    }
    return locus;
}

TPointFunction SurfaceFigure(Colour front, Colour back) {
    TPointFunction figure;
    figure.kind = KindSurface;
    // FrontBackOn makes the drawer choose between RcolorNo and R2Colorno for each cell by facing;
    // without it every line takes RcolorNo.
    figure.FrontBackOn = true;
    figure.RcolorNo = front;
    figure.R2Colorno = back;
    return figure;
}

// With the eye above (vertical angle 20), (first, second) -> (first, second, 0) faces it.
std::optional<Vec3> FacingUp(Real s, Real t) { return Vec3{s - 1, t - 1, 0}; }
// Swapping the two parameters reverses the grid's orientation, so the same square faces away from
// the eye.
std::optional<Vec3> FacingDown(Real s, Real t) { return Vec3{t - 1, s - 1, 0}; }

TEST_F(FigureDrawingTest, SurfaceWithWhiteBackPenShowsOnlyItsFrontLines) {
    const TPointFunction figure = SurfaceFigure(kRed, kWhite);
    // Facing the eye, all six grid lines come out in red; facing away, every line would take the
    // white back pen, which draws nothing.
    DrawLocus(drawing, canvas, figure, Grid(view, FacingUp), false);
    EXPECT_EQ(CountPolylines(kRed), 6);  // 3 rows and 3 columns
    canvas.calls.clear();
    DrawLocus(drawing, canvas, figure, Grid(view, FacingDown), false);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(FigureDrawingTest, SurfaceBackLinesComeFirstInTheBackPen) {
    // A surface that faces away draws all six lines in the back pen and none in the front pen.
    DrawLocus(drawing, canvas, SurfaceFigure(kRed, kBlue), Grid(view, FacingDown), false);
    EXPECT_EQ(CountPolylines(kBlue), 6);
    EXPECT_EQ(CountPolylines(kRed), 0);

    // folded along the middle column: the first column of cells faces the eye, the second does not
    canvas.calls.clear();
    const auto folded = [](Real s, Real t) -> std::optional<Vec3> {
        // Columns s = 0 and 1 stay in the plane z = 0, while the column at s = 2 rises into the
        // plane x = 0, so only the left column of cells still faces the eye.
        return s <= 1 ? Vec3{s - 1, t - 1, 0} : Vec3{0, t - 1, s - 1};
    };
    const Tlocus locus = Grid(view, folded);
    const TLineFlags cells = SurfaceCellFlags(locus, ToVec3(view.EyePoint));
    // The four cells are flagged row by row, 1 for facing the eye, so cells 0 and 2 (the left
    // column) face it and cells 1 and 3 do not.
    EXPECT_EQ(cells, (TLineFlags{1, 0, 1, 0}));
    DrawLocus(drawing, canvas, SurfaceFigure(kRed, kBlue), locus, false);
    const auto lines = Calls(CallKind::Polyline);
    ASSERT_FALSE(lines.empty());
    // Back lines are drawn before front lines, so the first recorded polyline is blue and the last
    // is red.
    EXPECT_EQ(lines.front().pen.colour, kBlue);
    EXPECT_EQ(lines.back().pen.colour, kRed);
}

TEST_F(FigureDrawingTest, CellsWithAnUndefinedCornerAreBack) {
    const auto holed = [](Real s, Real t) -> std::optional<Vec3> {
        // The centre sample is a corner of all four cells, so removing it flags every cell as
        // back.
        if (s == 1 && t == 1) return std::nullopt;
        return Vec3{s - 1, t - 1, 0};
    };
    const Tlocus locus = Grid(view, holed);
    EXPECT_EQ(SurfaceCellFlags(locus, ToVec3(view.EyePoint)), (TLineFlags{0, 0, 0, 0}));
    // With every cell back and a white back pen, nothing at all reaches the canvas.
    DrawLocus(drawing, canvas, SurfaceFigure(kRed, kWhite), locus, false);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(FigureDrawingTest, SurfaceWithoutFrontBackDrawsEveryLineUnlessSwitchedOff) {
    TPointFunction figure = SurfaceFigure(kRed, kBlue);
    figure.FrontBackOn = false;
    // With FrontBackOn off, every line takes the front colour; LineOff1 leaves three of the six
    // grid lines.
    figure.LineOff1 = true;
    DrawLocus(drawing, canvas, figure, Grid(view, FacingDown), false);
    EXPECT_EQ(CountPolylines(kRed), 3);
    EXPECT_EQ(CountPolylines(kBlue), 0);
}

TEST_F(FigureDrawingTest, SequencesGetADotAtEverySampleInFrontOfTheEye) {
    // Uses the grid as a one-dimensional run of nine samples; s == 1 makes samples 2, 5 and 8
    // undefined, leaving six defined samples that each get a dot.
    Tlocus locus = Grid(view, [](Real s, Real t) -> std::optional<Vec3> {
        if (s == 1) return std::nullopt;
        return Vec3{s, t, 0};
    });
    locus.dimension = 1;
    locus.lastPointNo = 9;
    locus.lastpointNo2 = 0;
    TPointFunction sequence;
    sequence.kind = KindPointSequence;
    sequence.RcolorNo = kBlue;
    sequence.PColorNo = kRed;
    DrawLocus(drawing, canvas, sequence, locus, false);
    EXPECT_EQ(Calls(CallKind::Ellipse).size(), 6u);
    EXPECT_EQ(Calls(CallKind::Ellipse)[0].brush.colour, kRed);
    // The defined runs are [1], [3, 4], [6, 7] and [9], and only the two runs of two samples make
    // polylines.
    EXPECT_EQ(CountPolylines(kBlue), 2);  // the undefined samples leave two lone points

    canvas.calls.clear();
    // With the last argument true the sequence is drawn as an afterimage: no dots, and lines in
    // the colour that AfterimageColor derives from the line colour and the document option.
    DrawLocus(drawing, canvas, sequence, locus, true);
    EXPECT_TRUE(Calls(CallKind::Ellipse).empty());
    EXPECT_EQ(CountPolylines(colours.AfterimageColor(kBlue, doc.options.AfterImageColorNo)), 2);
    // PAImage brings the dots back even in the afterimage pass.
    sequence.PAImage = true;
    DrawLocus(drawing, canvas, sequence, locus, true);
    EXPECT_EQ(Calls(CallKind::Ellipse).size(), 6u);
}

TEST_F(FigureDrawingTest, FacingTestOfTrianglesAndQuadrilaterals) {
    // Seen from the eye on the +z axis, the counter-clockwise square and triangle face it and
    // their reversed copies do not; a two-point list counts as facing.
    const Vec3 eye{0, 0, 10};
    const std::vector<Vec3> up = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<Vec3> down(up.rbegin(), up.rend());
    EXPECT_TRUE(FacingFront(up, eye));
    EXPECT_FALSE(FacingFront(down, eye));
    const std::vector<Vec3> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Vec3> reversed(triangle.rbegin(), triangle.rend());
    EXPECT_TRUE(FacingFront(triangle, eye));
    EXPECT_FALSE(FacingFront(reversed, eye));
    EXPECT_TRUE(FacingFront(std::vector<Vec3>{{0, 0, 0}, {1, 1, 1}}, eye));
}

// One row per sphere case: where the eye is, the style and 2-D switches, and the expected polyline
// and polygon counts.
struct SphereCase {
    const char* name;
    bool eyeInside;
    bool outlineOnly;
    bool twoDimensional;
    int outlines;       // polylines in the outline pen (4 pixels)
    bool greatCircles;  // polylines in the half-width pen (2 pixels)
    int fills;
};

TEST_F(FigureDrawingTest, SphereOutlineFillAndGreatCircles) {
    const SphereCase cases[] = {
        {"EyeOutside", false, false, false, 1, true, 1},
        {"EyeOutsideOutlineOnly", false, true, false, 1, false, 1},
        {"EyeInside", true, false, false, 0, true, 0},
        {"EyeInsideOutlineOnly", true, true, false, 0, false, 0},
        {"TwoDimensional", false, false, true, 1, false, 1},
        {"TwoDimensionalEyeInside", true, false, true, 0, false, 0},
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.calls.clear();
        // twoDimensional is set on the shared drawing for each case, and the calls are cleared, so
        // no case depends on the one before it.
        drawing.twoDimensional = c.twoDimensional;
        TSphereStyle style;
        style.colour = kRed;
        style.width = 4;
        style.outlineOnly = c.outlineOnly;
        style.fillColour = kGreen;
        style.pattern = 1;
        // Placing the centre half a unit from the eye puts the eye inside the sphere; otherwise
        // the sphere sits at the origin.
        const Vec3 centre = c.eyeInside ? ToVec3(view.EyePoint) - Vec3{0.5L, 0, 0} : Vec3{0, 0, 0};
        DrawSPhere(drawing, canvas, style, true, 2, centre);
        const auto lines = Calls(CallKind::Polyline);
        const auto withWidth = [&lines](int width) {
            return std::count_if(lines.begin(), lines.end(),
                                 [width](const RecordedCall& l) { return l.pen.width == width; });
        };
        EXPECT_EQ(withWidth(4), c.outlines);
        // Outline and fill vanish when the eye is inside; great circles drop out with outlineOnly
        // or in two dimensions.
        EXPECT_EQ(withWidth(2) > 0, c.greatCircles);
        EXPECT_EQ(static_cast<int>(Calls(CallKind::Polygon).size()), c.fills);
        for (const RecordedCall& l : lines) {
            if (l.pen.width == 4) {
                // Every outline polyline has 91 points.
                EXPECT_EQ(l.points.size(), 91u);
            }
        }
    }
}

TEST_F(FigureDrawingTest, SphereOutlineIsTheCircleOfTangency) {
    const Vec3 eye = ToVec3(view.EyePoint);
    const Vec3 C{1, 2, 3};
    const Real r = 2;
    // Each returned point must lie on the sphere of radius 2 about C, with the sight line from the
    // eye perpendicular to the radius there, so that the line just touches the sphere.
    for (const Vec3& p : TangencyCircle(C, r, eye)) {
        EXPECT_NEAR(static_cast<double>(Norm(p - C)), 2.0, 1e-12);
        // the line from the eye touches the sphere: it is perpendicular to the radius
        EXPECT_NEAR(static_cast<double>(Dot(p - C, p - eye)), 0.0, 1e-9);
    }
}

TEST_F(FigureDrawingTest, GreatCirclesSplitIntoFrontAndBackPens) {
    TSphereStyle style;
    style.colour = kRed;
    style.colour2 = kBlue;
    // With frontBackOn, great circles split between the front colour (red) and colour2 (blue),
    // with several red pieces and at least one blue.
    style.frontBackOn = true;
    DrawSPhere(drawing, canvas, style, false, 2, {0, 0, 0});
    EXPECT_GT(CountPolylines(kRed), 1);
    EXPECT_GT(CountPolylines(kBlue), 0);
}

// Builds a defined red point state, three pixels wide, at p, and copies into the q fields the
// three components and the effective flag that view.Project returns.
TPointValue State(const ScaleT& view, Vec3 p) {
    TPointValue s;
    s.pxv = p.x;
    s.Pyv = p.y;
    s.Pzv = p.z;
    s.effective = true;
    const TValue q = view.Project(p.x, p.y, p.z);
    s.qxv = q.value;
    s.qyv = q.Ivalue;
    s.qzv = q.JValue;
    s.qeffective = q.effective;
    s.PColorNo = kRed;
    s.PWidth = 3;
    return s;
}

TEST_F(FigureDrawingTest, PointMarkersFollowColourStyleAndVisibility) {
    TPntValue states{};
    // Four points: an ordinary red one, a white one, one that is not visible, and one with pstyle
    // 1; only the first two make ellipses.
    doc.PointFunctions[1].kind = KindPoint;
    states[1] = State(view, {1, 0, 0});
    doc.PointFunctions[2].kind = KindPoint;
    states[2] = State(view, {0, 1, 0});
    states[2].PColorNo = kWhite;
    doc.PointFunctions[3].kind = KindPoint;
    doc.PointFunctions[3].visible = false;
    states[3] = State(view, {0, 0, 1});
    doc.PointFunctions[4].kind = KindPoint;
    states[4] = State(view, {1, 1, 1});
    states[4].pstyle = 1;
    DrawPntGraph(drawing, canvas, states);
    const auto markers = Calls(CallKind::Ellipse);
    ASSERT_EQ(markers.size(), 2u);
    const PixelPoint at = view.ProjectToPixel(1, 0, 0);
    // The marker is the box reaching 5 pixels each way from the projected point.
    EXPECT_EQ(markers[0].points, (std::vector<PixelPoint>{{at.x - 5, at.y - 5}, {at.x + 5, at.y + 5}}));
    EXPECT_EQ(markers[0].brush.colour, kRed);
    EXPECT_EQ(markers[0].pen.mode, PenMode::Mask);
    // Unlike white line pens, a white point still gets a marker, filled with the white brush.
    EXPECT_EQ(markers[1].brush.colour, kWhite);
    EXPECT_EQ(markers[1].pen.width, 2);
    // The markers are drawn in Mask mode, and the pen is left in Copy mode afterwards.
    EXPECT_EQ(canvas.CurrentPen().mode, PenMode::Copy);
}

TEST_F(FigureDrawingTest, LabelPositionZeroDrawsNothingAndOneCentresTheCaption) {
    const PixelPoint at{200, 150};
    // Label position 0 and an empty caption each draw nothing.
    DrawFigureLabel(ctx, canvas, u"AB", 0, at, 1);
    DrawFigureLabel(ctx, canvas, u"", 1, at, 1);
    EXPECT_TRUE(canvas.calls.empty());

    DrawFigureLabel(ctx, canvas, u"AB", 1, at, 1);
    const auto texts = Calls(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    // recording font: 13 pixels (label size 12 + 1), each character 6 wide
    EXPECT_EQ(texts[0].font.pixelSize, 13);
    // Centring "AB" (12 wide, 13 high) moves the corner left by 12 / 2 = 6 and up by 13 / 2 = 6 in
    // integer pixels.
    EXPECT_EQ(texts[0].points[0], (PixelPoint{200 - 6, 150 - 6}));
    EXPECT_EQ(texts[0].pen.colour, kBlack);
}

TEST_F(FigureDrawingTest, LabelPositionsPlaceTheCaptionBesideThePoint) {
    const PixelPoint at{200, 150};
    // Draws the caption at one label position and returns the top-left corner of its text so it
    // can be compared with the centred one.
    const auto corner = [&](int labelPos) {
        canvas.calls.clear();
        DrawFigureLabel(ctx, canvas, u"AB", labelPos, at, 1);
        return canvas.calls.at(0).points.at(0);
    };
    const PixelPoint centred = corner(1);
    EXPECT_LT(corner(2).y, centred.y);   // (1, 0, 1): above
    EXPECT_GT(corner(10).y, centred.y);  // (1, 0, -1): below
    EXPECT_GT(corner(3).x, centred.x);   // (0, 1, 1): the y axis points right in the default view
    EXPECT_LT(corner(5).x, centred.x);
    // LabelPosFix keeps the placement of the default view, so after the view is turned by -90
    // position 3 still lands to the right.
    doc.options.LabelPosFix = true;
    SetView(-90, 0, 25, 30);
    EXPECT_GT(corner(3).x, centred.x);  // placed as in a fixed 20/20 view
}

TEST_F(FigureDrawingTest, LabelFontDependsOnTheCaptionsCharacters) {
    // The family follows the characters: Latin letters and half-width katakana give Times New
    // Roman, and a caption with a kanji gives the other family.
    EXPECT_EQ(LabelFont(u"P", 1, 12).family, u"Times New Roman");
    EXPECT_EQ(LabelFont(u"ｱｲ", 1, 12).family, u"Times New Roman");
    EXPECT_EQ(LabelFont(u"点P", 1, 12).family, u"ＭＳ Ｐゴシック");
    // The second argument scales the pixel size: 16 times the 13 pixels that size 12 gives.
    EXPECT_EQ(LabelFont(u"P", 16, 12).pixelSize, 16 * 13);
    EXPECT_FALSE(LabelFont(u"P", 1, 12).bold);
}

}  // namespace
}  // namespace vortan
