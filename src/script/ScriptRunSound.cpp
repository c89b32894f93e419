/*
 * Hands the script's sound statements to the host's ScriptSound and sets its sample rate, taking
 * 22050 when the operand is empty.
 */
#include <cmath>

#include "script/ScriptRunner.h"

namespace vortan {

namespace {

constexpr Real kDefaultSampleRate = 22050;
constexpr Real kLowestSampleRate = 200;
constexpr Real kHighestSampleRate = 200000;

const TVortanfunction& FormulaOf(const Tlineset& line, std::size_t i) {
    static const TVortanfunction empty;
    // A missing formula index gets a shared empty formula, so callers need no size check.
    return i < line.gfunc.size() ? line.gfunc[i] : empty;
}

// The operand is written with its brackets: "()" is as empty as no operand.
bool OperandEmpty(const Tlineset& line) {
    // Only brackets and spaces count as empty, so "( )" also selects the default rate.
    for (const char16_t c : FormulaOf(line, 0).TextType)
        if (c != u'(' && c != u')' && c != u' ') return false;
    return true;
}

}  // namespace

void ScriptRunner::Sample(const Tlineset& line, const ScriptSlots& slots) {
    host_.Sound().Sample(line.Stype, line.parameter, FormulaOf(line, 0), FormulaOf(line, 1), FormulaOf(line, 2), slots);
}

void ScriptRunner::SetSampleRate(const Tlineset& line, const ScriptSlots& slots) {
    Real rate = kDefaultSampleRate;
    if (!OperandEmpty(line)) {
        const TValue v = Evaluate(line, 0, slots);
        if (!IsDefinedScalar(v)) return;
        rate = v.value;
    }
    // The negated form also refuses NaN, which fails every comparison; a rate outside 200 to
    // 200000 leaves the current rate unchanged.
    if (!(rate >= kLowestSampleRate && rate <= kHighestSampleRate)) return;
    // The rate is rounded to the nearest whole number, so 22050.4 becomes 22050.
    host_.Sound().SetSampleRate(static_cast<int>(std::nearbyint(rate)));
}

}  // namespace vortan
