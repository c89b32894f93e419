#pragma once

#include <string>
#include <vector>

#include "formula/Messages.h"
#include "script/ScriptModel.h"

namespace vortan {

// Keeps every message shown, for comparison.
class RecordedMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    std::vector<std::u16string> texts;
    std::vector<MessageKind> kinds;
};

// The normalised texts of a translated line's formulas.
inline std::vector<std::u16string> FormulaTexts(const Tlineset& line) {
    std::vector<std::u16string> texts;
    for (const TVortanfunction& f : line.gfunc) texts.push_back(f.TextType);
    return texts;
}

}  // namespace vortan
