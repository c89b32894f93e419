/*
 * Checks ChangeMemoLetter, which rewrites a label line before drawing: it evaluates the insertions
 * "!{...}", "!!{...}" and "?{...}" against a BasicEnvironment and turns tags and short forms into
 * single control characters for the renderer. Each row stores its two values in the parameter
 * slots that the letters a and b read. Inserted values come back inside braces so the renderer
 * typesets them as formula groups, and failed values become " error ". Further cases cover cutting
 * a line at "//", parsing the digit count after "|", and input that must pass through without
 * harm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/BasicEnvironment.h"
#include "notes/LabelMarkup.h"
#include "notes/ValueInsertion.h"

namespace vortan {
namespace {

// Slot 1 is read by the name a and slot 2 by b, as the rows show.
constexpr int kSlotA = 1;
constexpr int kSlotB = 2;

// a and b are stored in the two slots before text is rewritten; expected is the whole rewritten
// line.
struct RewriteRow {
    const char* name;
    Real a;
    Real b;
    std::u16string text;
    std::u16string expected;
};

void PrintTo(const RewriteRow& row, std::ostream* os) { *os << row.name; }

class Rewrite : public ::testing::TestWithParam<RewriteRow> {};

std::string RowName(const ::testing::TestParamInfo<RewriteRow>& info) { return info.param.name; }

TEST_P(Rewrite, GivesTheRewrittenLine) {
    const RewriteRow& row = GetParam();
    // A fresh environment per row, so values from one row never reach another.
    BasicEnvironment env;
    env.SetParameterValue(kSlotA, row.a);
    env.SetParameterValue(kSlotB, row.b);
    EXPECT_EQ(ChangeMemoLetter(row.text, -1, env), row.expected);
}

// A coefficient of 1 vanishes and -1 becomes a lone sign unless a digit follows or the line ends;
// after "+" or "-" the signs merge, so "x-!{b}" with b = -3 gives "x{+3}"; a digit count that is
// not a plain positive whole number falls back to five significant digits, so Pi gives 3.1416;
// "!!{a+b|2}" shows formula and value, "{a+b={3}}".
INSTANTIATE_TEST_SUITE_P(ValueInsertion, Rewrite, ::testing::ValuesIn(std::vector<RewriteRow>{
    {"CoefficientTwo", 2, 0, u"y=!{a}x^2", u"y={2}x^2"},
    {"CoefficientOneVanishes", 1, 0, u"y=!{a}x^2", u"y={}x^2"},
    {"CoefficientMinusOneIsSign", -1, 0, u"y=!{a}x^2", u"y={-}x^2"},
    {"OneBeforeDigitStays", 1, 0, u"!{a}2", u"{1}2"},
    {"OneAtEndStays", 1, 0, u"y=!{a}", u"y={1}"},
    {"CoefficientBeforeBracket", -1, 0, u"!{a}(x+1)", u"{-}(x+1)"},
    {"PlusShowsPositive", 0, 3, u"y=x+!{b}", u"y=x{+3}"},
    {"PlusShowsNegative", 0, -3, u"y=x+!{b}", u"y=x{-3}"},
    {"MinusNegatesPositive", 0, 3, u"y=x-!{b}", u"y=x{-3}"},
    {"MinusNegatesNegative", 0, -3, u"y=x-!{b}", u"y=x{+3}"},
    {"SignedOneBeforeLetterKeepsSign", 0, 1, u"x^2+!{b}x", u"x^2{+}x"},
    {"SignedZero", 0, 0, u"x-!{b}", u"x{+0}"},
    {"ThreeDigits", 0, 0, u"!{Pi|3}", u"{3.14}"},
    {"DefaultFiveDigits", 0, 0, u"!{Pi}", u"{3.1416}"},
    {"GarbageDigitsUseDefault", 0, 0, u"!{Pi|x7}", u"{3.1416}"},
    {"FractionalDigitsUseDefault", 0, 0, u"!{Pi|2.5}", u"{3.1416}"},
    {"NegativeDigitsUseDefault", 0, 0, u"!{Pi|-3}", u"{3.1416}"},
    {"HugePrecisionClamped", 0, 0, u"!{Pi|4000}", u"{3.14159265358979324}"},
    {"Vector", 0, 0, u"!{(1,2,3)}", u"{(1,2,3)}"},
    {"VectorKeepsItsSign", 0, 0, u"P-!{(1,2,3)}", u"P-{(1,2,3)}"},
    {"UndefinedValue", 0, 0, u"v=!{Sqrt(-1)}", u"v= error "},
    {"UncompilableFormula", 0, 0, u"!{1+}", u" error "},
    {"OperandCountFails", 0, 0, u"!{sin}", u" error "},
    {"EmptyFormula", 0, 0, u"!{}", u" error "},
    {"TwoGroups", 2, 3, u"!{a},!{b}", u"{2},{3}"},
    {"UnclosedGroupStaysText", 2, 0, u"!{a}+!{a", u"{2}+!{a"},
    {"FormulaAndValue", 1, 2, u"!!{a+b|2}", u"{a+b={3}}"},
    {"FormulaAndValueUnclosed", 1, 2, u"!!{a+b", u"!!{a+b"},
}), RowName);

// "?{...}" expands the formula as a polynomial in x with parameters replaced by their values, e.g.
// a = 2 and b = -1 turn a*x^2+b into 2x^2-1; a result that is not a polynomial, has degree above
// six, or does not compile is removed along with its braces.
INSTANTIATE_TEST_SUITE_P(PolynomialInsertion, Rewrite, ::testing::ValuesIn(std::vector<RewriteRow>{
    {"Square", 0, 0, u"?{(x+1)^2}", u"{x^2+2x+1}"},
    {"Zero", 0, 0, u"?{0}", u"{0}"},
    {"NegativeLeadAndDigits", 0, 0, u"y=?{-x^3+x/3|3}", u"y={-x^3+0.333x}"},
    {"Sextic", 0, 0, u"?{x^6-1}", u"{x^6-1}"},
    {"ParametersTakeTheirValues", 2, -1, u"?{a*x^2+b}", u"{2x^2-1}"},
    {"NotAPolynomialVanishes", 0, 0, u"y=?{Sqrt(x)};", u"y=;"},
    {"DegreeTooHighVanishes", 0, 0, u"?{x^7}", u""},
    {"UncompilableVanishes", 0, 0, u"[?{x+}]", u"[]"},
}), RowName);

// Tags match in any case and each becomes one control character; unknown tags, a lone "<" and a
// colour tag without its closing ">" stay as text. A named colour becomes one code followed by six
// hex digits, the frac tag and "~f{" share one code and both end with "}", and insertions inside
// tags are still rewritten.
INSTANTIATE_TEST_SUITE_P(Tags, Rewrite, ::testing::ValuesIn(std::vector<RewriteRow>{
    {"StylesIgnoreCase", 0, 0, u"<B>b</b><i>i</I><u>u</U>", u"\x0a" u"b\x0b\x0c" u"i\x0d\x0e" u"u\x0f"},
    {"Sizes", 0, 0, u"<L>l</L><s>s</s>", u"\x12l\x14\x13s\x14"},
    {"SubAndSup", 0, 0, u"x<sub>1</sub><SUP>2</sup>", u"x\x17" u"1\x14\x18" u"2\x14"},
    {"Normal", 0, 0, u"<normal>", u"\x09"},
    {"ColourWord", 0, 0, u"<red>P</RED>Q", u"\x11" u"FF0000P\x10Q"},
    {"ColourWords", 0, 0, u"<Blue><Green><Purple><Syan><Gray><Black>",
     u"\x11" u"0000FF\x11" u"00C000\x11" u"D000D0\x11" u"00C0C0\x11" u"808080\x11" u"000000"},
    {"ColourTag", 0, 0, u"<color=#00ff00>G</Color>", u"\x11" u"00ff00G\x10"},
    {"InvalidColourTagKeepsItsText", 0, 0, u"<Color=#zzzzzz>", u"\x11zzzzzz"},
    {"ColourTagWithoutClose", 0, 0, u"<color=#00ff00 <b", u"<color=#00ff00 <b"},
    {"SymbolAndVector", 0, 0, u"<symbol>a</Symbol><V>AB</v>", u"\x19" u"a\x1a\x15" u"AB\x16"},
    {"FracTags", 0, 0, u"<frac>1/2</frac>", u"\x1f" u"1/2}"},
    {"FracShortForm", 0, 0, u"~f{1|2}", u"\x1f" u"1|2}"},
    {"UnknownTagStaysText", 0, 0, u"a<b c>d<>e<", u"a<b c>d<>e<"},
    {"LessThanBeforeTag", 0, 0, u"x<<b>", u"x<\x0a"},
    {"VectorBraces", 0, 0, u"v{AB}+v{CD", u"\x15" u"AB\x16+\x15" u"CD"},
    {"ValueInsideTags", 2, 0, u"<red>!{a}</red>", u"\x11" u"FF0000{2}\x10"},
}), RowName);

TEST(LabelMarkup, CutAtCommentKeepsTheShownPart) {
    // Only the text before the first "//" is kept; a single "/" does not cut.
    EXPECT_EQ(CutAtComment(u"!{A}//座標"), u"!{A}");
    EXPECT_EQ(CutAtComment(u"a/b"), u"a/b");
    EXPECT_EQ(CutAtComment(u"//x"), u"");
}

TEST(LabelMarkup, InsertionDigits) {
    // Surrounding spaces are trimmed, 0 becomes 1, huge values clamp to kMaxInsertionDigits, and
    // empty or non-numeric text falls back to kDefaultInsertionDigits.
    EXPECT_EQ(InsertionDigits(u"3"), 3);
    EXPECT_EQ(InsertionDigits(u" 12 "), 12);
    EXPECT_EQ(InsertionDigits(u"0"), 1);
    EXPECT_EQ(InsertionDigits(u"1e300"), kMaxInsertionDigits);
    EXPECT_EQ(InsertionDigits(u""), kDefaultInsertionDigits);
    EXPECT_EQ(InsertionDigits(u"9|9"), kDefaultInsertionDigits);
}

TEST(LabelMarkup, IdentityIsTheCompileMode) {
    BasicEnvironment env;
    env.SetParameterValue(kSlotA, 4);
    // Mode -1 strips a leading "y=", as a connected figure's formulas are read.
    EXPECT_EQ(ChangeMemoLetter(u"!{y=a}", -1, env), u"{4}");
    // Mode 3 evaluates a plain "!{a}" to the same value.
    EXPECT_EQ(ChangeMemoLetter(u"!{a}", 3, env), u"{4}");
}

TEST(LabelMarkup, BadInputIsRewrittenWithoutHarm) {
    BasicEnvironment env;
    const std::u16string nested = std::u16string(1000, u'{') + u"x" + std::u16string(1000, u'}');
    // Braces without an insertion marker pass through unchanged, and an insertion that is never
    // closed stays as text.
    EXPECT_EQ(ChangeMemoLetter(nested, -1, env), nested);
    const std::u16string open(1000, u'{');
    EXPECT_EQ(ChangeMemoLetter(u"!{" + open, -1, env), u"!{" + open);
    const std::u16string deepValue = u"!{" + std::u16string(1000, u'(') + u"1" + std::u16string(1000, u')') + u"}";
    // A value nested 1000 brackets deep ends as " error ".
    EXPECT_EQ(ChangeMemoLetter(deepValue, -1, env), u" error ");
    const std::u16string odd = std::u16string(u"\xD800x\xDC00\x01\x1f\x11<b>") + u"Ωあ😀";
    // Lone surrogates and control characters are kept as they are, while the tag after them is
    // still converted.
    EXPECT_EQ(ChangeMemoLetter(odd, -1, env), std::u16string(u"\xD800x\xDC00\x01\x1f\x11\x0a") + u"Ωあ😀");
    std::u16string manyFractions;
    for (int i = 0; i < 1000; ++i) manyFractions += u"~f{";
    // Every "~f{" turns into one kFraction character, even with no closing brace.
    EXPECT_EQ(ChangeMemoLetter(manyFractions, -1, env), std::u16string(1000, markup::kFraction));
}

}  // namespace
}  // namespace vortan
