/*
 * Builds the view control strip of the graph window and maps its widgets onto the session's view
 * settings. The first row holds one box per view quantity (horizontal angle, vertical angle,
 * distance, view angle), each flanked by two hold-to-repeat buttons. The second row holds the
 * angle lock and parallel toggles, the preset and stereo menus and the axis tools. Edits and
 * button steps change session_.view; SetViewPoint then applies the view, marks the picture as
 * changed, refreshes every control from the settings and emits RedrawRequested. Holding a rotate
 * button runs one step at once and then re-arms a single-shot timer from HoldRepeat's remaining
 * time until the hold ends.
 */
#include "graphwindow/ViewControls.h"

#include <QAction>
#include <QActionGroup>
#include <QEnterEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "formula/Evaluator.h"
#include "formula/NumberText.h"
#include "graphwindow/AxisTools.h"
#include "graphwindow/ViewPresets.h"

namespace vortan {

namespace {

const QString kSpeedHint = QStringLiteral("2倍速：Shift　1/5倍速：Ctrl");

std::size_t Index(ViewQuantity quantity) { return static_cast<std::size_t>(quantity); }

QString FromU16(std::u16string_view text) {
    // The length is passed explicitly, so the view need not be null-terminated.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A button that repeats while the left mouse button holds it: it stays down for
// the whole hold, also when the pointer leaves it, and reports press and release.
class RepeatButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void(bool)> onHover;

    void EndHold() {
        // A second call does nothing, so release, hide, deactivation and disabling may each call
        // this without firing onRelease twice.
        if (!holding_) return;
        holding_ = false;
        setDown(false);
        if (onRelease) onRelease();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Other mouse buttons are ignored so that they propagate to the parent.
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        event->accept();
        // The press is accepted even when disabled or already held, so it does not reach the
        // parent, but it starts no second hold.
        if (holding_ || !isEnabled()) return;
        holding_ = true;
        setDown(true);
        if (onPress) onPress();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The base handler is not called, so no clicked signal is emitted; the hold itself is the
        // action.
        if (event->button() == Qt::LeftButton) EndHold();
    }
    // Moves are swallowed rather than passed to QToolButton, so the base class cannot lift the
    // button when the pointer leaves it.
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    // A quick second click arrives as a double click; treating it as a press means rapid clicking
    // starts a hold each time.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void enterEvent(QEnterEvent* event) override {
        QToolButton::enterEvent(event);
        if (onHover) onHover(true);
    }
    void leaveEvent(QEvent* event) override {
        QToolButton::leaveEvent(event);
        if (onHover) onHover(false);
    }
    void hideEvent(QHideEvent* event) override {
        EndHold();
        QToolButton::hideEvent(event);
    }
    // A hold cannot outlive the button being disabled or its window losing the mouse.
    bool event(QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowDeactivate || (type == QEvent::EnabledChange && !isEnabled())) EndHold();
        return QToolButton::event(event);
    }

private:
    bool holding_ = false;
};

// The glyph and hint of each rotate button.
struct TRotateButtonText {
    const char16_t* glyph;
    const char16_t* hint;
};

const TRotateButtonText& RotateButtonText(int tag) {
    // Indexed by tag; slot 0 is unused, and each pair firstTag, firstTag + 1 sits to the left and
    // right of one view box.
    static const TRotateButtonText texts[kLastRotateTag + 1] = {
        {u"", u""},          {u"◀", u"左右回転"}, {u"▶", u"左右回転"},       {u"▼", u"上下回転"},
        {u"▲", u"上下回転"}, {u"＋", u"基点からの距離"}, {u"－", u"基点からの距離"}, {u"＋", u"視野角"},
        {u"－", u"視野角"},
    };
    return texts[tag];
}

}  // namespace

ViewControls::ViewControls(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), modifiers_(QGuiApplication::queryKeyboardModifiers) {
    repeatTimer_ = new QTimer(this);
    repeatTimer_->setObjectName(QStringLiteral("holdRepeatTimer"));
    // Single-shot, because RepeatStep re-arms it with a fresh remaining time after every step.
    repeatTimer_->setSingleShot(true);
    connect(repeatTimer_, &QTimer::timeout, this, &ViewControls::RepeatStep);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    // the graph window decides the width; a narrow window clips the strip
    rows->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    BuildViewBoxes();
    BuildViewButtons();
    // Fills the boxes and enabled states from the current settings before the widget is first
    // shown.
    RefreshControls();
}

