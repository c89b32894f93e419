/*
 * Checks and stores the result of the figure property dialog. AcceptFigure compiles a copy of the
 * working record and refuses it, after a message, when the position is incomplete, a range is
 * invalid, it refers back to itself, or its parameters are unusable. Otherwise it takes over the
 * dialog's choices, clears the parts the kind does not use and returns the record with any
 * synchronised parameter steps. The circular check puts the copy into the document's table only
 * for the check, then restores the old record. CommitFigure then stores the result, makes it the
 * template for new figures and applies the steps.
 */
#include "dialogs/FigureAcceptance.h"

#include <string_view>

#include "dialogs/FigurePresets.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

// A formula counts as compiled when ExecType is non-empty.
bool Compiled(const TVortanfunction& f) { return !f.ExecType.empty(); }

// An empty text also counts as blank.
bool Blank(const TVortanfunction& f) { return f.TextType.find_first_not_of(u" \t") == std::u16string::npos; }

bool IsRangeKind(int kind) { return ParameterRangeCount(static_cast<std::uint8_t>(kind)) > 0; }

// Slot 1 maps to tok::ParamA and slot 3 to ParamA + 2.
int ParameterCode(int parameterSlot) { return tok::ParamA + parameterSlot - 1; }

bool PositionIncomplete(const TPointFunction& f) {
    // An empty figure is never incomplete. A sphere also needs its radius formula.
    if (f.kind == KindEmpty) return false;
    const bool position = !Compiled(f.px) || !Compiled(f.Py) || !Compiled(f.pz);
    return position || (f.kind == KindSphere && !Compiled(f.pr));
}

bool RangeValid(const TVortanfunction& low, const TVortanfunction& high, const std::u16string& stepText, Real& step) {
    // The step is parsed into `step` only when both bounds are non-blank.
    return !Blank(low) && !Blank(high) && ParseStep(stepText, step);
}

bool RangesValid(TPointFunction& f, const FigureChoices& choices) {
    if (!RangeValid(f.prmLowStr, f.PrmHighStr, choices.stepText, f.prmD)) return false;
    // Only surfaces have a second range to check.
    return f.kind != KindSurface || RangeValid(f.prm2LowStr, f.Prm2HighStr, choices.step2Text, f.prm2D);
}

// The new record stands in the figure table only while its references are followed.
bool HasCircularReference(TDocument& doc, const FormulaEnvironment& env, int slot, const TPointFunction& f,
                          MessageSink& messages) {
    TPointFunction& stored = doc.PointFunctions[static_cast<std::size_t>(slot)];
    const TPointFunction old = stored;
    // The record is swapped in for the check and restored before returning. Checking stops calling
    // once a circle is found.
    stored = f;
    bool circular = false;
    for (const TVortanfunction* c : {&f.px, &f.Py, &f.pz})
        if (!circular && CheckCircularReference(*c, env, messages)) circular = true;
    stored = old;
    return circular;
}

void TakeOverOptions(TPointFunction& f, const FigureChoices& choices, const TVortanfunction& emptyFormula) {
    // Front/back applies to spheres and surfaces, and outline-only applies to spheres only.
    // Without front/back the back colour copies the front colour.
    if (f.kind == KindSphere || f.kind == KindSurface) f.FrontBackOn = choices.frontBack;
    if (f.kind == KindSphere) {
        f.OutLIneOnly = choices.outlineOnly;
    } else {
        f.OutLIneOnly = false;
        f.pr = emptyFormula;
    }
    if (!f.FrontBackOn) f.R2Colorno = f.RcolorNo;
    // TakeOverOptions sets RAImage before AcceptFigure tests it against parameter-dependent
    // bounds.
    if (f.kind == KindSphere || IsRangeKind(f.kind)) f.RAImage = choices.lineAfterimage;
}

bool UsesParameter(const TPointFunction& f, int parameterSlot, const FormulaEnvironment& env) {
    return FormulasDependOn(ParameterCode(parameterSlot), {&f.px, &f.Py, &f.pz}, env);
}

// False after showing why the parameter letters cannot stand.
bool ParametersValid(TPointFunction& f, const FigureChoices& choices, const FormulaEnvironment& env,
                     MessageSink& messages) {
    const int first = ParameterSlotOfLetter(choices.parameterLetter);
    // A surface needs a second letter. Slot 0 means the letter names no parameter.
    const int second = f.kind == KindSurface ? ParameterSlotOfLetter(choices.parameter2Letter) : 0;
    if (first == 0 || (f.kind == KindSurface && second == 0)) {
        messages.ShowMessage(kInvalidParameters, MessageKind::Warning);
        return false;
    }
    f.prmChar = kParameterLetters[first - 1];
    if (!UsesParameter(f, first, env)) {
        messages.ShowMessage(kParameterNotUsed, MessageKind::Warning);
        return false;
    }
    if (f.kind != KindSurface) return true;
    f.prm2Char = kParameterLetters[second - 1];
    if (!UsesParameter(f, second, env)) {
        messages.ShowMessage(kParameterNotUsed, MessageKind::Warning);
        return false;
    }
    // Identical letters are refused only after both have passed the usage checks.
    if (first == second) {
        messages.ShowMessage(kInvalidParameters, MessageKind::Warning);
        return false;
    }
    return true;
}

