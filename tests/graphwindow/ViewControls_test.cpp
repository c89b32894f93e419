/*
 * Tests the graph window's view control panel: rotate buttons with hold-to-repeat, boxes for the
 * angles, distance and view angle, and parallel projection. It also covers the angle lock, view
 * presets and their menu, stereo modes, the axis tools and the axis length box. The fixture
 * supplies its own keyboard modifiers and clock and counts the redraw, inertia-stop and status
 * signals. Each test drives widgets found by object name and reads back the scale's view settings,
 * the box texts and those counters; presets are also written to a project buffer and read back.
 */
#include "graphwindow/ViewControls.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <string>
#include <vector>

#include "document/ProjectFile.h"
#include "document/StringData.h"

namespace vortan {
namespace {

// Records shown messages so tests can check the error text after bad input.
class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
    std::vector<std::u16string> texts;
};

class ViewControlsTest : public ::testing::Test {
protected:
    ViewControlsTest() {
        session.SetDrawingSize(400, 300);
        // The controls ask this source for modifier keys instead of the real keyboard, so setting
        // modifiers makes a click act as a Shift or Ctrl click.
        controls.SetModifierSource([this] { return modifiers; });
        controls.SetClock([this] { return now; });
        QObject::connect(&controls, &ViewControls::RedrawRequested, [this] { ++redraws; });
        QObject::connect(&controls, &ViewControls::StopInertia, [this] { ++inertiaStops; });
        QObject::connect(&controls, &ViewControls::StatusText, [this](const QString& text) { status = text; });
        controls.SetViewPoint();
    }

