/*
 * TFmSetColor is a borderless pop-up palette. The constructor builds eight hidden panels of tool
 * buttons. Each opener stores the caller's callback, clearing the callback of the other type, and
 * hands the panel to Open. Open reparents the window to the anchor's window, shows only that
 * panel, sizes the window to it and places it beside the anchor. A click runs the stored callback,
 * copies the button's picture to the caller and calls Dismiss, which hides the window and returns
 * it to home_. Losing activation, the host hiding or closing, or a right-click all dismiss without
 * a choice. The static Set* helpers paint a stored value onto a button without opening the
 * palette.
 */
#include "dialogs/ColourPalette.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

#include "dialogs/PaletteChoices.h"
#include "dialogs/PalettePictures.h"
#include "document/ColourTable.h"
#include "view/Pens.h"

namespace vortan {

namespace {

// The colour last put on a caller's button, the start of the "other colour" choice.
constexpr const char* kColourProperty = "vortanPenColour";

// QColor(r, g, b) is opaque. The packed Colour carries no alpha.
QColor ToQ(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

Colour FromQ(const QColor& colour) {
    // toRgb converts colours that the dialog may return in another spec before the channels are
    // read.
    const QColor rgb = colour.toRgb();
    return MakeColour(rgb.red(), rgb.green(), rgb.blue());
}

// A null button is ignored. The icon size follows the picture, so the picture is shown at its own
// size and not scaled to the default icon size.
void PutPicture(QAbstractButton* button, const QImage& picture) {
    if (button == nullptr) return;
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size());
}

// Qt uses the first family in the list that is installed. ChooseLetter copies this font into the
// target field along with the letter.
QFont LetterFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPixelSize(16);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QColor AskSystemColour(const QColor& current, QWidget* parent) {
    // getColor returns an invalid colour on cancel, so the start colour is kept then.
    const QColor picked = QColorDialog::getColor(current, parent);
    return picked.isValid() ? picked : current;
}

// Grid rectangle inside a panel. For example, margin 2, column 3, row 1 and cell 24×20 give x =
// 2+3·24 = 74, y = 2+1·20 = 22, size 24×20.
QRect Cell(int margin, int column, int row, QSize cell) {
    return QRect(margin + column * cell.width(), margin + row * cell.height(), cell.width(), cell.height());
}

}  // namespace

TFmSetColor::TFmSetColor(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), askColour(AskSystemColour),
      home_(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(210, 210, 210));
    setPalette(colours);
    // Auto-fill paints the grey Window colour behind the buttons and into the margins between
    // them.
    setAutoFillBackground(true);
    BuildColourPanel();
    BuildWidthPanel();
    BuildMemoPanel();
    BuildBackgroundPanel();
    BuildPointPanel();
    BuildLetterPanel();
    BuildPatternPanel();
    BuildLineStylePanel();
}

TFmSetColor::~TFmSetColor() {
    // host_ is a QPointer, so a host that was already deleted reads as null here.
    if (host_) host_->removeEventFilter(this);
}

// Panels start hidden, and Open shows one at a time. The object name becomes the prefix of the
// byte-button names.
QWidget* TFmSetColor::AddPanel(const char* name, int width, int height) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedSize(width, height);
    panel->hide();
    return panel;
}

QToolButton* TFmSetColor::AddChoice(QWidget* panel, const QString& name, const QRect& geometry,
                                    const QImage& picture) {
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (!picture.isNull()) PutPicture(button, picture);
    // Every choice button is filtered, so eventFilter can catch a right-click on it.
    button->installEventFilter(this);
    return button;
}

void TFmSetColor::AddByteChoice(QWidget* panel, int value, const QRect& geometry, const QImage& picture) {
    // Buttons are named "<panel>_<value>", for example "PanelWidth_0". The builders find buttons
    // again by these names.
    QToolButton* button =
        AddChoice(panel, panel->objectName() + QLatin1Char('_') + QString::number(value), geometry, picture);
    connect(button, &QToolButton::clicked, this, [this, button, value] { ChooseByte(button, value); });
}

