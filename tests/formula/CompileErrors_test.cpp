/*
 * Tests the compiler's failure paths. A parameterised table pairs a text with its CompileError,
 * its message and whether that message still shows when error display is off. Further tests check
 * the pairing of two messages and texts built to strain the compiler. They also check that very
 * long formulas still compile.
 */
#include <gtest/gtest.h>

#include <string>

#include "CompilerTestSupport.h"

namespace vortan {
namespace {

using testing::CompileText;

// alwaysShown marks errors whose message appears even when the compile is run with error display
// off.
struct FailureRow {
    const char* name;
    std::u16string text;
    CompileError error;
    std::u16string message;
    bool alwaysShown;
};

class Failure : public ::testing::TestWithParam<FailureRow> {};

// The default compile must fail with an empty ExecType and exactly one error message.
// CompileErrorMessage must rebuild that same text from the error and the diagnostic's construct.
TEST_P(Failure, ShowsItsMessageAsTheTableSays) {
    const FailureRow& row = GetParam();
    const auto shown = CompileText(row.text);
    EXPECT_FALSE(shown.ok);
    EXPECT_TRUE(shown.F.ExecType.empty());
    EXPECT_EQ(shown.diagnostic.error, row.error);
    ASSERT_EQ(shown.messages.texts.size(), 1u);
    EXPECT_EQ(shown.messages.texts[0], row.message);
    EXPECT_EQ(shown.messages.kinds[0], MessageKind::Error);
    EXPECT_EQ(CompileErrorMessage(row.error, shown.diagnostic.construct), row.message);

    // The same text compiled with display off must still fail, and shows its message only when the
    // row is marked alwaysShown.
    const auto quiet = CompileText(row.text, kModeCalculator, false);
    EXPECT_FALSE(quiet.ok);
    EXPECT_EQ(quiet.messages.texts.size(), row.alwaysShown ? 1u : 0u);
}

// "0" and then count distinct literals of the formula's own (100, 101, ...).
std::u16string Literals(int count) {
    // For example, Literals(2) is "0+100+101". The TooManyConstants row uses Literals(29).
    std::u16string text = u"0";
    for (int i = 0; i < count; ++i)
        for (char ch : "+" + std::to_string(100 + i)) text += static_cast<char16_t>(ch);
    return text;
}

// Builds depth openers, then x, then depth closers, so Nested(2, u"(", u")") is "((x))".
std::u16string Nested(int depth, const std::u16string& open, const std::u16string& close) {
    std::u16string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += u"x";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The last argument names each instance after its row, so a failure points at the row.
INSTANTIATE_TEST_SUITE_P(
    CompileErrors, Failure,
    ::testing::Values(
        FailureRow{"UnrecognisedText", u"x+\t1", CompileError::Incomplete, u"入力が完了していません", false},
        FailureRow{"LoneSend", u"Send", CompileError::Incomplete, u"入力が完了していません", false},
        FailureRow{"TypedSend", u"Sum(k,1,2,k Send)", CompileError::Incomplete, u"入力が完了していません", false},
        FailureRow{"TooManyConstants", Literals(29), CompileError::TooManyConstants, u"定数が多すぎます", true},
        FailureRow{"BadStart", u"*x", CompileError::BadStart, u"式の最初が適切ではありません", false},
        FailureRow{"BadStartPostfix", u"!x", CompileError::BadStart, u"式の最初が適切ではありません", false},
        FailureRow{"BadEndOperator", u"x+", CompileError::BadEnd, u"式の最後が適切ではありません", false},
        FailureRow{"BadEndFunction", u"2sin", CompileError::BadEnd, u"式の最後が適切ではありません", false},
        FailureRow{"MissingClose", u"(x", CompileError::MissingCloseBracket, u"\")\"が足りません", false},
        FailureRow{"TooManyClose", u"x)", CompileError::TooManyCloseBrackets, u"\")\"が多すぎます", false},
        FailureRow{"Mismatch", u")x(", CompileError::BracketsMismatch, u"\"(\"と\")\"が対応していません", false},
        FailureRow{"NegativeExponent", u"2^-1", CompileError::BadBinaryOperator,
                   u"二項演算子が不正な位置にあります", false},
        FailureRow{"OperatorAfterBracket", u"(*x)", CompileError::BadBinaryOperator,
                   u"二項演算子が不正な位置にあります", false},
        FailureRow{"PowerWithoutArgument", u"sin^2", CompileError::BadBinaryOperator,
                   u"二項演算子が不正な位置にあります", false},
        FailureRow{"PostfixAfterBracket", u"(!x)", CompileError::BadPostfixOperator,
                   u"右関数が不正な位置にあります", false},
        FailureRow{"PostfixAfterFunction", u"sin!x", CompileError::BadPostfixOperator,
                   u"右関数が不正な位置にあります", false},
        FailureRow{"NumberAfterPoint", u"P2", CompileError::BadNumberPosition, u"数値が不正な位置にあります", false},
        FailureRow{"NumberAfterGroup", u"(x)2", CompileError::BadNumberPosition, u"数値が不正な位置にあります",
                   false},
        FailureRow{"SeparatedNumbers", u"2 3", CompileError::BadNumberPosition, u"数値が不正な位置にあります", false},
        FailureRow{"LongLiteral", u"123456789012345678901", CompileError::NumberTooLong,
                   u"数値が長すぎます．(20字以内に)", false},
        FailureRow{"TwoSeparators", u"1.2.3", CompileError::BadDecimalPoint, u"小数点が不正な位置にあります", false},
        FailureRow{"StepsizeOfNumber", u"stepsize(2)", CompileError::BadStepsize,
                   u"\"stepsize\"のパラメータが正しくありません", false},
        FailureRow{"SumOverX", u"Sum(x,1,10,x)", CompileError::BadLoopParameter,
                   u"\"Sum\"のパラメータが正しくありません", false},
        FailureRow{"ProductOverNumber", u"Product(2,1,3,k)", CompileError::BadLoopParameter,
                   u"\"Product\"のパラメータが正しくありません", false},
        FailureRow{"IntegralOverSum", u"Intgr(k+1,0,1,x)", CompileError::BadLoopParameter,
                   u"\"Intgr\"のパラメータが正しくありません", false},
        FailureRow{"SumTooFew", u"Sum(k,1,10)", CompileError::LoopTooFewArguments,
                   u"Sum関数もしくは演算子の引数が足りません", true},
        FailureRow{"SumTooMany", u"Sum(k,1,10,k,1)", CompileError::LoopTooManyArguments,
                   u"Sum関数もしくは演算子の引数が多すぎます", true},
        FailureRow{"CoefficientTooFew", u"cof(x)", CompileError::LoopTooFewArguments,
                   u"cof関数もしくは演算子の引数が足りません", true},
        FailureRow{"SolveTooMany", u"sol(x=1,1,2)", CompileError::LoopTooManyArguments,
                   u"sol関数もしくは演算子の引数が多すぎます", true},
        FailureRow{"DeepBrackets", Nested(201, u"(", u")"), CompileError::TooDeeplyNested,
                   u"括弧の入れ子が深すぎます", false},
        FailureRow{"DeepMixedBrackets", Nested(101, u"([", u"])"), CompileError::TooDeeplyNested,
                   u"括弧の入れ子が深すぎます", false},
        FailureRow{"LongPowerChain", u"x" + [] {
            // Builds "^x" 3000 times, so the text is x^x^…^x. The row expects this to count as too
            // deep nesting.
            std::u16string t;
            for (int i = 0; i < 3000; ++i) t += u"^x";
            return t;
        }(), CompileError::TooDeeplyNested, u"括弧の入れ子が深すぎます", false}),
    [](const auto& info) { return info.param.name; });

// "P (2)" alone gives TooFewOperators. With "()+()" in front, both messages appear, and the
// diagnostic keeps TooFewOperands. The same text compiled with display off succeeds with no
// messages.
TEST(CompileErrorsBalance, BothMessagesAreShownOnlyWithShowErrors) {
    const auto leftover = CompileText(u"P (2)");
    EXPECT_FALSE(leftover.ok);
    ASSERT_EQ(leftover.messages.texts.size(), 1u);
    EXPECT_EQ(leftover.messages.texts[0], u"関数もしくは演算子が足りません");
    EXPECT_EQ(leftover.diagnostic.error, CompileError::TooFewOperators);

    const auto both = CompileText(u"()+() P (2)");
    EXPECT_FALSE(both.ok);
    ASSERT_EQ(both.messages.texts.size(), 2u);
    EXPECT_EQ(both.messages.texts[0], u"関数もしくは演算子の引数が足りません");
    EXPECT_EQ(both.messages.texts[1], u"関数もしくは演算子が足りません");
    EXPECT_EQ(both.diagnostic.error, CompileError::TooFewOperands);

    const auto quiet = CompileText(u"()+() P (2)", kModeCalculator, false);
    EXPECT_TRUE(quiet.ok);
    EXPECT_TRUE(quiet.messages.texts.empty());
}

// Nothing may crash, hang or recurse without bound, whatever the text.
TEST(CompileErrorsRobustness, HostileTextsCompileOrFailQuietly) {
    // Compilation may succeed or fail here, but the cases must return. Nested(200) must not
    // overflow, while 201 levels fail in the table above.
    const std::u16string cases[] = {
        Nested(200, u"(", u")"),
        Nested(10000, u"(", u")"),
        Nested(200, u"sin(", u")"),
        Nested(40, u"Sum(k,1,2,", u")"),
        Nested(150, u"a<(", u")<b"),
        std::u16string(30000, u'x'),
        std::u16string(30000, u'('),
        std::u16string(30000, u'\''),
        std::u16string{char16_t(0), char16_t(7), u'x', char16_t(0x1B)},
        u"Send",
        u"Send Send",
        u"max(,)",
        u"f(,,,,,,)",
        u"()()",
        u"sol()",
        u"(,)",
        u"[,]",
        u"P Q R S",
        u"x'''''''''''",
        u"f''''''(x)",
        u"sin^^2 x",
        u"1/",
        u"/1",
        u"x!!!!!!!!!!",
    };
    for (const auto& text : cases) {
        for (bool show : {true, false}) {
            const auto c = CompileText(text, kModeCalculator, show);
            // The only check on the output is that no Marker code appears in the compiled codes.
            for (char16_t code : c.F.ExecType) EXPECT_NE(code, tok::Marker);
        }
    }
}

std::u16string Repeated(const std::u16string& piece, int times, const std::u16string& last) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text + last;
}

TEST(CompileErrorsRobustness, LongFormulasCompile) {
    // 15000 copies of "x+" plus a final x give 15001 X codes and 15000 Plus codes, 30001 in all,
    // in postfix order X X + X ….
    const auto sum = CompileText(Repeated(u"x+", 15000, u"x"));
    ASSERT_TRUE(sum.ok);
    EXPECT_EQ(sum.F.ExecType.size(), 30001u);
    EXPECT_EQ(sum.F.ExecType.substr(0, 4), testing::Codes({tok::X, tok::X, tok::Plus, tok::X}));
    EXPECT_TRUE(CompileText(Repeated(u"x/", 10000, u"x")).ok);
    EXPECT_TRUE(CompileText(Repeated(u"x<", 10000, u"x")).ok);
    EXPECT_TRUE(CompileText(Repeated(u"1.5+", 10000, u"1")).ok);
    EXPECT_TRUE(CompileText(Repeated(u"sin ", 300, u"x")).ok);
    // max with 200 arguments must compile with error display off.
    const auto operands = CompileText(u"max(" + Repeated(u"x,", 199, u"x)"), kModeCalculator, false);
    EXPECT_TRUE(operands.ok);
}

}  // namespace
}  // namespace vortan
