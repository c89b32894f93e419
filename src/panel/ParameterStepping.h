#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/Document.h"
#include "formula/Evaluator.h"

namespace vortan {

// The repeat interval that the middle of the speed bar stands for, and the document's default.
inline constexpr int kBaseInterval = 80;
// Milliseconds before a held step button repeats for the first time.
inline constexpr int kFirstRepeatDelay = 500;
inline constexpr int kSpeedBarPositions = 20;
// The steps offered by the two "増減幅の変更" buttons, largest first.
inline constexpr std::array<Real, 19> kStepLadder = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5L,
                                                     0.2L, 0.1L, 0.05L, 0.02L, 0.01L, 0.005L, 0.002L, 0.001L};

// The modifier keys held at the time of a step.
struct StepKeys {
    bool ctrl = false;   // a tenth of the step (the tenth root of a factor)
    bool shift = false;  // twice the step (the square of a factor)
};

// Parameter 1-14: its letter and token code; 0 for any other number.
char16_t ParameterLetter(int id);
int ParameterCode(int id);
bool ValidParameter(int id);

// The step of one press with the keys held: an additive step or a multiplicative factor.
Real EffectiveStep(const Tparam& parameter, StepKeys keys);
// The value after one step, before clamping; an additive step ending within Delta × 1e-9
// of an integer lands on it, so that repeated decimal steps hit whole numbers exactly.
Real SteppedValue(const Tparam& parameter, bool up, StepKeys keys);

// A range that a parameter must stay in; an undefined end does not limit.
struct ParameterBounds {
    std::optional<Real> low;
    std::optional<Real> high;
};
Real ClampToBounds(Real x, const std::vector<ParameterBounds>& bounds);
// The evaluated ranges of every curve and surface whose parameter (or second parameter) is id.
std::vector<ParameterBounds> DrivenBounds(const TDocument& doc, int id, Evaluator& evaluator);

// What SetStep stores for x: nothing when x is 0 or not finite; else |x|, and in
// multiplicative mode the reciprocal of a factor below 1.
std::optional<Real> NormalisedStep(Real x, bool additive);
struct StepChange {
    bool changed = false;
    std::vector<int> figures;  // slots whose sampling step followed
};
// Stores the step of parameter id and the sampling steps of the figures it drives.
StepChange ApplyStep(TDocument& doc, int id, Real x);
// Toggles the step mode; the step to set afterwards, if any.
std::optional<Real> ToggleStepMode(Tparam& parameter);
// The next step of the ladder above or below delta; delta itself when there is none.
Real LadderStep(Real delta, bool up);

// The speed bar: position 0-20 to the repeat interval in milliseconds and back.
int IntervalOfPosition(int position, int base = kBaseInterval);
int PositionOfInterval(int interval, int base = kBaseInterval);

// A value box's text: 15 significant digits, magnitudes below 1e-9 shown as 0.
std::u16string FormatParameterValue(Real x);
// The text right after a value has been applied: 8 significant digits.
std::u16string FormatAppliedValue(Real x);
// A step box's text: 15 significant digits.
std::u16string FormatStep(Real x);
// A typed number or formula of one defined scalar; nothing otherwise.
std::optional<Real> EvaluateValueText(const std::u16string& text, Evaluator& evaluator);

}  // namespace vortan
