#pragma once

#include <string>

#include "document/DocumentEnvironment.h"
#include "formula/Formula.h"
#include "formula/Messages.h"
#include "formula/Value.h"

namespace vortan {

// The values of x, y, z, w that "=" uses; undefined unless the opener gives them.
struct CalcSources {
    TValue x = Undefined();
    TValue y = Undefined();
    TValue z = Undefined();
    TValue w = Undefined();
};

// What "=" found: `compiled` false when the compiler refused (its message was shown).
struct CalcResult {
    bool compiled = false;
    TValue value = Undefined();
    std::u16string text;  // the number, "(x,y,z)" or "error"; empty when not compiled
};

// "=": compiles the formula line in calculator mode with messages on and evaluates it.
CalcResult EvaluateCalcLine(TVortanfunction& formula, const std::u16string& line, const CalcSources& sources,
                            DocumentEnvironment& env, MessageSink& messages);

// The first steps of sending: the line compiled with the opener's identity (messages on);
// when `resultText` is a number (a scalar "=" on this very line) the formula becomes
// that number. False when it does not compile: the window stays open.
bool CompileForSending(TVortanfunction& formula, const std::u16string& line, int identity,
                       const std::u16string& resultText, MessageSink& messages);

// Whether `formula` may become user function `number` (1-8): it is put in place, the
// circular-reference check runs (showing its message on failure), and the old one is put back.
bool AcceptableUserFunction(TDocument& doc, DocumentEnvironment& env, int number, const TVortanfunction& formula,
                            MessageSink& messages);

// The value a number or parameter target receives: evaluated with x undefined.
TValue EvaluateForValueTarget(const TVortanfunction& formula, DocumentEnvironment& env);
// The text the caller's field shows for a sent value: the number or "(x,y,z)".
std::u16string SentValueText(const TValue& value);

}  // namespace vortan