// Stops the hold so that any RepeatStep reached during teardown returns without stepping.
ViewControls::~ViewControls() { hold_.Stop(); }

void ViewControls::BuildViewBoxes() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(BuildViewBox(ViewQuantity::Horizontal, QStringLiteral("水平角"), 1));
    row->addWidget(BuildViewBox(ViewQuantity::Vertical, QStringLiteral("鉛直角"), 3));
    row->addWidget(BuildViewBox(ViewQuantity::Distance, QStringLiteral("基点からの距離"), 5));
    row->addWidget(BuildViewBox(ViewQuantity::ViewAngle, QStringLiteral("視野角"), 7));
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QWidget* ViewControls::BuildViewBox(ViewQuantity quantity, const QString& caption, int firstTag) {
    auto* group = new QWidget(this);
    auto* line = new QHBoxLayout(group);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(1);
    line->addWidget(new QLabel(caption, group));
    auto* edit = new QLineEdit(group);
    // Names run from viewBox1 to viewBox4, following the quantity's enum value plus one.
    edit->setObjectName(QStringLiteral("viewBox%1").arg(static_cast<int>(quantity) + 1));
    edit->setToolTip(caption);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 9);
    // The filter lets eventFilter catch double clicks for the enterValue hook.
    edit->installEventFilter(this);
    // Typing turns the text blue until RefreshControls resets it; a failed commit leaves it blue.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { SetBoxEdited(edit, true); });
    connect(edit, &QLineEdit::returnPressed, this, [this, quantity] { CommitViewBox(quantity); });
    // The caption is kept for the enterValue hook, which receives it on a double click.
    boxes_[Index(quantity)] = {edit, caption};
    line->addWidget(BuildRotateButton(firstTag));
    line->addWidget(edit);
    line->addWidget(BuildRotateButton(firstTag + 1));
    return group;
}

QAbstractButton* ViewControls::BuildRotateButton(int tag) {
    auto* button = new RepeatButton(this);
    const TRotateButtonText& text = RotateButtonText(tag);
    button->setObjectName(QStringLiteral("rotateButton%1").arg(tag));
    button->setText(FromU16(text.glyph));
    button->setToolTip(FromU16(text.hint));
    button->setFocusPolicy(Qt::NoFocus);
    // Press starts the hold and release ends it; hover shows or clears the modifier speed hint in
    // the status line.
    button->onPress = [this, tag] { BeginHold(tag); };
    button->onRelease = [this] { EndHold(); };
    button->onHover = [this](bool inside) { emit StatusText(inside ? kSpeedHint : QString()); };
    // rotateButtons_ is indexed by tag, so RefreshControls can find each button from its tag.
    rotateButtons_[static_cast<std::size_t>(tag)] = button;
    return button;
}