    TViewSettings& View() { return session.view.View(); }
    template <class T>
    T* Child(const char* name) {
        // A missing child fails the test without stopping it and yields null.
        T* child = controls.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Box 1 is the horizontal angle, 2 the vertical angle, 3 the distance and 4 the view angle, as
    // the tests below use them.
    QLineEdit* Box(int number) { return Child<QLineEdit>(QStringLiteral("viewBox%1").arg(number).toLatin1()); }
    QToolButton* RotateButton(int tag) {
        return Child<QToolButton>(QStringLiteral("rotateButton%1").arg(tag).toLatin1());
    }
    void Trigger(const char* action) { Child<QAction>(action)->trigger(); }

    static void Mouse(QWidget* widget, QEvent::Type type) {
        // A press reports the left button held; a release reports none, as Qt's release events do.
        QMouseEvent event(type, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void Key(QWidget* widget, Qt::Key key, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &event);
    }
    static void Enter(QLineEdit* box, const QString& text) {
        box->setText(text);
        // The text is set directly and Return submits it, without typing key by key.
        Key(box, Qt::Key_Return);
    }

    RecordingMessages messages;
    Session session{messages};
    ViewControls controls{session};
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    std::int64_t now = 0;
    int redraws = 0;
    int inertiaStops = 0;
    QString status;
};

TEST_F(ViewControlsTest, HoldingLeftRightStepsOnceAtOnce) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        Real step;
    } const cases[] = {
        {"plain", Qt::NoModifier, 2},
        {"Shift", Qt::ShiftModifier, 4},
        {"Ctrl", Qt::ControlModifier, 0.4L},
    };
    // One press steps ViewH by 2, by 4 with Shift and by 0.4 with Ctrl, at once rather than
    // waiting for the repeat timer.
    for (const Case& c : cases) {
        View().ViewH = 30;
        controls.SetViewPointsub();
        modifiers = c.keys;
        inertiaStops = 0;
        Mouse(RotateButton(1), QEvent::MouseButtonPress);
        EXPECT_NEAR(View().ViewH, 30 + c.step, 1e-12L) << c.name;
        EXPECT_TRUE(RotateButton(1)->isDown()) << c.name;
        EXPECT_EQ(inertiaStops, 1) << c.name;
        EXPECT_EQ(status, QStringLiteral("2倍速：Shift　1/5倍速：Ctrl")) << c.name;
        Mouse(RotateButton(1), QEvent::MouseButtonRelease);
        EXPECT_FALSE(RotateButton(1)->isDown()) << c.name;
    }
    // The last row leaves 30.4 from the Ctrl step, shown right-aligned with one decimal.
    EXPECT_EQ(Box(1)->text(), QStringLiteral("  30.4"));
}

TEST_F(ViewControlsTest, HoldRepeatsUntilRelease) {
    auto* timer = Child<QTimer>("holdRepeatTimer");
    Mouse(RotateButton(2), QEvent::MouseButtonPress);
    // Button 2 steps ViewH down by 2, and the first repeat is scheduled 500 ms out.
    EXPECT_EQ(View().ViewH, 28);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    Mouse(RotateButton(2), QEvent::MouseButtonRelease);
    EXPECT_FALSE(timer->isActive());

    // every reading of the clock is a long step later: each repetition is due at once
    controls.SetClock([this] { return now += 600; });
    Mouse(RotateButton(2), QEvent::MouseButtonPress);
    EXPECT_EQ(View().ViewH, 26);
    // The clock already reads 600 ms past the press, beyond the 500 ms delay, so the next repeat
    // is scheduled at once.
    EXPECT_EQ(timer->interval(), 0);
    QApplication::processEvents();
    QApplication::processEvents();
    // Each processEvents lets the zero-interval timer fire, so ViewH drops by at least two more
    // steps of 2, from 26 to 22 or below.
    EXPECT_LE(View().ViewH, 22);
    EXPECT_TRUE(timer->isActive());

    Mouse(RotateButton(2), QEvent::MouseButtonRelease);
    const Real released = View().ViewH;
    QApplication::processEvents();
    // After release no further repetition runs, even when events are processed.
    EXPECT_EQ(View().ViewH, released);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ViewControlsTest, RotateButtonEndsTheInertiaLimitFreedom) {
    controls.SetInertiaRunning(true);
    View().ViewV = 100;
    controls.SetViewPointsub();
    // While inertia runs, ViewV of 100 is left alone; the button press stops inertia, and then the
    // clamp to 90 applies.
    EXPECT_EQ(View().ViewV, 100);
    Mouse(RotateButton(1), QEvent::MouseButtonPress);
    Mouse(RotateButton(1), QEvent::MouseButtonRelease);
    EXPECT_EQ(inertiaStops, 1);
    EXPECT_EQ(View().ViewV, 90);
}

TEST_F(ViewControlsTest, DragReverseTurnsTheAngleButtonsOnly) {
    controls.SetDragReverse(-1);
    // With reverse -1, button 1 moves ViewH by -2 instead of +2, and button 3 moves ViewV by -2
    // instead of +2.
    for (int tag : {1, 3, 5}) {
        Mouse(RotateButton(tag), QEvent::MouseButtonPress);
        Mouse(RotateButton(tag), QEvent::MouseButtonRelease);
    }
    EXPECT_EQ(View().ViewH, 28);
    EXPECT_EQ(View().ViewV, 18);
    EXPECT_GT(View().ViewD, 25);
}

TEST_F(ViewControlsTest, ViewAngleButtonsFollowTheZoom) {
    const Real zoom = View().ViewZoom;
    Mouse(RotateButton(8), QEvent::MouseButtonPress);
    Mouse(RotateButton(8), QEvent::MouseButtonRelease);
    // Button 8 multiplies zoom by 2^(2/25) and narrows the view angle below 30 to match; box 4
    // shows the new angle in its own format.
    EXPECT_NEAR(View().ViewZoom, zoom * std::exp2(2.0L / 25), 1e-9L);
    EXPECT_LT(View().ViewA, 30);
    EXPECT_EQ(Box(4)->text(), QString::fromStdU16String(ViewAngleBoxText(View().ViewA)));
}

TEST_F(ViewControlsTest, ClampsAndBoxes) {
    struct Case {
        const char* name;
        TViewPreset set;
        bool upsideDown;
        bool inertia;
        TViewPreset expected;
    } const cases[] = {
        {"angles wrap", {190, -350, 25, 30}, false, false, {-170, 10, 25, 30}},
        {"-180 becomes 180", {-180, 0, 25, 30}, false, false, {180, 0, 25, 30}},
        {"vertical clamp up", {0, 100, 25, 30}, false, false, {0, 90, 25, 30}},
        {"vertical clamp down", {0, -100, 25, 30}, false, false, {0, -90, 25, 30}},
        {"upside down allowed", {0, 100, 25, 30}, true, false, {0, 100, 25, 30}},
        {"inertia", {0, 100, 25, 30}, false, true, {0, 100, 25, 30}},
        {"distance and angle low", {0, 0, 0.01L, 0}, false, false, {0, 0, 0.1L, 0.01L}},
        {"distance and angle high", {0, 0, 20000, 200}, false, false, {0, 0, 10000, 135}},
    };
    // ViewH and ViewV wrap into (-180, 180], so 190 becomes -170 and -350 becomes 10. ViewV is
    // then held to ±90 unless upside down is allowed or inertia runs. The distance is held to
    // 0.1..10000 and the view angle to 0.01..135.
    for (const Case& c : cases) {
        View().ViewH = c.set.ViewH;
        View().ViewV = c.set.ViewV;
        View().ViewD = c.set.ViewD;
        View().ViewA = c.set.ViewA;
        View().UpsideDownAllowed = c.upsideDown;
        controls.SetInertiaRunning(c.inertia);
        controls.SetViewPointsub();
        EXPECT_EQ(View().ViewH, c.expected.ViewH) << c.name;
        EXPECT_EQ(View().ViewV, c.expected.ViewV) << c.name;
        EXPECT_EQ(View().ViewD, c.expected.ViewD) << c.name;
        EXPECT_EQ(View().ViewA, c.expected.ViewA) << c.name;
        EXPECT_EQ(Box(1)->text(), QString::fromStdU16String(AngleBoxText(c.expected.ViewH))) << c.name;
        EXPECT_EQ(Box(3)->text(), QString::fromStdU16String(DistanceBoxText(c.expected.ViewD))) << c.name;
        // Zoom is recomputed from the view angle after clamping.
        EXPECT_NEAR(View().ViewZoom, session.view.ZoomFromAngle(), 1e-9L) << c.name;
        // Distance 10000 is the parallel setting: its button is checked and buttons 5 and 6 are
        // disabled.
        const bool parallel = c.expected.ViewD == 10000;
        EXPECT_EQ(Child<QToolButton>("parallelButton")->isChecked(), parallel) << c.name;
        EXPECT_EQ(RotateButton(5)->isEnabled(), !parallel) << c.name;
        EXPECT_EQ(RotateButton(6)->isEnabled(), !parallel) << c.name;
    }
    EXPECT_TRUE(session.picture.ViewChanged);
}

TEST_F(ViewControlsTest, ParallelProjectionSavesAndRestores) {
    View().ViewD = 40;
    controls.SetViewPointsub();
    auto* parallel = Child<QToolButton>("parallelButton");
    // Switching parallel on stores distance 40 and angle 30 and sets 10000 and 0.05; switching it
    // off restores the stored pair.
    parallel->click();
    EXPECT_TRUE(controls.ParallelProjection());
    EXPECT_EQ(Box(3)->text(), QStringLiteral("10000.0"));
    EXPECT_EQ(View().ViewA, 0.05L);
    EXPECT_FALSE(RotateButton(5)->isEnabled());
    parallel->click();
    EXPECT_FALSE(controls.ParallelProjection());
    EXPECT_EQ(View().ViewD, 40);
    EXPECT_EQ(View().ViewA, 30);
    EXPECT_EQ(Box(3)->text(), QStringLiteral("   40.0"));
    EXPECT_TRUE(RotateButton(5)->isEnabled());
}

TEST_F(ViewControlsTest, TypedDistanceOf10000IsParallel) {
    // Typing 10000 also turns parallel on but stores nothing, so switching it off falls back to
    // distance 25.
    Enter(Box(3), QStringLiteral("10000"));
    EXPECT_TRUE(Child<QToolButton>("parallelButton")->isChecked());
    Child<QToolButton>("parallelButton")->click();
    EXPECT_EQ(View().ViewD, 25) << "the default distance when nothing was saved";
}

TEST_F(ViewControlsTest, TypingAndEnter) {
    QLineEdit* box = Box(1);
    Key(box, Qt::Key_5, QStringLiteral("5"));
    // A typed key marks the box blue as edited but not applied; Enter evaluates the text, applies
    // it, reformats it and turns it black.
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::blue));
    redraws = 0;
    // A leading = lets the box take a formula, here 90/2.
    Enter(box, QStringLiteral("=90/2"));
    EXPECT_EQ(View().ViewH, 45);
    EXPECT_EQ(box->text(), QStringLiteral("  45.0"));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(redraws, 1);

    Enter(Box(2), QStringLiteral("200"));
    EXPECT_EQ(View().ViewV, -90) << "200 is -160, then clamped";

    // Unparsable text leaves the view and the typed text as they were and reports the format error
    // through the message sink.
    Enter(box, QStringLiteral("abc("));
    EXPECT_EQ(View().ViewH, 45);
    EXPECT_EQ(box->text(), QStringLiteral("abc("));
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), u"数値の形式が不正です");

    Enter(Box(4), QStringLiteral("1e5000"));
    // Even an overflowing number ends up inside the view angle's range.
    EXPECT_GE(View().ViewA, 0.01L);
    EXPECT_LE(View().ViewA, 135);
}

