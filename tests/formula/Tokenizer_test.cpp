/*
 * Tests TokenizeFormula's rewriting of formula text, the token codes it produces, how it moves a
 * caret through its edits, and renaming through RetokenizeWithRename. Tokenized puts the text into
 * a fresh TVortanfunction, runs the tokenizer and returns the function. Tests can then read the
 * rebuilt TextType and the code string DispType. The rename tests compile a formula first with
 * SetFormulaText. They then compare ExecType with a direct compile to see whether recompiling
 * happened.
 */
#include <gtest/gtest.h>

#include <string>

#include "CompilerTestSupport.h"

namespace vortan {
namespace {

using testing::Codes;

// caret may be null; when given, it is moved in place to the matching spot in the rebuilt text.
TVortanfunction Tokenized(const std::u16string& text, int* caret = nullptr) {
    TVortanfunction F;
    F.TextType = text;
    TokenizeFormula(F, caret);
    return F;
}

struct NormalisationRow {
    const char* name;
    std::u16string text;
    std::u16string normalised;
};

class Normalisation : public ::testing::TestWithParam<NormalisationRow> {};

TEST_P(Normalisation, RebuildsTheText) { EXPECT_EQ(Tokenized(GetParam().text).TextType, GetParam().normalised); }

// The rows show that runs of spaces shrink to one and leading ones go, alias spellings become
// canonical names, and a point letter directly followed by x, y or z gets a dot. Three apostrophes
// become two, a single stray one after x or a is removed, and x'' becomes x'. Characters in a
// surrogate range are dropped, and everything from the first unrecognised character on is removed.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, Normalisation,
    ::testing::Values(
        NormalisationRow{"Spaces", u"  x  +   y", u"x + y"},
        NormalisationRow{"DegreeWord", u"30degree", u"30\u00B0"},
        NormalisationRow{"IntegralShortName", u"Igr(x,0,1,x)", u"Intgr(x,0,1,x)"},
        NormalisationRow{"StarAndAmpersand", u"2*a&b", u"2\u00B7a\u00D7b"},
        NormalisationRow{"OldNames", u"Vpos(P,Q)+gcm(4,6)", u"Ptan(P,Q)+gcd(4,6)"},
        NormalisationRow{"PressedSpellings", u"pressed(1)+PRESSED(2)", u"Pressed(1)+Pressed(2)"},
        NormalisationRow{"HalfWidthKatakana", u"2\uFF97x\uFF77y\uFF70", u"2\u00D7x\u00B7y\u00B0"},
        NormalisationRow{"StepNames", u"step(a)+Step(b)+Stepsize(c)", u"stepsize(a)+stepsize(b)+stepsize(c)"},
        NormalisationRow{"ComponentDots", u"Px+Qy+Rz+Xy", u"P.x+Q.y+R.z+X.y"},
        NormalisationRow{"ThreeApostrophes", u"f'''(x)", u"f''(x)"},
        NormalisationRow{"DerivativeMarks", u"f1'(x)+h'(x)+g''(x)", u"f1'(x)+h'(x)+g''(x)"},
        NormalisationRow{"StrayApostrophes", u"x'+a'+x''", u"x+a+x'"},
        NormalisationRow{"LeadingApostrophes", u"'''x", u"x"},
        NormalisationRow{"SurrogatePair", u"x\U0001F600+1", u"x+1"},
        NormalisationRow{"LoneSurrogates", std::u16string{u'x', char16_t(0xD800), u'+', char16_t(0xDC00), u'1'},
                         u"x+1"},
        NormalisationRow{"UnrecognisedTailDropped", u"x+\t1", u"x+"}),
    [](const auto& info) { return info.param.name; });

struct TokenRow {
    const char* name;
    std::u16string text;
    // Expected DispType, built from token codes by testing::Codes.
    std::u16string disp;
};

class TokenCodes : public ::testing::TestWithParam<TokenRow> {};

TEST_P(TokenCodes, CutsIntoTheseCodes) { EXPECT_EQ(Tokenized(GetParam().text).DispType, GetParam().disp); }

// Digit codes run on from Digit0, so the digit 2 is Digit0 + 2.
constexpr int kTwo = tok::Digit0 + 2;

// P is the point function only when ( follows at once; longer names win over their prefixes. After
// the Error code, the remaining characters are stored as their own code units, control characters
// included.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, TokenCodes,
    ::testing::Values(
        TokenRow{"PointFunctionBeforeBracket", u"P(2)", Codes({tok::PointFn, tok::LParen, kTwo, tok::RParen})},
        TokenRow{"PointBeforeSpace", u"P (2)", Codes({tok::PointP, tok::Space, tok::LParen, kTwo, tok::RParen})},
        TokenRow{"LongerNamesFirst", u"Pi SumC sinh Send Sum",
                 Codes({tok::Pi, tok::Space, tok::SumC, tok::Space, tok::Sinh, tok::Space, tok::Send, tok::Space,
                        tok::Sum})},
        TokenRow{"Literal", u"12.5", Codes({tok::Digit0 + 1, kTwo, tok::DecimalPoint, tok::Digit0 + 5})},
        TokenRow{"Marks", u"f''(x)", Codes({tok::F, tok::DoublePrime, tok::LParen, tok::X, tok::RParen})},
        TokenRow{"UnrecognisedTail", u"x+\t1", Codes({tok::X, tok::Plus, tok::Error, u'\t', u'1'})},
        TokenRow{"ControlCharacter", std::u16string{char16_t(1), u'x'}, Codes({tok::Error, 1, u'x'})},
        TokenRow{"UnknownWord", u"2#x", Codes({kTwo, tok::Error, u'#', u'x'})},
        TokenRow{"Empty", u"", u""}),
    [](const auto& info) { return info.param.name; });

