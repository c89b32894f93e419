#pragma once

#include <functional>
#include <optional>

#include "panel/ParameterStepping.h"

namespace vortan {

// The time source and the one-shot timer behind a held step button; the group
// uses a Qt timer, tests a hand-driven one.
class RepeatScheduler {
public:
    virtual ~RepeatScheduler() = default;
    // Milliseconds on a steady clock.
    virtual long long Now() const = 0;
    // Calls fire once after ms milliseconds, replacing anything scheduled before.
    virtual void Schedule(int ms, std::function<void()> fire) = 0;
    virtual void Cancel() = 0;
};

// The timing of a held step button: the first repeat after 500 ms, then one per
// interval, each measured from the start of the step before it; an interval of
// 0 steps once per press.
class HoldStepLoop {
public:
    void Begin() {
        running_ = true;
        wait_ = kFirstRepeatDelay;
    }
    void End() { running_ = false; }
    bool Running() const { return running_; }

    // After a step that began at startedAt and ended at now: the milliseconds to
    // wait before the next step, or nothing when the hold ends here.
    std::optional<int> NextDelay(long long startedAt, long long now, int interval);

private:
    bool running_ = false;
    int wait_ = kFirstRepeatDelay;
};

}  // namespace vortan