TEST_F(ViewControlsTest, DoubleClickEntersThroughTheHook) {
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Box(4), &click);
    // Without an enterValue hook, a double click does nothing.
    EXPECT_EQ(View().ViewA, 30) << "no calculator yet";
    QString caption;
    // The hook receives the box's caption and may replace the text; returning true applies the
    // text as if it had been entered.
    controls.hooks.enterValue = [&caption](const QString& title, QString& text) {
        caption = title;
        text = QStringLiteral("60");
        return true;
    };
    QApplication::sendEvent(Box(4), &click);
    EXPECT_EQ(caption, QStringLiteral("視野角"));
    EXPECT_EQ(View().ViewA, 60);
}

TEST_F(ViewControlsTest, AngleLock) {
    auto* lock = Child<QToolButton>("angleLockButton");
    lock->click();
    EXPECT_TRUE(controls.AngleLocked());
    EXPECT_TRUE(View().AngleLocked);
    EXPECT_EQ(inertiaStops, 1);
    EXPECT_FALSE(Box(1)->isEnabled());
    EXPECT_FALSE(Box(2)->isEnabled());
    EXPECT_TRUE(Box(3)->isEnabled());
    // Locking disables boxes 1 and 2 and rotate buttons 1 to 4, leaves the distance and view angle
    // controls working, and stops inertia.
    for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ(RotateButton(tag)->isEnabled(), tag > 4) << tag;
    Mouse(RotateButton(1), QEvent::MouseButtonPress);
    Mouse(RotateButton(1), QEvent::MouseButtonRelease);
    // The disabled button does not turn the view, so ViewH stays at the default 30.
    EXPECT_EQ(View().ViewH, 30);
    lock->click();
    EXPECT_FALSE(controls.AngleLocked());
    EXPECT_TRUE(RotateButton(1)->isEnabled());

    View().AngleLocked = true;
    // The lock flag in the settings is mirrored onto the button when the view is applied.
    controls.SetViewPointsub();
    EXPECT_TRUE(lock->isChecked()) << "a loaded lock shows";
}

