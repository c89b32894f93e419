/*
 * Draws the computed loci of the point functions: curves and point sequences as one line through
 * their samples, surfaces as a grid of row and column lines. Samples sit in Pdata from index 1,
 * and a surface's grid is stored row by row, lastPointNo samples to a row and lastpointNo2 rows.
 * For front/back drawing, SurfaceCellFlags marks each grid cell that faces the eye, RowFlags and
 * ColumnFlags turn those marks into per-segment flags, and DrawSurface draws the grid twice, back
 * pen first. DrawLocusEquation walks the figure slots and hands each locus to DrawLocus.
 */
#include "view/Surfaces.h"

#include <array>

#include "document/Document.h"
#include "view/Facing.h"
#include "view/Pens.h"

namespace vortan {

namespace {

// The samples of a locus that its counts describe, guarded against counts that
// exceed the stored samples.
int SampleCount(const Tlocus& locus) {
    // Pdata[0] is not a sample, so one less than the size is available; an empty Pdata allows
    // none.
    const long long available = locus.Pdata.empty() ? 0 : static_cast<long long>(locus.Pdata.size()) - 1;
    long long count = locus.lastPointNo;
    // The product is taken in long long so that large counts cannot overflow; 11 by 5 samples need
    // 55, so Pdata must hold at least 56 entries, or the count falls to zero and nothing is drawn.
    if (locus.dimension == 2) count *= locus.lastpointNo2;
    if (count < 0 || count > available) return 0;
    return static_cast<int>(count);
}

bool IsGrid(const Tlocus& locus) {
    return locus.dimension == 2 && locus.lastPointNo > 0 && locus.lastpointNo2 > 0 && SampleCount(locus) > 0;
}

const TLocusPoint& GridSample(const Tlocus& locus, int r, int c) {
    // Row-major with the 1-based offset: lastPointNo 11, r 2, c 3 give index 26.
    return locus.Pdata[static_cast<std::size_t>(r) * static_cast<std::size_t>(locus.lastPointNo) +
                       static_cast<std::size_t>(c) + 1];
}

TSampleRun Row(const Tlocus& locus, int r) { return {&GridSample(locus, r, 0), 1, locus.lastPointNo}; }
TSampleRun Column(const Tlocus& locus, int c) {
    // A column steps over a whole row of lastPointNo samples between each of its lastpointNo2
    // points.
    return {&GridSample(locus, 0, c), locus.lastPointNo, locus.lastpointNo2};
}

std::size_t CellIndex(int columns, int r, int c) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
}

bool CellFront(const TLineFlags& cells, int columns, int r, int c) {
    // Cells outside the grid count as back, so an edge segment takes its flag from the one cell it
    // borders.
    if (r < 0 || c < 0) return false;
    const std::size_t index = CellIndex(columns, r, c);
    return index < cells.size() && cells[index] != 0;
}

// A row segment (r, c)-(r, c + 1) lies between cells (r - 1, c) and (r, c).
TLineFlags RowFlags(const Tlocus& locus, const TLineFlags& cells, int r) {
    // The grid has one fewer cell than samples in each direction; row 0 has no cell above (r - 1
    // is -1), and the last row, r equal to cellRows, has none below.
    const int columns = locus.lastPointNo - 1;
    const int cellRows = locus.lastpointNo2 - 1;
    TLineFlags flags(static_cast<std::size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        const bool below = r < cellRows && CellFront(cells, columns, r, c);
        flags[static_cast<std::size_t>(c)] = CellFront(cells, columns, r - 1, c) || below;
    }
    return flags;
}

// A column segment (r, c)-(r + 1, c) lies between cells (r, c - 1) and (r, c).
TLineFlags ColumnFlags(const Tlocus& locus, const TLineFlags& cells, int c) {
    const int columns = locus.lastPointNo - 1;
    const int cellRows = locus.lastpointNo2 - 1;
    TLineFlags flags(static_cast<std::size_t>(cellRows), 0);
    for (int r = 0; r < cellRows; ++r) {
        // c equal to columns is the last column line, which has no cell to its right; for the
        // first column c - 1 is -1.
        const bool right = c < columns && CellFront(cells, columns, r, c);
        flags[static_cast<std::size_t>(r)] = CellFront(cells, columns, r, c - 1) || right;
    }
    return flags;
}

bool CellCorners(const Tlocus& locus, int r, int c, std::array<Vec3, 4>& corners) {
    // The corners go round cell (r, c) in the order (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c)
    // and use space coordinates; one corner that is not effective leaves the cell unmarked.
    const TLocusPoint* p[4] = {&GridSample(locus, r, c), &GridSample(locus, r, c + 1), &GridSample(locus, r + 1, c + 1),
                               &GridSample(locus, r + 1, c)};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!p[i]->effective) return false;
        corners[i] = {p[i]->pxv, p[i]->pyv, p[i]->pzv};
    }
    return true;
}

void DrawGridLines(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure, const Tlocus& locus,
                   const TLineFlags* cells, bool a) {
    // LineOff1 turns off the row lines and Lineoff2 the column lines; flags are built per line
    // only when cell marks are given, and every line uses the pen already set.
    if (!figure.LineOff1) {
        for (int r = 0; r < locus.lastpointNo2; ++r) {
            const TLineFlags flags = cells ? RowFlags(locus, *cells, r) : TLineFlags{};
            drawing.lines.DrawALine(canvas, Row(locus, r), cells ? &flags : nullptr, a);
        }
    }
    if (!figure.Lineoff2) {
        for (int c = 0; c < locus.lastPointNo; ++c) {
            const TLineFlags flags = cells ? ColumnFlags(locus, *cells, c) : TLineFlags{};
            drawing.lines.DrawALine(canvas, Column(locus, c), cells ? &flags : nullptr, a);
        }
    }
}

