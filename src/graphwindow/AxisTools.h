#pragma once

#include <array>

#include "formula/Value.h"

namespace vortan {

// Grid steps offered by the axis-length buttons; the box shows 5 times the step.
inline constexpr std::array<Real, 6> kAxisLengthSteps{0.2L, 0.5L, 1, 2, 5, 10};
inline constexpr std::array<int, 4> kLabelFontSizes{12, 18, 24, 32};

inline constexpr int kLetterModeCount = 5;  // "目盛り文字表示" 0-4
inline constexpr int kMeshModeCount = 5;    // "目盛表示" 0-4
inline constexpr int kAxisModeCount = 4;    // "軸表示" 0-3

// The box accepts axis lengths in this range.
inline constexpr Real kMinAxisLength = 0.1L;
inline constexpr Real kMaxAxisLength = 2000;

struct TLabelSize {
    int fontSize = 12;
    int axisWidth = 1;  // the entry's position 1-4
};

// The next label font size of the list after `current` (the next larger one,
// wrapping to the smallest; reversed: the next smaller one, wrapping to the largest).
TLabelSize NextLabelSize(int current, bool reverse);

// The next mode of a cycle 0 .. count-1 (reversed: the previous one). A mode
// outside the cycle continues from its remainder.
int NextMode(int current, int count, bool reverse);

// The next larger grid step of the list (up) or the next smaller one (down); at
// either end of the list, or beyond it, the step stays.
Real NextAxisStep(Real width, bool up);

// The grid step for an axis length typed into the box; false when the length is
// outside [0.1, 2000].
bool AxisStepFromLength(Real length, Real& width);

}  // namespace vortan