void TFmSetColor::BuildColourPanel() {
    constexpr QSize cell(24, 20);
    // A 7×3 colour grid plus a fourth row gives 2+7·24+2 = 172 by 2+4·20+2 = 84 pixels.
    panelPcolor_ = AddPanel("PanelPcolor", 2 + 7 * cell.width() + 2, 2 + 4 * cell.height() + 2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 7; ++column) {
            // kColourButtonRows maps each grid cell to a colour-button number, and that number
            // gives the colour.
            const int number = kColourButtonRows[row][column];
            const Colour colour = ColourButtonColour(number);
            QToolButton* button = AddChoice(panelPcolor_, QStringLiteral("colour%1").arg(number),
                                            Cell(2, column, row, cell), ColourSwatch(colour));
            connect(button, &QToolButton::clicked, this, [this, button, colour] { ChooseColour(button, colour); });
        }
    }
    QToolButton* none =
        AddChoice(panelPcolor_, QStringLiteral("transparent"), Cell(2, 0, 3, cell), TransparentSwatch());
    none->setToolTip(QStringLiteral("透明"));
    // The transparent choice reports kWhite through the same path as any colour.
    connect(none, &QToolButton::clicked, this, [this, none] { ChooseColour(none, kWhite); });
    // The "other colour" button spans columns 1 to 6 of the fourth row: x = 26, width 6·24 = 144.
    QRect wide = Cell(2, 1, 3, cell);
    wide.setWidth(6 * cell.width());
    QToolButton* other = AddChoice(panelPcolor_, QStringLiteral("otherColour"), wide, QImage());
    other->setText(QStringLiteral("その他の色"));
    connect(other, &QToolButton::clicked, this, [this] { ChooseOtherColour(); });
}

void TFmSetColor::BuildWidthPanel() {
    constexpr QSize cell(26, 22);
    // The panel is built at the width that includes the "none" button. GetPenWidth sets the width
    // again on each opening.
    panelWidth_ = AddPanel("PanelWidth", WidthPanelWidth(true), 4 + cell.height() + 4);
    for (std::size_t i = 0; i < kWidthButtons.size(); ++i) {
        const int width = kWidthButtons[i];
        AddByteChoice(panelWidth_, width, Cell(4, static_cast<int>(i), 0, cell), PenWidthPicture(width));
    }
    // This is the value-0 button, looked up by the name AddByteChoice gave it. GetPenWidth shows
    // or hides it.
    noWidthButton_ = panelWidth_->findChild<QToolButton*>(QStringLiteral("PanelWidth_0"));
    noWidthButton_->setToolTip(QStringLiteral("描画しない"));
}

void TFmSetColor::BuildMemoPanel() {
    constexpr QSize cell(30, 24);
    // The hints are indexed in the same order as kMemoStyleButtons.
    static const char16_t* const hints[] = {u"枠・背面つき", u"背面透過", u"枠なし", u"文字のみ", u"表示しない"};
    panelMemo_ = AddPanel("PanelMemo", 3 + 5 * cell.width() + 3, 3 + cell.height() + 3);
    for (std::size_t i = 0; i < kMemoStyleButtons.size(); ++i) {
        const int style = kMemoStyleButtons[i];
        AddByteChoice(panelMemo_, style, Cell(3, static_cast<int>(i), 0, cell), MemoStylePicture(style));
        auto* button = panelMemo_->findChild<QToolButton*>(QStringLiteral("PanelMemo_%1").arg(style));
        button->setToolTip(QString::fromUtf16(hints[i]));
    }
}

void TFmSetColor::BuildBackgroundPanel() {
    constexpr QSize cell(30, 24);
    panelBcolor_ = AddPanel("PanelBcolor", 3 + 4 * cell.width() + 3, 3 + cell.height() + 3);
    for (int n = 0; n < 4; ++n) AddByteChoice(panelBcolor_, n, Cell(3, n, 0, cell), NoteBackgroundPicture(n));
}

void TFmSetColor::BuildPointPanel() {
    constexpr QSize cell(24, 22);
    panelPstyle_ = AddPanel("panelPstyle", 3 + 2 * cell.width() + 3, 3 + cell.height() + 3);
    for (int n = 0; n < 2; ++n) AddByteChoice(panelPstyle_, n, Cell(3, n, 0, cell), PointStylePicture(n));
    // Only style 1 gets a tooltip.
    panelPstyle_->findChild<QToolButton*>(QStringLiteral("panelPstyle_1"))->setToolTip(QStringLiteral("中抜き"));
}

void TFmSetColor::BuildLetterPanel() {
    constexpr QSize cell(22, 22);
    panelPrm_ = AddPanel("panelPrm", 3 + 7 * cell.width() + 3, 3 + 2 * cell.height() + 3);
    for (int row = 0; row < 2; ++row) {
        // Each character of a row string becomes one button. These buttons carry no value
        // callback; ChooseLetter writes into field_ instead.
        const QString letters = QString::fromUtf16(kLetterRows[static_cast<std::size_t>(row)]);
        for (int column = 0; column < letters.size(); ++column) {
            QToolButton* button = AddChoice(panelPrm_, QStringLiteral("letter_") + letters[column],
                                            Cell(3, column, row, cell), QImage());
            button->setText(letters[column]);
            button->setFont(LetterFont());
            connect(button, &QToolButton::clicked, this, [this, button] { ChooseLetter(button); });
        }
    }
}

