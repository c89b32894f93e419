/*
 * Builds the modal message dialog and shows the engine's messages through it. Prepare sets the
 * title, text, buttons, width and position; DispMessage adds the beep and runs the dialog's own
 * event loop; done records where the window was closed so the next message opens there.
 * MessageWindowSink maps ShowMessage and Acknowledge to OK alone and Confirm to OK with cancel.
 */
#include "app/MessageWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace vortan {

namespace {

constexpr int kTextLeft = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonGap = 10;

}  // namespace

TMsgForm::TMsgForm(QWidget* parent) : QDialog(parent) {
    setModal(true);
    // The window stays on top with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    text_ = new QLabel(this);
    // Plain text shows markup-like characters as typed, and word wrap is off because Prepare sizes
    // the window to the longest line.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(false);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    ok_->setFixedWidth(kButtonWidth);
    cancel_->setFixedWidth(kButtonWidth);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addSpacing(kButtonGap);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kTextLeft, 16, 10, 12);
    layout->addWidget(text_);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

QString TMsgForm::TitleOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QStringLiteral("エラー");
    case MessageKind::Notice:
        return QStringLiteral("お知らせ");
    // Any kind other than Error or Notice gets the warning title.
    default:
        return QStringLiteral("警告");
    }
}

int TMsgForm::WidthFor(int textWidth, int textLeft, int buttonsWidth, MessageButtons buttons) {
    // Example: text 200 px wide with a left margin of 16 gives 236, and one button gives 75 + 40 =
    // 115, so the width is 236.
    const int forButtons = buttonsWidth + (buttons == MessageButtons::Ok ? 40 : 50);
    return std::max(textWidth + textLeft + 20, forButtons);
}

QPoint TMsgForm::FirstPosition(const QSize& screen) {
    // Example: a 1920x1080 screen gives (885, 390).
    return {(screen.width() - 150) / 2, (screen.height() - 300) / 2};
}

void TMsgForm::Prepare(const QString& text, MessageKind kind, MessageButtons buttons) {
    setWindowTitle(TitleOf(kind));
    // A lone carriage return, as in a script's Pause message, breaks the line too.
    text_->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    cancel_->setVisible(buttons == MessageButtons::OkCancel);
    ok_->setFocus();
    const QFontMetrics metrics(text_->font());
    int textWidth = 0;
    // This is the width of the widest line, measured in the label's font after the line ends are
    // unified.
    for (const QString& line : text_->text().split(QLatin1Char('\n'))) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const int buttonsWidth = buttons == MessageButtons::Ok ? kButtonWidth : 2 * kButtonWidth + kButtonGap;
    // adjustSize lets the layout work out the height; only the width is then overridden.
    adjustSize();
    resize(WidthFor(textWidth, kTextLeft, buttonsWidth, buttons), sizeHint().height());
    if (lastPosition_) {
        move(*lastPosition_);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(FirstPosition(screen->size()));
    }
}

bool TMsgForm::DispMessage(const QString& text, MessageKind kind, MessageButtons buttons) {
    Prepare(text, kind, buttons);
    // Notices are shown without a beep.
    if (kind != MessageKind::Notice) QApplication::beep();
    return exec() == QDialog::Accepted;
}

void TMsgForm::done(int result) {
    // accept and reject both end here, so the position is kept whichever button closed the window.
    lastPosition_ = pos();
    QDialog::done(result);
}

void MessageWindowSink::ShowMessage(const std::u16string& text, MessageKind kind) {
    form_.DispMessage(QString::fromStdU16String(text), kind, MessageButtons::Ok);
}

bool MessageWindowSink::Confirm(const std::u16string& text, MessageKind kind) {
    return form_.DispMessage(QString::fromStdU16String(text), kind, MessageButtons::OkCancel);
}

bool MessageWindowSink::Acknowledge(const std::u16string& text, MessageKind kind) {
    return form_.DispMessage(QString::fromStdU16String(text), kind, MessageButtons::Ok);
}

}  // namespace vortan
