/*
 * Checks the one-line label renderer DrawLabelLinesub against a RecordingCanvas, which logs every
 * text, polyline and rectangle call so that positions, pens and fonts can be compared afterwards.
 * The fixture draws each line at x 10 on baseline 100 with a fixed default colour and a
 * BasicEnvironment, and the helpers filter the log by call kind or find one drawn string. The
 * cases cover colour markup, fractions, vector arrows, font modes, raised and lowered text,
 * embedded formulas, the measuring mode that draws nothing, and hostile input. A last case ties
 * MarkupCaptionTypesetter to the same renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/RecordingCanvas.h"
#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "notes/LabelLine.h"
#include "notes/MarkupCaptions.h"
#include "view/FormulaTypesetter.h"
#include "view/Pens.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

// A colour unlike any the markup names, so a pen that comes back to it shows that the default was
// restored.
constexpr Colour kDefault = MakeColour(1, 2, 3);
constexpr int kBaseLine = 100;
constexpr int kStartX = 10;
// The family expected for plain Latin letters; FontModesAndSizes and KeepFontLeavesTheLastFont
// compare against it.
const std::u16string kLatin = u"Times New Roman";

// Copies the calls of one kind in recorded order, so indices into the result follow drawing order.
std::vector<RecordedCall> CallsOf(const RecordingCanvas& canvas, CallKind kind) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : canvas.calls)
        if (call.kind == kind) out.push_back(call);
    return out;
}

// Joins the text of every TextOut call in order, so the result spells what reached the canvas,
// e.g. "12" for a fraction of 1 over 2.
std::u16string DrawnText(const RecordingCanvas& canvas) {
    std::u16string text;
    for (const RecordedCall& call : CallsOf(canvas, CallKind::TextOut)) text += call.text;
    return text;
}

// One drawn character: the text and the position of its top-left corner.
const RecordedCall& TextCall(const RecordingCanvas& canvas, const std::u16string& text) {
    for (const RecordedCall& call : canvas.calls)
        if (call.kind == CallKind::TextOut && call.text == text) return call;
    // The static empty call gives the caller a valid reference to read when the text was not
    // drawn, so one missing string fails the test without crashing it.
    static const RecordedCall none;
    ADD_FAILURE() << "not drawn";
    return none;
}

class LabelLineTest : public ::testing::Test {
protected:
    // keepFont true leaves the last font of the line selected on the canvas instead of restoring
    // the earlier one, as KeepFontLeavesTheLastFont checks.
    LabelLineExtent Line(std::u16string_view text, bool draw = true, bool keepFont = false) {
        return DrawLabelLinesub(canvas, kStartX, draw, kDefault, keepFont, std::u16string(text), -1, kBaseLine, env);
    }

    BasicEnvironment env;
    RecordingCanvas canvas;
};

// One table row: the markup line and the expected text and pen colour of each TextOut call, in
// drawing order.
struct ColourRow {
    const char* name;
    std::u16string text;
    std::vector<std::pair<std::u16string, Colour>> drawn;
};

// Lets gtest print the row name in failure messages instead of the bytes of the struct.
void PrintTo(const ColourRow& row, std::ostream* os) { *os << row.name; }

// Names each instantiated case after its row, e.g. ColourWordThenDefault.
std::string ColourRowName(const ::testing::TestParamInfo<ColourRow>& info) { return info.param.name; }

class LabelColours : public LabelLineTest, public ::testing::WithParamInterface<ColourRow> {};

TEST_P(LabelColours, DrawEachCharacterInItsColour) {
    Line(GetParam().text);
    const std::vector<RecordedCall> texts = CallsOf(canvas, CallKind::TextOut);
    // The size check stops the test before the loop, so it never indexes past either vector.
    ASSERT_EQ(texts.size(), GetParam().drawn.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, GetParam().drawn[i].first) << i;
        EXPECT_EQ(texts[i].pen.colour, GetParam().drawn[i].second) << i;
    }
}

const Colour kRed = MakeColour(255, 0, 0);

// An invalid colour tag is not dropped: the characters after "#" are drawn as text in the colour
// current at that point, so "#1" comes out red because red was already set, and six "z" come out
// in the default colour.
INSTANTIATE_TEST_SUITE_P(Colours, LabelColours, ::testing::ValuesIn(std::vector<ColourRow>{
    {"ColourWordThenDefault", u"<red>P</red>Q", {{u"P", kRed}, {u"Q", kDefault}}},
    {"ColourTagIsPureGreen", u"<color=#00ff00>G</color>H", {{u"G", MakeColour(0, 255, 0)}, {u"H", kDefault}}},
    {"NormalRestoresDefault", u"<Blue>B<normal>N", {{u"B", MakeColour(0, 0, 255)}, {u"N", kDefault}}},
    {"InvalidColourShowsItsLetters", u"<color=#zzzzzz>",
     {{u"z", kDefault}, {u"z", kDefault}, {u"z", kDefault}, {u"z", kDefault}, {u"z", kDefault}, {u"z", kDefault}}},
    {"InvalidColourKeepsCurrent", u"<red><color=#1>AB", {{u"1", kRed}, {u"A", kRed}, {u"B", kRed}}},
    {"ShortColourAtEnd", u"<color=#0f>", {{u"0", kDefault}, {u"f", kDefault}}},
}), ColourRowName);

// With a (0, 255, 255) overlay, named red (255, 0, 0) is drawn as (51, 255, 255), so named colours
// pass through the overlay, while Q still gets kDefault unchanged.
TEST_F(LabelLineTest, NamedColoursPassThroughTheOverlay) {
    TColourState colours;
    colours.SetColourOverlay(MakeColour(0, 255, 255));
    DrawLabelLinesub(canvas, 0, true, kDefault, false, u"<red>P</red>Q", -1, kBaseLine, env, &colours);
    EXPECT_EQ(TextCall(canvas, u"P").pen.colour, MakeColour(51, 255, 255));
    EXPECT_EQ(TextCall(canvas, u"Q").pen.colour, kDefault);
}

// Each line runs twice on fresh canvases, once measuring and once drawing: measuring must record
// no call at all yet return the same advance and the same top and bottom, and drawing records
// calls for every non-empty line.
TEST_F(LabelLineTest, MeasuringDrawsNothingAndAdvancesAsDrawing) {
    const std::vector<std::u16string> lines = {
        u"",
        u"Plain text",
        u"<L>big</L><S>small</S>",
        u"x<sup>2</sup>y<sub>1</sub>",
        u"v{AB}<V>CD</V>",
        u"~f{1|2}+<frac>a/bc</frac>=~f{~f{1|2}|3}",
        u"<symbol>abc</symbol>",
        u"日本語😀",
        u"<B><I><U>style</U></I></B>",
        u"y=!{a}x^2",
    };
    for (const std::u16string& line : lines) {
        RecordingCanvas measuring;
        RecordingCanvas drawing;
        const LabelLineExtent m =
            DrawLabelLinesub(measuring, kStartX, false, kDefault, false, line, -1, kBaseLine, env);
        const LabelLineExtent d = DrawLabelLinesub(drawing, kStartX, true, kDefault, false, line, -1, kBaseLine, env);
        EXPECT_TRUE(measuring.calls.empty());
        EXPECT_EQ(m.x, d.x);
        EXPECT_EQ(m.lineTop, d.lineTop);
        EXPECT_EQ(m.lineBottom, d.lineBottom);
        EXPECT_EQ(drawing.calls.empty(), line.empty());
    }
}

TEST_F(LabelLineTest, EveryFractionFormDrawsOneHalf) {
    for (const std::u16string_view line : {u"~f{1|2}", u"<frac>1/2</frac>", u"~f{1/2}"}) {
        // The fixture canvas is reused, so its log is cleared for each spelling.
        canvas.calls.clear();
        // Expected geometry: one horizontal bar, the numerator above it, the denominator below the
        // numerator at the same x, the bar starting at or left of the numerator and ending right
        // of it, and an extent reaching the bar's end less one with its top below zero and its
        // bottom above zero.
        const LabelLineExtent e = Line(line);
        EXPECT_EQ(DrawnText(canvas), u"12");
        const RecordedCall& one = TextCall(canvas, u"1");
        const RecordedCall& two = TextCall(canvas, u"2");
        const std::vector<RecordedCall> bars = CallsOf(canvas, CallKind::Polyline);
        ASSERT_EQ(bars.size(), 1u);
        const PixelPoint left = bars[0].points[0];
        const PixelPoint right = bars[0].points[1];
        EXPECT_EQ(left.y, right.y);
        EXPECT_LT(one.points[0].y, left.y);
        EXPECT_GT(two.points[0].y, one.points[0].y);
        EXPECT_EQ(one.points[0].x, two.points[0].x);
        EXPECT_LE(left.x, one.points[0].x);
        EXPECT_GT(right.x, one.points[0].x);
        EXPECT_GE(e.x, right.x - 1);
        EXPECT_LT(e.lineTop, 0);
        EXPECT_GT(e.lineBottom, 0);
    }
}

// A one-digit numerator over a three-digit denominator is centred, so "1" starts to the right of
// "2".
TEST_F(LabelLineTest, FractionCentresTheNarrowerPart) {
    Line(u"~f{1|234}");
    EXPECT_GT(TextCall(canvas, u"1").points[0].x, TextCall(canvas, u"2").points[0].x);
}

// Without "|" there is no denominator: both digits are drawn as the numerator, no bar is stroked,
// and the pen still advances.
TEST_F(LabelLineTest, FractionWithoutDenominatorHasNoBar) {
    const LabelLineExtent e = Line(u"~f{12}");
    EXPECT_EQ(DrawnText(canvas), u"12");
    EXPECT_TRUE(CallsOf(canvas, CallKind::Polyline).empty());
    EXPECT_GT(e.x, kStartX);
}

TEST_F(LabelLineTest, VectorArrowRunsOverTheText) {
    // Brace form and tag form (its closing tag in lower case) both give two strokes: a shaft from
    // A's left edge to C's left edge at one height above the baseline, then a head that starts at
    // the shaft's right end and goes left and up.
    for (const std::u16string_view line : {u"v{AB}C", u"<V>AB</v>C"}) {
        canvas.calls.clear();
        Line(line);
        const std::vector<RecordedCall> strokes = CallsOf(canvas, CallKind::Polyline);
        ASSERT_EQ(strokes.size(), 2u);
        const RecordedCall& a = TextCall(canvas, u"A");
        const RecordedCall& c = TextCall(canvas, u"C");
        const std::vector<PixelPoint>& shaft = strokes[0].points;
        const std::vector<PixelPoint>& head = strokes[1].points;
        EXPECT_EQ(shaft[0].x, a.points[0].x);
        EXPECT_EQ(shaft[1].x, c.points[0].x);
        EXPECT_EQ(shaft[0].y, shaft[1].y);
        EXPECT_LT(shaft[0].y, kBaseLine);
        EXPECT_EQ(head[0], shaft[1]);
        EXPECT_LT(head[1].x, head[0].x);
        EXPECT_LT(head[1].y, head[0].y);
    }
}

TEST_F(LabelLineTest, FontModesAndSizes) {
    // <symbol> changes the family for its text only, kana select another family, <L> enlarges, and
    // <B> is never closed, so it makes "B" bold while "b" before it stays plain.
    Line(u"<symbol>a</symbol>bあ<L>L</L><B>B");
    EXPECT_EQ(TextCall(canvas, u"a").font.family, u"Symbol");
    EXPECT_EQ(TextCall(canvas, u"a").font.pixelSize, 18);  // 16 x 1.1
    EXPECT_EQ(TextCall(canvas, u"b").font.family, kLatin);
    EXPECT_EQ(TextCall(canvas, u"b").font.pixelSize, 17);  // 16 x 1.07
    EXPECT_EQ(TextCall(canvas, u"あ").font.family, u"ＭＳ Ｐ明朝");
    EXPECT_EQ(TextCall(canvas, u"あ").font.pixelSize, 16);
    EXPECT_EQ(TextCall(canvas, u"L").font.pixelSize, 22);  // 21 x 1.07
    EXPECT_TRUE(TextCall(canvas, u"B").font.bold);
    EXPECT_FALSE(TextCall(canvas, u"b").font.bold);
}

TEST_F(LabelLineTest, SuperscriptIsSmallerAndHigher) {
    // Raised and lowered digits share the smaller size, and the lowered "3" starts lower than the
    // raised "2".
    Line(u"A<sup>2</sup>B<sub>3</sub>");
    const RecordedCall& a = TextCall(canvas, u"A");
    const RecordedCall& two = TextCall(canvas, u"2");
    const RecordedCall& three = TextCall(canvas, u"3");
    EXPECT_EQ(two.font.pixelSize, 11);  // 10 x 1.07
    // The bottom of the raised digit stands above the bottom of the capital.
    EXPECT_LT(two.points[0].y + two.font.pixelSize, a.points[0].y + a.font.pixelSize);
    EXPECT_EQ(three.font.pixelSize, 11);
    EXPECT_GT(three.points[0].y, two.points[0].y);
}

TEST_F(LabelLineTest, KeepFontLeavesTheLastFont) {
    // The canvas font is preset to size 20: without keepFont the label puts family and size back
    // afterwards, with it the symbol family and the enlarged size 26 remain.
    Font base;
    base.pixelSize = 20;
    canvas.SetFont(base);
    Line(u"<symbol><L>a");
    EXPECT_EQ(canvas.CurrentFont().family, kLatin);
    EXPECT_EQ(canvas.CurrentFont().pixelSize, 20);
    Line(u"<symbol><L>a", true, true);
    EXPECT_EQ(canvas.CurrentFont().family, u"Symbol");
    EXPECT_EQ(canvas.CurrentFont().pixelSize, 26);
}

TEST_F(LabelLineTest, ExtentsFollowDescenders) {
    // An empty line that is only measured leaves x at the start and returns top 0 and bottom -100;
    // the descender of "g" moves the bottom lower than "A" alone.
    const LabelLineExtent empty = Line(u"", false);
    EXPECT_EQ(empty.x, kStartX);
    EXPECT_EQ(empty.lineTop, 0);
    EXPECT_EQ(empty.lineBottom, -100);
    const LabelLineExtent plain = Line(u"A", false);
    const LabelLineExtent descending = Line(u"Ag", false);
    EXPECT_LT(plain.lineTop, 0);
    EXPECT_GT(descending.lineBottom, plain.lineBottom);
}

TEST_F(LabelLineTest, FormulaGroupAdvancesByTheTypesetWidth) {
    // A brace group is typeset as a formula: the expected advance is the width LayoutFormula gives
    // the tokenized "x+1" at size 18 in measuring mode, and the log is cleared so the final check
    // sees only the label's calls.
    TVortanfunction F;
    F.TextType = u"x+1";
    TokenizeFormula(F);
    FormulaStyle style;
    style.size = 18;  // 1.1 x 16
    const int width = LayoutFormula(canvas, 0, 0, false, F.DispType, style).width;
    canvas.calls.clear();
    EXPECT_EQ(Line(u"{x+1}", false).x, kStartX + width);
    // The group "{x+§}" draws nothing and leaves x at the start.
    EXPECT_EQ(Line(u"{x+§}").x, kStartX);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(LabelLineTest, TopOfLineVariantUsesTheCharacterHeight) {
    RecordingCanvas other;
    // DrawLabelLine takes the top of the line instead of the baseline: given a y 16 less than
    // kBaseLine it must record the same points as DrawLabelLinesub at kBaseLine.
    DrawLabelLine(other, kStartX, true, kDefault, false, u"Ag", -1, kBaseLine - 16, env);
    Line(u"Ag");
    ASSERT_EQ(other.calls.size(), canvas.calls.size());
    for (std::size_t i = 0; i < canvas.calls.size(); ++i) EXPECT_EQ(other.calls[i].points, canvas.calls[i].points);
}

// Deep nesting, unclosed groups, stray closers, control characters, lone surrogates, very long
// lines and huge numbers must all return, with x never left of the start.
TEST_F(LabelLineTest, BadInputIsDrawnWithoutHarm) {
    std::u16string deepFractions;
    for (int i = 0; i < 1000; ++i) deepFractions += u"~f{1|";
    std::vector<std::u16string> lines = {
        std::u16string(1000, u'{') + u"x" + std::u16string(1000, u'}'),
        std::u16string(1000, u'{'),
        deepFractions + u"2",
        u"~f{1|2",
        u"</frac>}}}",
        u"<color=#",
        u"\x11",
        u"\x16v{A}}}\x16",
        std::u16string(u"\xD800\xDC00\xDFFF\x01\x1e") + u"Ωあ😀",
        std::u16string(5000, u'W'),
        u"!{Pi|999999999999999999999}?{x|1e999}",
    };
    std::u16string longLine;
    // 20000 repeats of "<v{~f{" open 40000 groups that are never closed.
    for (int i = 0; i < 20000; ++i) longLine += u"<v{~f{";
    lines.push_back(longLine);
    for (const std::u16string& line : lines) {
        canvas.calls.clear();
        const LabelLineExtent e = Line(line);
        EXPECT_GE(e.x, kStartX);
    }
}

TEST(MarkupCaptions, DrawsTheShownPartOfTheCaption) {
    BasicEnvironment env;
    MarkupCaptionTypesetter captions(env);
    RecordingCanvas canvas;
    // Width measures only the text before "//" and draws nothing; it must equal the renderer's
    // measuring result for the cut text with the same 3. Draw then puts P at the given x 40 in red
    // and Q in the passed default colour.
    const int width = captions.Width(canvas, u"<red>P</red>Q//comment", 3);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(width, DrawLabelLinesub(canvas, 0, false, 0, false, u"<red>P</red>Q", 3, 0, env).x);
    captions.Draw(canvas, u"<red>P</red>Q//comment", 40, 50, 3, kDefault);
    EXPECT_EQ(DrawnText(canvas), u"PQ");
    EXPECT_EQ(TextCall(canvas, u"P").pen.colour, kRed);
    EXPECT_EQ(TextCall(canvas, u"Q").pen.colour, kDefault);
    EXPECT_EQ(TextCall(canvas, u"P").points[0].x, 40);
}

}  // namespace
}  // namespace vortan
