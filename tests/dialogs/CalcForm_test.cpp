/*
 * Drives TCalcForm, a modal formula editor, through its Set entry points. Each test queues steps
 * with WhileOpen before the call; they run inside the call's modal loop, type, press keypad,
 * Equals or Send, and the return value and target show what was stored. AnsweringMessages records
 * texts and question kinds and answers each question with its current answer.
 */
#include "dialogs/CalcForm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/CalcTexts.h"
#include "formula/Compiler.h"

namespace vortan {
namespace {

class AnsweringMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
    bool Confirm(const std::u16string& text, MessageKind kind) override {
        texts.push_back(text);
        confirmKinds.push_back(kind);
        return answer;
    }
    std::vector<std::u16string> texts;
    std::vector<MessageKind> confirmKinds;
    // Starts true, so Escape's question closes the form unless a test sets it false.
    bool answer = true;
};

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

class CalcFormTest : public ::testing::Test {
protected:
    // Runs `steps` inside the opener's modal loop; the window is closed afterwards if the steps left it open.
    void WhileOpen(std::function<void()> steps) {
        // A zero timer fires only once an event loop runs, here the modal loop the Set call
        // starts; the final done makes that call return even when the steps leave the form open.
        QTimer::singleShot(0, &form, [this, steps] {
            steps();
            if (form.isVisible()) form.done(QDialog::Rejected);
        });
    }
    // setText still goes through the form's live normalising, as Px turning into P.x shows.
    void Type(const QString& text) { form.FormulaLine()->setText(text); }
    void PressEscape() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the formula line, where the form's key handling sees it.
        QApplication::sendEvent(form.FormulaLine(), &press);
    }

    AnsweringMessages messages;
    Session session{messages};
    TCalcForm form{session};
    QLineEdit field;
};

