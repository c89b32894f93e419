#pragma once

#include <string>

#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/DrawContext.h"

namespace vortan {

inline constexpr int kLabelPositionCount = 13;

// Measures and draws one caption line. identity is the figure's number (1-22), or
// -1 for captions that belong to no figure: formulas inside the caption are
// evaluated under it. The plain implementation draws the text as it stands; the
// mark-up typesetter replaces it.
class CaptionTypesetter {
public:
    virtual ~CaptionTypesetter() = default;
    // The width of the caption in the canvas's current font.
    virtual int Width(Canvas& canvas, const std::u16string& caption, int identity) const;
    // Draws the caption with its top-left corner at (x, y) in the current font, in the given colour.
    virtual void Draw(Canvas& canvas, const std::u16string& caption, int x, int y, int identity,
                      Colour colour) const;
};

// The caption typesetter of a drawing context: its own, or the plain one.
const CaptionTypesetter& CaptionsOf(const TDrawContext& ctx);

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
