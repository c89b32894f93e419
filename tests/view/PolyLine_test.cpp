/*
 * Checks TVPolyLine, which buffers points given by Moveto and Lineto after Init and hands them to
 * a canvas on SendData, together with the free helpers DrawLine2, FillPolygon, SimplePolygon,
 * SimplePolyline and DrawPolyline. Init fixes the canvas, whether to draw the line, fill the area
 * or both, two closing coordinates and the figType that decides how a filled area is closed. Each
 * test records calls on a RecordingCanvas and compares their kind, points, pen and brush,
 * including that a pen or brush swapped for one call is restored on the canvas afterwards.
 */
#include "view/PolyLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordingCanvas.h"
#include "view/Pens.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

const Colour kRed = MakeColour(255, 0, 0);
const Colour kBlue = MakeColour(0, 0, 255);

// Every test pen uses mask mode; only colour, width and style vary.
Pen MakePen(Colour colour, int width = 1, PenStyle style = PenStyle::Solid) {
    return Pen{colour, width, style, PenMode::Mask};
}

// Three-point outline used both as polygon input and as the expected outline.
std::vector<PixelPoint> Triangle() { return {{0, 0}, {10, 0}, {5, 8}}; }

// 40402 Lineto calls overrun the buffer by one: LPt stops at kMaxPoints, and SendData emits the
// first 40401 points, ending at (40400, -40400), and empties the buffer.
TEST(PolyLineTest, KeepsTheFirst40401Points) {
    RecordingCanvas canvas;
    canvas.SetPen(MakePen(kBlue));
    TVPolyLine line;
    // With only kDrawLine set no fill polygon is expected, so the closing coordinates are left at
    // 0.
    line.Init(canvas, kDrawLine, 0, 0, kCloseToPoint);
    for (int i = 0; i < 40402; ++i) line.Lineto(i, -i);
    EXPECT_EQ(line.LPt(), TVPolyLine::kMaxPoints);
    line.SendData();
    ASSERT_EQ(canvas.calls.size(), 1u);
    const std::vector<PixelPoint>& points = canvas.calls[0].points;
    ASSERT_EQ(points.size(), 40401u);
    EXPECT_EQ(points.front(), (PixelPoint{0, 0}));
    EXPECT_EQ(points.back(), (PixelPoint{40400, -40400}));
    EXPECT_EQ(line.LPt(), 0);
}

// White pens of any style, and a red pen of style None, leave the canvas untouched.
TEST(PolyLineTest, WhiteOrNonePenDrawsNothing) {
    const std::vector<Pen> pens = {MakePen(kWhite), MakePen(kWhite, 3, PenStyle::Dash),
                                   MakePen(kWhite, 1, PenStyle::Dot), MakePen(kRed, 1, PenStyle::None)};
    for (const Pen& pen : pens) {
        RecordingCanvas canvas;
        canvas.SetPen(pen);
        TVPolyLine line;
        line.Init(canvas, kDrawLine, 0, 0, kCloseToPoint);
        line.Lineto(0, 0);
        line.Lineto(5, 5);
        line.SendData();
        EXPECT_TRUE(canvas.calls.empty()) << static_cast<int>(pen.style);
    }
}

// Moveto sends the run gathered so far as its own polyline; the leading Moveto has nothing
// buffered and emits nothing, and the second SendData finds an empty buffer.
TEST(PolyLineTest, MovetoStartsANewPolyline) {
    RecordingCanvas canvas;
    canvas.SetPen(MakePen(kRed));
    TVPolyLine line;
    line.Init(canvas, kDrawLine, 0, 0, kCloseToPoint);
    line.Moveto(0, 0);
    line.Lineto(1, 1);
    line.Moveto(5, 5);
    line.Lineto(6, 6);
    line.Lineto(7, 6);
    line.SendData();
    line.SendData();
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].points, (std::vector<PixelPoint>{{0, 0}, {1, 1}}));
    EXPECT_EQ(canvas.calls[1].points, (std::vector<PixelPoint>{{5, 5}, {6, 6}, {7, 6}}));
}

