#include <vector>

#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "view/FigureSampler.h"

namespace vortan {

namespace {

// The codes of names that formulas use: tokens 1-188.
constexpr int kLastNameCode = kTokenCount;

int LetterCode(char16_t letter) {
    for (int i = 0; kParameterLetters[i] != 0; ++i)
        if (kParameterLetters[i] == letter) return Tokens().parameterCodes[static_cast<std::size_t>(i + 1)];
    return 0;
}

std::vector<const TVortanfunction*> RangeFormulas(const TPointFunction& figure) {
    return {&figure.prmLowStr, &figure.PrmHighStr, &figure.prm2LowStr, &figure.Prm2HighStr};
}

std::vector<const TVortanfunction*> PositionFormulas(const TPointFunction& figure) {
    return {&figure.px, &figure.Py, &figure.pz};
}

// A figure's own parameters do not make it re-sampled: sampling sets them itself.
bool IsOwnParameter(const TPointFunction& figure, int code) {
    if (figure.kind == KindSurface) return code == LetterCode(figure.prmChar) || code == LetterCode(figure.prm2Char);
    return code == LetterCode(figure.prmChar);
}

}  // namespace

void FigureSampler::MarkNamesChanged(const std::u16string& names) {
    for (const char16_t c : names) ChangedNames.Include(c);
}

// The expansion depends only on the set of changed names, so an animation that
// changes the same names step after step expands them once. A document being
// rebuilt always expands afresh.
void FigureSampler::ExpandChangedNames() {
    if (!RecalcAll && hasExpansion_ && ChangedNames.SetEqual(lastInput_)) {
        ChangedNames = lastOutput_;
        return;
    }
    lastInput_ = ChangedNames;
    if (RecalcAll) {
        ChangedNames.IncludeRange(1, kLastNameCode);
        for (int slot = 1; slot <= kFigureCount; ++slot) ChangedNames.Include(SamplingCode(slot));
    } else {
        ExpandNames(lastInput_);
    }
    lastOutput_ = ChangedNames;
    hasExpansion_ = true;
}

// Both passes look only at the names that were in the set before expanding:
// the dependency test already follows user functions and points.
void FigureSampler::ExpandNames(const TTokenSet& original) {
    for (int code = 1; code <= kLastNameCode; ++code)
        if (original.InSet(code)) AddSamplingCodes(code);
    for (int code = 1; code <= kLastNameCode; ++code)
        if (original.InSet(code)) AddDependents(code);
}

void FigureSampler::AddSamplingCodes(int code) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
        const bool ranges = FormulasDependOn(code, RangeFormulas(figure), env_);
        const bool sampled = figure.kind == KindPointSequence || figure.kind == KindCurve || figure.kind == KindSurface;
        const bool positions =
            sampled && !IsOwnParameter(figure, code) && FormulasDependOn(code, PositionFormulas(figure), env_);
        if (ranges || positions) ChangedNames.Include(SamplingCode(slot));
    }
}

void FigureSampler::AddDependents(int code) {
    for (int number = 1; number <= kUserFunctionCount; ++number) {
        const TVortanfunction* f = env_.UserFunction(number);
        if (f != nullptr && DependsOn(code, *f, env_))
            ChangedNames.Include(Tokens().userFunctionCodes[static_cast<std::size_t>(number)]);
    }
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& figure = Doc().PointFunctions[static_cast<std::size_t>(slot)];
        std::vector<const TVortanfunction*> formulas = PositionFormulas(figure);
        if (figure.kind == KindSphere) formulas.push_back(&figure.pr);
        if (FormulasDependOn(code, formulas, env_)) ChangedNames.Include(PointNameCode(slot));
    }
}

}  // namespace vortan
