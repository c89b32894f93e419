#pragma once

#include <string>
#include <string_view>

#include "formula/Value.h"
#include "notes/LabelLine.h"

// Pieces of stage two shared by the line walk and the fraction layout.
namespace vortan::labels {

// A fraction inside a fraction is laid out by measuring and drawing its parts as
// lines of their own; beyond this depth fraction groups are drawn as plain text so
// that the work stays bounded.
inline constexpr int kMaxFractionDepth = 6;

// Nearest integer, halves to even; 0 for values no pixel coordinate can take.
int Rounded(Real v);

struct LineRequest {
    int x = 0;
    bool draw = false;
    Colour defaultColour = 0;
    bool keepFont = false;
    int baseLine = 0;
    int depth = 0;  // fractions this line lies in
    const TColourState* colours = nullptr;
};

// Stage two of one rewritten line.
LabelLineExtent TypesetLine(Canvas& canvas, std::u16string_view text, const LineRequest& request);

struct FractionParts {
    std::u16string_view numerator;
    std::u16string_view denominator;
};

// Splits at the first separator outside nested groups: "|" when the contents hold
// exactly one, "/" otherwise. Without a separator the denominator is empty.
FractionParts SplitFraction(std::u16string_view contents);

// What a fraction occupies: its advance and the absolute rows it reaches.
struct FractionBox {
    int width = 0;
    int top = 0;
    int bottom = 0;
};

// Lays out (and when parts.draw, draws) a fraction at x on the base line of `parts`;
// the canvas font is the Latin face at `size`. `parts` carries the request for the
// numerator and denominator lines: their default colour, depth and drawing flag.
FractionBox LayOutFraction(Canvas& canvas, const FractionParts& fraction, int x, int size, Colour colour,
                           const LineRequest& parts);

}  // namespace vortan::labels
