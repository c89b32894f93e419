/*
 * Tests the formula layout from source text to drawn calls. Text is compiled in calculator mode
 * into a token string, which is what PrepareTypesetting marks with structure codes and
 * LayoutFormula measures or draws. Drawing goes to a RecordingCanvas, and the tests inspect its
 * recorded TextOut, Polyline and FillRect calls for face, style, size and position. The Typeset
 * helper finds those calls by text, and the position helpers turn a call into a base line and a
 * left or right edge. The later tests check that measuring agrees with drawing, that canvas state
 * is restored, that an image shrinks to fit, and that arbitrary or deeply nested token strings
 * stay within bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/Compiler.h"
#include "formula/Messages.h"
#include "formula/TokenTable.h"
#include "view/FormulaTypesetPreparation.h"
#include "view/FormulaTypesetter.h"
#include "RecordingCanvas.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

// Default pixel size for Style(); several tests measure offsets as fractions of it, e.g. kSize / 2
// = 10 pixels.
constexpr int kSize = 20;

// Compiles text in calculator mode and returns the token string left in DispType, which is what
// the typesetter consumes; messages go to a SilentMessages sink so compile problems don't surface
// in the test output.
std::u16string Tokens(const std::u16string& text) {
    TVortanfunction F;
    SilentMessages messages;
    SetFormulaText(F, text, kModeCalculator, false, messages);
    return F.DispType;
}

FormulaStyle Style(int size = kSize) {
    FormulaStyle style;
    style.size = size;
    return style;
}

// Holds one layout run: the 800 by 600 recording canvas it drew on and the extent LayoutFormula
// returned, plus lookups over the recorded calls.
struct Typeset {
    RecordingCanvas canvas{800, 600};
    FormulaExtent extent;

    // Collects every TextOut call whose text equals the argument exactly, in drawing order, so a
    // multi-character run such as "sin" only matches as a whole.
    std::vector<const RecordedCall*> Texts(const std::u16string& text) const {
        std::vector<const RecordedCall*> found;
        for (const RecordedCall& call : canvas.calls)
            if (call.kind == CallKind::TextOut && call.text == text) found.push_back(&call);
        return found;
    }
    // Expects exactly one match; when nothing matches it still returns a call with a single point
    // at 0, 0 so BaseLine, Left and Right can index points[0] without going out of range.
    const RecordedCall& Text(const std::u16string& text) const {
        const auto found = Texts(text);
        EXPECT_EQ(found.size(), 1u) << "text drawn once";
        static const RecordedCall none = [] {
            RecordedCall call;
            call.points.push_back({0, 0});
            return call;
        }();
        return found.empty() ? none : *found[0];
    }
    // Every Polyline call in drawing order; fraction bars, root bars, arrows and group outlines
    // all arrive this way.
    std::vector<const RecordedCall*> Lines() const {
        std::vector<const RecordedCall*> found;
        for (const RecordedCall& call : canvas.calls)
            if (call.kind == CallKind::Polyline) found.push_back(&call);
        return found;
    }
};

// Lays out the compiled text with drawing on (fourth argument true) at 10, 100 and keeps both the
// canvas and the returned extent.
Typeset Draw(const std::u16string& text, FormulaStyle style = Style()) {
    Typeset t;
    t.extent = LayoutFormula(t.canvas, 10, 100, true, Tokens(text), style);
    return t;
}

// The base line of a drawn text: the recording canvas puts it 4/5 of the size below the top.
int BaseLine(const RecordedCall& call) { return call.points[0].y + call.font.pixelSize * 4 / 5; }
int Left(const RecordedCall& call) { return call.points[0].x; }
// Estimates the right edge by taking each character as half the pixel size wide: "sin" at 20
// pixels ends 30 pixels right of its left edge.
int Right(const RecordedCall& call) {
    return call.points[0].x + static_cast<int>(call.text.size()) * call.font.pixelSize / 2;
}

// A two-point polyline with equal y and different x, so neither a single point nor a vertical
// stroke counts.
bool IsHorizontal(const RecordedCall& line) {
    return line.points.size() == 2 && line.points[0].y == line.points[1].y && line.points[0].x != line.points[1].x;
}

// The mantissa keeps its own sign and the exponent is copied with whatever sign it was written
// with, so "+20" stays "+20" while "10" gets none; a number without E and the empty string pass
// through unchanged.
TEST(FormulaTypesetterTest, ExponentTextWritesAPowerOfTen) {
    const struct {
        const char* name;
        std::u16string number;
        std::u16string expected;
    } rows[] = {
        {"negative exponent", u"1.5E-7", u"1.5*10^(-7)"},
        {"positive exponent", u"2E+20", u"2*10^(+20)"},
        {"negative mantissa", u"-3.25E10", u"-3.25*10^(10)"},
        {"no exponent", u"123.5", u"123.5"},
        {"empty", u"", u""},
    };
    for (const auto& row : rows) EXPECT_EQ(ExponentText(row.number), row.expected) << row.name;
}

TEST(FormulaTypesetterTest, PreparationMarksTheStructure) {
    using namespace typeset;
    // Digit tokens are consecutive from Digit0, so Digit0 + 2 is the code for 2; likewise PointP +
    // 1 is the next point, Q.
    const int d1 = tok::Digit0 + 1, d2 = tok::Digit0 + 2, d3 = tok::Digit0 + 3, d5 = tok::Digit0 + 5;
    const struct {
        const char* name;
        std::u16string text;
        std::vector<int> expected;
    } rows[] = {
        {"typed brackets of a numerator vanish", u"(a+b)/c",
         {kNumeratorStart, tok::ParamA, tok::Plus, tok::ParamB, kNumeratorEnd, tok::Div, kDenominatorStart,
          tok::ParamC, kDenominatorEnd}},
        {"the denominator takes the term", u"1/2x",
         {kNumeratorStart, d1, kNumeratorEnd, tok::Div, kDenominatorStart, d2, tok::X, kDenominatorEnd}},
        {"stacked exponents", u"x^2^3",
         {tok::X, tok::Pow, kGroupStart, d2, tok::Pow, kGroupStart, d3, kExponentEnd, kExponentEnd}},
        {"bracketed base of a power", u"(a+b)^2",
         {kGroupStart, tok::ParamA, tok::Plus, tok::ParamB, kGroupEnd, tok::Pow, kGroupStart, d2, kExponentEnd}},
        {"root operand", u"Sqrt(x+1)", {tok::Sqrt, kGroupStart, tok::X, tok::Plus, d1, kRootEnd}},
        {"implicit function argument", u"sin 2x", {tok::Sin, kGroupStart, d2, tok::X, kGroupEnd}},
        {"powered sine", u"sin^2 x",
         {tok::Sin, tok::Pow, kGroupStart, d2, kExponentEnd, kGroupStart, tok::X, kGroupEnd}},
        {"point vector", u"PQ", {kArrowStart, tok::PointP, tok::PointP + 1, kArrowEnd}},
        {"distance of two points", u"[PQ]", {tok::LBracket, tok::PointP, tok::PointP + 1, tok::RBracket}},
        {"absolute value", u"abs(x)", {tok::LBracket, tok::X, tok::RBracket}},
        {"vector literal", u"(1,2)", {kGroupStart, d1, tok::Comma, d2, kGroupEnd}},
        {"literal digits", u"12.5", {d1, d2, tok::DecimalPoint, d5}},
        {"postfix operand", u"x!", {tok::X, tok::Factorial}},
        {"unmatched brackets stay flat", u"(x+1", {tok::LParen, tok::X, tok::Plus, d1}},
    };
    // Each row compares the whole code sequence after preparation: structural brackets become
    // start and end markers, exponents and function arguments are wrapped in groups, and a bracket
    // with no partner stays a plain LParen.
    for (const auto& row : rows) EXPECT_EQ(PrepareTypesetting(Tokens(row.text)).codes, row.expected) << row.name;
}

// Symbol-face glyphs are given as raw code points and compared character for character; the large
// operator signs come out at 26 pixels and the Japanese name at 18 instead of the base 20.
TEST(FormulaTypesetterTest, GlyphsUseTheirFacesAndStyles) {
    const struct {
        const char* name;
        std::u16string formula;
        std::u16string glyph;
        std::u16string family;
        bool boldItalic;
        int pixelSize;
    } rows[] = {
        {"variable", u"x+1", u"x", u"Times New Roman", true, kSize},
        {"parameter", u"a+1", u"a", u"Times New Roman", true, kSize},
        {"number", u"x+7", u"7", u"Times New Roman", false, kSize},
        {"operator", u"x+1", u"+", u"Times New Roman", false, kSize},
        {"minus", u"x-1", u"-", u"Symbol", false, kSize},
        {"less or equal", u"x<=1", u"\u00A3", u"Symbol", false, kSize},
        {"not equal", u"x<>1", u"\u00B9", u"Symbol", false, kSize},
        {"pi", u"2Pi", u"p", u"Symbol", false, kSize},
        {"gamma", u"Gamma(x)", u"G", u"Symbol", false, kSize},
        {"sum sign", u"Sum(k,1,10,k)", u"\u00E5", u"Symbol", false, 26},
        {"integral sign", u"Intgr(x,0,1,x)", u"\u00F2", u"Symbol", false, 26},
        {"function name", u"sin x", u"sin", u"Times New Roman", false, kSize},
        {"user function", u"f(x)", u"f", u"Times New Roman", true, kSize},
        {"japanese name", u"mid(P,Q)", u"分点", u"ＭＳ Ｐ明朝", false, 18},
    };
    for (const auto& row : rows) {
        const Typeset t = Draw(row.formula);
        const auto found = t.Texts(row.glyph);
        ASSERT_FALSE(found.empty()) << row.name;
        EXPECT_EQ(found[0]->font.family, row.family) << row.name;
        // Variables, parameters and user function names must be both bold and italic; numbers,
        // operators and built-in names must not be.
        EXPECT_EQ(found[0]->font.bold && found[0]->font.italic, row.boldItalic) << row.name;
        EXPECT_EQ(found[0]->font.pixelSize, row.pixelSize) << row.name;
    }
}

TEST(FormulaTypesetterTest, FractionStacksNumeratorOverDenominator) {
    const Typeset alone = Draw(u"1");
    const Typeset fraction = Draw(u"1/2x");
    // A stacked fraction must take more vertical room than a lone digit.
    EXPECT_GT(fraction.extent.bottom - fraction.extent.top, alone.extent.bottom - alone.extent.top);
    const auto lines = fraction.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(IsHorizontal(*lines[0]));
    const int bar = lines[0]->points[0].y;
    const RecordedCall& one = fraction.Text(u"1");
    const RecordedCall& two = fraction.Text(u"2");
    const RecordedCall& x = fraction.Text(u"x");
    EXPECT_LT(BaseLine(one), bar);
    // The denominator's base line sits more than half a size (10 pixels) below the single bar, the
    // numerator's somewhere above it.
    EXPECT_GT(BaseLine(two), bar + kSize / 2);
    EXPECT_EQ(BaseLine(two), BaseLine(x)) << "2x is the whole denominator";
    EXPECT_GT(Left(x), Left(two));
}

TEST(FormulaTypesetterTest, StackedExponentsRiseAndShrink) {
    const Typeset t = Draw(u"x^2^3");
    const RecordedCall& x = t.Text(u"x");
    const RecordedCall& two = t.Text(u"2");
    const RecordedCall& three = t.Text(u"3");
    // Each exponent level is drawn smaller and higher than its base, and 3 lies further right than
    // 2.
    EXPECT_LT(two.font.pixelSize, x.font.pixelSize);
    EXPECT_LT(three.font.pixelSize, two.font.pixelSize);
    EXPECT_LT(BaseLine(two), BaseLine(x));
    EXPECT_LT(BaseLine(three), BaseLine(two));
    EXPECT_GT(Left(three), Left(two));
}

TEST(FormulaTypesetterTest, StructuralBracketsAreNotDrawn) {
    const struct {
        const char* name;
        std::u16string formula;
    } rows[] = {
        {"numerator", u"(a+b)/c"},
        {"denominator", u"c/(a+b)"},
        {"root", u"Sqrt(x+1)"},
        {"exponent", u"x^(a+b)"},
        {"power of a variable", u"2x^2"},
    };
    // Brackets that only delimit a numerator, denominator, root operand or exponent are dropped,
    // so no "(" or ")" text may appear.
    for (const auto& row : rows) {
        const Typeset t = Draw(row.formula);
        EXPECT_TRUE(t.Texts(u"(").empty()) << row.name;
        EXPECT_TRUE(t.Texts(u")").empty()) << row.name;
    }
}

TEST(FormulaTypesetterTest, BracketGroupsGrowWithTheirContent) {
    const Typeset flat = Draw(u"sin(x)");
    const Typeset tall = Draw(u"sin(1/x)");
    EXPECT_EQ(flat.Text(u"(").font.pixelSize, flat.Text(u")").font.pixelSize);
    // Ordinary brackets stay drawn as text and are scaled to what they enclose, so a fraction
    // inside makes them larger than around a lone x.
    EXPECT_GT(tall.Text(u"(").font.pixelSize, flat.Text(u"(").font.pixelSize);
}

TEST(FormulaTypesetterTest, RootsDrawARadicalAndABar) {
    const Typeset square = Draw(u"Sqrt(x+1)");
    // The radical is a raw code in the Symbol face, drawn to the left of the operand.
    const RecordedCall& radical = square.Text(u"\u00D6");
    EXPECT_EQ(radical.font.family, u"Symbol");
    const RecordedCall& x = square.Text(u"x");
    EXPECT_GT(Left(x), Left(radical));
    const auto lines = square.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(IsHorizontal(*lines[0]));
    // The bar runs above the top half of the operand and past the estimated right edge of the last
    // operand character.
    EXPECT_LT(lines[0]->points[0].y, BaseLine(x) - kSize / 2) << "the bar is above the operand";
    EXPECT_GT(lines[0]->points[1].x, Right(square.Text(u"1")));
    // A square root draws no index, while the cube root below draws a smaller 3 left of its
    // operand along with the same radical.
    EXPECT_TRUE(square.Texts(u"3").empty());

    const Typeset cube = Draw(u"Cbrt(x)");
    const RecordedCall& three = cube.Text(u"3");
    EXPECT_LT(three.font.pixelSize, kSize);
    EXPECT_LT(Left(three), Left(cube.Text(u"x")));
    EXPECT_FALSE(cube.Texts(u"\u00D6").empty());
}

TEST(FormulaTypesetterTest, PointPairsShowAnArrowOrBars) {
    const Typeset vector = Draw(u"PQ");
    const RecordedCall& p = vector.Text(u"P");
    const RecordedCall& q = vector.Text(u"Q");
    const auto lines = vector.Lines();
    ASSERT_FALSE(lines.empty());
    // Every point of the arrow lines lies above the upper half of P, and the first line spans from
    // at most P's left to at least Q's estimated right less one pixel.
    for (const RecordedCall* line : lines)
        for (const PixelPoint& point : line->points) EXPECT_LT(point.y, BaseLine(p) - kSize / 2);
    EXPECT_LE(lines[0]->points[0].x, Left(p));
    EXPECT_GE(lines[0]->points[1].x, Right(q) - 1);

    const Typeset distance = Draw(u"[PQ]");
    // Square brackets around a point pair become two Symbol-face bars, one before P and one after
    // Q, and no arrow line.
    const auto bars = distance.Texts(u"|");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->font.family, u"Symbol");
    EXPECT_LT(Left(*bars[0]), Left(distance.Text(u"P")));
    EXPECT_GT(Left(*bars[1]), Left(distance.Text(u"Q")));
    EXPECT_TRUE(distance.Lines().empty()) << "no arrow over a distance";
}

TEST(FormulaTypesetterTest, UnrecognisedTailIsRed) {
    // The "#?" tail is not recognised and is drawn as one text run after the recognised part, with
    // pen colour 255 where the recognised text uses 0.
    const Typeset t = Draw(u"x+1#?");
    EXPECT_EQ(t.Text(u"x").pen.colour, 0);
    const RecordedCall& tail = t.Text(u"#?");
    EXPECT_EQ(tail.pen.colour, 255);
    EXPECT_GT(Left(tail), Left(t.Text(u"1")));
}

TEST(FormulaTypesetterTest, AreaOptionOutlinesBracketGroups) {
    FormulaStyle style = Style();
    style.highlight = true;
    // Counts five-point polylines drawn with that pen colour and width 2, the shape used for a
    // group outline.
    auto outlines = [](const Typeset& t) {
        int count = 0;
        for (const RecordedCall* line : t.Lines())
            if (line->pen.colour == 10551200 && line->pen.width == 2 && line->points.size() == 5) ++count;
        return count;
    };
    // Highlight alone outlines nothing; with outlineGroups both bracket groups, sin(x) and (a+b),
    // get a frame.
    EXPECT_EQ(outlines(Draw(u"sin(x)+(a+b)", style)), 0);
    style.outlineGroups = true;
    EXPECT_EQ(outlines(Draw(u"sin(x)+(a+b)", style)), 2);
}

TEST(FormulaTypesetterTest, MeasuringDrawsNothingAndAgreesWithDrawing) {
    // Each formula is laid out twice on the same canvas, first measuring only (fourth argument
    // false) and then drawing; both runs must report the same width, top and bottom, and only the
    // second may record calls.
    for (const char16_t* formula : {u"x^2+1", u"1/(1+1/x)", u"Sqrt(x)+Cbrt(PQ.x)", u"[PQ]+f'(x)", u"x+1#?"}) {
        RecordingCanvas canvas;
        const FormulaExtent measured = LayoutFormula(canvas, 5, 40, false, Tokens(formula), Style());
        EXPECT_TRUE(canvas.calls.empty());
        const FormulaExtent drawn = LayoutFormula(canvas, 5, 40, true, Tokens(formula), Style());
        EXPECT_FALSE(canvas.calls.empty());
        EXPECT_EQ(measured.width, drawn.width);
        EXPECT_EQ(measured.top, drawn.top);
        EXPECT_EQ(measured.bottom, drawn.bottom);
        EXPECT_GT(drawn.width, 0);
    }
}

// Pen and font set before the call must be current again afterwards, even though the root and
// fraction change both while drawing.
TEST(FormulaTypesetterTest, CanvasStateIsRestored) {
    RecordingCanvas canvas;
    canvas.SetPen(Pen{123, 3});
    canvas.SetFont(Font{u"Other", 9});
    LayoutFormula(canvas, 0, 0, true, Tokens(u"Sqrt(x)/2"), Style());
    EXPECT_EQ(canvas.CurrentPen().colour, 123);
    EXPECT_EQ(canvas.CurrentPen().width, 3);
    EXPECT_EQ(canvas.CurrentFont().family, u"Other");
    EXPECT_EQ(canvas.CurrentFont().pixelSize, 9);
}

TEST(FormulaTypesetterTest, ImageShrinksATallFormulaToFit) {
    // Four nested fractions at 30 pixels are too tall for a 40-pixel-high canvas, so every text
    // must shrink and keep its base line inside 0..39.
    const std::u16string tall = Tokens(u"1/(1/(1/(1/(1+x))))");
    RecordingCanvas image(300, 40);
    DrawFormulaImage(image, tall, Style(30));
    ASSERT_FALSE(image.calls.empty());
    // The image variant fills the background first; the paint box variant records the same calls
    // without that fill, hence exactly one call fewer.
    EXPECT_EQ(image.calls[0].kind, CallKind::FillRect);
    EXPECT_EQ(image.calls[0].colour, 16777215);
    int texts = 0;
    for (const RecordedCall& call : image.calls) {
        if (call.kind != CallKind::TextOut) continue;
        ++texts;
        EXPECT_LT(call.font.pixelSize, 30);
        EXPECT_GE(BaseLine(call), 0);
        EXPECT_LT(BaseLine(call), 40);
    }
    // Seven texts: four numerator 1s plus the 1, + and x of the innermost denominator, with no
    // structural bracket drawn.
    EXPECT_EQ(texts, 7);

    RecordingCanvas box(300, 40);
    DrawFormulaPaintBox(box, tall, Style(30));
    ASSERT_FALSE(box.calls.empty());
    EXPECT_NE(box.calls[0].kind, CallKind::FillRect);
    EXPECT_EQ(box.calls.size(), image.calls.size() - 1);
}

TEST(FormulaTypesetterTest, ImageKeepsAFormulaThatFits) {
    RecordingCanvas image(300, 60);
    // At 20 pixels "x+1" fits in 300 by 60, so no text is shrunk.
    DrawFormulaImage(image, Tokens(u"x+1"), Style(20));
    for (const RecordedCall& call : image.calls) {
        if (call.kind == CallKind::TextOut) {
            EXPECT_EQ(call.font.pixelSize, 20);
        }
    }
}

// Builds a token string straight from codes, truncating each to 16 bits, to feed the layout inputs
// the compiler would not produce.
std::u16string FromCodes(const std::vector<int>& codes) {
    std::u16string s;
    for (int c : codes) s.push_back(static_cast<char16_t>(c));
    return s;
}

// Concatenates piece count times and appends last, e.g. Repeated(u"(x+", 2, u"x") gives "(x+(x+x".
std::u16string Repeated(const std::u16string& piece, int count, const std::u16string& last = {}) {
    std::u16string s;
    for (int i = 0; i < count; ++i) s += piece;
    return s + last;
}

std::u16string RandomCodes(std::uint32_t seed, int length) {
    std::u16string s;
    for (int i = 0; i < length; ++i) {
        // A linear congruential step that wraps modulo 2^32 through unsigned arithmetic; the
        // higher bits then pick a code in 1..200, never 0.
        seed = seed * 1664525u + 1013904223u;
        s.push_back(static_cast<char16_t>(1 + (seed >> 8) % 200));
    }
    return s;
}

// Seventy levels of brackets, bars or roots at 16 pixels must stay under 480 pixels high with no
// font reaching that size, so each level may only add a bounded margin.
TEST(FormulaTypesetterTest, NestedGroupsGrowByAMarginPerLevel) {
    const struct {
        const char* name;
        std::u16string formula;
    } rows[] = {
        {"brackets", Repeated(u"(x+", 70, u"x") + Repeated(u")", 70)},
        {"absolute values", Repeated(u"[x+", 70, u"x") + Repeated(u"]", 70)},
        {"roots", Repeated(u"Sqrt(x+", 70, u"x") + Repeated(u")", 70)},
    };
    for (const auto& row : rows) {
        RecordingCanvas canvas;
        const FormulaExtent e = LayoutFormula(canvas, 0, 0, true, Tokens(row.formula), Style(16));
        EXPECT_LT(e.bottom - e.top, 30 * 16) << row.name;
        int largest = 0;
        for (const RecordedCall& call : canvas.calls) largest = std::max(largest, call.font.pixelSize);
        EXPECT_LT(largest, 30 * 16) << row.name;
    }
}

// Rows cover empty, random and raw codes, 1000-deep nesting, unmatched openers and closers, codes
// beyond the token table and lone operators; each must lay out without crashing and stay within
// bounds.
TEST(FormulaTypesetterTest, AnyTokenStringLaysOutSafely) {
    const struct {
        const char* name;
        std::u16string codes;
    } rows[] = {
        {"empty", u""},
        {"random codes", RandomCodes(7, 400)},
        {"more random codes", RandomCodes(99, 2000)},
        {"1000 nested brackets", Tokens(Repeated(u"(", 1000, u"x") + Repeated(u")", 1000))},
        {"nested sums in brackets", Tokens(Repeated(u"(x+", 150, u"x") + Repeated(u")", 150))},
        {"1000 open brackets", Tokens(Repeated(u"(", 1000, u"x"))},
        {"nested square brackets", FromCodes(std::vector<int>(1000, tok::LBracket))},
        {"closing square brackets", FromCodes(std::vector<int>(50, tok::RBracket))},
        {"nested fractions", Tokens(Repeated(u"1/(", 150, u"x") + Repeated(u")", 150))},
        {"nested roots", Tokens(Repeated(u"Sqrt(", 150, u"x") + Repeated(u")", 150))},
        {"exponent tower", Tokens(Repeated(u"x^", 500, u"x"))},
        {"powered functions", Tokens(Repeated(u"sin^2 ", 200, u"x"))},
        {"point chains", Tokens(Repeated(u"PQ", 200))},
        {"many literals", Tokens(Repeated(u"1.5+", 300, u"2"))},
        {"codes above the table", FromCodes({tok::X, 189, 946, 947, 948, 955, 999, 1000, 65535, tok::Y})},
        {"error code with text", FromCodes({tok::X, tok::Error, 1, 9, 31, 0xD800, u'a', tok::Error, 0x3042})},
        {"error code only", FromCodes({tok::Error})},
        {"lone operators", FromCodes({tok::Pow, tok::Div, tok::Sqrt, tok::Cbrt, tok::Vec, tok::Norm, tok::Send})},
    };
    // At size 16 the bound is 2000 * 16 + 10000 = 42000, and size 0 uses max(0, 1), giving 12000.
    for (int size : {0, 1, 2, 16, 10000}) {
        // Deep nesting grows a formula by a margin per level, never by a factor per level.
        const int limit = 2000 * std::max(size, 1) + 10000;
        for (const auto& row : rows) {
            RecordingCanvas canvas;
            const FormulaExtent e = LayoutFormula(canvas, 10, 10, true, row.codes, Style(size));
            EXPECT_GE(e.width, 0) << row.name << " at " << size;
            EXPECT_LE(e.top, e.bottom) << row.name << " at " << size;
            EXPECT_LT(std::max(std::abs(e.top), std::abs(e.bottom)), limit) << row.name << " at " << size;
            for (const RecordedCall& call : canvas.calls) {
                // No call may use a font smaller than 1 pixel, whatever the style size.
                EXPECT_GE(call.font.pixelSize, 1) << row.name << " at " << size;
                EXPECT_LE(call.font.pixelSize, limit) << row.name << " at " << size;
                for (const PixelPoint& p : call.points)
                    EXPECT_LT(std::max(std::abs(p.x), std::abs(p.y)), limit) << row.name << " at " << size;
            }
            // At size 0 nothing at all may be drawn.
            if (size == 0) {
                EXPECT_TRUE(canvas.calls.empty()) << row.name;
            }
        }
    }
}

}  // namespace
}  // namespace vortan
