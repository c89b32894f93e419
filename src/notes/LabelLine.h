#pragma once

#include <string>

#include "formula/Environment.h"
#include "view/Canvas.h"

namespace vortan {

// Where one drawn or measured label line reached: x is the end of the line;
// lineTop and lineBottom are the extents above and below, relative to the base line.
struct LabelLineExtent {
    int x = 0;
    int lineTop = 0;
    int lineBottom = 0;
};

// Stage two for one line already rewritten by ChangeMemoLetter, starting at x with
// the given base line (the y of the bottom of capital letters). With draw off
// nothing is drawn but x still advances, so the same call measures. Unless
// keepFont, the canvas font is restored at the end.
LabelLineExtent DrawLabelLinesub(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                                 const std::u16string& text, int identity, int baseLine, FormulaEnvironment& env);
// The same with y the top of the line: base line = y + the character height of the canvas font.
LabelLineExtent DrawLabelLine(Canvas& canvas, int x, bool draw, Colour defaultColour, bool keepFont,
                              const std::u16string& text, int identity, int y, FormulaEnvironment& env);

}  // namespace vortan
