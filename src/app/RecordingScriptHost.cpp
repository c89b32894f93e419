#include "app/RecordingScriptHost.h"

#include "script/ScriptRunClock.h"

namespace vortan {

void RecordingScriptHost::MoveTo(Micros now) {
    if (now <= now_) return;
    now_ = now;
    lines_ = 0;
    pictures_ = 0;
    if (timePassed) timePassed(now_);
}

// A responsive wait ends once the tick count has gone beyond the deadline.
void RecordingScriptHost::ProcessEventsUntil(std::uint32_t deadline) {
    ++lines_;
    const std::int32_t left = TicksUntil(TickCount(), deadline);
    if (left >= 0) MoveTo((static_cast<Micros>(TickCount()) + left + 1) * 1000);
}

void RecordingScriptHost::WaitUntil(std::uint32_t deadline) {
    const std::int32_t left = TicksUntil(TickCount(), deadline);
    if (left > 0) MoveTo((static_cast<Micros>(TickCount()) + left) * 1000);
}

}  // namespace vortan
