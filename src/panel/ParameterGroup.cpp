/*
 * Builds and lays out the parameter group widget. The constructor creates one hidden ParameterRow
 * for each parameter 1 to kParameterCount, plus the strip holding the speed bar and three
 * afterimage buttons. It then fills them from the session's document. RefreshParamRows recomputes
 * which parameters are used and their positions_; a position of 0 means hidden, and positions
 * drive row placement, focus order and the group's height. Tooltips of registered controls reach
 * the status bar through the event filter. Held stepping runs through a replaceable
 * RepeatScheduler, by default a one-shot Qt timer.
 */
#include "panel/ParameterGroup.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace vortan {

namespace {

// Held steps on the user-interface thread: a one-shot timer, so that the
// program keeps processing input between steps.
class QtRepeatScheduler final : public RepeatScheduler {
public:
    QtRepeatScheduler() {
        clock_.start();
        timer_.setSingleShot(true);
        // The callback is moved out and cleared before it runs, so it can call Schedule to queue
        // the next step without overwriting itself mid-call.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            std::function<void()> fire = std::move(fire_);
            fire_ = nullptr;
            if (fire) fire();
        });
    }
    // Milliseconds since this scheduler was constructed.
    long long Now() const override { return clock_.elapsed(); }
    // Only one step is pending at a time: a new Schedule replaces the previous callback and
    // restarts the timer.
    void Schedule(int ms, std::function<void()> fire) override {
        fire_ = std::move(fire);
        timer_.start(ms);
    }
    void Cancel() override {
        timer_.stop();
        fire_ = nullptr;
    }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    std::function<void()> fire_;
};

}  // namespace

// Order matters here. Rows and the strip must exist before SetparameterDisp and RefreshParamRows,
// which index rows_, afterimageButtons_ and speedBar_. By default, modifier keys and mouse buttons
// are read live from the application.
ParameterGroup::ParameterGroup(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), scheduler_(std::make_unique<QtRepeatScheduler>()),
      modifiers_([] { return QGuiApplication::keyboardModifiers(); }),
      mouseButtons_([] { return QGuiApplication::mouseButtons(); }) {
    title_ = new QLabel(QStringLiteral("パラメータ"), this);
    title_->setObjectName(QStringLiteral("groupTitle"));
    initButton_ = new QToolButton(this);
    initButton_->setObjectName(QStringLiteral("initializeParameters"));
    initButton_->setText(QStringLiteral("↺"));
    initButton_->setToolTip(QStringLiteral("パラメータの初期化"));
    initButton_->setFocusPolicy(Qt::NoFocus);
    ShowHint(initButton_);
    // The header button passes false, so this path never beeps before its confirmation.
    connect(initButton_, &QToolButton::clicked, this, [this] { InitializeParameters(false); });
    for (int id = 1; id <= kParameterCount; ++id) BuildRow(id);
    BuildStrip();
    SetparameterDisp();
    RefreshParamRows();
}

// Cancelling first drops any queued held step before the group's members are torn down.
ParameterGroup::~ParameterGroup() { scheduler_->Cancel(); }

// A null scheduler is ignored. The old one is cancelled before it is replaced, so its pending step
// cannot fire afterwards.
void ParameterGroup::SetRepeatScheduler(std::unique_ptr<RepeatScheduler> scheduler) {
    if (!scheduler) return;
    scheduler_->Cancel();
    scheduler_ = std::move(scheduler);
}

void ParameterGroup::BuildRow(int id) {
    auto* row = new ParameterRow(id, this);
    // rows_ is indexed by parameter number, so slot 0 stays null. A row stays hidden until
    // RefreshParamRows gives it a position.
    rows_[static_cast<std::size_t>(id)] = row;
    row->hide();
    row->SetMetrics(metrics_, presentation_);
    ConnectRowEditing(row);
    ConnectRowButtons(row);
    // Only children that already have a tooltip at this point get the status-bar hint.
    for (QWidget* w : row->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty()) ShowHint(w);
}