QToolButton* ViewControls::AddToolButton(const QString& text, const char* name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ViewControls::BuildViewButtons() {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    angleLockButton_ = AddToolButton(QStringLiteral("角度の固定"), "angleLockButton");
    angleLockButton_->setCheckable(true);
    connect(angleLockButton_, &QToolButton::clicked, this, &ViewControls::ToggleAngleLock);
    parallelButton_ = AddToolButton(QStringLiteral("平行投影"), "parallelButton");
    parallelButton_->setCheckable(true);
    connect(parallelButton_, &QToolButton::clicked, this, &ViewControls::ToggleParallel);
    row->addWidget(angleLockButton_);
    row->addWidget(parallelButton_);
    BuildPresetMenu(row);
    BuildStereoMenu(row);
    BuildAxisTools(row);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void ViewControls::BuildPresetMenu(QHBoxLayout* row) {
    QToolButton* button = AddToolButton(QStringLiteral("視点情報の保存と呼び出し"), "presetButton");
    presetMenu_ = new QMenu(button);
    presetMenu_->setObjectName(QStringLiteral("presetMenu"));
    presetMenu_->setToolTipsVisible(true);
    QAction* title = presetMenu_->addAction(FromU16(kPresetMenuTitle));
    title->setEnabled(false);
    // The actions are created once; RefreshPresetMenu sets their text and visibility from the
    // stored presets each time the menu opens.
    for (int i = kFirstViewPreset; i <= kLastViewPreset; ++i) {
        QAction* action = presetMenu_->addAction(QString());
        action->setObjectName(QStringLiteral("preset%1").arg(i));
        action->setStatusTip(FromU16(kPresetItemHint));
        action->setToolTip(FromU16(kPresetItemHint));
        connect(action, &QAction::triggered, this, [this, i] { ChoosePreset(i); });
        presetActions_[static_cast<std::size_t>(i)] = action;
    }
    presetMenu_->addSeparator();
    keepDistanceAction_ = presetMenu_->addAction(QStringLiteral("距離・視野角を変えない"));
    keepDistanceAction_->setObjectName(QStringLiteral("keepDistance"));
    keepDistanceAction_->setCheckable(true);
    // Checked by default; ChoosePreset reads it when loading a preset.
    keepDistanceAction_->setChecked(true);
    QAction* reset = presetMenu_->addAction(QStringLiteral("視点メニューの初期化"), this, &ViewControls::ResetPresets);
    reset->setObjectName(QStringLiteral("resetPresets"));
    QAction* centre = presetMenu_->addAction(QStringLiteral("基点を画面中央に"), this, &ViewControls::CentreBasePoint);
    centre->setObjectName(QStringLiteral("centreBasePoint"));
    connect(presetMenu_, &QMenu::aboutToShow, this, &ViewControls::RefreshPresetMenu);
    connect(presetMenu_, &QMenu::hovered, this, [this](QAction* action) { emit StatusText(action->statusTip()); });
    button->setMenu(presetMenu_);
    // InstantPopup opens the menu on a plain click.
    button->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(button);
    RefreshPresetMenu();
}

void ViewControls::BuildStereoMenu(QHBoxLayout* row) {
    QToolButton* button = AddToolButton(QStringLiteral("立体視"), "stereoButton");
    stereoMenu_ = new QMenu(button);
    stereoMenu_->setObjectName(QStringLiteral("stereoMenu"));
    auto* group = new QActionGroup(stereoMenu_);
    // Each action is stored at its mode's value in stereoActions_, and the group keeps at most one
    // checked.
    const auto add = [this, group](const QString& text, int mode) {
        QAction* action = stereoMenu_->addAction(text);
        action->setObjectName(QStringLiteral("stereo%1").arg(mode));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { ChooseStereoMode(mode); });
        stereoActions_[static_cast<std::size_t>(mode)] = action;
    };
    add(QStringLiteral("通常視"), StereoNormal);
    add(QStringLiteral("交差法"), StereoCrossEyed);
    add(QStringLiteral("平行法"), StereoParallel);
    // Only the half two-colour mode has an action; choosing it with Shift held selects the full
    // mode.
    add(QStringLiteral("２色法"), StereoTwoColourHalf);
    connect(stereoMenu_, &QMenu::aboutToShow, this, &ViewControls::RefreshStereoMenu);
    button->setMenu(stereoMenu_);
    button->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(button);
    RefreshStereoMenu();
}

void ViewControls::BuildAxisTools(QHBoxLayout* row) {
    QToolButton* size = AddToolButton(QStringLiteral("文字サイズ"), "labelSizeButton");
    connect(size, &QToolButton::clicked, this, &ViewControls::NextLabelFontSize);
    row->addWidget(size);
    AddModeButton(row, QStringLiteral("目盛り文字表示"), "letterModeButton", &TViewSettings::LetterMode, kLetterModeCount);
    AddModeButton(row, QStringLiteral("目盛表示"), "meshModeButton", &TViewSettings::meshmode, kMeshModeCount);
    AddModeButton(row, QStringLiteral("軸表示"), "axisModeButton", &TViewSettings::AxisMode, kAxisModeCount);
    row->addWidget(new QLabel(QStringLiteral("軸の長さ"), this));
    QToolButton* down = AddToolButton(QStringLiteral("▼"), "axisLengthDownButton");
    connect(down, &QToolButton::clicked, this, [this] { StepAxisLength(false); });
    axisLengthBox_ = new QLineEdit(this);
    axisLengthBox_->setObjectName(QStringLiteral("axisLengthBox"));
    axisLengthBox_->setToolTip(QStringLiteral("軸の長さ"));
    axisLengthBox_->setAlignment(Qt::AlignRight);
    axisLengthBox_->setFixedWidth(axisLengthBox_->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 7);
    connect(axisLengthBox_, &QLineEdit::returnPressed, this, &ViewControls::CommitAxisLength);
    QToolButton* up = AddToolButton(QStringLiteral("▲"), "axisLengthUpButton");
    connect(up, &QToolButton::clicked, this, [this] { StepAxisLength(true); });
    row->addWidget(down);
    row->addWidget(axisLengthBox_);
    row->addWidget(up);
}

void ViewControls::AddModeButton(QHBoxLayout* row, const QString& text, const char* name, int TViewSettings::*mode,
                                 int count) {
    QToolButton* button = AddToolButton(text, name);
    // The member pointer lets one handler cycle any int field of TViewSettings.
    connect(button, &QToolButton::clicked, this, [this, mode, count] { CycleMode(mode, count); });
    row->addWidget(button);
}

void ViewControls::SetViewPointsub() {
    session_.view.ApplyView(inertiaRunning_);
    session_.picture.ViewChanged = true;
    RefreshControls();
}

void ViewControls::SetViewPoint() {
    // SetViewPointsub applies the view without a redraw; this adds the redraw request.
    SetViewPointsub();
    emit RedrawRequested();
}

void ViewControls::ApplyDefaultView() { SetViewPoint(); }

bool ViewControls::AngleLocked() const { return session_.view.View().AngleLocked; }

bool ViewControls::ParallelProjection() const { return session_.view.IsParallel(); }

void ViewControls::SetInertiaRunning(bool running) { inertiaRunning_ = running; }

void ViewControls::SetDragReverse(int reverse) { dragReverse_ = reverse < 0 ? -1 : 1; }

void ViewControls::SetModifierSource(ModifierSource source) {
    modifiers_ = source ? std::move(source) : ModifierSource(QGuiApplication::queryKeyboardModifiers);
}

void ViewControls::SetClock(HoldRepeat::Clock clock) { hold_.SetClock(std::move(clock)); }

bool ViewControls::KeepDistanceAndAngle() const { return keepDistanceAction_->isChecked(); }

bool ViewControls::ShiftHeld() const { return modifiers_().testFlag(Qt::ShiftModifier); }

bool ViewControls::CtrlHeld() const { return modifiers_().testFlag(Qt::ControlModifier); }

void ViewControls::RefreshControls() {
    const TViewSettings& v = session_.view.View();
    // The order of the texts must match boxes_: horizontal, vertical, distance, view angle.
    const std::array<std::u16string, 4> texts{AngleBoxText(v.ViewH), AngleBoxText(v.ViewV), DistanceBoxText(v.ViewD),
                                              ViewAngleBoxText(v.ViewA)};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i].edit->setText(FromU16(texts[i]));
        // The text now matches the settings, so the colour returns to black.
        SetBoxEdited(boxes_[i].edit, false);
    }
    axisLengthBox_->setText(FromU16(AxisLengthBoxText(v.width)));
    const bool locked = AngleLocked();
    const bool parallel = ParallelProjection();
    angleLockButton_->setChecked(locked);
    parallelButton_->setChecked(parallel);
    boxes_[Index(ViewQuantity::Horizontal)].edit->setEnabled(!locked);
    boxes_[Index(ViewQuantity::Vertical)].edit->setEnabled(!locked);
    for (int tag = kFirstRotateTag; tag <= kLastRotateTag; ++tag) {
        // Angle buttons are off while the angle is locked and distance buttons while parallel
        // projection is on; other tags stay enabled. Disabling a held button ends its hold through
        // RepeatButton's EnabledChange handling.
        const bool off = IsAngleTag(tag) ? locked : RotateTagQuantity(tag) == ViewQuantity::Distance && parallel;
        rotateButtons_[static_cast<std::size_t>(tag)]->setEnabled(!off);
    }
}

