#pragma once

#include <string>

namespace vortan {

// Kinds of the message window: 0 "警告" with the information beep, 1 "エラー" with
// the warning beep, 2 "お知らせ" silently.
enum class MessageKind { Warning = 0, Error = 1, Notice = 2 };

// How the engine shows a message; the windows implement it with the message
// window, tests and the command line capture the texts.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::u16string& text, MessageKind kind) = 0;
    // Shows the message with "OK" and "ｷｬﾝｾﾙ"; true for OK. Where nobody can answer, the
    // question counts as cancelled.
    virtual bool Confirm(const std::u16string& text, MessageKind kind) {
        ShowMessage(text, kind);
        return false;
    }
    // Shows the message with "OK" only; true when OK was pressed, false when the window
    // was closed another way.
    virtual bool Acknowledge(const std::u16string& text, MessageKind kind) {
        ShowMessage(text, kind);
        return true;
    }
};

// Drops every message: for callers that check a formula without telling the user.
class SilentMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string&, MessageKind) override {}
};

}  // namespace vortan
