/*
 * Tests how a calculator line is evaluated, compiled for sending and accepted as a user function,
 * all against a fresh TDocument. Messages go to a recording sink, so each test can check whether
 * compile problems were reported and how. EvaluateCalcLine returns a CalcResult whose text is
 * either the formatted value or "error". CompileForSending and SetFormulaText store text into a
 * TVortanfunction, and AcceptableUserFunction checks a candidate against the document's other user
 * functions before anything is replaced.
 */
#include "dialogs/CalcSend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/Compiler.h"

namespace vortan {
namespace {

// Stores every message in two parallel vectors, so texts[i] and kinds[i] describe the same call.
class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    std::vector<std::u16string> texts;
    std::vector<MessageKind> kinds;
};

class CalcSendTest : public ::testing::Test {
protected:
    TDocument doc;
    // env is built from doc, so doc must be declared first; members are initialised in declaration
    // order.
    DocumentEnvironment env{doc};
    RecordingMessages messages;
    TVortanfunction formula;
};

// Runtime failures such as division by zero or an undefined x still count as compiled and show
// "error". The final check proves they post no message. Values are shown with 15 significant
// digits, and a small result switches to E notation.
TEST_F(CalcSendTest, EqualsShowsNumberVectorOrError) {
    struct Row {
        const char* name;
        std::u16string line;
        std::u16string text;
    };
    const Row rows[] = {
        {"FifteenDigits", u"2^0.5", u"1.4142135623731"},
        {"Vector", u"(1,2,3)", u"(1,2,3)"},
        {"DivisionByZero", u"1/0", u"error"},
        {"UndefinedVariable", u"x+1", u"error"},
        {"SmallNumber", u"1.5/10^6", u"1.5E-6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CalcResult result = EvaluateCalcLine(formula, row.line, {}, env, messages);
        EXPECT_TRUE(result.compiled);
        EXPECT_EQ(result.text, row.text);
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CalcSendTest, EqualsUsesTheGivenVariablesAndReportsCompileErrors) {
    CalcSources sources;
    sources.x = Scalar(2);
    sources.y = Scalar(3);
    EXPECT_EQ(EvaluateCalcLine(formula, u"x*y", sources, env, messages).text, u"6");
    // "1+" fails to compile: compiled is false, the text is empty and exactly one message is
    // posted.
    const CalcResult refused = EvaluateCalcLine(formula, u"1+", {}, env, messages);
    EXPECT_FALSE(refused.compiled);
    EXPECT_TRUE(refused.text.empty());
    EXPECT_EQ(messages.texts.size(), 1u);
}

// When the shown result (fourth argument) is not empty it becomes the stored text. With an empty
// result the line itself is stored.
TEST_F(CalcSendTest, SendingAfterEqualsOnAScalarStoresTheNumber) {
    ASSERT_TRUE(CompileForSending(formula, u"2^0.5", 0, u"1.4142135623731", messages));
    EXPECT_EQ(formula.TextType, u"1.4142135623731");
    ASSERT_TRUE(CompileForSending(formula, u"(1,2,3)", 0, u"(1,2,3)", messages));
    EXPECT_EQ(formula.TextType, u"(1,2,3)");
    ASSERT_TRUE(CompileForSending(formula, u"2^0.5", 0, u"", messages));
    EXPECT_EQ(formula.TextType, u"2^0.5");
    EXPECT_FALSE(CompileForSending(formula, u"(1+", 0, u"", messages));
    EXPECT_FALSE(messages.texts.empty());
}

// Slot 2's text calls f, and the candidate for slot 1 calls g. The test expects this pairing to be
// refused as a circular reference with an Error message, and slot 1 to keep its old text "x".
TEST_F(CalcSendTest, CircularUserFunctionIsRefusedAndTheOldOneKept) {
    ASSERT_TRUE(SetFormulaText(doc.UserFunctions[2], u"f(x)+1", 0, false, messages));
    ASSERT_TRUE(SetFormulaText(doc.UserFunctions[1], u"x", 0, false, messages));
    TVortanfunction candidate;
    ASSERT_TRUE(SetFormulaText(candidate, u"g(x)", 0, false, messages));
    EXPECT_FALSE(AcceptableUserFunction(doc, env, 1, candidate, messages));
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), CompileErrorMessage(CompileError::CircularReference));
    EXPECT_EQ(messages.kinds.back(), MessageKind::Error);
    EXPECT_EQ(doc.UserFunctions[1].TextType, u"x");

    ASSERT_TRUE(SetFormulaText(candidate, u"x^2", 0, false, messages));
    EXPECT_TRUE(AcceptableUserFunction(doc, env, 1, candidate, messages));
    // The same acceptable candidate is refused when aimed at slot 9.
    EXPECT_FALSE(AcceptableUserFunction(doc, env, 9, candidate, messages));
}

// In calculator mode x is undefined, so "x" is not effective, just like the out-of-domain
// Sqrt(-1). A vector stays effective and is sent back as "(1,2,3)".
TEST_F(CalcSendTest, ValueTargetsEvaluateWithXUndefined) {
    ASSERT_TRUE(SetFormulaText(formula, u"Sqrt(-1)", kModeCalculator, false, messages));
    EXPECT_FALSE(EvaluateForValueTarget(formula, env).effective);
    ASSERT_TRUE(SetFormulaText(formula, u"x", kModeCalculator, false, messages));
    EXPECT_FALSE(EvaluateForValueTarget(formula, env).effective);
    ASSERT_TRUE(SetFormulaText(formula, u"(1,2,3)", kModeCalculator, false, messages));
    const TValue vector = EvaluateForValueTarget(formula, env);
    EXPECT_TRUE(vector.effective);
    EXPECT_EQ(SentValueText(vector), u"(1,2,3)");
    EXPECT_EQ(SentValueText(Scalar(0.25L)), u"0.25");
}

}  // namespace
}  // namespace vortan
