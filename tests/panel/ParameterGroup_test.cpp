/*
 * Widget-level tests of ParameterGroup, the panel section with one row per parameter in use. They
 * cover which rows exist and their order, stepping by keys, buttons and held mouse buttons,
 * synchronised parameters, curve bounds, typed values and steps, step mode, fixing, the speed bar,
 * initialisation, the afterimage buttons and presentation size. The fixture injects a manual
 * scheduler plus modifier and mouse-button sources. As a result repeats run only when the test
 * calls Fire, and key and button state comes from plain fields. Redraw requests are counted
 * through the RedrawRequested signal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "panel/ParameterGroup.h"

namespace vortan {
namespace {

// Parameter numbers for the letters a, b, c and t. t is 12, the same number DrivenFigures::T uses
// in the stepping tests.
constexpr int kA = 1;
constexpr int kB = 2;
constexpr int kC = 3;
constexpr int kT = 12;

// Decimal steps such as 1 + 0.1 are not exact in binary floating point, so most value checks allow
// a tiny tolerance.
#define EXPECT_VALUE(actual, expected) EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), 1e-15)

// Keeps every shown or asked text and answers each confirmation with answer. InitializeParameters
// is tested once with a false answer and once with a true one.
struct AnsweringMessages : MessageSink {
    std::vector<std::u16string> shown;
    bool answer = true;
    void ShowMessage(const std::u16string& text, MessageKind) override { shown.push_back(text); }
    bool Confirm(const std::u16string& text, MessageKind) override {
        shown.push_back(text);
        return answer;
    }
};

// Held steps fire when the test says so; the clock stands still.
struct ManualScheduler : RepeatScheduler {
    // Every requested delay is appended here, so a test can compare the whole sequence, for
    // example {500, 80, 80}.
    std::vector<int>* delays;
    // Only the latest callback is held. Schedule replaces it and Cancel clears it, so an empty
    // pending means no repeat is waiting.
    std::function<void()> pending;
    explicit ManualScheduler(std::vector<int>* log) : delays(log) {}
    // The clock always reads 0, so elapsed time never shortens a requested delay.
    long long Now() const override { return 0; }
    void Schedule(int ms, std::function<void()> fire) override {
        delays->push_back(ms);
        pending = std::move(fire);
    }
    void Cancel() override { pending = nullptr; }
};

class ParameterGroupTest : public ::testing::Test {
protected:
    // Ownership of the scheduler moves into the group, while timer keeps a raw pointer that stays
    // valid as long as the group does. The source lambdas read modifiers and buttons each time
    // they are called, so a test can change these fields between steps.
    ParameterGroupTest() {
        auto scheduler = std::make_unique<ManualScheduler>(&delays);
        timer = scheduler.get();
        group.SetRepeatScheduler(std::move(scheduler));
        group.SetModifierSource([this] { return modifiers; });
        group.SetMouseButtonSource([this] { return buttons; });
        group.resize(300, 400);
        QObject::connect(&group, &ParameterGroup::RedrawRequested, [this] { ++redraws; });
    }

    // Unlike test::Define, this also sets the parameter letter and range texts. It then refreshes
    // the rows so the new parameters get rows at once.
    void Define(int slot, std::uint8_t kind, const std::u16string& position, char16_t letter = u's',
                const std::u16string& low = u"0", const std::u16string& high = u"1") {
        TPointFunction f = session.doc.DefaultFigure;
        f.kind = kind;
        f.EquationDimension = 1;
        f.pV.TextType = position;
        f.prmChar = letter;
        f.prmLowStr.TextType = low;
        f.PrmHighStr.TextType = high;
        session.doc.CompileFigure(slot, f);
        session.doc.SetFigure(slot, f);
        group.RefreshParamRows();
    }
    Tparam& P(int id) { return session.doc.Params(id); }
    ParameterRow& Row(int id) { return *group.Row(id); }

    static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
    }
    // Select-all plus Backspace empties the box. Each character is then sent as a key press with
    // its text, and Return commits the entry.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        Key(box, Qt::Key_Backspace);
        for (QChar c : text) Key(box, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        Key(box, Qt::Key_Return);
    }
    // The button that changes is always the left one. held is the button state after the event, so
    // a release passes NoButton.
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The callback is moved out and pending is cleared before it runs. A callback that schedules
    // again therefore installs a fresh pending without overwriting the function object still
    // running. A callback that does not reschedule leaves pending empty for the checks.
    void Fire() {
        ASSERT_TRUE(timer->pending);
        auto fire = std::move(timer->pending);
        timer->pending = nullptr;
        fire();
    }

    // Members are built in declaration order, so messages must come before session and session
    // before group.
    AnsweringMessages messages;
    Session session{messages};
    ParameterGroup group{session};
    std::vector<int> delays;
    ManualScheduler* timer = nullptr;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Defaults to the left button being down, so a repeat that checks the mouse sees the hold
    // still in progress.
    Qt::MouseButtons buttons = Qt::LeftButton;
    int redraws = 0;
};

// Parameter c is unused, so it gets no row even with a value of 5. The refresh also makes it
// variable again, and with no rows the speed bar is hidden.
TEST_F(ParameterGroupTest, RowsExactlyForUsedParameters) {
    P(kC).value = 5;
    P(kC).variable = false;
    group.RefreshParamRows();
    EXPECT_FALSE(group.RowShown(kC)) << "an unused parameter has no row whatever its value";
    EXPECT_TRUE(P(kC).variable);
    EXPECT_FALSE(group.findChild<SpeedBar*>("speedBar")->isVisibleTo(&group));
    const int empty = group.PreferredHeight();

    // Figure 1 uses b before figure 2 uses a, so b's row comes first, at top 24.
    Define(1, KindPoint, u"(b,0,0)");
    Define(2, KindPoint, u"(a,b,0)");
    EXPECT_TRUE(group.RowShown(kA));
    EXPECT_TRUE(group.RowShown(kB));
    EXPECT_FALSE(group.RowShown(kC));
    EXPECT_EQ(Row(kB).Btop, 24) << "rows follow the order in which parameters came into use";
    // The difference between the two rows' tops is one row pitch, so two rows add two pitches to
    // the empty height.
    EXPECT_EQ(group.PreferredHeight(), empty + 2 * (Row(kA).Btop - Row(kB).Btop));
    EXPECT_TRUE(group.findChild<SpeedBar*>("speedBar")->isVisibleTo(&group));

    // Hiding b moves a up into the first position.
    group.HideRow(kB);
    EXPECT_FALSE(group.RowShown(kB));
    EXPECT_EQ(Row(kA).Btop, 24);
    group.ShowAllRows();
    EXPECT_TRUE(group.RowShown(kB));

    // Figure 1 still uses b, but nothing uses a any more, so a loses both its row and its order.
    session.doc.SetFigure(2, session.doc.EmptyFigure);
    group.RefreshParamRows();
    EXPECT_FALSE(group.RowShown(kA));
    EXPECT_EQ(session.doc.parameterRows[kA].order, 0);
}

// a starts at 1 with an additive step of 0.1. The three Alt+Left/Right presses give 1.1, exactly
// 1.0 and 0.9, and each asks for one redraw.
TEST_F(ParameterGroupTest, AltArrowsStepAndMoveFocus) {
    Define(1, KindPoint, u"(a,b,0)");
    Key(Row(kA).Ebox, Qt::Key_Right, Qt::AltModifier);
    EXPECT_VALUE(P(kA).value, 1.1);
    Key(Row(kA).Ebox, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(P(kA).value, 1.0L);
    Key(Row(kA).Ebox, Qt::Key_Left, Qt::AltModifier);
    EXPECT_VALUE(P(kA).value, 0.9);
    EXPECT_EQ(redraws, 3);

    // Shift from the modifier source doubles the step, so 1 becomes 1.2.
    modifiers = Qt::ShiftModifier;
    P(kA).value = 1;
    EXPECT_TRUE(group.StepParameter(kA, true));
    EXPECT_VALUE(P(kA).value, 1.2);

    EXPECT_TRUE(group.FocusFirstValueBox());
    EXPECT_EQ(group.focusWidget(), Row(kA).Ebox);
    // Alt+Down moves focus to the next shown row's value box.
    Key(Row(kA).Ebox, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(group.focusWidget(), Row(kB).Ebox);
}

// b's step is set to 1. With a and b both synchronised, stepping a up by 0.1 also moves b by its
// own step, from 1 to 2, while c stays at 1.
TEST_F(ParameterGroupTest, SynchronisedParametersMoveTogether) {
    Define(1, KindPoint, u"(a,b,c)");
    P(kB).Delta = 1;
    group.SetparameterDisp();
    Row(kA).btnXs->click();
    Row(kB).btnXs->click();
    EXPECT_TRUE(P(kA).xsync && P(kB).xsync);
    EXPECT_TRUE(group.StepParameter(kA, true));
    EXPECT_VALUE(P(kA).value, 1.1);
    EXPECT_EQ(P(kB).value, 2.0L);
    EXPECT_EQ(P(kC).value, 1.0L);
    EXPECT_TRUE(group.StepParameter(kC, false)) << "an unsynchronised parameter moves alone";
    EXPECT_EQ(P(kB).value, 2.0L);
}

// t drives a curve over 0 to 2. The step from 1.95 stops at 2, the next step is refused, and −7 is
// clamped to the lower bound 0 and shown as "0".
TEST_F(ParameterGroupTest, CurveParameterStopsAtTheCurveBounds) {
    Define(1, KindCurve, u"(t,t^2,0)", u't', u"0", u"2");
    ASSERT_TRUE(group.RowShown(kT));
    P(kT).value = 1.95L;
    EXPECT_TRUE(group.StepParameter(kT, true));
    EXPECT_EQ(P(kT).value, 2.0L);
    EXPECT_FALSE(group.StepParameter(kT, true));
    EXPECT_EQ(P(kT).value, 2.0L);
    group.ApplyParameterValue(kT, -7);
    EXPECT_EQ(P(kT).value, 0.0L);
    EXPECT_EQ(Row(kT).Ebox->text(), QStringLiteral("0"));
}

// For a parameter that drives a curve, the typed step is also written to the figure's sampling
// step. Figure 1 is marked for resampling and one redraw follows. The ladder buttons then move
// 0.05 → 0.1 → 0.05 → 0.02.
TEST_F(ParameterGroupTest, StepOfACurveParameterIsItsSamplingStep) {
    Define(1, KindCurve, u"(t,a,0)", u't', u"0", u"2");
    Type(Row(kT).Cbdelta, QStringLiteral("0.05"));
    EXPECT_EQ(P(kT).Delta, 0.05L);
    EXPECT_EQ(session.doc.PointFunctions[1].prmD, 0.05L);
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(FigureSampler::SamplingCode(1)));
    EXPECT_EQ(redraws, 1);

    Row(kT).btnDup->click();
    EXPECT_EQ(P(kT).Delta, 0.1L);
    Row(kT).BtnDDwn->click();
    Row(kT).BtnDDwn->click();
    EXPECT_EQ(P(kT).Delta, 0.02L);
    EXPECT_EQ(session.doc.PointFunctions[1].prmD, 0.02L);
    EXPECT_EQ(Row(kT).Cbdelta->text(), QStringLiteral("0.02"));
}

// A syntax error, a division by zero, a vector, an empty text and a lone "Send" all leave value 1
// and step 0.1. Both box texts are restored, the changed flag is cleared and nothing is redrawn.
TEST_F(ParameterGroupTest, BadTextsKeepTheOldValues) {
    Define(1, KindPoint, u"(a,0,0)");
    for (const QString& bad : {QStringLiteral("abc("), QStringLiteral("1/0"), QStringLiteral("(1,2,3)"),
                               QStringLiteral(""), QStringLiteral("Send")}) {
        Type(Row(kA).Ebox, bad);
        EXPECT_EQ(P(kA).value, 1.0L) << bad.toStdString();
        EXPECT_FALSE(group.Prmchanged(kA));
        EXPECT_EQ(Row(kA).Ebox->text(), QStringLiteral("1"));
        Type(Row(kA).Cbdelta, bad);
        EXPECT_EQ(P(kA).Delta, 0.1L) << bad.toStdString();
        EXPECT_EQ(Row(kA).Cbdelta->text(), QStringLiteral("0.1"));
    }
    Type(Row(kA).Cbdelta, QStringLiteral("0"));
    EXPECT_EQ(P(kA).Delta, 0.1L) << "a step of 0 is refused";
    EXPECT_EQ(redraws, 0);
}

// Typing without Return marks the row changed and turns its text blue, but the parameter keeps its
// old value.
TEST_F(ParameterGroupTest, TypedValueIsBlueUntilApplied) {
    Define(1, KindPoint, u"(a,0,0)");
    Row(kA).Ebox->selectAll();
    Key(Row(kA).Ebox, 0, Qt::NoModifier, QStringLiteral("3"));
    EXPECT_TRUE(group.Prmchanged(kA));
    EXPECT_EQ(Row(kA).Ebox->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(P(kA).value, 1.0L);
    // The step first applies the typed 3 and then adds 0.1.
    group.StepParameter(kA, true);
    EXPECT_VALUE(P(kA).value, 3.1) << "a step applies the edited box first";
    EXPECT_EQ(Row(kA).Ebox->palette().color(QPalette::Text), QColor(Qt::black));

    // Right after applying, the box shows 8 decimals. A full display refresh rewrites it with 15.
    Type(Row(kA).Ebox, QStringLiteral("1/3"));
    EXPECT_VALUE(P(kA).value, 1.0 / 3);
    EXPECT_EQ(Row(kA).Ebox->text(), QStringLiteral("0.33333333"));
    group.SetparameterDisp();
    EXPECT_EQ(Row(kA).Ebox->text(), QStringLiteral("0.333333333333333"));
}

// Switching from + to × turns the additive 0.1 into the factor 1.1, and switching back returns
// 0.1.
TEST_F(ParameterGroupTest, StepModeButtonConvertsTheStep) {
    Define(1, KindPoint, u"(a,0,0)");
    Row(kA).btndelta->click();
    EXPECT_FALSE(P(kA).Dsum);
    EXPECT_EQ(Row(kA).btndelta->text(), QStringLiteral("×"));
    EXPECT_EQ(Row(kA).Cbdelta->text(), QStringLiteral("1.1"));
    Row(kA).btndelta->click();
    EXPECT_TRUE(P(kA).Dsum);
    EXPECT_EQ(Row(kA).btndelta->text(), QStringLiteral("+"));
    EXPECT_EQ(Row(kA).Cbdelta->text(), QStringLiteral("0.1"));
}

// The letter button fixes the parameter. Its box becomes read-only, the step buttons are hidden
// and stepping is refused until it is clicked again.
TEST_F(ParameterGroupTest, FixedParameterDoesNotMove) {
    Define(1, KindPoint, u"(a,0,0)");
    Row(kA).Letter->click();
    EXPECT_FALSE(P(kA).variable);
    EXPECT_TRUE(Row(kA).Letter->isChecked());
    EXPECT_TRUE(Row(kA).Ebox->isReadOnly());
    EXPECT_FALSE(Row(kA).BtnUp->isVisibleTo(&group));
    EXPECT_FALSE(group.StepParameter(kA, true));
    EXPECT_EQ(P(kA).value, 1.0L);
    Row(kA).Letter->click();
    EXPECT_TRUE(P(kA).variable);
    EXPECT_TRUE(Row(kA).BtnUp->isVisibleTo(&group));
}

// Pressing steps at once to 1.1 and asks for a first repeat after 500 ms. Each repeat steps again
// and asks for the 80 ms interval, and the release cancels the waiting repeat.
TEST_F(ParameterGroupTest, HeldButtonRepeatsAtTheInterval) {
    Define(1, KindPoint, u"(a,0,0)");
    HoldButton* up = Row(kA).BtnUp;
    const QPoint inside(3, 3);
    Mouse(up, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(group.NowParamDraw());
    EXPECT_TRUE(group.EventInc());
    EXPECT_VALUE(P(kA).value, 1.1);
    EXPECT_EQ(delays, (std::vector<int>{500}));
    Fire();
    Fire();
    EXPECT_VALUE(P(kA).value, 1.3);
    EXPECT_EQ(delays, (std::vector<int>{500, 80, 80}));
    Mouse(up, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_FALSE(group.NowParamDraw());
    EXPECT_FALSE(timer->pending);

    // The press on the down button steps 1.3 to 1.2. Dragging outside the button then ends the
    // hold before any repeat.
    Mouse(Row(kA).BtnDwn, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Mouse(Row(kA).BtnDwn, QEvent::MouseMove, QPoint(-20, 3), Qt::LeftButton);
    EXPECT_FALSE(group.NowParamDraw()) << "leaving the button ends the hold";
    EXPECT_FALSE(timer->pending);
    EXPECT_VALUE(P(kA).value, 1.2);
}

// When the button source reports no button held, the next repeat ends the hold without stepping,
// so the value stays 1.1.
TEST_F(ParameterGroupTest, HoldEndsWhenTheReleaseIsLost) {
    Define(1, KindPoint, u"(a,0,0)");
    Mouse(Row(kA).BtnUp, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
    buttons = Qt::NoButton;
    Fire();
    EXPECT_FALSE(group.NowParamDraw());
    EXPECT_VALUE(P(kA).value, 1.1);

    // The press steps 1.1 down to 1.0. The repeat after the row is hidden does not step again.
    buttons = Qt::LeftButton;
    Mouse(Row(kA).BtnDwn, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
    group.HideRow(kA);
    Fire();
    EXPECT_FALSE(group.NowParamDraw()) << "a hidden row stops its hold";
    EXPECT_EQ(P(kA).value, 1.0L);
}

// Speed-bar position 0 sets the speed to 0. A press then steps once and schedules nothing.
TEST_F(ParameterGroupTest, SpeedBarAtZeroStepsOnce) {
    Define(1, KindPoint, u"(a,0,0)");
    group.findChild<SpeedBar*>("speedBar")->SetPosition(0);
    EXPECT_EQ(session.doc.options.AnimationSpeed, 0);
    Mouse(Row(kA).BtnUp, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
    EXPECT_VALUE(P(kA).value, 1.1);
    EXPECT_TRUE(delays.empty());
    EXPECT_FALSE(group.NowParamDraw());
    Mouse(Row(kA).BtnUp, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::NoButton);
    EXPECT_VALUE(P(kA).value, 1.1);

    // A speed of 120 maps to position 5, and the refresh leaves the stored speed unchanged.
    session.doc.options.AnimationSpeed = 120;
    group.SetparameterDisp();
    EXPECT_EQ(group.findChild<SpeedBar*>("speedBar")->Position(), 5);
    EXPECT_EQ(session.doc.options.AnimationSpeed, 120);
}

// Declining the confirmation keeps a at 7. Accepting resets it to 1 and the speed to 80. Both
// prompts have the same text, a is marked changed, and only the accepted reset redraws.
TEST_F(ParameterGroupTest, InitialisationAsksFirst) {
    Define(1, KindPoint, u"(a,0,0)");
    P(kA).value = 7;
    session.doc.options.AnimationSpeed = 5;
    messages.answer = false;
    group.InitializeParameters(false);
    EXPECT_EQ(P(kA).value, 7.0L);
    messages.answer = true;
    group.InitializeParameters(false);
    EXPECT_EQ(P(kA).value, 1.0L);
    EXPECT_EQ(session.doc.options.AnimationSpeed, 80);
    EXPECT_EQ(messages.shown, (std::vector<std::u16string>(2, u"すべてのパラメータを初期化します")));
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(ParameterCode(kA)));
    EXPECT_EQ(redraws, 1);
}

// The off button clears CanAImg. A refresh reads the document again, so the button follows a value
// set directly. The clear button empties the stored afterimage points.
TEST_F(ParameterGroupTest, AfterimageOffButtonFollowsTheDocument) {
    auto* off = group.findChild<QToolButton*>("afterimagesOff");
    off->click();
    EXPECT_FALSE(session.doc.options.CanAImg);
    session.doc.options.CanAImg = true;
    group.SetparameterDisp();
    EXPECT_FALSE(off->isChecked());
    group.findChild<QToolButton*>("clearAfterimages")->click();
    EXPECT_TRUE(session.picture.Bpnt.empty());
}

// Presentation mode makes rows taller and resizes the group to its preferred height. Leaving the
// mode restores the normal height.
TEST_F(ParameterGroupTest, PresentationRowsAreTaller) {
    Define(1, KindPoint, u"(a,b,0)");
    const int normal = group.PreferredHeight();
    group.SetPresentation(true);
    EXPECT_GT(group.PreferredHeight(), normal);
    EXPECT_EQ(group.height(), group.PreferredHeight());
    group.SetPresentation(false);
    EXPECT_EQ(group.PreferredHeight(), normal);
}

// Parameter numbers 0 and 15 are refused. NaN, a negative number and 99 change nothing.
TEST_F(ParameterGroupTest, InvalidNumbersAndValuesAreIgnored) {
    Define(1, KindPoint, u"(a,0,0)");
    EXPECT_FALSE(group.StepParameter(0, true));
    EXPECT_FALSE(group.StepParameter(15, true));
    group.ApplyParameterValue(kA, NAN);
    group.SetStep(-1, 3);
    group.HoldStep(99, true);
    EXPECT_EQ(P(kA).value, 1.0L);
    // With a factor step of 0, a step down would divide by 0, so it is refused.
    P(kA).Dsum = false;
    P(kA).Delta = 0;
    EXPECT_FALSE(group.StepParameter(kA, false)) << "dividing by a factor of 0 leads nowhere";
    EXPECT_EQ(P(kA).value, 1.0L);
}

}  // namespace
}  // namespace vortan
