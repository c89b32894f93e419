/*
 * Holds the arithmetic behind stepping a parameter: the effective step under the modifier keys,
 * the stepped value, clamping to the ranges of the figures the parameter drives, storing a new
 * step, changing mode, the step ladder, the speed bar's mapping, and formatting and reading
 * values. The functions keep no state of their own. They work only on the document and the
 * Evaluator passed in, and range formulas are evaluated with an Undefined() argument.
 */
#include "panel/ParameterStepping.h"

#include <algorithm>
#include <cmath>

#include "formula/Compiler.h"
#include "formula/NumberFormat.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

std::optional<Real> EvaluateBound(const TVortanfunction& formula, Evaluator& evaluator) {
    // An empty compiled formula means no limit at that end.
    if (formula.ExecType.empty()) return std::nullopt;
    const TValue v = evaluator.EvaluateAt(formula, Undefined());
    // An undefined, non-scalar or infinite result also leaves that end open.
    if (!IsDefinedScalar(v) || !std::isfinite(v.value)) return std::nullopt;
    return v.value;
}

ParameterBounds EvaluateBounds(const TVortanfunction& low, const TVortanfunction& high, Evaluator& evaluator) {
    return {EvaluateBound(low, evaluator), EvaluateBound(high, evaluator)};
}

// Only sequences, curves and surfaces have parameter ranges; the range fields of
// other kinds are leftovers and must not hold a parameter back.
bool DrivesFirst(const TPointFunction& figure, char16_t letter) {
    return ParameterRangeCount(figure.kind) >= 1 && figure.prmChar == letter;
}

bool DrivesSecond(const TPointFunction& figure, char16_t letter) {
    return ParameterRangeCount(figure.kind) >= 2 && figure.prm2Char == letter;
}

std::u16string Trimmed(const std::u16string& text) {
    // The blanks are space, tab and ideographic space U+3000.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

bool ValidParameter(int id) { return id >= 1 && id <= kParameterCount; }

char16_t ParameterLetter(int id) {
    // Any other id gives 0, and DrivenBounds then returns no bounds.
    return ValidParameter(id) ? kParameterLetters[static_cast<std::size_t>(id - 1)] : char16_t{0};
}

// Ids 1 to 14 map onto consecutive token codes, starting at tok::ParamA.
int ParameterCode(int id) { return ValidParameter(id) ? tok::ParamA + id - 1 : 0; }

Real EffectiveStep(const Tparam& parameter, StepKeys keys) {
    Real e = parameter.Delta;
    if (parameter.Dsum) {
        // In additive mode, Ctrl divides the step by 10 and Shift doubles it, so with both keys a
        // step of 1 becomes 0.2.
        if (keys.ctrl) e /= 10;
        if (keys.shift) e *= 2;
    } else if (e > 0) {
        // In multiplicative mode, Ctrl takes the tenth root and then Shift squares the result, so
        // with both keys a factor of 1024 becomes 2 and then 4. A factor of 0 or below is left as
        // it is.
        if (keys.ctrl) e = std::pow(e, 0.1L);
        if (keys.shift) e *= e;
    }
    return e;
}

Real SteppedValue(const Tparam& parameter, bool up, StepKeys keys) {
    const Real e = EffectiveStep(parameter, keys);
    // A factor multiplies on the way up and divides on the way down.
    if (!parameter.Dsum) return up ? parameter.value * e : parameter.value / e;
    const Real v = up ? parameter.value + e : parameter.value - e;
    const Real whole = std::nearbyint(v);
    // A sum such as 0.9 + 0.1 that lands a rounding error away from 1 is returned as exactly 1,
    // because it is within 0.1 × 1e-9 of 1.
    return std::fabs(v - whole) <= std::fabs(parameter.Delta) * 1e-9L ? whole : v;
}

Real ClampToBounds(Real x, const std::vector<ParameterBounds>& bounds) {
    // The ranges are applied in turn, so the later ones win. With [0, 10] and then [5, 20], x = 2
    // is raised to 5 and x = 25 is lowered to 10.
    for (const ParameterBounds& b : bounds) {
        if (b.low && x < *b.low) x = *b.low;
        if (b.high && x > *b.high) x = *b.high;
    }
    return x;
}

std::vector<ParameterBounds> DrivenBounds(const TDocument& doc, int id, Evaluator& evaluator) {
    std::vector<ParameterBounds> bounds;
    const char16_t letter = ParameterLetter(id);
    if (letter == 0) return bounds;
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = doc.PointFunctions[static_cast<std::size_t>(slot)];
        // A figure whose first and second parameters are both this letter adds two ranges.
        if (DrivesFirst(figure, letter))
            bounds.push_back(EvaluateBounds(figure.prmLowStr, figure.PrmHighStr, evaluator));
        if (DrivesSecond(figure, letter))
            bounds.push_back(EvaluateBounds(figure.prm2LowStr, figure.Prm2HighStr, evaluator));
    }
    return bounds;
}