void ParameterGroup::ConnectRowEditing(ParameterRow* row) {
    const int id = row->id;
    const auto i = static_cast<std::size_t>(id);
    // Qt emits textEdited only for user typing, not for setText. So only real edits mark a value
    // pending, and editingFinished commits it on Return or focus loss.
    connect(row->Ebox, &QLineEdit::textEdited, this, [this, id] { ValueEdited(id); });
    connect(row->Ebox, &QLineEdit::editingFinished, this, [this, id] { CommitValueBox(id); });
    connect(row->Ebox, &ParameterValueBox::AltStep, this, [this, id](bool up) { StepParameter(id, up); });
    connect(row->Ebox, &ParameterValueBox::AltFocus, this, [this, id](bool next) { MoveFocus(id, next); });
    connect(row->Ebox, &ParameterValueBox::DoubleClicked, this, [this, id] { EnterValueWithCalculator(id); });
    connect(row->Cbdelta, &QLineEdit::textEdited, this, [this, i] { stepEdited_[i] = true; });
    connect(row->Cbdelta, &QLineEdit::editingFinished, this, [this, id] { CommitStepBox(id); });
    // Alt+arrows in a step box do not step anything; they only move focus to the first value box.
    connect(row->Cbdelta, &ParameterValueBox::AltStep, this, [this] { FocusFirstValueBox(); });
    connect(row->Cbdelta, &ParameterValueBox::AltFocus, this, [this] { FocusFirstValueBox(); });
    connect(row->Cbdelta, &ParameterValueBox::DoubleClicked, this, [this, id] { EnterStepWithCalculator(id); });
}

void ParameterGroup::ConnectRowButtons(ParameterRow* row) {
    const int id = row->id;
    connect(row->Letter, &QToolButton::clicked, this, [this, id] { ToggleFixed(id); });
    // The lambda reads row->id when the menu opens, rather than capturing the number at connect
    // time.
    connect(row->Letter, &QToolButton::customContextMenuRequested, this,
            [this, row](const QPoint& at) { ShowNameMenu(row->id, row->Letter->mapToGlobal(at)); });
    connect(row->BtnUp, &HoldButton::HoldStarted, this, [this, id] { HoldStep(id, true); });
    connect(row->BtnDwn, &HoldButton::HoldStarted, this, [this, id] { HoldStep(id, false); });
    connect(row->BtnUp, &HoldButton::HoldEnded, this, &ParameterGroup::EndHoldStep);
    connect(row->BtnDwn, &HoldButton::HoldEnded, this, &ParameterGroup::EndHoldStep);
    connect(row->btnXs, &QToolButton::clicked, this, [this, id](bool on) { SetSynchronised(id, on); });
    connect(row->btndelta, &QToolButton::clicked, this, [this, id] { ToggleStepMode(id); });
    connect(row->btnDup, &QToolButton::clicked, this, [this, id] { ChangeStepOnLadder(id, true); });
    connect(row->BtnDDwn, &QToolButton::clicked, this, [this, id] { ChangeStepOnLadder(id, false); });
    connect(row, &ParameterRow::MenuRequested, this, [this, id](const QPoint& at) { ShowRowMenu(id, at); });
    // A drop outside every shown row passes 0 as the target.
    connect(row, &ParameterRow::Dropped, this, [this, id](const QPoint& at) { MoveRow(id, RowAt(at)); });
}

void ParameterGroup::BuildStrip() {
    strip_ = new QWidget(this);
    speedBar_ = new SpeedBar(strip_);
    speedBar_->setObjectName(QStringLiteral("speedBar"));
    ShowHint(speedBar_);
    connect(speedBar_, &SpeedBar::IntervalChanged, this,
            [this](int interval) { session_.doc.options.AnimationSpeed = interval; });
    // Each entry holds an object name, a button text and a tooltip. Only the third button is made
    // checkable below.
    const std::array<std::array<QString, 3>, 3> buttons{{
        {QStringLiteral("takeAfterimage"), QStringLiteral("残"), QStringLiteral("残像化")},
        {QStringLiteral("clearAfterimages"), QStringLiteral("消"), QStringLiteral("残像消去")},
        {QStringLiteral("afterimagesOff"), QStringLiteral("Off"), QStringLiteral("残像Off")},
    }};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        auto* b = new QToolButton(strip_);
        b->setObjectName(buttons[k][0]);
        b->setText(buttons[k][1]);
        b->setToolTip(buttons[k][2]);
        b->setFocusPolicy(Qt::NoFocus);
        ShowHint(b);
        afterimageButtons_[k] = b;
    }
    afterimageButtons_[2]->setCheckable(true);
    connect(afterimageButtons_[0], &QToolButton::clicked, this, &ParameterGroup::TakeAfterimage);
    connect(afterimageButtons_[1], &QToolButton::clicked, this, &ParameterGroup::ClearAfterimages);
    connect(afterimageButtons_[2], &QToolButton::clicked, this, &ParameterGroup::SetAfterimagesOff);
}

