/*
 * Steps the graph window's axis settings: cycles the label font sizes and the display modes, moves
 * the grid step along kAxisLengthSteps, and turns an axis length typed into the box into a grid
 * step.
 */
#include "graphwindow/AxisTools.h"

#include <cmath>

namespace vortan {

namespace {

// A step read back from a file as a double is still taken for the list entry it was.
constexpr Real kSameStep = 1e-9L;

// True only when a falls short of b by more than a relative 1e-9; e.g. width 0.19999999999 is not
// below 0.2, so stepping up from it gives 0.5.
bool Below(Real a, Real b) { return a < b * (1 - kSameStep); }

}  // namespace

TLabelSize NextLabelSize(int current, bool reverse) {
    const int count = static_cast<int>(kLabelFontSizes.size());
    const auto entry = [](int i) { return TLabelSize{kLabelFontSizes[static_cast<std::size_t>(i)], i + 1}; };
    if (reverse) {
        for (int i = count - 1; i >= 0; --i)
            if (entry(i).fontSize < current) return entry(i);
        return entry(count - 1);
    }
    for (int i = 0; i < count; ++i)
        if (entry(i).fontSize > current) return entry(i);
    return entry(0);
}

int NextMode(int current, int count, bool reverse) {
    if (count <= 0) return 0;
    // For a negative current the remainder stays negative: current -3, count 5, forward gives (-3
    // + 1) % 5 = -2, lifted to 3 below.
    const int next = (current % count + (reverse ? count - 1 : 1)) % count;
    return next < 0 ? next + count : next;
}

Real NextAxisStep(Real width, bool up) {
    if (!(width > 0) || !std::isfinite(width)) return 1;
    if (up) {
        for (Real step : kAxisLengthSteps)
            if (Below(width, step)) return step;
        return width;
    }
    for (auto it = kAxisLengthSteps.rbegin(); it != kAxisLengthSteps.rend(); ++it)
        if (Below(*it, width)) return *it;
    return width;
}

bool AxisStepFromLength(Real length, Real& width) {
    if (!(length >= kMinAxisLength && length <= kMaxAxisLength)) return false;
    // The box spans five grid steps, so a length of 10 gives a step of 2.
    width = length / 5;
    return true;
}

}  // namespace vortan
