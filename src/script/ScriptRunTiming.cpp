#include <cmath>

#include "script/ScriptRunClock.h"
#include "script/ScriptRunner.h"

namespace vortan {

namespace {

// A wait or pacing time the script may ask for: 0 < ms < 10000, rounded.
bool WaitTime(const TValue& v, std::uint32_t& milliseconds) {
    if (!IsDefinedScalar(v) || !(v.value > 0 && v.value < kLongestScriptWait)) return false;
    milliseconds = static_cast<std::uint32_t>(std::nearbyint(v.value));
    return true;
}

}  // namespace

// Wait(ms): the program stays responsive meanwhile.
void ScriptRunner::WaitResponsive(const Tlineset& line, const ScriptSlots& slots) {
    std::uint32_t milliseconds = 0;
    if (!WaitTime(Evaluate(line, 0, slots), milliseconds)) return;
    const std::uint32_t until = host_.TickCount() + milliseconds;
    while (!TickPassed(host_.TickCount(), until)) host_.ProcessEventsUntil(until);
}

void ScriptRunner::SetTime(const Tlineset& line, const ScriptSlots& slots) {
    std::uint32_t milliseconds = 0;
    if (WaitTime(Evaluate(line, 0, slots), milliseconds)) deadline_ = host_.TickCount() + milliseconds;
}

// The bare Wait paces frames: it handles no messages, so a frame is not disturbed.
void ScriptRunner::WaitForDeadline() {
    if (TicksUntil(host_.TickCount(), deadline_) > 0) host_.WaitUntil(deadline_);
}

}  // namespace vortan
