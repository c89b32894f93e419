#pragma once

#include <string>

#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/DrawContext.h"

namespace vortan {

// Where a text stands relative to its point: centred on it, or centred vertically
// with its left edge a quarter of its width left of the point.
enum class TextAnchor { Centred, QuarterLeft };

// Told of each text written at a point of space, with the pixel of the point and
// the text's top-left corner, while the canvas holds its font and colour: a web
// page moves such texts with their points.
class WorldTextSink {
public:
    virtual ~WorldTextSink() = default;
    virtual void Text(const Vec3& at, PixelPoint anchor, PixelPoint corner, const std::u16string& text,
                      Canvas& canvas) = 0;
};

// Axis names and scale numbers are written in the overlay colour: black, unless a
// two-colour stereo image or a monochrome print is being drawn.
void UseTextColour(const TDrawContext& ctx, Canvas& canvas);

// Writes the text in the current font and pen colour at the projection of a world
// point. Nothing when the point is not in front of the eye or maps beyond the
// coordinate limit.
void WriteAtPoint(const TDrawContext& ctx, Canvas& canvas, const Vec3& at, const std::u16string& text,
                  TextAnchor anchor);

// The text of a scale number: its shortest decimal form, empty when that needs
// more than four characters (such numbers are not written).
std::u16string ScaleNumberText(Real v);

// Which multiples 1-5 of the unit LetterMode numbers: all (1), 2 and 4 (2), 5 (3).
bool ScaleNumberSelected(int letterMode, int multiple);

}  // namespace vortan
