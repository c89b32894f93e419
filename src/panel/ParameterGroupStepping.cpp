/*
 * Changes parameter values and steps and runs the held step buttons. Every value goes through
 * ApplyParameterValue, which clamps it to the bounds of the figures the parameter drives. A step
 * collects new values for the stepped parameter and its synchronised partners before applying them
 * together. A hold starts with HoldStep, repeats through RunHeldStep on the scheduler while
 * StillHeld holds, and ends in FinishHold.
 */
#include <cmath>

#include "panel/ParameterGroup.h"

namespace vortan {

Real ParameterGroup::ClampParameter(int id, Real x) {
    return ClampToBounds(x, DrivenBounds(session_.doc, id, session_.sampler.SingleEvaluator()));
}

void ParameterGroup::MarkParameterChanged(int id) {
    session_.sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(ParameterCode(id))));
    session_.picture.DataChanged = true;
}

void ParameterGroup::ApplyParameterValue(int id, Real x) {
    // Invalid numbers and non-finite values are ignored, and the row keeps its pending edit.
    if (!ValidParameter(id) || !std::isfinite(x)) return;
    const auto i = static_cast<std::size_t>(id);
    x = ClampParameter(id, x);
    Tparam& parameter = session_.doc.Params(id);
    // Figures are marked for resampling only when the clamped value really differs. The pending
    // flag is cleared and the value re-shown in every case.
    if (x != parameter.value) {
        parameter.value = x;
        MarkParameterChanged(id);
    }
    Prmchanged_[i] = false;
    rows_[i]->SetEdited(false);
    rows_[i]->ShowValue(QString::fromStdU16String(FormatAppliedValue(parameter.value)));
}

StepKeys ParameterGroup::CurrentKeys() const {
    // Without a source, no modifier counts as held.
    const Qt::KeyboardModifiers held = modifiers_ ? modifiers_() : Qt::NoModifier;
    return {held.testFlag(Qt::ControlModifier), held.testFlag(Qt::ShiftModifier)};
}

// A fixed parameter does not move, and neither does one whose step leads nowhere
// (a bound reached, a factor of 0, an overflow).
bool ParameterGroup::StepOne(int id, bool up, StepKeys keys, std::array<Real, kParameterCount + 1>& values) {
    const Tparam& parameter = session_.doc.Params(id);
    if (!parameter.variable) return false;
    const Real stepped = SteppedValue(parameter, up, keys);
    if (!std::isfinite(stepped)) return false;
    const Real clamped = ClampParameter(id, stepped);
    // The clamped value is recorded even when unchanged. The return is false when clamping leaves
    // the value where it was.
    values[static_cast<std::size_t>(id)] = clamped;
    return clamped != parameter.value;
}

bool ParameterGroup::StepParameter(int id, bool up) {
    if (!ValidParameter(id)) return false;
    ApplyEditedValues();
    TDocument& doc = session_.doc;
    if (!doc.Params(id).variable) return false;
    std::array<Real, kParameterCount + 1> values{};
    for (int j = 1; j <= kParameterCount; ++j) values[static_cast<std::size_t>(j)] = doc.Params(j).value;
    const StepKeys keys = CurrentKeys();
    bool all = StepOne(id, up, keys, values);
    if (doc.Params(id).xsync)
        for (int j = 1; j <= kParameterCount; ++j)
            if (j != id && doc.Params(j).xsync && doc.Params(j).variable) all = StepOne(j, up, keys, values) && all;
    // All values are applied together, which also clears every pending value edit.
    for (int j = 1; j <= kParameterCount; ++j) ApplyParameterValue(j, values[static_cast<std::size_t>(j)]);
    ApplyEditedValues();
    session_.picture.DataChanged = true;
    emit RedrawRequested();
    return all;
}

void ParameterGroup::ValueEdited(int id) {
    Prmchanged_[static_cast<std::size_t>(id)] = true;
    rows_[static_cast<std::size_t>(id)]->SetEdited(true);
}

// A text that does not evaluate leaves the value as it was and shows it again.
bool ParameterGroup::ApplyEditedValue(int id) {
    const auto i = static_cast<std::size_t>(id);
    const Real before = session_.doc.Params(id).value;
    const std::optional<Real> typed =
        EvaluateValueText(rows_[i]->Ebox->text().toStdU16String(), session_.sampler.SingleEvaluator());
    if (typed) {
        ApplyParameterValue(id, *typed);
    } else {
        Prmchanged_[i] = false;
        rows_[i]->SetEdited(false);
        rows_[i]->ShowValue(QString::fromStdU16String(FormatParameterValue(before)));
    }
    // The return reports whether the stored value moved; CommitValueBox redraws only then.
    return session_.doc.Params(id).value != before;
}

void ParameterGroup::ApplyEditedValues() {
    for (int id = 1; id <= kParameterCount; ++id)
        if (Prmchanged_[static_cast<std::size_t>(id)]) ApplyEditedValue(id);
}

void ParameterGroup::CommitValueBox(int id) {
    if (!Prmchanged_[static_cast<std::size_t>(id)]) return;
    if (ApplyEditedValue(id)) emit RedrawRequested();
}