bool BoundsUseParameter(const TPointFunction& f, const FormulaEnvironment& env) {
    // The stored letters are turned back into slots. A bound that depends on its own parameter
    // rules out the afterimage.
    const int first = ParameterSlotOfLetter(std::u16string(1, f.prmChar));
    if (first && FormulasDependOn(ParameterCode(first), {&f.prmLowStr, &f.PrmHighStr}, env)) return true;
    if (f.kind != KindSurface) return false;
    const int second = ParameterSlotOfLetter(std::u16string(1, f.prm2Char));
    return second && FormulasDependOn(ParameterCode(second), {&f.prm2LowStr, &f.Prm2HighStr}, env);
}

std::vector<std::pair<int, Real>> SynchronisedSteps(const TPointFunction& f) {
    std::vector<std::pair<int, Real>> steps;
    // The list is empty unless the figure is synchronised and has a range. Each pair holds a slot
    // and its step.
    if (!f.prmsync || !IsRangeKind(f.kind)) return steps;
    steps.emplace_back(ParameterSlotOfLetter(std::u16string(1, f.prmChar)), f.prmD);
    if (f.kind == KindSurface) steps.emplace_back(ParameterSlotOfLetter(std::u16string(1, f.prm2Char)), f.prm2D);
    return steps;
}

void DropUnusedParts(TPointFunction& f, const TVortanfunction& emptyFormula) {
    // Non-surfaces lose the second range and its line-off flags. Points and spheres lose the first
    // range, and Lstyle returns to 1.
    if (f.kind != KindSurface) {
        f.prm2LowStr = f.Prm2HighStr = emptyFormula;
        f.LineOff1 = f.Lineoff2 = false;
    }
    if (f.kind == KindPoint || f.kind == KindSphere) {
        f.prmLowStr = f.PrmHighStr = emptyFormula;
        f.Lstyle = 1;
    }
    if (f.kind != KindSphere) f.pr = emptyFormula;
}

// The same rule as DragAllowed, applied to an already compiled record.
bool DragAllowedCompiled(int slot, const TPointFunction& f) {
    if (slot == kOriginSlot || f.kind == KindPointSequence) return false;
    if (f.kind == KindCurve) return true;
    return IsConstantFormula(f.px) && IsConstantFormula(f.Py) && IsConstantFormula(f.pz);
}

}  // namespace

int ParameterSlotOfLetter(const std::u16string& letter) {
    // A letter found at index 2 of kParameterLetters gives slot 3. Anything other than a single
    // known letter gives 0.
    if (letter.size() != 1) return 0;
    const std::u16string_view letters(kParameterLetters);
    const auto pos = letters.find(letter[0]);
    return pos == std::u16string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

bool DragAllowed(TDocument& doc, int slot, const TPointFunction& figure) {
    if (slot == kOriginSlot || figure.kind == KindPointSequence) return false;
    if (figure.kind == KindCurve) return true;
    TPointFunction copy = figure;
    // A copy is compiled, so the caller's record stays unchanged.
    doc.CompileFigure(slot, copy);
    return DragAllowedCompiled(slot, copy);
}

std::optional<AcceptedFigure> AcceptFigure(TDocument& doc, const FormulaEnvironment& env, int slot,
                                           const TPointFunction& working, const FigureChoices& choices,
                                           MessageSink& messages) {
    if (slot < 1 || slot > kFigureCount) return std::nullopt;
    TPointFunction f = working;
    // Only the copy is compiled. `working` stays as the dialog holds it.
    doc.CompileFigure(slot, f);
    if (PositionIncomplete(f)) {
        messages.ShowMessage(kIncompleteInput, MessageKind::Error);
        return std::nullopt;
    }
    if (IsRangeKind(f.kind) && !RangesValid(f, choices)) {
        messages.ShowMessage(kInvalidParameters, MessageKind::Warning);
        return std::nullopt;
    }
    // CheckCircularReference reports through `messages` itself, so nothing is shown here.
    if (HasCircularReference(doc, env, slot, f, messages)) return std::nullopt;
    TakeOverOptions(f, choices, doc.EmptyFormula);
    if (IsRangeKind(f.kind) && !ParametersValid(f, choices, env, messages)) return std::nullopt;
    if (f.RAImage && IsRangeKind(f.kind) && BoundsUseParameter(f, env)) {
        messages.ShowMessage(kNoAfterimageWithParameterBounds, MessageKind::Warning);
        f.RAImage = false;
    }
    // prmsync must be set before SynchronisedSteps reads it.
    f.prmsync = choices.synchronise && IsRangeKind(f.kind);
    DropUnusedParts(f, doc.EmptyFormula);
    // The drag flag can only be cleared here, never set.
    if (!DragAllowedCompiled(slot, f)) f.canDrag = false;
    AcceptedFigure accepted{f, SynchronisedSteps(f)};
    return accepted;
}

void CommitFigure(TDocument& doc, int slot, const AcceptedFigure& accepted) {
    doc.SetFigure(slot, accepted.figure);
    // A deleted figure is no template: the next new figure keeps the last real one's look.
    if (accepted.figure.kind != KindEmpty) doc.DefaultFigure = accepted.figure;
    // Without synchronised steps, the parameter rows are not refreshed.
    if (accepted.parameterSteps.empty()) return;
    for (const auto& [parameter, step] : accepted.parameterSteps)
        if (parameter >= 1 && parameter <= kParameterCount) doc.Params(parameter).Delta = step;
    doc.Observer().ParameterRowsChanged();
}

}  // namespace vortan
