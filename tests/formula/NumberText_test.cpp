/*
 * Tests reading plain number text, twelve-digit general formatting, and number entry that falls
 * back to evaluating a formula. ReadNumberText is driven by a parameterized table, and
 * FormatGeneral12 by direct calls. EvaluateNumberText runs through a fixture holding an
 * environment, an evaluator built from it and a message sink. Members are constructed in
 * declaration order, so env must stay above evaluator. Values set on env in a test are seen by
 * later entries in that same test.
 */
#include <gtest/gtest.h>

#include <string>

#include "CompilerTestSupport.h"
#include "formula/BasicEnvironment.h"
#include "formula/NumberText.h"

namespace vortan {
namespace {

// name becomes the test-name suffix; value is only checked when ok is true.
struct ReadRow {
    const char* name;
    std::u16string text;
    bool ok;
    Real value;
};

class ReadNumber : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadNumber, AcceptsOnlyPlainNumbers) {
    // -99 is a sentinel: a refused text must leave value untouched, which the next check compares
    // against.
    Real value = -99;
    EXPECT_EQ(ReadNumberText(GetParam().text, value), GetParam().ok);
    EXPECT_EQ(value, GetParam().ok ? GetParam().value : -99);
}

// The rows show that a leading plus and a trailing separator are accepted, while a lone separator,
// a formula, inf and an out-of-range exponent are refused.
INSTANTIATE_TEST_SUITE_P(NumberText, ReadNumber,
                         ::testing::Values(ReadRow{"Integer", u"42", true, 42},
                                           ReadRow{"SignedDecimal", u"-2.5", true, -2.5L},
                                           ReadRow{"PlusSign", u"+3", true, 3},
                                           ReadRow{"Exponent", u"1.5e3", true, 1500},
                                           ReadRow{"NegativeExponent", u"25E-2", true, 0.25L},
                                           ReadRow{"BareFraction", u".5", true, 0.5L},
                                           ReadRow{"TrailingSeparator", u"2.", true, 2},
                                           ReadRow{"Spaces", u"  7  ", true, 7},
                                           ReadRow{"Formula", u"1/2", false, 0},
                                           ReadRow{"Separator", u".", false, 0},
                                           ReadRow{"TwoSeparators", u"1.2.3", false, 0},
                                           ReadRow{"EmptyExponent", u"1e", false, 0},
                                           ReadRow{"Infinity", u"inf", false, 0},
                                           ReadRow{"OutOfRange", u"1e99999", false, 0},
                                           ReadRow{"Empty", u"", false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(NumberText, GeneralFormatWithTwelveDigits) {
    EXPECT_EQ(FormatGeneral12(0), u"0");
    // Negative zero prints without its sign.
    EXPECT_EQ(FormatGeneral12(-0.0L), u"0");
    EXPECT_EQ(FormatGeneral12(2.5L), u"2.5");
    EXPECT_EQ(FormatGeneral12(-3), u"-3");
    // Rounded to twelve significant digits, not the fifteen used elsewhere.
    EXPECT_EQ(FormatGeneral12(1.0L / 3), u"0.333333333333");
    EXPECT_EQ(FormatGeneral12(123456789012.0L), u"123456789012");
    EXPECT_EQ(FormatGeneral12(1e20L), u"1E20");
    EXPECT_EQ(FormatGeneral12(-1.5e-7L), u"-1.5E-7");
}

class NumberInput : public ::testing::Test {
protected:
    // show decides whether a refusal posts a message; every failure is reported through messages.
    bool Enter(std::u16string& text, Real& value, bool show = true) {
        return EvaluateNumberText(text, value, show, evaluator, messages);
    }
    BasicEnvironment env;
    Evaluator evaluator{env};
    testing::CapturedMessages messages;
};

TEST_F(NumberInput, NumbersAreTakenAsTheyAre) {
    std::u16string text = u"2.50";
    Real value = 0;
    EXPECT_TRUE(Enter(text, value));
    EXPECT_EQ(value, 2.5L);
    // A plain number keeps the user's spelling, trailing zero included.
    EXPECT_EQ(text, u"2.50");
    text = u"=-4";
    EXPECT_TRUE(Enter(text, value));
    EXPECT_EQ(value, -4);
    // A leading equals sign marks a formula, so the text is replaced by its value.
    EXPECT_EQ(text, u"-4");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(NumberInput, FormulasAreEvaluatedAndReplacedByTheirValue) {
    // Sets parameter 1 so that 2a+1 below evaluates to 7.
    env.SetParameterValue(1, 3);
    std::u16string text = u" 1/3 ";
    Real value = 0;
    EXPECT_TRUE(Enter(text, value));
    EXPECT_NEAR(value, 1.0L / 3, 1e-18L);
    // A formula's text becomes its value in twelve-digit general format, with the surrounding
    // spaces gone.
    EXPECT_EQ(text, u"0.333333333333");
    // A leading y= is accepted and does not change the value.
    text = u"y=2a+1";
    EXPECT_TRUE(Enter(text, value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(text, u"7");
    text = u"=2^10";
    EXPECT_TRUE(Enter(text, value));
    EXPECT_EQ(text, u"1024");
}

TEST_F(NumberInput, NoDefinedScalarIsRefused) {
    const std::u16string message = u"数値の形式が不正です";
    // Each input fails in a different way: an incomplete expression, a square root of a negative,
    // a logarithm of zero, a vector, and a bare x.
    for (const std::u16string bad : {u"abc+", u"Sqrt(-1)", u"ln(0)", u"(1,2,3)", u"x"}) {
        std::u16string text = bad;
        Real value = 5;
        messages.texts.clear();
        EXPECT_FALSE(Enter(text, value));
        // A refused entry leaves the previous value in place.
        EXPECT_EQ(value, 5);
        // Exactly one message, with the fixed text above, is expected while show is true.
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], message);
        messages.texts.clear();
        // With show false the same refusal posts nothing.
        EXPECT_FALSE(Enter(text, value, false));
        EXPECT_TRUE(messages.texts.empty());
    }
}

}  // namespace
}  // namespace vortan