std::optional<Real> NormalisedStep(Real x, bool additive) {
    if (x == 0 || !std::isfinite(x)) return std::nullopt;
    x = std::fabs(x);
    // In multiplicative mode a factor of 0.5 or -0.5 is stored as 2, so the stored factor is at
    // least 1.
    if (!additive && x < 1) x = 1 / x;
    // 1/x can overflow to infinity for a tiny x, which is rejected here.
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

StepChange ApplyStep(TDocument& doc, int id, Real x) {
    StepChange change;
    if (!ValidParameter(id)) return change;
    Tparam& parameter = doc.Params(id);
    const std::optional<Real> step = NormalisedStep(x, parameter.Dsum);
    // An unchanged step returns changed = false and leaves the figures' sampling steps untouched.
    if (!step || *step == parameter.Delta) return change;
    parameter.Delta = *step;
    change.changed = true;
    const char16_t letter = ParameterLetter(id);
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointFunction& figure = doc.PointFunctions[static_cast<std::size_t>(slot)];
        const bool first = DrivesFirst(figure, letter);
        const bool second = DrivesSecond(figure, letter);
        if (first) figure.prmD = *step;
        if (second) figure.prm2D = *step;
        if (first || second) change.figures.push_back(slot);
    }
    return change;
}

std::optional<Real> ToggleStepMode(Tparam& parameter) {
    parameter.Dsum = !parameter.Dsum;
    // Switching to additive turns a factor of 2 into a step of 1. Switching to multiplicative
    // turns a step of 0.5 into a factor of 1.5, and keeps a step above 1 as it is.
    if (parameter.Dsum) return parameter.Delta - 1;
    if (parameter.Delta > 1) return std::nullopt;
    return parameter.Delta + 1;
}

Real LadderStep(Real delta, bool up) {
    if (up) {
        // The search goes from the smallest step up to the first larger one, so 3 goes up to 5 and
        // 1000 stays at 1000.
        for (auto it = kStepLadder.rbegin(); it != kStepLadder.rend(); ++it)
            if (*it > delta) return *it;
    } else {
        // The search goes from the largest step down to the first smaller one, so 3 goes down to 2
        // and 0.001 stays at 0.001.
        for (Real step : kStepLadder)
            if (step < delta) return step;
    }
    return delta;
}

int IntervalOfPosition(int position, int base) {
    if (position <= 0) return 0;
    if (position >= kSpeedBarPositions) return 1;
    // With base 80, position 10 gives (20 - 10) × 80 / 10 = 80, so the middle of the bar stands
    // for the base; position 15 gives 40.
    return static_cast<int>(std::nearbyint(static_cast<Real>(kSpeedBarPositions - position) * base / 10));
}

// A positive interval never shows as position 0, which would read as "no repeat".
int PositionOfInterval(int interval, int base) {
    if (interval <= 0 || base <= 0) return 0;
    if (interval == 1) return kSpeedBarPositions;
    // An interval of 80 gives 10 tenths and position 10. An interval of 200 gives 25 tenths,
    // capped at 20, which gives position 0, and the clamp turns that into 1.
    const Real tenths = std::nearbyint(static_cast<Real>(interval) / base * 10);
    const Real position = kSpeedBarPositions - std::min<Real>(tenths, kSpeedBarPositions);
    return std::clamp(static_cast<int>(position), 1, kSpeedBarPositions);
}

// Values whose magnitude is below 1e-9 are shown as "0".
std::u16string FormatParameterValue(Real x) { return std::fabs(x) < 1e-9L ? u"0" : FormatGeneral(x, 15); }

std::u16string FormatAppliedValue(Real x) { return FormatGeneral(x, 8); }

std::u16string FormatStep(Real x) { return FormatGeneral(x, 15); }

std::optional<Real> EvaluateValueText(const std::u16string& text, Evaluator& evaluator) {
    const std::u16string trimmed = Trimmed(text);
    if (trimmed.empty()) return std::nullopt;
    Real number = 0;
    // Plain numbers are parsed first; the formula compiler runs only when that fails, and an
    // infinite number is rejected.
    if (ParseNumber(trimmed, number)) return std::isfinite(number) ? std::optional<Real>(number) : std::nullopt;
    TVortanfunction formula;
    SilentMessages silent;
    // The text is compiled without messages; a compile failure or an empty compiled formula gives
    // nothing.
    if (!SetFormulaText(formula, trimmed, kModeStripYEquals, false, silent) || formula.ExecType.empty())
        return std::nullopt;
    const TValue v = evaluator.EvaluateAt(formula, Undefined());
    if (!IsDefinedScalar(v) || !std::isfinite(v.value)) return std::nullopt;
    return v.value;
}

}  // namespace vortan