// One closing case: figType and the polygon expected after the three Lineto points.
struct ClosingRow {
    const char* name;
    std::uint8_t figType;
    std::vector<PixelPoint> expected;
};

// Init receives 30 then 40, and the expected rows show 30 used as the closing y and 40 as the
// closing x: kCloseToPoint appends (40,30), kCloseToRow drops from the last and first points to y
// = 30, kCloseToColumn runs from the last and first points across to x = 40.
TEST(PolyLineTest, FilledAreaIsClosedByFigType) {
    const std::vector<ClosingRow> rows = {
        {"to the point", kCloseToPoint, {{1, 2}, {5, 3}, {9, 7}, {40, 30}}},
        {"down to the row", kCloseToRow, {{1, 2}, {5, 3}, {9, 7}, {9, 30}, {1, 30}}},
        {"across to the column", kCloseToColumn, {{1, 2}, {5, 3}, {9, 7}, {40, 7}, {40, 2}}},
    };
    for (const ClosingRow& row : rows) {
        RecordingCanvas canvas;
        canvas.SetPen(MakePen(kRed, 2, PenStyle::Dash));
        canvas.SetBrush(Brush{kBlue, BrushStyle::Solid, 1});
        TVPolyLine line;
        line.Init(canvas, kDrawLine | kFillArea, 30, 40, row.figType);
        line.Lineto(1, 2);
        line.Lineto(5, 3);
        line.Lineto(9, 7);
        line.SendData();
        // The outline comes first, then the fill polygon with pen style None, and the canvas keeps
        // its dashed pen.
        ASSERT_EQ(canvas.calls.size(), 2u) << row.name;
        EXPECT_EQ(canvas.calls[0].kind, CallKind::Polyline) << row.name;
        const RecordedCall& fill = canvas.calls[1];
        EXPECT_EQ(fill.kind, CallKind::Polygon) << row.name;
        EXPECT_EQ(fill.points, row.expected) << row.name;
        EXPECT_EQ(fill.pen.style, PenStyle::None) << row.name;
        EXPECT_EQ(fill.brush.style, BrushStyle::Solid) << row.name;
        EXPECT_EQ(canvas.CurrentPen().style, PenStyle::Dash) << row.name;
    }
}

// A white solid brush and a clear brush fill nothing, while a white pattern brush still paints and
// keeps its pattern number.
TEST(PolyLineTest, AreaNeedsAPaintingBrush) {
    const std::vector<Brush> silent = {Brush{kWhite, BrushStyle::Solid, 1}, Brush{kBlue, BrushStyle::Clear, 1}};
    for (const Brush& brush : silent) {
        RecordingCanvas canvas;
        canvas.SetBrush(brush);
        TVPolyLine line;
        line.Init(canvas, kFillArea, 0, 0, kCloseToPoint);
        line.Lineto(1, 1);
        line.Lineto(5, 1);
        line.SendData();
        EXPECT_TRUE(canvas.calls.empty());
    }
    RecordingCanvas canvas;
    canvas.SetBrush(Brush{kWhite, BrushStyle::Pattern, 4});
    TVPolyLine line;
    line.Init(canvas, kFillArea, 0, 0, kCloseToPoint);
    line.Lineto(1, 1);
    line.Lineto(5, 1);
    line.SendData();
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].brush.pattern, 4);
}