void TFmSetColor::BuildPatternPanel() {
    constexpr QSize cell(26, 20);
    panelPtn2_ = AddPanel("panelptn2", 3 + 4 * cell.width() + 3, 3 + 2 * cell.height() + 3);
    for (int n = 1; n <= 8; ++n) {
        // Patterns 1 to 8 fill a 4×2 grid. For example, n = 6 goes to column (5 % 4) = 1, row (5 /
        // 4) = 1.
        AddByteChoice(panelPtn2_, n, Cell(3, (n - 1) % 4, (n - 1) / 4, cell), FillPatternPicture(n));
    }
}

void TFmSetColor::BuildLineStylePanel() {
    constexpr QSize cell(40, 18);
    panelLStyle_ = AddPanel("PanelLStyle", 3 + 4 * cell.width() + 3, 3 + cell.height() + 3);
    // Line styles 1 to 4 sit in one row.
    for (int n = 1; n <= 4; ++n) AddByteChoice(panelLStyle_, n, Cell(3, n - 1, 0, cell), LineStylePicture(n));
}

void TFmSetColor::GetPenColor(std::function<void(Colour)> chosen, QAbstractButton* button) {
    if (button == nullptr) return;
    // Clearing the other callback keeps a callback left from an earlier opener from firing on this
    // choice.
    colourChosen_ = std::move(chosen);
    byteChosen_ = nullptr;
    Open(panelPcolor_, button);
}

void TFmSetColor::GetBGColor(std::function<void(std::uint8_t)> chosen, QAbstractButton* button) {
    if (button == nullptr) return;
    byteChosen_ = std::move(chosen);
    colourChosen_ = nullptr;
    Open(panelBcolor_, button);
}

void TFmSetColor::GetPenWidth(std::function<void(std::uint8_t)> chosen, QAbstractButton* button, bool allowNone) {
    if (button == nullptr) return;
    byteChosen_ = std::move(chosen);
    colourChosen_ = nullptr;
    // Showing or hiding the value-0 button must match the panel width that WidthPanelWidth reports
    // for allowNone.
    noWidthButton_->setVisible(allowNone);
    panelWidth_->setFixedWidth(WidthPanelWidth(allowNone));
    Open(panelWidth_, button);
}

void TFmSetColor::GetMemoPosition(std::function<void(std::uint8_t)> chosen, QAbstractButton* button) {
    if (button == nullptr) return;
    byteChosen_ = std::move(chosen);
    colourChosen_ = nullptr;
    Open(panelMemo_, button);
}

void TFmSetColor::GetPointStyle(std::function<void(std::uint8_t)> chosen, QAbstractButton* button) {
    if (button == nullptr) return;
    byteChosen_ = std::move(chosen);
    colourChosen_ = nullptr;
    Open(panelPstyle_, button);
}

void TFmSetColor::GetLineStyle(std::function<void(std::uint8_t)> chosen, QAbstractButton* button) {
    if (button == nullptr) return;
    byteChosen_ = std::move(chosen);
    colourChosen_ = nullptr;
    Open(panelLStyle_, button);
}

void TFmSetColor::GetAreaPtn2(std::function<void(std::uint8_t)> chosen, QAbstractButton* button) {
    if (button == nullptr) return;
    byteChosen_ = std::move(chosen);
    colourChosen_ = nullptr;
    Open(panelPtn2_, button);
}

void TFmSetColor::GetPrmLetter(QLineEdit* field) {
    if (field == nullptr) return;
    // The callbacks are left untouched. Open sets caller_ to null here, because a QLineEdit is not
    // a QAbstractButton, so no picture is copied afterwards.
    field_ = field;
    Open(panelPrm_, field);
}