struct CaretRow {
    const char* name;
    std::u16string text;
    int caret;
    // Caret before tokenizing; moved is where it must end up.
    std::u16string normalised;
    int moved;
};

class Caret : public ::testing::TestWithParam<CaretRow> {};

TEST_P(Caret, FollowsTheEdits) {
    int caret = GetParam().caret;
    EXPECT_EQ(Tokenized(GetParam().text, &caret).TextType, GetParam().normalised);
    EXPECT_EQ(caret, GetParam().moved);
}

// A caret after an edit shifts by the change in length. In 30degree+1, the six-letter word becomes
// one character, so 10 becomes 5, and a caret inside the replaced word moves to its end (4 becomes
// 3). Igr( growing to Intgr( moves 4 to 6. A caret past the end, or inside a dropped tail, is
// clamped to the rebuilt length.
INSTANTIATE_TEST_SUITE_P(Tokenizer, Caret,
                         ::testing::Values(CaretRow{"SameLength", u"2*x", 3, u"2\u00B7x", 3},
                                           CaretRow{"BeforeAnEdit", u"x*y+degree", 1, u"x\u00B7y+\u00B0", 1},
                                           CaretRow{"ShorterReplacement", u"30degree+1", 10, u"30\u00B0+1", 5},
                                           CaretRow{"InsideReplacement", u"30degree", 4, u"30\u00B0", 3},
                                           CaretRow{"LongerReplacement", u"Igr(", 4, u"Intgr(", 6},
                                           CaretRow{"InsertedDot", u"Px", 2, u"P.x", 3},
                                           CaretRow{"LeadingSpaces", u"  x", 3, u"x", 1},
                                           CaretRow{"Apostrophes", u"x'''", 4, u"x'", 2},
                                           CaretRow{"LeadingApostrophe", u"'x", 2, u"x", 1},
                                           CaretRow{"Surrogates", u"x\U0001F600y", 3, u"xy", 1},
                                           CaretRow{"ClampedToRecognisedText", u"x+\t1", 4, u"x+", 2},
                                           CaretRow{"OutOfRange", u"x", 9, u"x", 1}),
                         [](const auto& info) { return info.param.name; });

TEST(TokenizerRename, ReplacesOnlyTokensOfTheAllowedSet) {
    testing::CapturedMessages messages;
    TVortanfunction F;
    ASSERT_TRUE(SetFormulaText(F, u"a+abs(a)", kModeCalculator, true, messages));
    // Only tokens in the parameter set are renamed: the separate a tokens change, while the abs
    // token keeps its letter.
    RetokenizeWithRename(F, kModeCalculator, u"a", u"b", Tokens().parameters, messages);
    EXPECT_EQ(F.TextType, u"b+abs(b)");
    // The renamed formula must compile exactly as its new text would on its own.
    EXPECT_EQ(F.ExecType, testing::CompileText(u"b+abs(b)").F.ExecType);

    TTokenSet points;
    // The allowed set for the second rename: the codes from PointP through PointO.
    points.IncludeRange(tok::PointP, tok::PointO);
    ASSERT_TRUE(SetFormulaText(F, u"P+P(2)", kModeCalculator, true, messages));
    RetokenizeWithRename(F, kModeCalculator, u"P", u"Q", points, messages);
    // P(2) is the point-function token, which is outside the set, so only the bare P changes.
    EXPECT_EQ(F.TextType, u"Q+P(2)");
    // DispType is rebuilt too: its first code is now PointP + 1.
    EXPECT_EQ(F.DispType[0], tok::PointP + 1);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(TokenizerRename, UnchangedTextIsNotRecompiled) {
    testing::CapturedMessages messages;
    TVortanfunction F;
    ASSERT_TRUE(SetFormulaText(F, u"x+1", kModeCalculator, true, messages));
    // A marker in ExecType; finding it still there shows that a rename that changed nothing did
    // not recompile.
    F.ExecType = u"kept";
    RetokenizeWithRename(F, kModeCalculator, u"a", u"b", Tokens().parameters, messages);
    EXPECT_EQ(F.ExecType, u"kept");
    // A name outside the allowed set is left alone.
    RetokenizeWithRename(F, kModeCalculator, u"x", u"y", Tokens().parameters, messages);
    EXPECT_EQ(F.TextType, u"x+1");
}

}  // namespace
}  // namespace vortan