void ViewControls::RefreshPresetMenu() {
    const TViewSettings& v = session_.view.View();
    for (int i = kFirstViewPreset; i <= kLastViewPreset; ++i) {
        const TViewPreset& preset = v.presets[static_cast<std::size_t>(i)];
        QAction* action = presetActions_[static_cast<std::size_t>(i)];
        action->setText(FromU16(PresetItemText(preset)));
        action->setVisible(PresetVisible(preset));
    }
}

void ViewControls::RefreshStereoMenu() {
    // The full two-colour mode has no action of its own and shows as the half mode.
    const int mode = session_.view.StereoMode == StereoTwoColourFull ? StereoTwoColourHalf : session_.view.StereoMode;
    for (QAction* action : stereoActions_)
        if (action) action->setChecked(false);
    // A mode outside the array, or one without an action, leaves every entry unchecked.
    if (mode >= 0 && mode < static_cast<int>(stereoActions_.size()) && stereoActions_[static_cast<std::size_t>(mode)])
        stereoActions_[static_cast<std::size_t>(mode)]->setChecked(true);
}

void ViewControls::SetBoxEdited(QLineEdit* edit, bool edited) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, edited ? QColor(Qt::blue) : QColor(Qt::black));
    edit->setPalette(palette);
}

bool ViewControls::eventFilter(QObject* watched, QEvent* event) {
    // Only double clicks are handled, and only when an enterValue hook is set; everything else
    // goes to the base filter.
    if (event->type() != QEvent::MouseButtonDblClick || !hooks.enterValue) return QWidget::eventFilter(watched, event);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // A disabled box, such as a locked angle, skips the hook and falls through to the base
        // filter.
        if (watched != boxes_[i].edit || !boxes_[i].edit->isEnabled()) continue;
        QString text = boxes_[i].edit->text();
        // The hook may change the text; a true result writes it back into the box and commits it
        // as Return would.
        if (hooks.enterValue(boxes_[i].caption, text)) {
            boxes_[i].edit->setText(text);
            CommitViewBox(static_cast<ViewQuantity>(i));
        }
        // The double click is consumed even when the hook declines, so the line edit never
        // receives it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewControls::BeginHold(int tag) {
    // A hold takes over from inertia: the flag is cleared here and StopInertia is emitted so that
    // listeners can halt it.
    inertiaRunning_ = false;
    emit StopInertia();
    emit StatusText(kSpeedHint);
    heldTag_ = tag;
    hold_.Start();
    // The first step runs at once, inside the press.
    RepeatStep();
}