void TFmSetColor::Open(QWidget* panel, QWidget* anchor) {
    // Attaching to the anchor's window lets a modal dialog there leave the palette usable.
    if (anchor->window() != this) AttachTo(anchor->window());
    caller_ = qobject_cast<QAbstractButton*>(anchor);
    for (QWidget* each : {panelPcolor_, panelWidth_, panelMemo_, panelBcolor_, panelPstyle_, panelPrm_, panelPtn2_,
                          panelLStyle_}) {
        if (each != panel) each->hide();
    }
    // The chosen panel fills the window from the origin, so the window takes the panel's fixed
    // size.
    panel->move(0, 0);
    panel->show();
    setFixedSize(panel->size());
    // Without a screen or usable geometry the palette drops to the anchor's bottom-left corner.
    // Otherwise PalettePosition places it within the desktop.
    QScreen* screen = anchor->screen() != nullptr ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect desktop = screen != nullptr ? screen->availableVirtualGeometry() : QRect();
    const QRect buttonOnScreen(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    move(desktop.isEmpty() ? buttonOnScreen.bottomLeft() : PalettePosition(buttonOnScreen, size(), desktop));
    show();
    raise();
    // Activation is needed because changeEvent dismisses the palette once it stops being the
    // active window.
    activateWindow();
}

void TFmSetColor::AttachTo(QWidget* host) {
    if (host_ == host) return;
    if (host_) host_->removeEventFilter(this);
    host_ = host;
    // Passing windowFlags() keeps the palette a frameless tool window. setParent with a parent
    // only would reset the flags.
    setParent(host, windowFlags());
    // The filter on the host lets eventFilter dismiss the palette when the host hides or closes.
    host->installEventFilter(this);
}

void TFmSetColor::Dismiss() {
    hide();
    // Without a host, Dismiss only hides, so calling it twice is harmless.
    if (!host_) return;
    host_->removeEventFilter(this);
    host_ = nullptr;
    setParent(home_, windowFlags());
}

void TFmSetColor::GiveCallerPicture(QToolButton* chosen) {
    // The icon, its size and the text are all copied, so both picture buttons and text buttons
    // carry over.
    if (!caller_) return;
    caller_->setIcon(chosen->icon());
    caller_->setIconSize(chosen->iconSize());
    caller_->setText(chosen->text());
}

void TFmSetColor::ChooseColour(QToolButton* chosen, Colour colour) {
    // A local copy is called, so the function stays alive even if the callback reopens the palette
    // and replaces colourChosen_.
    const auto write = colourChosen_;
    if (write) write(colour);
    GiveCallerPicture(chosen);
    // The stored colour becomes the starting colour of a later "other colour" choice.
    if (caller_) caller_->setProperty(kColourProperty, colour);
    Dismiss();
}

void TFmSetColor::ChooseByte(QToolButton* chosen, int value) {
    const auto write = byteChosen_;
    if (write) write(static_cast<std::uint8_t>(value));
    GiveCallerPicture(chosen);
    Dismiss();
}

void TFmSetColor::ChooseLetter(QToolButton* chosen) {
    // The letter and its font both go into the field.
    if (field_) {
        field_->setText(chosen->text());
        field_->setFont(chosen->font());
    }
    Dismiss();
}

// The palette hides first: the colour dialog takes the focus, and the palette's parent
// must not change under a running dialog.
void TFmSetColor::ChooseOtherColour() {
    // These are taken before the dialog runs, while other openers could replace caller_ or
    // colourChosen_. The QPointer becomes null if the button is deleted meanwhile.
    const QPointer<QAbstractButton> caller = caller_;
    const auto write = colourChosen_;
    const QVariant stored = caller ? caller->property(kColourProperty) : QVariant();
    // kWhite is the starting colour when the caller's button has no colour stored yet.
    const Colour current = stored.isValid() ? stored.toInt() : kWhite;
    Dismiss();
    // With no askColour the current colour is used unchanged. The dialog's parent is the caller's
    // window, if the caller still exists.
    const QColor picked = askColour ? askColour(ToQ(current), caller ? caller->window() : nullptr) : ToQ(current);
    const Colour colour = FromQ(picked.isValid() ? picked : ToQ(current));
    // A cancel still repaints and writes the starting colour.
    if (caller) SetPenColor(colour, caller);
    if (write) write(colour);
}

void TFmSetColor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Clicking outside the palette deactivates it and so closes it without a choice.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) Dismiss();
}

bool TFmSetColor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        Dismiss();
        // Returning false lets the host still handle its own hide or close.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QToolButton*>(watched) != nullptr &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Dismiss();
        // The right-click is consumed, so the button does not act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFmSetColor::SetPenColor(Colour colour, QAbstractButton* button) {
    if (button == nullptr) return;
    PutPicture(button, ColourSwatch(colour));
    // The stored property lets ChooseOtherColour start from this colour.
    button->setProperty(kColourProperty, colour);
}

void TFmSetColor::SetBGColor(int n, QAbstractButton* button) { PutPicture(button, NoteBackgroundPicture(n)); }

void TFmSetColor::SetPenWidth(int n, QAbstractButton* button) {
    // The stored value passes through ShownPenWidth before its picture is drawn.
    PutPicture(button, PenWidthPicture(ShownPenWidth(n)));
}

void TFmSetColor::SetMemoPosition(int n, QAbstractButton* button) { PutPicture(button, MemoStylePicture(n)); }

void TFmSetColor::SetPOintStyle(int n, QAbstractButton* button) { PutPicture(button, PointStylePicture(n)); }

void TFmSetColor::SetLineStyle(int n, QAbstractButton* button) { PutPicture(button, LineStylePicture(n)); }

void TFmSetColor::SetAreaPtn2(int n, QAbstractButton* button) { PutPicture(button, FillPatternPicture(n)); }

}  // namespace vortan