// DrawLine2 keeps the wide dashed pen but draws with a clear brush, then restores the canvas's
// solid brush.
TEST(PolyLineTest, DashedWidePenKeepsWidthWithClearBrush) {
    RecordingCanvas canvas;
    canvas.SetPen(MakePen(kRed, 5, PenStyle::Dash));
    canvas.SetBrush(Brush{kBlue, BrushStyle::Solid, 1});
    DrawLine2(canvas, {0, 0}, {100, 0});
    ASSERT_EQ(canvas.calls.size(), 1u);
    const RecordedCall& call = canvas.calls[0];
    EXPECT_EQ(call.kind, CallKind::Polyline);
    EXPECT_EQ(call.pen.width, 5);
    EXPECT_EQ(call.pen.style, PenStyle::Dash);
    EXPECT_EQ(call.brush.style, BrushStyle::Clear);
    EXPECT_EQ(call.points, (std::vector<PixelPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(canvas.CurrentBrush().style, BrushStyle::Solid);
}

// A white solid brush turns the fill into a clear-brush outline in the pen colour.
TEST(PolyLineTest, FillPolygonWithWhiteBrushDrawsOnlyTheOutline) {
    RecordingCanvas canvas;
    canvas.SetPen(MakePen(kRed, 2));
    canvas.SetBrush(Brush{kWhite, BrushStyle::Solid, 1});
    FillPolygon(canvas, Triangle());
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].kind, CallKind::Polygon);
    EXPECT_EQ(canvas.calls[0].brush.style, BrushStyle::Clear);
    EXPECT_EQ(canvas.calls[0].pen.colour, kRed);
}

// A painting brush yields two calls, a fill with no pen and then the outline with a clear brush;
// the canvas's pen and brush are both restored.
TEST(PolyLineTest, FillPolygonFillsWithoutPenThenOutlines) {
    RecordingCanvas canvas;
    canvas.SetPen(MakePen(kRed, 3, PenStyle::Dot));
    canvas.SetBrush(Brush{kBlue, BrushStyle::Pattern, 6});
    FillPolygon(canvas, Triangle());
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].pen.style, PenStyle::None);
    EXPECT_EQ(canvas.calls[0].brush.pattern, 6);
    EXPECT_EQ(canvas.calls[0].brush.style, BrushStyle::Pattern);
    EXPECT_EQ(canvas.calls[1].pen.style, PenStyle::Dot);
    EXPECT_EQ(canvas.calls[1].brush.style, BrushStyle::Clear);
    EXPECT_EQ(canvas.calls[1].points, Triangle());
    EXPECT_EQ(canvas.CurrentPen().style, PenStyle::Dot);
    EXPECT_EQ(canvas.CurrentBrush().style, BrushStyle::Pattern);
}

// SimplePolygon only fills, with no pen, and does nothing for a white brush; SimplePolyline draws
// with the canvas pen as it stands.
TEST(PolyLineTest, SimplePolygonFillsOnlyWithAPaintingBrush) {
    RecordingCanvas canvas;
    canvas.SetPen(MakePen(kRed, 2));
    canvas.SetBrush(Brush{kWhite, BrushStyle::Solid, 1});
    SimplePolygon(canvas, Triangle());
    EXPECT_TRUE(canvas.calls.empty());

    canvas.SetBrush(Brush{kBlue, BrushStyle::Solid, 1});
    SimplePolygon(canvas, Triangle());
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].pen.style, PenStyle::None);
    EXPECT_EQ(canvas.CurrentPen().colour, kRed);

    SimplePolyline(canvas, Triangle());
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[1].kind, CallKind::Polyline);
    EXPECT_EQ(canvas.calls[1].pen.width, 2);
}

// Lineto before Init is discarded; SendData with no points, and DrawPolyline or FillPolygon with
// an empty list, emit no calls.
TEST(PolyLineTest, SendDataWithoutInitOrPointsDrawsNothing) {
    TVPolyLine line;
    line.Lineto(1, 1);
    line.SendData();
    EXPECT_EQ(line.LPt(), 0);
    RecordingCanvas canvas;
    line.Init(canvas, kDrawLine | kFillArea, 0, 0, kCloseToRow);
    line.SendData();
    DrawPolyline(canvas, {});
    FillPolygon(canvas, {});
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace vortan
