#pragma once

#include <string>

#include "formula/Environment.h"
#include "view/Canvas.h"
#include "view/Pens.h"

namespace vortan {

// Where one drawn or measured label line reached: x is the end of the line;
// lineTop and lineBottom are the extents above and below, relative to the base line.
struct LabelLineExtent {
    int x = 0;
    int lineTop = 0;
    int lineBottom = 0;
};

// One label line: `text` is the line as written (everything from the first "//"
// already cut off, see CutAtComment); it is rewritten by ChangeMemoLetter under
// `identity` and `env`, then drawn starting at x with the given base line (the y of
// the bottom of capital letters) in `defaultColour`. With draw off nothing is drawn
// but x still advances, so the same call measures. Unless keepFont, the canvas font,
// pen and brush are restored at the end; with keepFont the last font and colour stay.
// Colours named in the text pass through `colours` (the grey overlay) when given.
LabelLineExtent DrawLabelLinesub(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                                 const std::u16string& text, int identity, int baseLine, FormulaEnvironment& env,
                                 const TColourState* colours = nullptr);
// The same with y the top of the line: base line = y + the character height of the canvas font.
LabelLineExtent DrawLabelLine(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                              const std::u16string& text, int identity, int y, FormulaEnvironment& env,
                              const TColourState* colours = nullptr);

// Stage two alone, for a line already rewritten by ChangeMemoLetter.
LabelLineExtent DrawRewrittenLabelLine(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                                       std::u16string_view rewritten, int baseLine,
                                       const TColourState* colours = nullptr);

}  // namespace vortan
