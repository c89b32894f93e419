/*
 * Decides how each formula token is drawn: its text, face, size, weight, the space around it and
 * how far its ink reaches below the base line. Face tries its sources in order: a Japanese word
 * for a geometric construction, then a sign from the symbol face, then the token's own name in the
 * Latin face. WithSpacing then adds space by token class, and GlyphOf enlarges and lowers the
 * large signs. The layout draws nothing for a glyph with empty text.
 */
#include "view/FormulaTypesetGlyphs.h"

#include <iterator>
#include <string_view>

#include "formula/TokenTable.h"
#include "view/SymbolGlyphs.h"

namespace vortan {

namespace {

const std::u16string kJapaneseFace = u"ＭＳ Ｐ明朝";

struct NamedGlyph {
    int code;
    const char16_t* text;
};

// Geometric constructions read better as the Japanese words of school mathematics.
constexpr NamedGlyph kJapaneseNames[] = {
    {tok::Ccentr, u"外心"},
    {tok::PerpLen, u"垂長"},
    {tok::Icentr, u"内心"},
    {tok::Tilt, u"傾斜"},
    {tok::Hcentr, u"垂心"},
    {tok::Gcentr, u"重心"},
    {tok::Intr, u"交点2"},
    {tok::PerpFoot, u"垂足"},
    {tok::Symmetry, u"対称"},
    {tok::Rot, u"回転"},
    {tok::IntrP, u"交点"},
    {tok::Mid, u"分点"},
    {tok::Polygon, u"多角形"},
};

// Signs taken from the symbol face, by their code points in it: ≥ ≤ ≠, π, Γ, Β, the
// radical sign, the bars of an absolute value, Σ, Π and the integral sign.
constexpr NamedGlyph kSymbolSigns[] = {
    {tok::Ge, u"\u00B3"},    {tok::Le, u"\u00A3"},      {tok::Ne, u"\u00B9"},   {tok::Gt, u">"},
    {tok::Lt, u"<"},         {tok::Eq, u"="},           {tok::Minus, u"-"},     {tok::UMinus, u"-"},
    {tok::Pi, u"p"},         {tok::Gamma, u"G"},        {tok::Beta, u"B"},      {tok::Sqrt, u"\u00D6"},
    {tok::Cbrt, u"\u00D6"},  {tok::LBracket, u"|"},     {tok::RBracket, u"|"},  {tok::Sum, u"\u00E5"},
    {tok::Product, u"P"},    {tok::Intgr, u"\u00F2"},
};

const char16_t* Find(const NamedGlyph* table, std::size_t count, int code) {
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].code == code) return table[i].text;
    return nullptr;
}

bool HasAny(const std::u16string& text, std::u16string_view letters) {
    return text.find_first_of(letters) != std::u16string::npos;
}

TokenGlyph Latin(std::u16string text) {
    TokenGlyph g;
    // Text with any of these letters gets the deeper descent 0.35; all other text gets 0.2.
    g.descent = HasAny(text, u"gjpqyzQ_") ? 0.35 : 0.2;
    g.text = std::move(text);
    return g;
}

// Operator signs sit on the base line like Latin text; letters reach lower.
TokenGlyph Symbol(std::u16string text) {
    constexpr std::u16string_view kSigns = u"-<>=\u00A3\u00B3\u00B9";
    TokenGlyph g;
    g.family = kSymbolFace;
    const bool sign = text.size() == 1 && kSigns.find(text[0]) != std::u16string_view::npos;
    // In the symbol face, the texts p and q reach lowest (0.5), a single sign from kSigns reaches
    // 0.2, and anything else reaches 0.35.
    g.descent = text == u"p" || text == u"q" ? 0.5 : sign ? 0.2 : 0.35;
    g.text = std::move(text);
    return g;
}

TokenGlyph Spaced(TokenGlyph g, double before, double after) {
    g.spaceBefore = before;
    g.spaceAfter = after;
    return g;
}

bool IsVariable(int c) {
    return (c >= tok::W && c <= tok::Y) || (c >= tok::ParamA && c <= tok::ParamV) || c == tok::J || c == tok::L;
}

bool IsLargeSign(int c) { return c == tok::Sum || c == tok::Product || c == tok::Intgr; }

TokenGlyph Face(int c) {
    // The Japanese words are shown 0.9 times the size and in their own face; only their descent
    // comes from Latin.
    if (const char16_t* word = Find(kJapaneseNames, std::size(kJapaneseNames), c)) {
        TokenGlyph g = Latin(word);
        g.family = kJapaneseFace;
        g.scale = 0.9;
        return g;
    }
    if (const char16_t* sign = Find(kSymbolSigns, std::size(kSymbolSigns), c)) return Symbol(sign);
    if (c == tok::Log2) return Latin(u"log");
    TokenGlyph g = Latin(TokenName(c));
    // Variables and class F tokens are set bold italic; the signs and Japanese words never are.
    g.boldItalic = IsVariable(c) || Tokens().classF.InSet(c);
    return g;
}

// Operators get air around them, functions and postfix operators after them.
TokenGlyph WithSpacing(TokenGlyph g, int c) {
    const TokenTables& t = Tokens();
    // The first matching test wins, so a code that is in several classes gets only the spacing of
    // the earliest test.
    if (t.classF.InSet(c) && g.text[0] == u'f') return Spaced(std::move(g), 0.125, 0.125);
    if (t.comparisonAndLogic.InSet(c)) return Spaced(std::move(g), 0.2, 0.2);
    if (t.classA.InSet(c)) return Spaced(std::move(g), 0.15, 0.15);
    // The dot tokens DotX to DotZ pull back by 1/24 of the size and keep 0.1 after them.
    if (c >= tok::DotX && c <= tok::DotZ) return Spaced(std::move(g), -1.0 / 24, 0.1);
    if (t.classM.InSet(c)) return Spaced(std::move(g), 0, 0.1);
    if (c == tok::Comma) return Spaced(std::move(g), 0, 0.4);
    if (IsLargeSign(c)) return Spaced(std::move(g), 0.05, 0.05);
    if (t.prefixFunctions.InSet(c) || t.loops.InSet(c)) return Spaced(std::move(g), 0, 0.1);
    return g;
}

}  // namespace

TokenGlyph GlyphOf(int c) {
    // Codes out of range, spaces and error tokens give a default glyph with empty text, which is
    // not drawn.
    if (c < 1 || c > kTokenCount || c == tok::Space || c == tok::Error) return {};
    TokenGlyph g = WithSpacing(Face(c), c);
    // Spacing is taken from the current size and not the glyph size, so the 1.3 scale enlarges
    // only the sign. lowered 0.15 drops it below the base line.
    if (IsLargeSign(c)) {
        g.scale = 1.3;
        g.lowered = 0.15;
    }
    return g;
}

}  // namespace vortan