TEST_F(ViewControlsTest, PresetFourKeepsDistanceAndAngle) {
    View().ViewD = 40;
    View().ViewA = 20;
    // Keep distance and angle starts on, so preset 4 changes only the two angles, to -90 and 90.
    EXPECT_TRUE(controls.KeepDistanceAndAngle());
    Trigger("preset4");
    EXPECT_EQ(View().ViewH, -90);
    EXPECT_EQ(View().ViewV, 90);
    EXPECT_EQ(View().ViewD, 40);
    EXPECT_EQ(View().ViewA, 20);

    // This turns keeping off, so preset 5 also applies its stored distance 25 and angle 30.
    Child<QAction>("keepDistance")->trigger();
    Trigger("preset5");
    EXPECT_EQ(View().ViewV, 0);
    EXPECT_EQ(View().ViewD, 25);
    EXPECT_EQ(View().ViewA, 30);
}

TEST_F(ViewControlsTest, CtrlClickStoresAPresetThatSurvivesTheProjectFile) {
    View().ViewH = 12.5L;
    View().ViewV = -33;
    View().ViewD = 40;
    View().ViewA = 45;
    modifiers = Qt::ControlModifier;
    // With Ctrl, the preset records the current view instead of moving to it, and marks the
    // document modified.
    Trigger("preset2");
    EXPECT_EQ(View().ViewH, 12.5L);
    EXPECT_TRUE(session.doc.DocumentModified);
    emit Child<QMenu>("presetMenu")->aboutToShow();
    // Menu texts are refreshed when the menu is about to show, as ViewH :ViewV :ViewD :ViewA with
    // one decimal.
    EXPECT_EQ(Child<QAction>("preset2")->text(), QStringLiteral("12.5 :-33.0 :40.0 :45.0"));

    TstringData buffer;
    // Written to a buffer and read into a fresh document to check that the preset survives the
    // project format.
    WriteDocument(session.doc, buffer);
    TDocument loaded;
    ASSERT_TRUE(ReadDocument(loaded, buffer, false, messages));
    const TViewPreset& p = loaded.view.presets[2];
    EXPECT_EQ(p.ViewH, 12.5L);
    EXPECT_EQ(p.ViewV, -33);
    EXPECT_EQ(p.ViewD, 40);
    EXPECT_EQ(p.ViewA, 45);
}