void ParameterGroup::ShowHint(QWidget* control) { control->installEventFilter(this); }

bool ParameterGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter)
        if (auto* w = qobject_cast<QWidget*>(watched); w && !w->toolTip().isEmpty()) emit StatusText(w->toolTip());
    // The event is never consumed here; the base filter decides as usual.
    return QWidget::eventFilter(watched, event);
}

void ParameterGroup::RefreshParamRows() {
    TDocument& doc = session_.doc;
    used_ = UsedParameters(doc);
    // A parameter counts as used when a formula uses it or the script hook reports it. Without the
    // hook, formulas alone decide.
    if (hooks.usedByScripts)
        for (int id = 1; id <= kParameterCount; ++id)
            used_[static_cast<std::size_t>(id)] = used_[static_cast<std::size_t>(id)] || hooks.usedByScripts(id);
    SyncParameterOrders(doc, used_);
    positions_ = ParameterRowPositions(doc, used_);
    for (int id = 1; id <= kParameterCount; ++id) {
        const auto i = static_cast<std::size_t>(id);
        ParameterRow* row = rows_[i];
        row->DataVisible = doc.parameterRows[i].shown;
        row->order = doc.parameterRows[i].order;
        row->sorder = positions_[i];
        // A position of 0 means the parameter is unused or hidden, so its row is hidden but kept
        // for later.
        if (positions_[i] == 0) {
            row->hide();
            continue;
        }
        row->SetTop(metrics_.RowTop(positions_[i]));
        // Typed-but-unapplied values survive a refresh, because keepEditedValue is true.
        ShowRow(id, true);
        row->show();
    }
    ArrangeStrip();
    UpdateHeight();
}

void ParameterGroup::ShowRow(int id, bool keepEditedValue) {
    const auto i = static_cast<std::size_t>(id);
    // An edit is kept only when asked and when the row really has one; otherwise its pending flag
    // is cleared. A typed step that has not been committed is always discarded.
    const bool keep = keepEditedValue && Prmchanged_[i];
    if (!keep) Prmchanged_[i] = false;
    stepEdited_[i] = false;
    rows_[i]->ShowParameter(session_.doc.Params(id), keep);
}

void ParameterGroup::SetparameterDisp() {
    for (int id = 1; id <= kParameterCount; ++id) ShowRow(id, false);
    // The "Off" button is checked exactly when afterimages are disallowed.
    afterimageButtons_[2]->setChecked(!session_.doc.options.CanAImg);
    speedBar_->SetInterval(session_.doc.options.AnimationSpeed);
}

void ParameterGroup::ShowParameter() {
    for (int id = 1; id <= kParameterCount; ++id) {
        const auto i = static_cast<std::size_t>(id);
        // Rows with a pending edit are skipped, so a refresh never overwrites what the user is
        // typing.
        if (!Prmchanged_[i])
            rows_[i]->ShowValue(QString::fromStdU16String(FormatParameterValue(session_.doc.Params(id).value)));
    }
}