void ViewControls::RepeatStep() {
    if (!hold_.Active()) return;
    // StepStarted comes before the step so that the next delay counts from its start: if a repeat
    // step takes 80 ms, Remaining is 0 and the next step fires at once.
    hold_.StepStarted();
    PerformRotateStep(heldTag_);
    // The step can end the hold, e.g. when the refresh disables the held button, so the timer is
    // re-armed only while the hold is still active.
    if (hold_.Active()) repeatTimer_->start(static_cast<int>(hold_.Remaining()));
}

void ViewControls::EndHold() {
    hold_.Stop();
    // Also drops a pending timeout, so no step runs after release.
    repeatTimer_->stop();
    heldTag_ = 0;
}

void ViewControls::PerformRotateStep(int tag) {
    // The same rules as in RefreshControls, checked again for steps reached while a hold is
    // running.
    if (IsAngleTag(tag) && AngleLocked()) return;
    if (RotateTagQuantity(tag) == ViewQuantity::Distance && ParallelProjection()) return;
    // The step size depends on the tag, Shift, Ctrl and the drag-reverse sign of ±1.
    ApplyRotateStep(session_.view, tag, RotateStepSize(tag, ShiftHeld(), CtrlHeld(), dragReverse_));
    SetViewPoint();
}

void ViewControls::CommitViewBox(ViewQuantity quantity) {
    QLineEdit* edit = boxes_[Index(quantity)].edit;
    std::u16string text = edit->text().toStdU16String();
    Real value = 0;
    Evaluator evaluator(session_.env);
    // A text that fails to evaluate leaves the view untouched, and the box keeps its edited text
    // and blue colour.
    if (!EvaluateNumberText(text, value, true, evaluator, session_.messages)) return;
    SetViewQuantity(session_.view.View(), quantity, value);
    SetViewPoint();
}

