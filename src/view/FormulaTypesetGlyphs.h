#pragma once

#include <string>

namespace vortan {

inline const std::u16string kFormulaLatinFace = u"Times New Roman";

// How one token of a typeset formula is drawn. Sizes and spaces are fractions of
// the current size.
struct TokenGlyph {
    std::u16string text;  // empty: the token is not drawn
    std::u16string family = kFormulaLatinFace;
    bool boldItalic = false;
    double scale = 1;        // glyph size / current size
    double lowered = 0;      // the large signs sit lower so that they centre on the line
    double spaceBefore = 0;  // negative pulls the glyph back
    double spaceAfter = 0;
    double descent = 0.2;    // how far the ink reaches below the base line, in glyph sizes
};

// How far the ink of a glyph reaches above the base line, in glyph sizes.
inline constexpr double kGlyphInkAscent = 0.7;

TokenGlyph GlyphOf(int code);

}  // namespace vortan