bool ParameterGroup::FocusFirstValueBox() {
    int first = 0;
    for (int id = 1; id <= kParameterCount; ++id) {
        const auto i = static_cast<std::size_t>(id);
        // If any value box already has focus, nothing moves and the call still reports success.
        if (rows_[i]->Ebox->hasFocus()) return true;
        if (positions_[i] > 0 && rows_[i]->Ebox->isEnabled() &&
            (first == 0 || positions_[i] < positions_[static_cast<std::size_t>(first)]))
            first = id;
    }
    if (first == 0) return false;
    rows_[static_cast<std::size_t>(first)]->Ebox->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void ParameterGroup::MoveFocus(int id, bool next) {
    const int from = positions_[static_cast<std::size_t>(id)];
    int best = 0;
    for (int other = 1; other <= kParameterCount; ++other) {
        const int p = positions_[static_cast<std::size_t>(other)];
        // Hidden rows, disabled boxes and rows on the wrong side of the current position are
        // skipped. Example: from position 3 with rows at 1, 2 and 5, next picks 5 and previous
        // picks 2. There is no wrap at either end.
        if (p == 0 || !rows_[static_cast<std::size_t>(other)]->Ebox->isEnabled() || (next ? p <= from : p >= from))
            continue;
        const int bestPosition = positions_[static_cast<std::size_t>(best)];
        if (best == 0 || (next ? p < bestPosition : p > bestPosition)) best = other;
    }
    if (best != 0) rows_[static_cast<std::size_t>(best)]->Ebox->setFocus(Qt::TabFocusReason);
}

void ParameterGroup::SetPresentation(bool on) {
    presentation_ = on;
    // Rows take the new metrics before RefreshParamRows recomputes their tops with them.
    metrics_ = ParameterGroupMetrics::ForPresentation(on);
    for (int id = 1; id <= kParameterCount; ++id) rows_[static_cast<std::size_t>(id)]->SetMetrics(metrics_, on);
    RefreshParamRows();
}

void ParameterGroup::ShowAllRows() {
    for (int id = 1; id <= kParameterCount; ++id) session_.doc.parameterRows[static_cast<std::size_t>(id)].shown = true;
    RefreshParamRows();
}

void ParameterGroup::HideRow(int id) {
    if (!ValidParameter(id)) return;
    session_.doc.parameterRows[static_cast<std::size_t>(id)].shown = false;
    RefreshParamRows();
}

int ParameterGroup::PanelWidth() const {
    const QWidget* w = window();
    // The strip layout depends on the width of the whole panel window, not just this group.
    return w ? w->width() : width();
}

int ParameterGroup::PreferredHeight() const {
    return metrics_.GroupHeight(ShownRowCount(positions_), PanelWidth());
}

void ParameterGroup::resizeEvent(QResizeEvent*) {
    for (ParameterRow* row : rows_)
        if (row) row->resize(width(), metrics_.rowHeight);
    ArrangeHeader();
    ArrangeStrip();
    UpdateHeight();
}

void ParameterGroup::ArrangeHeader() {
    title_->setGeometry(4, 3, std::max(0, width() - 34), 18);
    initButton_->setGeometry(std::max(0, width() - 26), 1, 22, 20);
}

void ParameterGroup::ArrangeStrip() {
    const int panelWidth = PanelWidth();
    const int rows = ShownRowCount(positions_);
    // At kWidePanel and above, the speed bar has a fixed 148-pixel width; below it, the bar spans
    // the group minus margins. The bar is hidden when no row is shown.
    const bool wide = panelWidth >= ParameterGroupMetrics::kWidePanel;
    strip_->setGeometry(0, metrics_.StripTop(rows), width(), ParameterGroupMetrics::StripHeight(panelWidth));
    speedBar_->setGeometry(4, 4, wide ? 148 : std::max(0, width() - 8), 24);
    speedBar_->setVisible(rows > 0);
    for (std::size_t k = 0; k < afterimageButtons_.size(); ++k)
        afterimageButtons_[k]->setGeometry(ParameterGroupMetrics::AfterimageButtonLeft(panelWidth, static_cast<int>(k)),
                                           ParameterGroupMetrics::AfterimageButtonTop(panelWidth), 27, 24);
}

void ParameterGroup::UpdateHeight() {
    const int height = PreferredHeight();
    // shownHeight_ starts at -1, so the first call always applies. After that, LayoutChanged is
    // emitted only on a real change.
    if (height == shownHeight_) return;
    shownHeight_ = height;
    setFixedHeight(height);
    emit LayoutChanged();
}

}  // namespace vortan
