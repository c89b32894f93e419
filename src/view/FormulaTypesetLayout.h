#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "view/Canvas.h"
#include "view/FormulaTypesetPreparation.h"
#include "view/FormulaTypesetter.h"

namespace vortan {

struct TypesetPoint {
    double x = 0;
    double y = 0;
};

// One drawing step of a laid-out formula, relative to the start of its base line
// (y grows downwards): a text with its top-left corner, or a polyline.
struct TypesetStroke {
    std::u16string text;
    Font font;
    std::vector<TypesetPoint> points;
    Colour colour = 0;
    int penWidth = 1;
};

// What a piece of a formula occupies around the start of its base line, and its
// strokes: the range [first, end) of the layout's strokes.
struct TypesetBox {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double trailingSpace = 0;  // the part of the width that is space after a glyph
    std::size_t first = 0;
    std::size_t end = 0;
};

struct TypesetFormula {
    TypesetBox box;
    std::vector<TypesetStroke> strokes;
};

// Lays out a prepared formula at the given size, measuring glyphs on the canvas
// (its font changes; the caller restores it). Nesting deeper than a fixed limit
// is laid out flat, so any code string gives a bounded, finite result.
TypesetFormula LayOutFormula(Canvas& canvas, const TypesetSource& source, const FormulaStyle& style, double size);

}  // namespace vortan