void ViewControls::CommitAxisLength() {
    std::u16string text = axisLengthBox_->text().toStdU16String();
    Real value = 0;
    Real width = 0;
    Evaluator evaluator(session_.env);
    // The width changes only when the text evaluates and AxisStepFromLength accepts it.
    if (EvaluateNumberText(text, value, false, evaluator, session_.messages) && AxisStepFromLength(value, width)) {
        session_.view.View().width = width;
        Redraw();
    }
    // In either case the box is rewritten from the stored width, so a rejected text is replaced by
    // the current length.
    axisLengthBox_->setText(FromU16(AxisLengthBoxText(session_.view.View().width)));
}

void ViewControls::ToggleAngleLock(bool down) {
    session_.view.View().AngleLocked = down;
    inertiaRunning_ = false;
    emit StopInertia();
    RefreshControls();
}

void ViewControls::ToggleParallel(bool down) {
    TViewSettings& v = session_.view.View();
    if (down) {
        // Entering parallel projection saves the distance and view angle in viewDB_ and viewAB_,
        // then sets the fixed parallel values; leaving restores the saved pair.
        viewDB_ = v.ViewD;
        viewAB_ = v.ViewA;
        v.ViewD = kParallelDistance;
        v.ViewA = kParallelViewAngle;
    } else {
        v.ViewD = viewDB_;
        v.ViewA = viewAB_;
    }
    SetViewPoint();
}

void ViewControls::ChoosePreset(int index) {
    TViewSettings& v = session_.view.View();
    // With Ctrl held, choosing a slot stores the current view there and marks the document
    // modified instead of loading the preset.
    if (CtrlHeld()) {
        StorePreset(v, index);
        session_.doc.DocumentModified = true;
        RefreshPresetMenu();
        return;
    }
    // Only a successful load redraws; the menu's keep-distance checkbox is passed on to
    // LoadPreset.
    if (LoadPreset(v, index, KeepDistanceAndAngle())) SetViewPoint();
}

void ViewControls::ResetPresets() {
    session_.view.View().presets = BuiltinViewPresets();
    // The keep-distance checkbox returns to its default along with the presets.
    keepDistanceAction_->setChecked(true);
    RefreshPresetMenu();
}

void ViewControls::CentreBasePoint() {
    session_.view.SetAreasub(-5, -5, 5, 5);
    SetViewPoint();
}

void ViewControls::ChooseStereoMode(int mode) {
    if (mode == StereoTwoColourHalf && ShiftHeld()) mode = StereoTwoColourFull;
    session_.view.StereoMode = mode;
    // Stereo changes bypass SetViewPoint: the picture is marked as changed and redrawn without
    // reapplying the view or refreshing the boxes.
    session_.picture.ViewChanged = true;
    RefreshStereoMenu();
    emit RedrawRequested();
}

void ViewControls::NextLabelFontSize() {
    TViewSettings& v = session_.view.View();
    // Shift is passed to NextLabelSize, whose result sets the font size and the axis width
    // together.
    const TLabelSize next = NextLabelSize(v.LabelFontSize, ShiftHeld());
    v.LabelFontSize = next.fontSize;
    v.AxisWidth = static_cast<std::uint8_t>(next.axisWidth);
    session_.picture.DisplayOnlyChange = true;
    Redraw();
}

void ViewControls::CycleMode(int TViewSettings::*mode, int count) {
    int& value = session_.view.View().*mode;
    // Shift is passed to NextMode along with the mode count.
    value = NextMode(value, count, ShiftHeld());
    // the scale numbers change no figure
    if (mode == &TViewSettings::LetterMode) session_.picture.DisplayOnlyChange = true;
    Redraw();
}

void ViewControls::StepAxisLength(bool up) {
    TViewSettings& v = session_.view.View();
    v.width = NextAxisStep(v.width, up);
    // Only the box is rewritten and a redraw is requested; the view is not reapplied.
    axisLengthBox_->setText(FromU16(AxisLengthBoxText(v.width)));
    Redraw();
}

void ViewControls::Redraw() { emit RedrawRequested(); }

}  // namespace vortan
