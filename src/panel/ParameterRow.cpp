/*
 * Builds the widgets of one parameter row: a step button that reports when a hold starts and ends,
 * a line edit that turns Alt with an arrow key and double clicks into signals, and the row that
 * creates, places and fills its controls. HoldButton keeps holding_ so that HoldStarted and
 * HoldEnded come in pairs, with EndHold as the one way out of a hold. ParameterRow scales its
 * layout from metrics_.rowHeight and shows a Tparam's value, step and mode. It reports a
 * left-button drag longer than kDragDistance as Dropped at a global position.
 */
#include "panel/ParameterRow.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

#include "panel/ParameterStepping.h"

namespace vortan {

namespace {

// A press must travel this far (|dx| + |dy|) before it drags the row.
constexpr int kDragDistance = 7;

// The static builds the QString once, on first use, and every step button's tool tip takes it by
// reference.
const QString& StepHint() {
    static const QString hint = QStringLiteral("パラメータの増減　2倍速：Shift　1/10倍速：Ctrl");
    return hint;
}

}  // namespace

void HoldButton::mousePressEvent(QMouseEvent* event) {
    // A press of another button is ignored so that Qt passes it on to the parent, and a press
    // during a hold starts no second HoldStarted.
    if (event->button() != Qt::LeftButton || holding_) {
        event->ignore();
        return;
    }
    holding_ = true;
    // The base press handler is never called, so the pressed look is set here by hand.
    setDown(true);
    emit HoldStarted();
}

void HoldButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release of any other button leaves the hold running.
    if (event->button() == Qt::LeftButton) EndHold();
}

void HoldButton::mouseMoveEvent(QMouseEvent* event) {
    // The hold ends as soon as the pointer is outside the button's rect, even while the button is
    // still pressed.
    if (holding_ && !rect().contains(event->position().toPoint())) EndHold();
}

void HoldButton::leaveEvent(QEvent* event) {
    EndHold();
    QToolButton::leaveEvent(event);
}

// A hidden button gets no release, so a hold must not outlive it.
void HoldButton::hideEvent(QHideEvent* event) {
    EndHold();
    QToolButton::hideEvent(event);
}

void HoldButton::EndHold() {
    // Ending twice does nothing, so the release, move, leave and hide paths can all call this and
    // HoldEnded fires once per hold.
    if (!holding_) return;
    holding_ = false;
    setDown(false);
    emit HoldEnded();
}

