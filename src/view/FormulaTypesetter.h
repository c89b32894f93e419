#pragma once

#include <string>

#include "view/Canvas.h"

namespace vortan {

// What a laid-out formula occupies: its advance width and the topmost and
// bottommost pixel rows its ink reaches (absolute canvas coordinates).
struct FormulaExtent {
    int width = 0;
    int top = 0;
    int bottom = 0;
};

// How a formula is typeset: the font size in pixels, the colour of its text and
// lines, and the calculator's highlight (bracket groups outlined when `outlineGroups`).
struct FormulaStyle {
    int size = 16;
    Colour colour = 0;
    bool highlight = false;
    bool outlineGroups = false;
};

// Lays out the token string `dispType` (a formula's DispType, possibly holding the
// code of unrecognised text followed by its raw characters, which is drawn in red)
// with the top of its line at y, starting at x: the base line lies one font ascent
// below y, so plain text of the style's size has its top at y. With draw off
// nothing reaches the canvas: the same call measures. The canvas's pen, brush and
// font are restored afterwards. Sizes above 10000 are taken as 10000; a size of
// 0 or less, or an empty string, lays out nothing.
FormulaExtent LayoutFormula(Canvas& canvas, int x, int y, bool draw, const std::u16string& dispType,
                            const FormulaStyle& style);

// Clears the canvas to white and draws the formula into it 2 pixels from the left,
// centred on a line of the style's size; when it is taller than the canvas the size
// shrinks until it fits, and it is moved to lie inside the canvas.
void DrawFormulaImage(Canvas& image, const std::u16string& dispType, const FormulaStyle& style);
// The same fitting on a canvas that is not cleared first (a paint box): measures, fits, then draws.
void DrawFormulaPaintBox(Canvas& box, const std::u16string& dispType, const FormulaStyle& style);

// "1.5E-7" becomes "1.5*10^(-7)" so that a computed number is typeset with a power of ten.
std::u16string ExponentText(const std::u16string& numberText);

}  // namespace vortan
