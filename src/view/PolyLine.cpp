/*
 * Batches pixel points and sends them to the canvas in single calls. Helpers draw outlines, fill
 * polygons, and swap the pen or brush for one call. TVPolyLine draws nothing until Init has given
 * it a canvas. Lineto appends, Moveto flushes and then starts afresh, and SendData draws the
 * outline and, when DrawMode's fill bit is set, the area closed toward the reference point, row or
 * column. The restorers copy the pen or brush on construction and set it back on destruction, so
 * every exit leaves the canvas as found.
 */
#include "view/PolyLine.h"

#include "view/Pens.h"

namespace vortan {

namespace {

// Pens and brushes are swapped for one drawing call and put back afterwards.
class PenRestorer {
public:
    explicit PenRestorer(Canvas& canvas) : canvas_(canvas), pen_(canvas.CurrentPen()) {}
    ~PenRestorer() { canvas_.SetPen(pen_); }
    PenRestorer(const PenRestorer&) = delete;
    PenRestorer& operator=(const PenRestorer&) = delete;

private:
    Canvas& canvas_;
    Pen pen_;
};

class BrushRestorer {
public:
    explicit BrushRestorer(Canvas& canvas) : canvas_(canvas), brush_(canvas.CurrentBrush()) {}
    ~BrushRestorer() { canvas_.SetBrush(brush_); }
    BrushRestorer(const BrushRestorer&) = delete;
    BrushRestorer& operator=(const BrushRestorer&) = delete;

private:
    Canvas& canvas_;
    Brush brush_;
};

// Canvas calls take an int count, so the span size is narrowed here.
int Count(std::span<const PixelPoint> points) { return static_cast<int>(points.size()); }

// A None pen fills without an outline; the restorer puts the old pen back at scope end.
void FillWithoutOutline(Canvas& canvas, std::span<const PixelPoint> points) {
    PenRestorer restore(canvas);
    Pen pen = canvas.CurrentPen();
    pen.colour = kWhite;
    pen.style = PenStyle::None;
    canvas.SetPen(pen);
    canvas.Polygon(points.data(), Count(points));
}

}  // namespace

// Reserves capacity up front, so appending up to kMaxPoints never reallocates.
TVPolyLine::TVPolyLine() { Larray.reserve(kMaxPoints + 2); }

// The reference row comes before the column in the parameter list.
void TVPolyLine::Init(Canvas& canvas, std::uint8_t drawMode, int refY, int refX, std::uint8_t figType) {
    LPt_ = 0;
    Larray.clear();
    GImagecanvas = &canvas;
    DrawMode = drawMode;
    FigType = figType;
    xo = refX;
    yo = refY;
}

void TVPolyLine::Lineto(int x, int y) {
    // Once full, further points are silently dropped and LPt_ stays at kMaxPoints.
    if (LPt_ >= kMaxPoints) return;
    Larray.push_back({x, y});
    ++LPt_;
}

void TVPolyLine::Moveto(int x, int y) {
    // Flushes first, so the new point is not joined to the previous run.
    SendData();
    Lineto(x, y);
}

void TVPolyLine::SendData() {
    if (LPt_ > 0 && GImagecanvas != nullptr) {
        SendLine();
        SendArea();
    }
    // The buffer is emptied even when nothing was drawn, for example before Init has set a canvas.
    LPt_ = 0;
    Larray.clear();
}

void TVPolyLine::SendLine() {
    const Pen& pen = GImagecanvas->CurrentPen();
    // No outline is drawn when the line bit is off, the pen is white or its style is None.
    if ((DrawMode & kDrawLine) == 0 || pen.colour == kWhite || pen.style == PenStyle::None) return;
    DrawPolyline(*GImagecanvas, Larray);
}

void TVPolyLine::SendArea() {
    const Brush& brush = GImagecanvas->CurrentBrush();
    // A pattern tile paints even when the brush is clear or white.
    const bool paints = HasPatternTile(brush) || (brush.style != BrushStyle::Clear && brush.colour != kWhite);
    if ((DrawMode & kFillArea) == 0 || !paints) return;
    // With kCloseToRow and yo = 50, the points (10,5) and (30,8) gain (30,50) and (10,50), closing
    // the area down to row 50.
    std::vector<PixelPoint> area = Larray;
    const PixelPoint first = area.front();
    const PixelPoint last = area.back();
    if (FigType == kCloseToPoint) {
        area.push_back({xo, yo});
    } else if (FigType == kCloseToRow) {
        area.push_back({last.x, yo});
        area.push_back({first.x, yo});
    } else if (FigType == kCloseToColumn) {
        area.push_back({xo, last.y});
        area.push_back({xo, first.y});
    }
    PenRestorer restore(*GImagecanvas);
    Pen pen = GImagecanvas->CurrentPen();
    // With the pen set to None, FillPolygon's outline step returns at once, so only the fill is
    // drawn.
    pen.style = PenStyle::None;
    GImagecanvas->SetPen(pen);
    FillPolygon(*GImagecanvas, area);
}

void DrawStyledPoly(Canvas& canvas, std::span<const PixelPoint> points, bool closed) {
    // The brush is made clear so that Polygon strokes only the outline.
    if (points.empty() || canvas.CurrentPen().style == PenStyle::None) return;
    BrushRestorer restore(canvas);
    Brush brush = canvas.CurrentBrush();
    brush.style = BrushStyle::Clear;
    canvas.SetBrush(brush);
    if (closed) {
        canvas.Polygon(points.data(), Count(points));
    } else {
        canvas.Polyline(points.data(), Count(points));
    }
}

void DrawPolyline(Canvas& canvas, std::span<const PixelPoint> points) { DrawStyledPoly(canvas, points, false); }

void FillPolygon(Canvas& canvas, std::span<const PixelPoint> points) {
    if (points.empty()) return;
    // The fill happens first, so the outline in the current pen lands on top of it.
    if (BrushPaints(canvas.CurrentBrush())) FillWithoutOutline(canvas, points);
    DrawStyledPoly(canvas, points, true);
}

void DrawLine2(Canvas& canvas, PixelPoint a, PixelPoint b) {
    const PixelPoint line[2] = {a, b};
    DrawPolyline(canvas, line);
}

void SimplePolygon(Canvas& canvas, std::span<const PixelPoint> points) {
    if (points.empty() || !BrushPaints(canvas.CurrentBrush())) return;
    FillWithoutOutline(canvas, points);
}

void SimplePolyline(Canvas& canvas, std::span<const PixelPoint> points) {
    if (points.empty()) return;
    // Uses the canvas's current pen and brush as they are, with no checks beyond emptiness.
    canvas.Polyline(points.data(), Count(points));
}

}  // namespace vortan