TEST_F(ViewControlsTest, PresetMenuHidesAndResets) {
    auto* menu = Child<QMenu>("presetMenu");
    // A negative distance marks a preset as unused, which hides its menu entry the next time the
    // menu shows.
    View().presets[3].ViewD = -1;
    emit menu->aboutToShow();
    EXPECT_FALSE(Child<QAction>("preset3")->isVisible());
    EXPECT_EQ(Child<QAction>("preset1")->text(), QStringLiteral("30.0 :20.0 :25.0 :30.0"));
    EXPECT_EQ(Child<QAction>("preset1")->statusTip(), QStringLiteral("視点の移動：click　記録：Ctrl+click"));

    Child<QAction>("keepDistance")->trigger();
    // Resetting restores the presets, so preset 3 has distance 25 again, and turns keep-distance
    // back on.
    Trigger("resetPresets");
    EXPECT_TRUE(controls.KeepDistanceAndAngle());
    EXPECT_TRUE(Child<QAction>("preset3")->isVisible());
    EXPECT_EQ(View().presets[3].ViewD, 25);
}

TEST_F(ViewControlsTest, CentreBasePointShowsMinusFiveToFive) {
    session.view.SetAreasub(-1, -1, 3, 3);
    // The area becomes -5..5 in x with y centred on 0, and zoom is recomputed from the view angle.
    Trigger("centreBasePoint");
    EXPECT_EQ(session.view.x.Low, -5);
    EXPECT_EQ(session.view.x.High, 5);
    EXPECT_EQ(session.view.y.Low + session.view.y.High, 0);
    EXPECT_NEAR(View().ViewZoom, session.view.ZoomFromAngle(), 1e-9L);
}

