#pragma once

#include <cstdint>
#include <functional>

namespace vortan {

// The timing of a hold-to-repeat button: one step at once, the next one 500 ms
// after the start of the first and then one every 50 ms, each delay measured from
// the start of the previous step, so a step that takes longer than the delay is
// followed at once. The clock (milliseconds) is injectable so that tests need not wait.
class HoldRepeat {
public:
    using Clock = std::function<std::int64_t()>;
    static constexpr std::int64_t kFirstDelay = 500;
    static constexpr std::int64_t kRepeatDelay = 50;

    // A steady clock by default.
    explicit HoldRepeat(Clock clock = {});

    void SetClock(Clock clock);
    // The button went down: the first step is due at once.
    void Start();
    // The button came up.
    void Stop();
    bool Active() const { return active_; }
    // A step starts now; the next one is due a delay after this moment.
    void StepStarted();
    // Milliseconds until the next step is due (0 when it is due already).
    std::int64_t Remaining() const;

private:
    Clock clock_;
    bool active_ = false;
    bool firstStep_ = true;
    std::int64_t dueAt_ = 0;
};

}  // namespace vortan
