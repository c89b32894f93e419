/*
 * Lays out a formula's token codes as text and line strokes whose sizes are measured on a canvas.
 * Besides tokens, the codes carry start and end markers for groups, numerators, denominators,
 * roots, exponents and arrows. Layout reads them left to right with a single cursor and recurses
 * through Line for each nested part. Each construct returns a TypesetBox: its width, its ascent
 * and descent about its base line, and the range of strokes it added. A box is built at the origin
 * and moved by Shift when its parent places it, which relies on each box's strokes being
 * contiguous in strokes_. y grows downward, so ink above the base line has negative y.
 */
#include "view/FormulaTypesetLayout.h"

#include <algorithm>
#include <cmath>

#include "formula/TokenTable.h"
#include "view/FormulaTypesetGlyphs.h"
#include "view/SymbolGlyphs.h"

namespace vortan {

namespace {

using namespace typeset;

// The end code of the top row, which no closer matches.
constexpr int kNoEnd = -1;
// Deeper structure is laid out flat: the recursion stays shallow on any input.
constexpr int kMaxDepth = 60;
// FontPixels clamps every font size to at most this many pixels.
constexpr int kMaxFontPixels = 20000;
// Only this many code units of the tail are drawn.
constexpr std::size_t kMaxTailLength = 1000;

constexpr double kUnit = 0.1;                // the spacing unit, in sizes
constexpr double kExponentScale = 0.65;
constexpr double kExponentRaise = 0.45;      // base line of an exponent above that of a plain base
constexpr double kExponentOverlap = 0.25;    // how far below the top of a tall base an exponent's base line sits
constexpr double kExponentClearance = 0.2;   // of an exponent's lowest point above the base line
constexpr double kFractionAxis = 0.3;        // height of the fraction bar above the base line
constexpr double kFractionGap = 0.12;
// Brackets and radicals are set in a font whose glyph just covers the content
// with a margin, so that nested groups grow by a margin each, not by a factor.
constexpr double kBracketMargin = 0.05;
constexpr double kBracketTop = 0.69;         // ink of a bracket glyph above its base line, in glyph sizes
constexpr double kBracketDescent = 0.22;     // and below it
constexpr double kRadicalMargin = 0.08;
constexpr double kRadicalTop = 0.79;         // ink of the radical sign above its base line, in glyph sizes
constexpr double kRadicalDescent = 0.01;
constexpr double kRootClearance = 0.12;      // space between the operand and the bar over it
constexpr double kCubeScale = 0.6;
constexpr double kCubeRaise = 0.5;           // base line of the small 3 above that of the radical, in glyph sizes
constexpr double kArrowClearance = 0.12;
constexpr double kArrowHead = 0.2;

constexpr Colour kOutlineColour = 10551200;
constexpr int kOutlinePenWidth = 2;
constexpr Colour kErrorColour = 255;

// Roots and exponents open with a token followed by kGroupStart, so their ends appear only among
// the closers and FlatLine balances them against that kGroupStart.
bool IsOpening(int c) {
    return c == kArrowStart || c == kGroupStart || c == kDenominatorStart || c == kNumeratorStart ||
           c == tok::LBracket;
}

bool IsClosing(int c) {
    return c == kArrowEnd || c == kGroupEnd || c == kDenominatorEnd || c == kNumeratorEnd || c == kRootEnd ||
           c == kExponentEnd || c == tok::RBracket;
}

int FontPixels(double size) {
    // A non-finite size gives 1 pixel; any other size is rounded and clamped to 1..kMaxFontPixels.
    if (!std::isfinite(size)) return 1;
    return static_cast<int>(std::nearbyint(std::clamp(size, 1.0, static_cast<double>(kMaxFontPixels))));
}

// Lines are a fifteenth of the size thick and at least 1 pixel: size 30 gives 2.
int PenWidth(double size) { return std::max(1, FontPixels(size / 15)); }

// Lets Measure skip SetFont when the canvas already holds the font.
bool SameFont(const Font& a, const Font& b) {
    return a.family == b.family && a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

// Items placed side by side on one base line.
struct Row {
    TypesetBox box;
    double previousAscent = 0;  // of the last item: an exponent after it rises above it
    double trailingSpace = 0;   // after the last item: an exponent sits close to it (sin^2)
    bool expectsOperand = true; // a "+" or "-" here is a sign and takes no spaces
};

bool OpensOperand(int c) { return Tokens().classA.InSet(c) || c == tok::Comma; }

class Layout {
public:
    Layout(Canvas& canvas, const std::vector<int>& codes, const FormulaStyle& style)
        : canvas_(canvas), codes_(codes), style_(style) {}

    TypesetBox Formula(double size, const TypesetSource& source) {
        bool closed = false;
        Row row = StartRow(size);
        Place(row, Line(size, 0, kNoEnd, closed));
        // The tail is set in kErrorColour, one unit after the formula.
        if (source.hasTail && !source.tail.empty()) Place(row, Tail(source.tail, size), 0, kUnit * size);
        return row.box;
    }

    std::vector<TypesetStroke> TakeStrokes() { return std::move(strokes_); }

private:
    // Returns 0 past the end of the codes.
    int Peek() const { return pos_ < codes_.size() ? codes_[pos_] : 0; }

    Row StartRow(double size) {
        Row row;
        // The row's range starts at the current end of strokes_, and Place moves its end forward
        // as items are added.
        row.box.first = row.box.end = strokes_.size();
        row.previousAscent = kGlyphInkAscent * size;
        return row;
    }

    void Place(Row& row, const TypesetBox& item, double dy = 0, double gap = 0) {
        // The item moves right by the row's width plus gap and down by dy. An exponent placed with
        // dy = -raise therefore adds raise to its ascent in the row.
        Shift(item, row.box.width + gap, dy);
        row.box.width += gap + item.width;
        row.box.ascent = std::max(row.box.ascent, item.ascent - dy);
        row.box.descent = std::max(row.box.descent, item.descent + dy);
        row.box.end = strokes_.size();
        row.previousAscent = item.ascent - dy;
        row.trailingSpace = item.trailingSpace;
        row.box.trailingSpace = item.trailingSpace;
        // Item sets expectsOperand again after a plain token; after any other item, a following +
        // or - is a binary operator.
        row.expectsOperand = false;
    }

    void Shift(const TypesetBox& box, double dx, double dy) {
        // Only strokes that lie in the box's range and exist are moved.
        for (std::size_t i = box.first; i < box.end && i < strokes_.size(); ++i)
            for (TypesetPoint& p : strokes_[i].points) {
                p.x += dx;
                p.y += dy;
            }
    }

    // Whether the row ends at code c. A closer that no group waits for is left to
    // the enclosing rows, and at the top it becomes an item of its own.
    bool EndsRow(int c, int end, bool& closed) {
        if (!IsClosing(c)) return false;
        // The matching closer is consumed here. A different closer is not consumed, so the
        // enclosing row that waits for it still sees it.
        if (c == end) {
            ++pos_;
            closed = true;
            return true;
        }
        return end != kNoEnd;
    }

    TypesetBox Line(double size, int depth, int end, bool& closed) {
        // Beyond kMaxDepth, the rest of this group is drawn token by token, with no recursion.
        if (depth > kMaxDepth) return FlatLine(size, end, closed);
        Row row = StartRow(size);
        while (pos_ < codes_.size() && !EndsRow(codes_[pos_], end, closed)) Item(row, codes_[pos_++], size, depth);
        return row.box;
    }

    TypesetBox FlatLine(double size, int end, bool& closed) {
        Row row = StartRow(size);
        // open counts the openers not yet closed, so a closer ends this row only when open is 0.
        // Every code, markers included, goes through Token.
        int open = 0;
        while (pos_ < codes_.size()) {
            const int c = codes_[pos_];
            if (open == 0 && EndsRow(c, end, closed)) break;
            ++pos_;
            if (IsOpening(c)) ++open;
            if (IsClosing(c) && open > 0) --open;
            Place(row, Token(c, size, row.box.width == 0, false));
        }
        return row.box;
    }

    TypesetBox Nested(double size, int depth, int end) {
        // closed is dropped: a group that lacks its closer ends where the enclosing closer or the
        // codes end.
        bool closed = false;
        return Line(size, depth + 1, end, closed);
    }

    void Item(Row& row, int c, double size, int depth) {
        // first is taken before anything is added, so the box of a fraction, root or bracket
        // starts with its own strokes.
        const std::size_t first = strokes_.size();
        const int next = Peek();
        if (c == kNumeratorStart) return FractionItem(row, size, depth);
        // A "/" that is directly followed by a denominator, with no marked numerator, gets an
        // empty numerator box at the current stroke position.
        if (c == tok::Div && next == kDenominatorStart) {
            ++pos_;
            const TypesetBox numerator{0, 0, 0, 0, first, first};
            return Place(row, Fraction(first, numerator, Nested(size, depth, kDenominatorEnd), size));
        }
        // A root sign not followed by kGroupStart falls through and is drawn as a plain token.
        if ((c == tok::Sqrt || c == tok::Cbrt) && next == kGroupStart) {
            ++pos_;
            return Place(row, Root(first, Nested(size, depth, kRootEnd), c == tok::Cbrt, size));
        }
        if (c == tok::Pow && next == kGroupStart) {
            ++pos_;
            // The exponent is laid out at 0.65 of the size before Exponent raises it.
            return Exponent(row, Nested(size * kExponentScale, depth, kExponentEnd), size);
        }
        if (c == kGroupStart) {
            const TypesetBox content = Nested(size, depth, kGroupEnd);
            return Place(row, Brackets(first, content, u"(", u")", size, style_.highlight && style_.outlineGroups));
        }
        if (c == tok::LBracket) return BarsItem(row, size, depth);
        if (c == kArrowStart) return Place(row, Arrow(first, Nested(size, depth, kArrowEnd), size));
        if (c == kDenominatorStart) return Place(row, Nested(size, depth, kDenominatorEnd));
        // A + or - where an operand is expected, at the row start or after a class A operator or a
        // comma, is a sign and gets no space on either side.
        const bool sign = (c == tok::Plus || c == tok::Minus) && row.expectsOperand;
        Place(row, Token(c, size, sign || row.box.width == 0, sign));
        row.expectsOperand = OpensOperand(c);
    }

    // The numerator marks; only when the "/" and a denominator follow is it a fraction.
    void FractionItem(Row& row, double size, int depth) {
        const std::size_t first = strokes_.size();
        const TypesetBox numerator = Nested(size, depth, kNumeratorEnd);
        // Without a "/" followed by a denominator start, the numerator is placed as plain content
        // and the codes after it are left to the caller.
        if (Peek() != tok::Div || pos_ + 1 >= codes_.size() || codes_[pos_ + 1] != kDenominatorStart)
            return Place(row, numerator);
        pos_ += 2;
        const TypesetBox denominator = Nested(size, depth, kDenominatorEnd);
        Place(row, Fraction(first, numerator, denominator, size));
    }

    void BarsItem(Row& row, double size, int depth) {
        const std::size_t first = strokes_.size();
        bool closed = false;
        // The opening bar is already consumed. If the codes end before the closing bar, only the
        // opening bar is drawn.
        const TypesetBox content = Line(size, depth + 1, tok::RBracket, closed);
        const std::u16string bar = GlyphOf(tok::LBracket).text;
        Place(row, Brackets(first, content, bar, closed ? bar : std::u16string(), size, false));
    }

    void Exponent(Row& row, const TypesetBox& exponent, double size) {
        // The exponent rises by the largest of three amounts. At size 20 after a plain glyph, with
        // exponent descent 2.6, these are 9, 14 - 5 = 9 and 2.6 + 4 = 6.6, so it rises 9.
        const double raise = std::max({kExponentRaise * size, row.previousAscent - kExponentOverlap * size,
                                        exponent.descent + kExponentClearance * size});
        // The gap subtracts the previous item's trailing space, so an exponent sits close to a
        // function name that has space after it.
        Place(row, exponent, -raise, size / 15 - row.trailingSpace);
    }

    TextMetrics Measure(const Font& font, const std::u16string& text) {
        if (!SameFont(canvas_.CurrentFont(), font)) canvas_.SetFont(font);
        TextMetrics m = canvas_.MeasureText(text);
        // Negative widths are clamped to 0.
        m.width = std::max(m.width, 0);
        return m;
    }

    // Adds a text stroke with its base line at y; returns its advance width.
    double Text(const std::u16string& text, const Font& font, double x, double y, Colour colour) {
        const TextMetrics m = Measure(font, text);
        // The stroke's point is the text's top-left corner: y minus the measured ascent.
        strokes_.push_back({text, font, {{x, y - m.ascent}}, colour, 1});
        return m.width;
    }

    void Polyline(std::vector<TypesetPoint> points, int penWidth, Colour colour) {
        strokes_.push_back({{}, {}, std::move(points), colour, penWidth});
    }

    TypesetBox Token(int c, double size, bool noSpaceBefore, bool noSpaceAfter) {
        const std::size_t first = strokes_.size();
        const TokenGlyph g = GlyphOf(c);
        // An empty glyph adds no stroke and gives an empty box at the current position.
        if (g.text.empty()) return {0, 0, 0, 0, first, first};
        const double glyphSize = size * g.scale;
        const Font font{g.family, FontPixels(glyphSize), g.boldItalic, g.boldItalic};
        const double before = noSpaceBefore ? 0 : g.spaceBefore * size;
        const double lowered = g.lowered * size;
        const double width = Text(g.text, font, before, lowered, style_.colour);
        const double after = noSpaceAfter ? 0 : g.spaceAfter * size;
        // Ascent and descent come from the glyph's fixed ink fractions, not from the font's
        // metrics. trailingSpace reports the space after the token for a following exponent.
        return {std::max(0.0, before + width + after), kGlyphInkAscent * glyphSize - lowered,
                g.descent * glyphSize + lowered, after, first, strokes_.size()};
    }

    TypesetBox Tail(const std::u16string& tail, double size) {
        const std::size_t first = strokes_.size();
        const Font font{kFormulaLatinFace, FontPixels(size)};
        const double width = Text(tail.substr(0, kMaxTailLength), font, 0, 0, kErrorColour);
        return {width, kGlyphInkAscent * size, 0.35 * size, 0, first, strokes_.size()};
    }

    TypesetBox Fraction(std::size_t first, const TypesetBox& numerator, const TypesetBox& denominator, double size) {
        // The bar lies axis above the base line, the numerator's lowest ink lies gap above the bar
        // and the denominator's top lies gap below it. Both are centred in a width one unit wider
        // on each side than the wider of the two. At size 20, axis is 6 and gap is 2.4.
        const double unit = kUnit * size;
        const double axis = kFractionAxis * size;
        const double gap = kFractionGap * size;
        const double width = std::max(numerator.width, denominator.width) + 2 * unit;
        Shift(numerator, (width - numerator.width) / 2, -axis - gap - numerator.descent);
        Shift(denominator, (width - denominator.width) / 2, -axis + gap + denominator.ascent);
        const int pen = PenWidth(size);
        Polyline({{unit / 2, -axis}, {width - unit / 2, -axis}}, pen, style_.colour);
        const double ascent = axis + gap + numerator.ascent + numerator.descent;
        const double descent = gap + denominator.ascent + denominator.descent - axis;
        // The descent is at least the pen width.
        return {width, ascent, std::max(descent, static_cast<double>(pen)), 0, first, strokes_.size()};
    }

    TypesetBox Root(std::size_t first, const TypesetBox& operand, bool cube, double size) {
        const int pen = PenWidth(size);
        // The bar sits kRootClearance above the operand's ink.
        const double bar = -(operand.ascent + kRootClearance * size);
        const double inkHeight = operand.descent - bar + kRadicalMargin * size;
        // The radical glyph is made large enough that its ink covers the operand, the clearance
        // and the margin, and never smaller than size. Its base line is then set so the top of its
        // ink meets the bar. Example: operand ascent 14, descent 4, size 20 give bar -16.4, ink
        // 22, glyph 27.5 and base about 5.3.
        const double glyphSize = std::max(size, inkHeight / (kRadicalTop + kRadicalDescent));
        const double radicalBase = bar + kRadicalTop * glyphSize;
        const Font font{kSymbolFace, FontPixels(glyphSize)};
        const double radicalWidth = Text(GlyphOf(tok::Sqrt).text, font, 0, radicalBase, style_.colour);
        // The operand starts past the radical and at least half a size from the left.
        const double left = std::max(size / 2, radicalWidth);
        Shift(operand, left, 0);
        const double right = left + operand.width + kUnit * size / 2;
        // The bar starts a twentieth of the size before the operand, so that it meets the
        // radical's top.
        Polyline({{left - size / 20, bar}, {right, bar}}, pen, style_.colour);
        if (cube)
            Text(u"3", Font{kFormulaLatinFace, FontPixels(kCubeScale * size)}, 0.1 * size,
                 radicalBase - kCubeRaise * glyphSize, style_.colour);
        // The descent is whichever reaches lower, the operand or the radical's ink.
        const double descent = std::max(operand.descent, radicalBase + kRadicalDescent * glyphSize);
        return {right + kUnit * size / 2, -bar + pen, descent, 0, first, strokes_.size()};
    }

    // Brackets (or bars) drawn at the height of their content, centred on it.
    TypesetBox Brackets(std::size_t first, const TypesetBox& content, const std::u16string& open,
                        const std::u16string& close, double size, bool outline) {
        // The glyph is grown until its ink covers the content plus a margin at each end, and never
        // shrunk below size.
        const double inkHeight = content.ascent + content.descent + 2 * kBracketMargin * size;
        const double glyphSize = std::max(size, inkHeight / (kBracketTop + kBracketDescent));
        // base centres the glyph's ink, from kBracketTop above to kBracketDescent below its base
        // line, on the middle of the content.
        const double base = (content.descent - content.ascent + (kBracketTop - kBracketDescent) * glyphSize) / 2;
        // A "(" is set in the Latin face and the bars in the symbol face; the closing glyph uses
        // the same font as the opening one.
        const std::u16string& face = open == u"(" ? kFormulaLatinFace : kSymbolFace;
        const Font font{face, FontPixels(glyphSize)};
        const double openWidth = Text(open, font, 0, base, style_.colour);
        Shift(content, openWidth, 0);
        double width = openWidth + content.width;
        if (!close.empty()) width += Text(close, font, width, base, style_.colour);
        const double ascent = std::max(content.ascent, kBracketTop * glyphSize - base);
        const double descent = std::max(content.descent, base + kBracketDescent * glyphSize);
        // The outline is drawn only for parenthesised groups when the style asks for both
        // highlight and outlineGroups.
        if (outline)
            Polyline({{0, -ascent}, {width, -ascent}, {width, descent}, {0, descent}, {0, -ascent}},
                     kOutlinePenWidth, kOutlineColour);
        return {width, ascent, descent, 0, first, strokes_.size()};
    }

    TypesetBox Arrow(std::size_t first, const TypesetBox& content, double size) {
        const int pen = PenWidth(size);
        const double y = -(content.ascent + kArrowClearance * size);
        const double head = kArrowHead * size;
        // The box is no wider than the content, so the arrowhead's tip lies on the content's right
        // edge.
        const double tip = content.width;
        Polyline({{0, y}, {tip, y}}, pen, style_.colour);
        Polyline({{tip - head, y - head / 2}, {tip, y}, {tip - head, y + head / 2}}, pen, style_.colour);
        return {content.width, -y + head / 2 + pen, content.descent, 0, first, strokes_.size()};
    }

    Canvas& canvas_;
    const std::vector<int>& codes_;
    const FormulaStyle& style_;
    std::size_t pos_ = 0;
    std::vector<TypesetStroke> strokes_;
};

}  // namespace

// The strokes are taken only after the whole layout, once every Shift is done. Coordinates are
// relative to the left end of the formula's base line.
TypesetFormula LayOutFormula(Canvas& canvas, const TypesetSource& source, const FormulaStyle& style, double size) {
    Layout layout(canvas, source.codes, style);
    TypesetFormula formula;
    formula.box = layout.Formula(size, source);
    formula.strokes = layout.TakeStrokes();
    return formula;
}

}  // namespace vortan