void ParameterValueBox::keyPressEvent(QKeyEvent* event) {
    // Only Alt with an arrow key is taken here; plain arrows and every other key go on to normal
    // QLineEdit editing.
    if (event->modifiers() & Qt::AltModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Right steps up and Left steps down.
            emit AltStep(event->key() == Qt::Key_Right);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Down moves the focus to the next row and Up to the previous one.
            emit AltFocus(event->key() == Qt::Key_Down);
            return;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ParameterValueBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first, so its selection is already made when the DoubleClicked
    // listeners run.
    QLineEdit::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}

ParameterRow::ParameterRow(int number, QWidget* parent)
    : QWidget(parent), id(number), Letter(NewButton(QStringLiteral(" %1 =").arg(QChar(ParameterLetter(number))),
                                                    QStringLiteral("可動・固定"))),
      Ebox(new ParameterValueBox(this)), BtnUp(new HoldButton(this)), BtnDwn(new HoldButton(this)),
      btnXs(NewButton(QStringLiteral("⇔"), QStringLiteral("同期する"))),
      btndelta(NewButton(QStringLiteral("+"), QStringLiteral("パラメータの増減方法"))),
      btnDup(NewButton(QString(), QStringLiteral("増減幅の変更"))),
      BtnDDwn(NewButton(QString(), QStringLiteral("増減幅の変更"))), Cbdelta(new ParameterValueBox(this)) {
    // A checked Letter is the fixed state, and SetFixedLook keeps the two in step.
    Letter->setCheckable(true);
    btnXs->setCheckable(true);
    BtnDwn->setArrowType(Qt::LeftArrow);
    BtnUp->setArrowType(Qt::RightArrow);
    btnDup->setArrowType(Qt::UpArrow);
    BtnDDwn->setArrowType(Qt::DownArrow);
    // The step buttons take no focus, so a held press leaves the keyboard focus where it was, for
    // example in the value box.
    for (HoldButton* b : {BtnUp, BtnDwn}) {
        b->setToolTip(StepHint());
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The letter button emits customContextMenuRequested instead of showing a menu itself.
    Letter->setContextMenuPolicy(Qt::CustomContextMenu);
    // metrics_ still has its default values here, so the row starts with a 12-pixel font and a
    // height of 26, and it gets its first Arrange.
    SetMetrics(metrics_, false);
}

QToolButton* ParameterRow::NewButton(const QString& text, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ParameterRow::SetTop(int y) {
    // Btop keeps the y that was set, so that callers can read it back.
    Btop = y;
    move(0, y);
}

void ParameterRow::SetMetrics(const ParameterGroupMetrics& metrics, bool presentation) {
    metrics_ = metrics;
    QFont f = font();
    // Presentation mode uses a 20-pixel font, and normal mode uses 12.
    f.setPixelSize(presentation ? 20 : 12);
    setFont(f);
    // The width stays the same. Arrange is also called directly because resize sends no
    // resizeEvent when the size does not change.
    resize(width(), metrics_.rowHeight);
    Arrange();
}

void ParameterRow::ShowParameter(const Tparam& parameter, bool keepEditedValue) {
    // When keepEditedValue is set, the value text and its blue colour are left alone, so a typed
    // value that has not been applied survives a refresh.
    if (!keepEditedValue) {
        ShowValue(QString::fromStdU16String(FormatParameterValue(parameter.value)));
        SetEdited(false);
    }
    btnXs->setChecked(parameter.xsync);
    // Dsum picks the additive mode, shown as "+". Otherwise the step is a factor, shown as "×".
    btndelta->setText(parameter.Dsum ? QStringLiteral("+") : QStringLiteral("×"));
    ShowStep(parameter.Delta);
    SetFixedLook(!parameter.variable);
}

void ParameterRow::ShowStep(Real delta) {
    Cbdelta->setText(QString::fromStdU16String(FormatStep(delta)));
    // The cursor goes to position 0 so that a long step shows its leading digits.
    Cbdelta->setCursorPosition(0);
}

void ParameterRow::SetEdited(bool edited) {
    QPalette p = Ebox->palette();
    p.setColor(QPalette::Text, edited ? Qt::blue : Qt::black);
    Ebox->setPalette(p);
}

void ParameterRow::SetFixedLook(bool fixed) {
    fixed_ = fixed;
    Letter->setChecked(fixed);
    Ebox->setReadOnly(fixed);
    // Only the step controls hide; Letter and Ebox stay visible in the fixed look.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnUp, BtnDwn, btnXs, btndelta, btnDup, BtnDDwn, Cbdelta})
        w->setVisible(!fixed);
}

void ParameterRow::resizeEvent(QResizeEvent*) { Arrange(); }

// The buttons sit 2 pixels lower than the boxes; the ladder's down button directly under its up button.
void ParameterRow::Arrange() {
    // The default row height of 26 gives s = 1. A presentation height of 43 gives about 1.654, so
    // boxHeight = lround(36.38) = 36 and buttonHeight = lround(33.08) = 33.
    const double s = metrics_.rowHeight / 26.0;
    const auto px = [s](int v) { return static_cast<int>(std::lround(v * s)); };
    const int boxHeight = px(22);
    const int buttonHeight = px(20);
    int x = 2;
    // Each call puts a widget at the running x, then moves x on by its width plus the gap, so the
    // controls sit left to right in call order.
    const auto place = [&x](QWidget* w, int top, int width, int height, int gap) {
        w->setGeometry(x, top, width, height);
        x += width + gap;
    };
    place(Letter, 2, metrics_.letterWidth, buttonHeight, 2);
    place(Ebox, 0, px(66), boxHeight, 2);
    // A gap of 0 lets the down and up step buttons touch.
    place(BtnDwn, 2, px(16), buttonHeight, 0);
    place(BtnUp, 2, px(16), buttonHeight, 2);
    place(Cbdelta, 0, px(40), boxHeight, 2);
    place(btndelta, 2, px(16), buttonHeight, 2);
    // This does not move x on, so BtnDDwn goes at the same x underneath. An odd height of 33
    // splits into 16 above and 17 below.
    btnDup->setGeometry(x, 2, px(13), buttonHeight / 2);
    place(BtnDDwn, 2 + buttonHeight / 2, px(13), buttonHeight - buttonHeight / 2, 2);
    place(btnXs, 2, px(18), buttonHeight, 0);
}

void ParameterRow::contextMenuEvent(QContextMenuEvent* event) { emit MenuRequested(event->globalPos()); }

void ParameterRow::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a drag; pressAt_ is in the row's own coordinates.
    pressed_ = event->button() == Qt::LeftButton;
    dragging_ = false;
    pressAt_ = event->position().toPoint();
}

void ParameterRow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    // A move of 4 right and 4 down has a length of 8, which is over 7 and starts the drag; a move
    // of 3 and 4 gives 7 and does not.
    if ((event->position().toPoint() - pressAt_).manhattanLength() > kDragDistance) dragging_ = true;
}

void ParameterRow::mouseReleaseEvent(QMouseEvent* event) {
    // The state is read and cleared before the emit, so a new press handled during the Dropped
    // signal starts from a clean state.
    const bool drop = pressed_ && dragging_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    dragging_ = false;
    if (drop) emit Dropped(event->globalPosition().toPoint());
}

}  // namespace vortan
