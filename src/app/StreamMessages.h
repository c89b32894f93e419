#pragma once

#include <ostream>
#include <string>

#include "formula/Messages.h"
#include "formula/TextCodec.h"

namespace vortan {

// Shows the program's messages on a stream (standard error), one per line.
class StreamMessages final : public MessageSink {
public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::u16string& text, MessageKind) override { err_ << Utf16ToUtf8(text) << '\n'; }

private:
    std::ostream& err_;
};

}  // namespace vortan
