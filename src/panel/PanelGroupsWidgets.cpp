/*
 * Defines the panel's small widgets and the press tracking they share. PressTracker turns a left
 * press, its moves and its release into a click, a double click or a single drag start; RowImage
 * and GroupPanel feed their mouse events through one. RowImage caches its drawing in a bitmap that
 * is redrawn only when its content or size changes. PanelRow pairs a letter widget with a
 * RowImage, and AddStrip rebuilds its letter buttons from the offered slots and reports pointer
 * moves.
 */
#include "panel/PanelGroupsWidgets.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "panel/FigureRowsStrip.h"
#include "platform/QtCanvas.h"
#include "view/FormulaTypesetter.h"

namespace vortan {

namespace {

// The drag threshold is a Manhattan distance: a move of (5, 3) from the press, 8 in all, starts a
// drag, while (4, 3) does not.
constexpr int kDragDistance = 7;

QString CssColour(Colour colour) { return ToQColor(colour).name(QColor::HexRgb); }

}  // namespace

QString GroupTitle(int group) {
    // Index 0 is blank so that titles are indexed by group number directly; numbers out of range
    // give an empty string.
    static const char16_t* const kTitles[] = {u"", u"曲面", u"曲線", u"点・球", u"パラメータ", u"関数定義", u"ノート", u"連結図形"};
    return group >= 1 && group <= kPanelGroupCount ? QString::fromUtf16(kTitles[group]) : QString();
}

void PressTracker::Press(const QPoint& at, bool left, bool doubleClick) {
    start_ = at;
    // A press of any other button clears pressed_, so its moves and release produce nothing.
    pressed_ = left;
    dragged_ = false;
    // mouseDoubleClickEvent calls Press again for the second press, so the release after it
    // reports a double click.
    doubleClick_ = left && doubleClick;
}

bool PressTracker::Move(const QPoint& at, bool leftHeld) {
    if (!pressed_ || dragged_ || !leftHeld) return false;
    if ((at - start_).manhattanLength() <= kDragDistance) return false;
    dragged_ = true;
    return true;
}

PressTracker::Release PressTracker::Finish(bool left) {
    // A release of another button leaves the press running; a release after a drag gives None.
    if (!left || !pressed_) return Release::None;
    pressed_ = false;
    if (dragged_) return Release::None;
    return doubleClick_ ? Release::DoubleClick : Release::Click;
}

RowImage::RowImage(QWidget* parent) : QWidget(parent) {
    setToolTip(QString::fromUtf16(kRowImageHint));
    setStatusTip(toolTip());
}

void RowImage::SetFormula(const std::u16string& dispType, int size) {
    // Unchanged content and size keep the bitmap; otherwise the bitmap is marked stale and a
    // repaint is scheduled.
    if (isFormula_ && dispType == dispType_ && size == size_) return;
    isFormula_ = true;
    dispType_ = dispType;
    size_ = size;
    stale_ = true;
    update();
}

void RowImage::SetText(const QString& text, int size) {
    if (!isFormula_ && text == text_ && size == size_) return;
    isFormula_ = false;
    text_ = text;
    size_ = size;
    stale_ = true;
    update();
}

const QImage& RowImage::Image() {
    // The size comparison also redraws after a resize, with no resize handler needed.
    if (stale_ || image_.size() != size()) Render();
    return image_;
}

void RowImage::Render() {
    stale_ = false;
    if (width() <= 0 || height() <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (isFormula_) {
        QtCanvas canvas(image_);
        FormulaStyle style;
        style.size = size_;
        // A formula is drawn onto the image through a QtCanvas, and only the size is set in its
        // style.
        DrawFormulaImage(canvas, dispType_, style);
        return;
    }
    QPainter painter(&image_);
    QFont font = painter.font();
    // The text font is three quarters of size_, at least 1 pixel: size 16 gives 12 pixels, drawn 2
    // pixels in from the left and centred vertically.
    font.setPixelSize(std::max(1, size_ * 3 / 4));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image_.rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

void RowImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Image());
}

void RowImage::mousePressEvent(QMouseEvent* event) {
    tracker_.Press(event->position().toPoint(), event->button() == Qt::LeftButton, false);
}

void RowImage::mouseDoubleClickEvent(QMouseEvent* event) {
    tracker_.Press(event->position().toPoint(), event->button() == Qt::LeftButton, true);
}

void RowImage::mouseMoveEvent(QMouseEvent* event) {
    if (tracker_.Move(event->position().toPoint(), event->buttons() & Qt::LeftButton)) emit DragStarted();
}

void RowImage::mouseReleaseEvent(QMouseEvent* event) {
    switch (tracker_.Finish(event->button() == Qt::LeftButton)) {
        case PressTracker::Release::Click: emit Clicked(); break;
        case PressTracker::Release::DoubleClick: emit DoubleClicked(); break;
        case PressTracker::Release::None: break;
    }
}

// The request carries the pointer's global position so the menu can be placed there.
void RowImage::contextMenuEvent(QContextMenuEvent* event) { emit MenuRequested(event->globalPos()); }

PanelRow::PanelRow(RowKind kind, int slot, QWidget* parent) : QWidget(parent), kind_(kind), slot_(slot) {
    image_ = new RowImage(this);
    // User-function rows show their letter in a plain label that only opens a menu; every other
    // kind gets a checkable button whose clicks and menu requests are forwarded along with the
    // row.
    if (kind == RowKind::UserFunction) {
        label_ = new QLabel(this);
        label_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { emit LetterMenuRequested(this, label_->mapToGlobal(at)); });
    } else {
        button_ = new QToolButton(this);
        button_->setCheckable(true);
        button_->setToolTip(QString::fromUtf16(kLetterHint));
        button_->setStatusTip(button_->toolTip());
        button_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button_, &QToolButton::clicked, this, [this] { emit LetterClicked(this); });
        connect(button_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { emit LetterMenuRequested(this, button_->mapToGlobal(at)); });
    }
    ApplyStyle();
}