TEST_F(ViewControlsTest, StereoMenu) {
    struct Case {
        const char* action;
        Qt::KeyboardModifiers keys;
        int mode;
    } const cases[] = {
        {"stereo1", Qt::NoModifier, 1}, {"stereo2", Qt::NoModifier, 2}, {"stereo4", Qt::NoModifier, 4},
        {"stereo4", Qt::ShiftModifier, 3}, {"stereo0", Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        modifiers = c.keys;
        redraws = 0;
        // stereo4 gives mode 4, or mode 3 with Shift; each choice redraws once and checks its own
        // action.
        Trigger(c.action);
        EXPECT_EQ(session.view.StereoMode, c.mode) << c.action;
        EXPECT_EQ(redraws, 1) << c.action;
        EXPECT_TRUE(Child<QAction>(c.action)->isChecked()) << c.action;
    }
}

TEST_F(ViewControlsTest, AxisToolCycles) {
    auto* size = Child<QToolButton>("labelSizeButton");
    size->click();
    // One click on the label size gives font 18 and axis width 2 and flags a display-only change;
    // two more clicks with Shift reach 32 and 4.
    EXPECT_EQ(View().LabelFontSize, 18);
    EXPECT_EQ(View().AxisWidth, 2);
    EXPECT_TRUE(session.picture.DisplayOnlyChange);
    modifiers = Qt::ShiftModifier;
    size->click();
    size->click();
    EXPECT_EQ(View().LabelFontSize, 32);
    EXPECT_EQ(View().AxisWidth, 4);

    View().AxisMode = 0;
    // Shift is still held for this click, and axis mode 0 becomes 3.
    Child<QToolButton>("axisModeButton")->click();
    EXPECT_EQ(View().AxisMode, 3);
    modifiers = Qt::NoModifier;
    View().meshmode = 4;
    // Mesh mode 4 wraps to 0.
    Child<QToolButton>("meshModeButton")->click();
    EXPECT_EQ(View().meshmode, 0);
    View().LetterMode = 3;
    redraws = 0;
    Child<QToolButton>("letterModeButton")->click();
    // Letter mode 3 goes to 4 with one redraw.
    EXPECT_EQ(View().LetterMode, 4);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ViewControlsTest, AxisLength) {
    auto* box = Child<QLineEdit>("axisLengthBox");
    // In each checked state the box shows five times the axis width: width 2 reads 10, width 4
    // reads 20.
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    Child<QToolButton>("axisLengthUpButton")->click();
    EXPECT_EQ(View().width, 2);
    EXPECT_EQ(box->text(), QStringLiteral("10"));
    // 5000 is rejected and the box reverts to the current 10; unparsable text reverts the same
    // way, while 2*10 is evaluated to 20.
    Enter(box, QStringLiteral("5000"));
    EXPECT_EQ(View().width, 2);
    EXPECT_EQ(box->text(), QStringLiteral("10"));
    Enter(box, QStringLiteral("x+"));
    EXPECT_EQ(box->text(), QStringLiteral("10"));
    Enter(box, QStringLiteral("2*10"));
    EXPECT_EQ(View().width, 4);
    EXPECT_EQ(box->text(), QStringLiteral("20"));
    Child<QToolButton>("axisLengthDownButton")->click();
    EXPECT_EQ(View().width, 2);
}

TEST_F(ViewControlsTest, StrayMouseEventsAreHarmless) {
    Mouse(RotateButton(3), QEvent::MouseButtonRelease);
    // A release with no press does nothing, and a second press while the button is down adds no
    // step, so ViewV goes from 20 to 22 only once; button 4 then steps it back to 20.
    Mouse(RotateButton(3), QEvent::MouseButtonPress);
    Mouse(RotateButton(3), QEvent::MouseButtonPress);
    EXPECT_EQ(View().ViewV, 22);
    Mouse(RotateButton(4), QEvent::MouseButtonPress);
    EXPECT_EQ(View().ViewV, 20);
    // Button 4 is still pressed, and hiding the panel must leave the repeat timer stopped.
    controls.hide();
    controls.show();
    controls.hide();
    QApplication::processEvents();
    EXPECT_FALSE(Child<QTimer>("holdRepeatTimer")->isActive());
}

}  // namespace
}  // namespace vortan
