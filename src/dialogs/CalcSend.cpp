/*
 * Connects the calculator window to the compiler and evaluator. "=" compiles the line in
 * calculator mode and evaluates it with the opener's x, y, z, w. Sending recompiles with the
 * opener's identity, and can replace the formula by the "=" number. A user function is checked for
 * circular reference on a temporary swap, and value targets are evaluated with x undefined.
 */
#include "dialogs/CalcSend.h"

#include <utility>

#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/NumberFormat.h"

namespace vortan {

CalcResult EvaluateCalcLine(TVortanfunction& formula, const std::u16string& line, const CalcSources& sources,
                            DocumentEnvironment& env, MessageSink& messages) {
    CalcResult result;
    // On a compile failure the result keeps compiled false, an undefined value and empty text.
    if (!SetFormulaText(formula, line, kModeCalculator, true, messages)) return result;
    result.compiled = true;
    Evaluator evaluator(env);
    result.value = evaluator.EvaluateFormula(formula, sources.x, sources.y, sources.z, sources.w);
    result.text = FormatValue(result.value);
    return result;
}

bool CompileForSending(TVortanfunction& formula, const std::u16string& line, int identity,
                       const std::u16string& resultText, MessageSink& messages) {
    if (!SetFormulaText(formula, line, identity, true, messages)) return false;
    Real number = 0;
    // An empty result, or one that is not a number ("(x,y,z)" or "error"), keeps the line's
    // formula. A number replaces it, and that second compile decides the result.
    if (resultText.empty() || !ParseNumber(resultText, number)) return true;
    return SetFormulaText(formula, resultText, identity, true, messages);
}

bool AcceptableUserFunction(TDocument& doc, DocumentEnvironment& env, int number, const TVortanfunction& formula,
                            MessageSink& messages) {
    // Out-of-range numbers are refused without a message; slots are indexed directly by number, 1
    // to kUserFunctionCount.
    if (number < 1 || number > kUserFunctionCount) return false;
    TVortanfunction& slot = doc.UserFunctions[static_cast<std::size_t>(number)];
    TVortanfunction old = std::exchange(slot, formula);
    const bool circular = CheckCircularReference(formula, env, messages);
    // The old formula goes back whatever the check found, so the document's user functions are
    // unchanged afterwards.
    slot = std::move(old);
    return !circular;
}

TValue EvaluateForValueTarget(const TVortanfunction& formula, DocumentEnvironment& env) {
    Evaluator evaluator(env);
    return evaluator.EvaluateAt(formula, Undefined());
}

std::u16string SentValueText(const TValue& value) { return FormatValue(value); }

}  // namespace vortan
