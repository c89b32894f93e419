/*
 * Helpers shared by the panel tests. They include a message sink that records every text and
 * answers questions with a set value, builders that compile figures and user functions into a
 * TDocument, and slot numbers for figures named by letter.
 */
#pragma once

#include <string>
#include <vector>

#include "document/Document.h"
#include "formula/Compiler.h"
#include "formula/Messages.h"

namespace vortan::test {

// Records every message; questions are answered with `answer`.
class ScriptedMessages final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { shown.push_back(text); }
    bool Confirm(const std::u16string& text, MessageKind) override {
        shown.push_back(text);
        return answer;
    }

    std::vector<std::u16string> shown;
    bool answer = true;
};

// Starts from the document's default figure and gives range texts of "0" to "1" only to kinds that
// have a parameter range. Surfaces also get a second range. The figure is compiled into the slot
// but not installed; Define installs it.
inline TPointFunction MakeFigure(TDocument& doc, int slot, std::uint8_t kind, const std::u16string& position) {
    TPointFunction f = doc.DefaultFigure;
    f.kind = kind;
    f.EquationDimension = 1;
    f.pV.TextType = position;
    if (ParameterRangeCount(kind) > 0) {
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = u"1";
    }
    if (kind == KindSurface) {
        f.prm2LowStr.TextType = u"0";
        f.Prm2HighStr.TextType = u"1";
    }
    doc.CompileFigure(slot, f);
    return f;
}

inline void Define(TDocument& doc, int slot, std::uint8_t kind, const std::u16string& position) {
    doc.SetFigure(slot, MakeFigure(doc, slot, kind, position));
}

// Parses the text in condition mode into a copy of the document's empty formula, then stores it as
// user function n.
inline void DefineFunction(TDocument& doc, int n, const std::u16string& text) {
    TVortanfunction f = doc.EmptyFormula;
    SilentMessages silent;
    SetFormulaText(f, text, kModeCondition, false, silent);
    doc.SetUserFunction(n, f);
}

// Figure slots by letter.
inline constexpr int kP = 1, kQ = 2, kR = 3, kS = 4, kT = 5;

}  // namespace vortan::test
