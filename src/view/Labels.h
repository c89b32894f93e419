#pragma once

#include <string>

#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/DrawContext.h"

namespace vortan {

inline constexpr int kLabelPositionCount = 13;

// The caption of a figure as one line of text. identity is the figure's number
// (1-22), or -1 for captions that belong to no figure; the mark-up typesetter,
// which evaluates formulas in the caption under that identity, takes this place.
int CaptionWidth(Canvas& canvas, const std::u16string& caption, int identity);
// Draws the caption with its top-left corner at (x, y) in the current font and pen colour.
void DrawCaption(Canvas& canvas, const std::u16string& caption, int x, int y, int identity);

// True when every character of the text has a single-byte form in the Japanese code page.
bool HasSingleByteForm(const std::u16string& text);

// The label font: Times New Roman for single-byte text, else the Japanese gothic
// face; regular, sized outputScale x (baseFontSize + 1).
Font LabelFont(const std::u16string& caption, int outputScale, int baseFontSize);

// The world direction in which label position p (1-13) places a caption beside its
// point; (0, 0, 0) centres it, as does any number outside the table.
Vec3 LabelDirection(int labelPos);

// The top-left corner of a caption w pixels wide whose letter "P" is h pixels high,
// for a point at pixel (X, Y) and the direction d turned into the view frame.
PixelPoint LabelCorner(int X, int Y, int w, int h, const Vec3& viewDirection);

// A figure's caption beside its point at pixel `at`: nothing when labelPos <= 0 or
// the caption is empty. The text is drawn in the overlay colour (black normally)
// on a clear background; font, pen colour and brush are restored afterwards.
void DrawFigureLabel(const TDrawContext& ctx, Canvas& canvas, const std::u16string& caption, int labelPos,
                     PixelPoint at, int identity);

}  // namespace vortan
