/*
 * Tracks when the next hold-to-repeat step is due: Start makes one due now, StepStarted schedules
 * the next from the current clock reading, and Remaining counts down to it.
 */
#include "graphwindow/HoldRepeat.h"

#include <algorithm>
#include <chrono>

namespace vortan {

namespace {

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HoldRepeat::HoldRepeat(Clock clock) { SetClock(std::move(clock)); }

// An empty clock falls back to the steady clock, so clock_ can always be called.
void HoldRepeat::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(SteadyMilliseconds); }

void HoldRepeat::Start() {
    active_ = true;
    firstStep_ = true;
    dueAt_ = clock_();
}

void HoldRepeat::Stop() { active_ = false; }

void HoldRepeat::StepStarted() {
    dueAt_ = clock_() + (firstStep_ ? kFirstDelay : kRepeatDelay);
    firstStep_ = false;
}

std::int64_t HoldRepeat::Remaining() const { return std::max<std::int64_t>(0, dueAt_ - clock_()); }

}  // namespace vortan
