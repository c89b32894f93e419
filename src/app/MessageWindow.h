#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>
#include <string>

#include "formula/Messages.h"

class QLabel;
class QPushButton;

namespace vortan {

enum class MessageButtons { Ok, OkCancel };

// The small modal window through which every message of the program is shown:
// "警告", "エラー" or "お知らせ" with the matching beep, "OK" alone or with
// "ｷｬﾝｾﾙ", always on top, opening where the previous one was closed.
class TMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    // Shows the message and waits for an answer; true for OK.
    bool DispMessage(const QString& text, MessageKind kind, MessageButtons buttons);

    // Prepares the window without showing it (DispMessage does this first); for tests.
    void Prepare(const QString& text, MessageKind kind, MessageButtons buttons);
    static QString TitleOf(MessageKind kind);
    // The window's width: the text's width plus its left margin plus 20, or the
    // buttons' width plus 40 (one button) or 50 (two), whichever is larger.
    static int WidthFor(int textWidth, int textLeft, int buttonsWidth, MessageButtons buttons);
    // Where the first message window opens on a screen of that size.
    static QPoint FirstPosition(const QSize& screen);

protected:
    void done(int result) override;

private:
    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::optional<QPoint> lastPosition_;
};

// The engine's messages shown through the message window.
class MessageWindowSink final : public MessageSink {
public:
    explicit MessageWindowSink(TMsgForm& form) : form_(form) {}
    void ShowMessage(const std::u16string& text, MessageKind kind) override;
    bool Confirm(const std::u16string& text, MessageKind kind) override;
    bool Acknowledge(const std::u16string& text, MessageKind kind) override;

private:
    TMsgForm& form_;
};

}  // namespace vortan