// Back lines first, so that front lines lie on top of them.
void DrawSurface(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure, const Tlocus& locus,
                 bool AimageOn) {
    if (!IsGrid(locus)) return;
    // Without front and back, the pen set by DrawLocus draws the grid once, and a white line
    // colour draws nothing.
    if (!figure.FrontBackOn) {
        if (figure.RcolorNo == kWhite) return;
        DrawGridLines(drawing, canvas, figure, locus, nullptr, true);
        return;
    }
    // The surface is skipped only when both colours are white; otherwise the second pen draws with
    // false, then the first pen with true, over the same cell marks.
    if (figure.RcolorNo == kWhite && figure.R2Colorno == kWhite) return;
    const TLineFlags cells = SurfaceCellFlags(locus, ToVec3(drawing.ctx.view.EyePoint));
    canvas.SetPen(FigurePen(drawing.ctx, figure.R2Colorno, figure.R2Width, figure.l2style, AimageOn));
    DrawGridLines(drawing, canvas, figure, locus, &cells, false);
    canvas.SetPen(FigurePen(drawing.ctx, figure.RcolorNo, figure.RWidth, figure.Lstyle, AimageOn));
    DrawGridLines(drawing, canvas, figure, locus, &cells, true);
}

void DrawSequenceDots(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure,
                      const Tlocus& locus, bool AimageOn) {
    const TDrawContext& ctx = drawing.ctx;
    const Colour colour = FigureColour(ctx, figure.PColorNo, AimageOn);
    if (colour == kWhite) return;
    // PStyle 0 means a filled dot: pen width 1 and a brush of the dot colour; any other style uses
    // pen width 0 and a white brush.
    const bool filled = figure.PStyle == 0;
    canvas.SetPen(Pen{colour, filled ? 1 : 0, PenStyle::Solid, PenMode::Mask});
    canvas.SetBrush(Brush{filled ? colour : kWhite, BrushStyle::Solid, 1});
    const int a = MarkerRadius(ctx, figure.PWidth);
    const int count = SampleCount(locus);
    // Each sample from index 1 gets a marker only if it projected effectively and MarkerPixel
    // yields a pixel for it.
    for (int k = 1; k <= count; ++k) {
        const TLocusPoint& s = locus.Pdata[static_cast<std::size_t>(k)];
        PixelPoint at;
        if (s.qeffective && MarkerPixel(ctx.view, s.qxv, s.qyv, a, at)) DrawMarkerEllipse(canvas, at, a);
    }
    // The brush is left clear so that later figures are not filled with the dot colour.
    Brush clear = canvas.CurrentBrush();
    clear.style = BrushStyle::Clear;
    canvas.SetBrush(clear);
}

}  // namespace

TLineFlags SurfaceCellFlags(const Tlocus& locus, const Vec3& eye) {
    // A grid needs at least two samples each way to hold a cell; otherwise the marks are empty and
    // CellFront reads every cell as back.
    if (!IsGrid(locus) || locus.lastPointNo < 2 || locus.lastpointNo2 < 2) return {};
    const int columns = locus.lastPointNo - 1;
    const int rows = locus.lastpointNo2 - 1;
    TLineFlags cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
    std::array<Vec3, 4> corners;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A cell is front only when all four corners are effective and FacingFront holds for
            // them as seen from the eye.
            const bool front = CellCorners(locus, r, c, corners) && FacingFront(corners, eye);
            cells[CellIndex(columns, r, c)] = front;
        }
    }
    return cells;
}

void DrawLocus(const TFigureDrawing& drawing, Canvas& canvas, const TPointFunction& figure, const Tlocus& locus,
               bool AimageOn) {
    // The line pen and a clear brush are set before anything is drawn, so the single-pass surface
    // and the curve both use them.
    canvas.SetPen(FigurePen(drawing.ctx, figure.RcolorNo, figure.RWidth, figure.Lstyle, AimageOn));
    Brush brush = canvas.CurrentBrush();
    brush.style = BrushStyle::Clear;
    canvas.SetBrush(brush);
    if (figure.kind == KindSurface) {
        DrawSurface(drawing, canvas, figure, locus, AimageOn);
        return;
    }
    // A two-dimensional locus of any other kind draws nothing.
    if (locus.dimension == 2) return;
    const int count = SampleCount(locus);
    if (count <= 0) return;
    // One line through every counted sample, starting at Pdata[1].
    drawing.lines.DrawALine(canvas, {&locus.Pdata[1], 1, count}, nullptr, true);
    // Point sequences also get dots, except in an afterimage pass when the figure's PAImage is
    // off.
    if (figure.kind == KindPointSequence && !(AimageOn && !figure.PAImage))
        DrawSequenceDots(drawing, canvas, figure, locus, AimageOn);
}

void DrawLocusEquation(const TFigureDrawing& drawing, Canvas& canvas, const TLocuses& loci, bool AimageOn) {
    const TDocument& doc = drawing.ctx.document;
    // Slots are 1-based; kinds for which ParameterRangeCount is zero and invisible figures are
    // skipped, and loci is indexed by the same slot.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = doc.PointFunctions[static_cast<std::size_t>(slot)];
        if (ParameterRangeCount(figure.kind) == 0 || !figure.visible) continue;
        DrawLocus(drawing, canvas, figure, loci[static_cast<std::size_t>(slot)], AimageOn);
    }
}

}  // namespace vortan
