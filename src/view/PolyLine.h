#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "view/Canvas.h"

namespace vortan {

// DrawMode bits of TVPolyLine.
inline constexpr std::uint8_t kDrawLine = 1;
inline constexpr std::uint8_t kFillArea = 2;

// How a filled area is closed: to the point (xo, yo), down to the row yo, or across
// to the column xo.
inline constexpr std::uint8_t kCloseToPoint = 1;
inline constexpr std::uint8_t kCloseToRow = 2;
inline constexpr std::uint8_t kCloseToColumn = 3;

// Collects the pixel points of a curve and sends them to the canvas in one call.
class TVPolyLine {
public:
    static constexpr int kMaxPoints = 40401;

    TVPolyLine();

    void Init(Canvas& canvas, std::uint8_t drawMode, int yo, int xo, std::uint8_t figType);
    // Appends a point; points beyond kMaxPoints are ignored.
    void Lineto(int x, int y);
    // Sends what was collected and starts a new polyline at (x, y).
    void Moveto(int x, int y);
    // Draws what was collected (line and/or area, by DrawMode) and empties the buffer.
    void SendData();

    int LPt() const { return LPt_; }

private:
    void SendLine();
    void SendArea();

    int LPt_ = 0;
    Canvas* GImagecanvas = nullptr;
    std::vector<PixelPoint> Larray;
    std::uint8_t DrawMode = kDrawLine;
    std::uint8_t FigType = kCloseToPoint;
    int xo = 0;
    int yo = 0;
};

// A polyline (or, closed, a polygon outline) with the style-aware pen: non-solid
// styles keep their width, the brush is clear while drawing, a None pen draws nothing.
void DrawStyledPoly(Canvas& canvas, std::span<const PixelPoint> points, bool closed);
void DrawPolyline(Canvas& canvas, std::span<const PixelPoint> points);
// The polygon filled without an outline (when the brush paints), then outlined.
void FillPolygon(Canvas& canvas, std::span<const PixelPoint> points);
void DrawLine2(Canvas& canvas, PixelPoint a, PixelPoint b);

// The polygon through already projected sample positions, filled without outline;
// nothing when the brush paints nothing. The pen is restored afterwards.
void SimplePolygon(Canvas& canvas, std::span<const PixelPoint> points);
// The plain polyline through already projected sample positions, in the current pen.
void SimplePolyline(Canvas& canvas, std::span<const PixelPoint> points);

}  // namespace vortan