void ParameterGroup::CommitStepBox(int id) {
    const auto i = static_cast<std::size_t>(id);
    if (!stepEdited_[i]) return;
    stepEdited_[i] = false;
    const std::optional<Real> typed =
        EvaluateValueText(rows_[i]->Cbdelta->text().toStdU16String(), session_.sampler.SingleEvaluator());
    // Text that does not evaluate restores the stored step in the box.
    if (typed)
        SetStep(id, *typed);
    else
        rows_[i]->ShowStep(session_.doc.Params(id).Delta);
}

void ParameterGroup::SetStep(int id, Real x) {
    if (!ValidParameter(id)) return;
    const StepChange change = ApplyStep(session_.doc, id, x);
    // For each figure slot that ApplyStep reports, both of its codes are marked changed. The
    // redraw happens only when at least one figure was affected.
    for (int slot : change.figures) {
        const std::u16string names{static_cast<char16_t>(FigureSampler::SamplingCode(slot)),
                                   static_cast<char16_t>(FigureSampler::PointNameCode(slot))};
        session_.sampler.MarkNamesChanged(names);
        session_.picture.DataChanged = true;
    }
    rows_[static_cast<std::size_t>(id)]->ShowStep(session_.doc.Params(id).Delta);
    stepEdited_[static_cast<std::size_t>(id)] = false;
    if (!change.figures.empty()) emit RedrawRequested();
}

void ParameterGroup::ToggleStepMode(int id) {
    if (!ValidParameter(id)) return;
    Tparam& parameter = session_.doc.Params(id);
    // SetStep runs only when toggling yields a new step. The row is always re-shown, with any
    // typed value kept.
    if (const std::optional<Real> step = vortan::ToggleStepMode(parameter)) SetStep(id, *step);
    rows_[static_cast<std::size_t>(id)]->ShowParameter(parameter, true);
}

void ParameterGroup::ChangeStepOnLadder(int id, bool up) {
    if (ValidParameter(id)) SetStep(id, LadderStep(session_.doc.Params(id).Delta, up));
}

void ParameterGroup::ToggleFixed(int id) {
    if (!ValidParameter(id)) return;
    Tparam& parameter = session_.doc.Params(id);
    parameter.variable = !parameter.variable;
    rows_[static_cast<std::size_t>(id)]->SetFixedLook(!parameter.variable);
}

void ParameterGroup::SetSynchronised(int id, bool on) {
    if (!ValidParameter(id)) return;
    session_.doc.Params(id).xsync = on;
    rows_[static_cast<std::size_t>(id)]->btnXs->setChecked(on);
}

void ParameterGroup::EnterValueWithCalculator(int id) {
    if (!hooks.enterValue || !session_.doc.Params(id).variable) return;
    const std::optional<Real> value = hooks.enterValue(id);
    if (!value) return;
    const Real before = session_.doc.Params(id).value;
    ApplyParameterValue(id, *value);
    if (session_.doc.Params(id).value != before) emit RedrawRequested();
}

void ParameterGroup::EnterStepWithCalculator(int id) {
    if (!hooks.enterStep) return;
    if (const std::optional<Real> step = hooks.enterStep(id)) SetStep(id, *step);
}

void ParameterGroup::HoldStep(int id, bool up) {
    if (!ValidParameter(id)) return;
    // A hold already in progress is ended before this one starts. A typed step is committed, so
    // the hold uses it.
    EndHoldStep();
    holdId_ = id;
    holdUp_ = up;
    CommitStepBox(id);
    EventInc_ = up;
    NowParamDraw_ = true;
    hold_.Begin();
    // The first step happens at once; later ones wait for the scheduler.
    RunHeldStep();
}

void ParameterGroup::RunHeldStep() {
    const long long started = scheduler_->Now();
    StepParameter(holdId_, holdUp_);
    // The delay is based on how long this step took and on the animation speed. No delay ends the
    // hold.
    const std::optional<int> delay =
        hold_.NextDelay(started, scheduler_->Now(), session_.doc.options.AnimationSpeed);
    if (!delay) {
        FinishHold();
        return;
    }
    scheduler_->Schedule(*delay, [this] {
        if (StillHeld())
            RunHeldStep();
        else
            FinishHold();
    });
}

// The release may go elsewhere (a message box opened meanwhile), so the button state is polled too.
bool ParameterGroup::StillHeld() const {
    const ParameterRow* row = Row(holdId_);
    const HoldButton* button = row ? (holdUp_ ? row->BtnUp : row->BtnDwn) : nullptr;
    const bool left = mouseButtons_ && mouseButtons_().testFlag(Qt::LeftButton);
    // The hold continues only while it is running, the left mouse button is down, the same button
    // reports holding, and that button is visible in this group.
    return hold_.Running() && left && button && button->Holding() && button->isVisibleTo(this);
}

void ParameterGroup::EndHoldStep() {
    scheduler_->Cancel();
    // The scheduler is cancelled even when no hold is running.
    if (hold_.Running() || NowParamDraw_) FinishHold();
}

void ParameterGroup::FinishHold() {
    hold_.End();
    // NowParamDraw_ makes the sticker refresh and the button release happen once per hold, even
    // when both paths reach here.
    if (!NowParamDraw_) return;
    NowParamDraw_ = false;
    if (hooks.refreshStickers) hooks.refreshStickers();
    if (ParameterRow* row = Row(holdId_)) (holdUp_ ? row->BtnUp : row->BtnDwn)->setDown(false);
}

}  // namespace vortan
