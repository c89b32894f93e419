/*
 * Turns a DispType string into strokes via PrepareTypesetting and LayOutFormula, then either only
 * measures or draws those strokes against a base line one ascent of "0" below y. DrawFitted lays
 * the formula out repeatedly with drawing off, shrinking the size, then shifts it vertically and
 * draws once. SavedCanvasState makes every LayoutFormula call that lays anything out leave the
 * canvas's pen, brush and font as it found them.
 */
#include "view/FormulaTypesetter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "view/FormulaTypesetGlyphs.h"
#include "view/FormulaTypesetLayout.h"
#include "view/FormulaTypesetPreparation.h"

namespace vortan {

namespace {

constexpr int kMaxTypesetSize = 10000;
constexpr int kImageMargin = 2;
constexpr int kMaxFittingSteps = 8;
constexpr double kMaxCoordinate = 1e8;
constexpr Colour kWhite = 16777215;

// Non-finite values give 0, and clamping to ±1e8 before rounding keeps the result within the range
// of int.
int Pixel(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -kMaxCoordinate, kMaxCoordinate)));
}

// Puts back the pen, brush and font that the canvas had before typesetting.
class SavedCanvasState {
public:
    explicit SavedCanvasState(Canvas& canvas)
        : canvas_(canvas), pen_(canvas.CurrentPen()), brush_(canvas.CurrentBrush()), font_(canvas.CurrentFont()) {}
    ~SavedCanvasState() {
        canvas_.SetPen(pen_);
        canvas_.SetBrush(brush_);
        canvas_.SetFont(font_);
    }
    SavedCanvasState(const SavedCanvasState&) = delete;
    SavedCanvasState& operator=(const SavedCanvasState&) = delete;

private:
    Canvas& canvas_;
    Pen pen_;
    Brush brush_;
    Font font_;
};

// Plain text of the formula's size has its top at the top of the line.
double BaseLineOffset(Canvas& canvas, int size) {
    canvas.SetFont(Font{kFormulaLatinFace, size});
    return canvas.MeasureText(u"0").ascent;
}

void DrawStroke(Canvas& canvas, const TypesetStroke& stroke, double x, double baseLine) {
    canvas.SetPen(Pen{stroke.colour, stroke.penWidth});
    std::vector<PixelPoint> points;
    points.reserve(stroke.points.size());
    for (const TypesetPoint& p : stroke.points) points.push_back({Pixel(x + p.x), Pixel(baseLine + p.y)});
    if (stroke.text.empty()) {
        canvas.Polyline(points.data(), static_cast<int>(points.size()));
        return;
    }
    canvas.SetFont(stroke.font);
    if (!points.empty()) canvas.TextOut(points[0].x, points[0].y, stroke.text);
}

int ExtentHeight(const FormulaExtent& e) { return e.bottom - e.top + 1; }

// Measures, shrinks the size until the formula is no taller than the canvas, then
// moves it vertically so that it lies inside, and draws it.
void DrawFitted(Canvas& canvas, const std::u16string& dispType, const FormulaStyle& style) {
    const int height = canvas.Height();
    FormulaStyle fitted = style;
    fitted.size = std::clamp(style.size, 0, kMaxTypesetSize);
    // Centres a line of the size on the canvas: a height of 40 and a size of 16 give y = 12.
    int y = (height - fitted.size) / 2;
    FormulaExtent extent = LayoutFormula(canvas, kImageMargin, y, false, dispType, fitted);
    for (int step = 0; step < kMaxFittingSteps && ExtentHeight(extent) > height && fitted.size > 1; ++step) {
        // Scales the size by the ratio of the usable height to the ink height: size 16, ink 50
        // rows, canvas 40 rows gives floor(16 * 39 / 50) = 12.
        const double scaled = std::floor(fitted.size * (height - 1.0) / ExtentHeight(extent));
        // The upper bound of size - 1 makes each step shrink by at least one; together with the
        // step limit, the loop ends.
        fitted.size = std::clamp(static_cast<int>(scaled), 1, fitted.size - 1);
        y = (height - fitted.size) / 2;
        extent = LayoutFormula(canvas, kImageMargin, y, false, dispType, fitted);
    }
    // Ink above the canvas moves down by -top. Ink below it moves up, but by no more than top, so
    // the top row never leaves the canvas.
    if (extent.top < 0) y -= extent.top;
    else if (extent.bottom > height - 1) y -= std::min(extent.bottom - (height - 1), extent.top);
    LayoutFormula(canvas, kImageMargin, y, true, dispType, fitted);
}

}  // namespace

FormulaExtent LayoutFormula(Canvas& canvas, int x, int y, bool draw, const std::u16string& dispType,
                            const FormulaStyle& style) {
    const int size = std::min(style.size, kMaxTypesetSize);
    // Nothing is laid out: the width is 0 and top and bottom both sit at y.
    if (size <= 0 || dispType.empty()) return {0, y, y};
    // Restores pen, brush and font on every return below, including the font that layout and
    // BaseLineOffset set.
    SavedCanvasState saved(canvas);
    const TypesetFormula formula = LayOutFormula(canvas, PrepareTypesetting(dispType), style, size);
    const double baseLine = y + BaseLineOffset(canvas, size);
    if (draw)
        for (const TypesetStroke& stroke : formula.strokes) DrawStroke(canvas, stroke, x, baseLine);
    // Width is the advance from x and is not offset by it; top and bottom are absolute rows around
    // the base line.
    return {Pixel(formula.box.width), Pixel(baseLine - formula.box.ascent), Pixel(baseLine + formula.box.descent)};
}

void DrawFormulaImage(Canvas& image, const std::u16string& dispType, const FormulaStyle& style) {
    image.FillRect(0, 0, image.Width(), image.Height(), kWhite);
    DrawFitted(image, dispType, style);
}

void DrawFormulaPaintBox(Canvas& box, const std::u16string& dispType, const FormulaStyle& style) {
    DrawFitted(box, dispType, style);
}

// Only the first 'E' is rewritten; text without one comes back unchanged.
std::u16string ExponentText(const std::u16string& numberText) {
    const std::size_t e = numberText.find(u'E');
    if (e == std::u16string::npos) return numberText;
    return numberText.substr(0, e) + u"*10^(" + numberText.substr(e + 1) + u")";
}

}  // namespace vortan