void PanelRow::SetLetter(const QString& text) {
    if (button_) button_->setText(text);
    if (label_) label_->setText(text);
}

void PanelRow::SetLook(bool pressed, Colour colour, bool bold) {
    pressed_ = pressed;
    colour_ = colour;
    bold_ = bold;
    // The button's checked state mirrors pressed, which selects the checked style rule.
    if (button_) button_->setChecked(pressed);
    ApplyStyle();
}

void PanelRow::SetLetterColour(Colour colour) {
    colour_ = colour;
    ApplyStyle();
}

void PanelRow::SetLetterWidth(int width) {
    letterWidth_ = width;
    ArrangeChildren();
}

void PanelRow::ApplyStyle() {
    const QString weight = bold_ ? QStringLiteral("bold") : QStringLiteral("normal");
    if (button_) {
        button_->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: %2; }"
                                              "QToolButton:checked { color: white; background: #808080; }")
                                   .arg(CssColour(pressed_ ? kNoColour : colour_), weight));
    }
    if (label_) label_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(CssColour(colour_)));
}

void PanelRow::resizeEvent(QResizeEvent*) { ArrangeChildren(); }

void PanelRow::ArrangeChildren() {
    QWidget* letter = button_ ? static_cast<QWidget*>(button_) : label_;
    // The letter takes the left letterWidth_ pixels and the image the rest after a 4-pixel gap,
    // both 2 pixels shorter than the row; with width 36 in a row 200 wide, the image spans 40 to
    // 200.
    letter->setGeometry(0, 0, letterWidth_, std::max(0, height() - 2));
    image_->setGeometry(letterWidth_ + 4, 0, std::max(0, width() - letterWidth_ - 4), std::max(0, height() - 2));
}

AddStrip::AddStrip(QWidget* parent) : QWidget(parent) {
    caption_ = new QLabel(QString::fromUtf16(u"作成→"), this);
    caption_->move(4, 2);
    // The caption lets mouse events through, so moves over it reach the strip; mouse tracking
    // delivers moves with no button held.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
}

void AddStrip::SetSlots(const std::vector<int>& offered) {
    if (offered == slots_) return;
    slots_ = offered;
    // Old buttons are removed through deleteLater, so their deletion waits for the event loop.
    for (QToolButton* b : buttons_) b->deleteLater();
    buttons_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const int slot = slots_[i];
        auto* b = new QToolButton(this);
        b->setText(QString(QChar(TDocument::LetterOfFigure(slot))));
        b->setGeometry(StripLetterLeft(static_cast<int>(i)), 1, kStripLetterSpacing - 1, 18);
        b->setMouseTracking(true);
        // The strip filters each button's events so that it can report moves over the letters.
        b->installEventFilter(this);
        b->setVisible(lettersShown_);
        connect(b, &QToolButton::clicked, this, [this, slot] { emit LetterChosen(slot); });
        buttons_.push_back(b);
    }
}

// The end is where a next letter would start, so with no letters it equals StripLetterLeft(0).
int AddStrip::LetterRowEnd() const { return StripLetterLeft(static_cast<int>(buttons_.size())); }

void AddStrip::ShowLetters() {
    if (lettersShown_) return;
    lettersShown_ = true;
    for (QToolButton* b : buttons_) b->show();
    // Emitted only on a real change, which makes the panel lay out its groups again.
    emit LettersToggled();
}

void AddStrip::HideLetters() {
    if (!lettersShown_) return;
    lettersShown_ = false;
    for (QToolButton* b : buttons_) b->hide();
    emit LettersToggled();
}

void AddStrip::enterEvent(QEnterEvent*) { ShowLetters(); }

void AddStrip::mouseMoveEvent(QMouseEvent* event) {
    ShowLetters();
    // A point left of the first letter's position counts as left of the row.
    const bool leftOfRow = event->position().x() < StripLetterLeft(0);
    emit PointerMoved(event->globalPosition().toPoint(), false, leftOfRow);
}

bool AddStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        // Moves over a letter button report overLetter and never leftOfRow; the event still goes
        // on to the button.
        emit PointerMoved(move->globalPosition().toPoint(), true, false);
    }
    return QWidget::eventFilter(watched, event);
}

GroupPanel::GroupPanel(int group, QWidget* parent) : QFrame(parent), group_(group) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Mouse tracking makes moves with no button held emit PointerOnPanel.
    setMouseTracking(true);
    // The title ignores the mouse, so that pressing on it drags the group as well.
    title_ = new QLabel(GroupTitle(group), this);
    title_->move(4, 3);
}

void GroupPanel::HideTitle() { title_->hide(); }

void GroupPanel::mousePressEvent(QMouseEvent* event) {
    tracker_.Press(event->position().toPoint(), event->button() == Qt::LeftButton, false);
}

void GroupPanel::mouseMoveEvent(QMouseEvent* event) {
    emit PointerOnPanel();
    if (tracker_.Move(event->position().toPoint(), event->buttons() & Qt::LeftButton)) emit DragStarted(group_);
}

// The release result is dropped: a click on a group does nothing, and only a drag acts.
void GroupPanel::mouseReleaseEvent(QMouseEvent* event) { tracker_.Finish(event->button() == Qt::LeftButton); }

}  // namespace vortan
