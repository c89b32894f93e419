/*
 * Computes each wait of a held step button's repeat: the wait still pending minus the time the
 * step itself took, never below zero. The loop ends when it is stopped or when the interval is
 * zero.
 */
#include "panel/ParameterSteppingHold.h"

#include <algorithm>

namespace vortan {

std::optional<int> HoldStepLoop::NextDelay(long long startedAt, long long now, int interval) {
    if (!running_ || interval <= 0) {
        running_ = false;
        return std::nullopt;
    }
    const long long elapsed = std::max(0LL, now - startedAt);
    const int delay = static_cast<int>(std::max(0LL, wait_ - elapsed));
    wait_ = interval;
    return delay;
}

}  // namespace vortan