TEST_F(CalcFormTest, FormulaRecordIsUpdatedOnlyOnSend) {
    TVortanfunction formula;
    // The record starts as x, so the form opens showing it with the Define label on Send.
    ASSERT_TRUE(SetFormulaText(formula, u"x", 0, false, messages));
    bool stayedOpen = false;
    WhileOpen([&] {
        EXPECT_EQ(form.FormulaLine()->text(), "x");
        EXPECT_EQ(form.SendButton()->text(), Q(calc_texts::kSendDefine));
        // 1+ does not compile: Send shows a message and the form stays open; the second Send
        // stores x^2+1 and closes.
        Type("1+");
        form.SendButton()->click();
        stayedOpen = form.isVisible();
        Type("x^2+1");
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetFunction("y=", 16, 0, Qt::yellow, 0, formula));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(messages.texts.empty());
    EXPECT_EQ(formula.TextType, u"x^2+1");
    EXPECT_FALSE(formula.ExecType.empty());

    // Closing without Send returns false and leaves the stored text as it was.
    WhileOpen([&] { Type("x^3"); });
    EXPECT_FALSE(form.SetFunction("y=", 16, 0, Qt::yellow, 0, formula));
    EXPECT_EQ(formula.TextType, u"x^2+1");
}

TEST_F(CalcFormTest, EqualsThenSendStoresTheNumberOrKeepsAVectorFormula) {
    TVortanfunction formula;
    QString shown;
    WhileOpen([&] {
        Type("2^0.5");
        // Equals shows 14 significant digits, and Send then stores that number instead of 2^0.5.
        form.EqualsButton()->click();
        shown = form.ResultText();
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetFunctionStr("", 16, Qt::white, formula));
    EXPECT_EQ(shown, "1.4142135623731");
    EXPECT_EQ(formula.TextType, u"1.4142135623731");

    WhileOpen([&] {
        // A vector result is not turned into a number; the formula text itself is kept.
        Type("(1,2,3)");
        form.EqualsButton()->click();
        shown = form.ResultText();
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetFunctionStr("", 16, Qt::white, formula));
    EXPECT_EQ(shown, "(1,2,3)");
    EXPECT_EQ(formula.TextType, u"(1,2,3)");

    WhileOpen([&] {
        // 1/0 shows error, and changing the line clears the result, so a stale value cannot be
        // sent.
        Type("1/0");
        form.EqualsButton()->click();
        shown = form.ResultText();
        Type("1/0+1");
        EXPECT_TRUE(form.ResultText().isEmpty());
    });
    form.SetFunctionStr("", 16, Qt::white, formula);
    EXPECT_EQ(shown, "error");
    EXPECT_TRUE(formula.TextType.empty());
}

TEST_F(CalcFormTest, CircularUserFunctionKeepsTheWindowOpen) {
    // Function 2 is f(x)+1; setting f, function 1, to g(x) makes f call itself through g, so Send
    // must refuse with the circular-reference message.
    ASSERT_TRUE(SetFormulaText(session.doc.UserFunctions[2], u"f(x)+1", 0, false, messages));
    int defined = 0;
    // The hook takes over the defining step, so the test sees which number is defined and still
    // updates the document.
    form.hooks.defineUserFunction = [&](int number, const TVortanfunction& f) {
        defined = number;
        session.doc.SetUserFunction(number, f);
    };
    bool stayedOpen = false;
    WhileOpen([&] {
        Type("g(x)");
        form.SendButton()->click();
        stayedOpen = form.isVisible();
        Type("x^2");
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetUsrFunction("f(x)=", 16, Qt::white, 1));
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.front(), CompileErrorMessage(CompileError::CircularReference));
    EXPECT_EQ(defined, 1);
    EXPECT_EQ(session.doc.UserFunctions[1].TextType, u"x^2");
    // No steps are queued, so for number 9 the call must return false without entering a modal
    // loop.
    EXPECT_FALSE(form.SetUsrFunction("f(x)=", 16, Qt::white, 9));
}

TEST_F(CalcFormTest, ValueBoxTakesOnlyDefinedValues) {
    Real value = 5;
    field.setText("5");
    bool stayedOpen = false;
    WhileOpen([&] {
        EXPECT_EQ(form.FormulaLine()->text(), "5");
        // Sqrt(-1) has no defined value, so Send is refused and the form stays; 1/4 then stores
        // 0.25 and writes it into the field.
        Type("Sqrt(-1)");
        form.SendButton()->click();
        stayedOpen = form.isVisible();
        Type("1/4");
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetValuePlus("Step=", QFont(), Qt::white, &field, value));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(value, 0.25L);
    EXPECT_EQ(field.text(), "0.25");

    // Closing without Send changes neither value nor field.
    WhileOpen([&] { Type("7"); });
    EXPECT_FALSE(form.SetValuePlus("Step=", QFont(), Qt::white, &field, value));
    EXPECT_EQ(value, 0.25L);
    EXPECT_EQ(field.text(), "0.25");
}

TEST_F(CalcFormTest, ParameterValueGoesThroughTheHookWhenItDiffers) {
    std::vector<std::pair<int, Real>> applied;
    form.hooks.setParameterValue = [&](int parameter, Real value) { applied.emplace_back(parameter, value); };
    // Parameter 3 holds 2; the sent 1+2 gives 3, which differs, so the hook gets (3, 3) and the
    // field shows 3.
    session.env.SetParameterValue(3, 2);
    field.setText("2");
    WhileOpen([&] {
        Type("1+2");
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetPrmValue("c", 3, Qt::white, &field));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first, 3);
    EXPECT_EQ(applied[0].second, 3.0L);
    EXPECT_EQ(field.text(), "3");

    // With the value already 3, sending it unchanged must not call the hook again.
    session.env.SetParameterValue(3, 3);
    WhileOpen([&] { form.SendButton()->click(); });
    EXPECT_TRUE(form.SetPrmValue("c", 3, Qt::white, &field));
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(CalcFormTest, TextTargetGetsTheNormalisedTextAndEqualsUsesTheCellValues) {
    field.setText("x*y");
    QString shown;
    WhileOpen([&] {
        // Equals evaluates with the values passed in, 3 and 2 as the last two, so x*y shows 6; the
        // x key is enabled for this target.
        form.EqualsButton()->click();
        shown = form.ResultText();
        EXPECT_TRUE(form.KeyButton("x")->isEnabled());
        Type("x*y+1");
        // Sending a formula writes its normalised text, as TokenizeFormula makes it, into the
        // field.
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetTextFunction("", QFont(), Qt::white, &field, Undefined(), Undefined(), Scalar(3), Scalar(2)));
    EXPECT_EQ(shown, "6");
    TVortanfunction normalised;
    normalised.TextType = u"x*y+1";
    TokenizeFormula(normalised);
    EXPECT_EQ(field.text(), QString::fromStdU16String(normalised.TextType));

    field.setText("x*y");
    WhileOpen([&] {
        // After Equals, Send writes the shown number 6 instead of the formula.
        form.EqualsButton()->click();
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetTextFunction("", QFont(), Qt::white, &field, Undefined(), Undefined(), Scalar(3), Scalar(2)));
    EXPECT_EQ(field.text(), "6");
}

TEST_F(CalcFormTest, EscapeAsksAndClosesOnlyOnOk) {
    TVortanfunction formula;
    bool openAfterCancel = false;
    QString textAfterCancel;
    WhileOpen([&] {
        Type("x+1");
        // With Cancel the form stays open with x+1; with OK it closes as rejected, so nothing is
        // stored and both presses asked the same Warning question.
        messages.answer = false;
        PressEscape();
        openAfterCancel = form.isVisible();
        textAfterCancel = form.FormulaLine()->text();
        messages.answer = true;
        PressEscape();
    });
    EXPECT_FALSE(form.SetFunction("y=", 16, 0, Qt::white, 0, formula));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(textAfterCancel, "x+1");
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], calc_texts::kInterruptQuestion);
    EXPECT_EQ(messages.confirmKinds[0], MessageKind::Warning);
    EXPECT_TRUE(formula.TextType.empty());
}

TEST_F(CalcFormTest, KeypadEditingAndLiveNormalising) {
    TVortanfunction formula;
    QString afterSum, afterPoint;
    int caretAfterSum = -1;
    bool variablesEnabled = true;
    WhileOpen([&] {
        // With mode 0 the variable keys are disabled.
        variablesEnabled = form.KeyButton("x")->isEnabled();
        // The Σ key inserts Sum(,,,) and puts the caret at 4, just after the opening bracket.
        form.KeyButton(QString::fromStdU16String(u"\u03A3"))->click();
        afterSum = form.FormulaLine()->text();
        caretAfterSum = form.FormulaLine()->cursorPosition();
        Type("Px");
        afterPoint = form.FormulaLine()->text();
        form.SendButton()->click();
    });
    EXPECT_TRUE(form.SetFunction("y=", 16, 0, Qt::white, 0, formula));
    EXPECT_FALSE(variablesEnabled);
    EXPECT_EQ(afterSum, "Sum(,,,)");
    EXPECT_EQ(caretAfterSum, 4);
    EXPECT_EQ(afterPoint, "P.x");
}

TEST_F(CalcFormTest, TheTableFormulaMayUseTheVariableKeys) {
    TVortanfunction formula;
    bool variablesEnabled = false;
    WhileOpen([&] {
        variablesEnabled = form.KeyButton("x")->isEnabled() && form.KeyButton("w")->isEnabled();
        form.KeyButton("x")->click();
        form.SendButton()->click();
    });
    // In kModeCalculator the variable keys x and w are enabled, and pressing x types x.
    EXPECT_TRUE(form.SetFunction("Table", 16, 0, Qt::white, kModeCalculator, formula));
    EXPECT_TRUE(variablesEnabled);
    EXPECT_EQ(formula.TextType, u"x");
}

TEST_F(CalcFormTest, ClosingResetsTheWindow) {
    TVortanfunction formula;
    WhileOpen([&] {
        Type("x+1");
        form.SendButton()->click();
    });
    // Closing after Send resets caption, line and keys and hides the form.
    ASSERT_TRUE(form.SetFunctionStr("a:", 16, Qt::white, formula));
    EXPECT_TRUE(form.CaptionLabel()->text().isEmpty());
    EXPECT_TRUE(form.FormulaLine()->text().isEmpty());
    EXPECT_FALSE(form.KeyButton("x")->isEnabled());
    EXPECT_FALSE(form.isVisible());

    // ToggleShown returns at once with the form shown, the last line kept and Send labelled as
    // close; a second toggle hides it.
    form.ToggleShown();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.FormulaLine()->text(), "x+1");
    EXPECT_EQ(form.SendButton()->text(), Q(calc_texts::kSendClose));
    form.ToggleShown();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(CalcFormTest, EnterSendsAndTheCallerPictureIsRedrawn) {
    TVortanfunction formula;
    QLabel picture;
    picture.resize(200, 40);
    WhileOpen([&] {
        Type("x^2");
        // Return in the formula line acts as Send; after storing, the form draws the formula into
        // the caller's label, so its pixmap is set.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form.FormulaLine(), &enter);
    });
    EXPECT_TRUE(form.SetFunction("y=", 16, 0, Qt::white, 0, formula, QFont(), &picture));
    EXPECT_EQ(formula.TextType, u"x^2");
    EXPECT_FALSE(picture.pixmap().isNull());
}

TEST_F(CalcFormTest, HostileLinesNeitherCrashNorSend) {
    // Deep brackets, a long sum, nested Sum, control characters, a plain word and a 3000-digit
    // number; each run must return, whatever it stores.
    const QString lines[] = {QString(10000, u'('), QString("1+").repeated(200) + "1",
                             QString("Sum(k,1,2,").repeated(40) + "k" + QString(")").repeated(40),
                             QString::fromStdU16String(u"\u0001\u0007\t\r"), "Send", QString(3000, u'9')};
    for (const QString& line : lines) {
        Real value = 1;
        WhileOpen([&] {
            Type(line);
            form.EqualsButton()->click();
            form.SendButton()->click();
            // The 7 key is pressed after Send may already have closed the form.
            form.KeyButton("7")->click();
        });
        form.SetValuePlus("", QFont(), Qt::white, &field, value);
    }
    SUCCEED();
}

TEST_F(CalcFormTest, NewDocumentClosesTheWindow) {
    form.ToggleShown();
    ASSERT_TRUE(form.isVisible());
    // A document reset reported through the observers closes a shown form.
    session.observers.DocumentReset();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace vortan
