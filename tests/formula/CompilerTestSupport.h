/*
 * Test helpers for compiler tests. CapturedMessages keeps each reported text and its kind in two
 * parallel vectors, so texts[i] matches kinds[i]. Codes builds a token string from integer codes.
 * CompileText runs SetFormulaText into a fresh Compilation, so one value holds the formula, the
 * result, the diagnostic and the sink the compiler wrote to. Describe turns a token string into
 * readable text for failure output.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "formula/Compiler.h"
#include "formula/Messages.h"
#include "formula/TokenTable.h"

namespace vortan::testing {

// Records every message with its kind.
class CapturedMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    std::vector<std::u16string> texts;
    std::vector<MessageKind> kinds;
};

// A token string from codes.
inline std::u16string Codes(std::initializer_list<int> codes) {
    std::u16string s;
    for (int c : codes) s.push_back(static_cast<char16_t>(c));
    return s;
}

struct Compilation {
    TVortanfunction F;
    bool ok = false;
    CompileDiagnostic diagnostic;
    CapturedMessages messages;
};

inline Compilation CompileText(const std::u16string& text, int mode = kModeCalculator, bool showErrors = true) {
    Compilation c;
    // The compile writes into c.F, c.messages and c.diagnostic inside the object that is returned.
    // The test therefore inspects the same sink and diagnostic the compiler used.
    c.ok = SetFormulaText(c.F, text, mode, showErrors, c.messages, &c.diagnostic);
    return c;
}

// Readable token strings in failure output: names, #n for constants, <code> otherwise.
inline std::string Describe(const std::u16string& codes, const TVortanfunction* F = nullptr) {
    std::string out;
    for (char16_t c : codes) {
        if (!out.empty()) out += ' ';
        if (IsConstCode(c) && F) {
            out += '#';
            // ConstList is indexed by constant number plus one, so entry 0 holds constant -1. The
            // literal's source text is printed after '#', each character narrowed to char.
            for (char16_t ch : F->ConstList[static_cast<std::size_t>(ConstNumber(c) + 1)]) out += static_cast<char>(ch);
            continue;
        }
        std::string name;
        // Non-ASCII name characters print as '~'. A code whose name is empty falls back to its
        // number in angle brackets.
        for (char16_t ch : TokenName(c)) name += ch < 128 ? static_cast<char>(ch) : '~';
        out += name.empty() ? "<" + std::to_string(c) + ">" : name;
    }
    return out;
}

}  // namespace vortan::testing
