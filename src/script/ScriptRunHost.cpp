/*
 * Gives the default host a millisecond tick count and the two ways of waiting for a deadline. Both
 * ways use TicksUntil, so a deadline that has passed, or one that lies too far ahead, causes no
 * sleep.
 */
#include "script/ScriptRunHost.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "script/ScriptRunClock.h"

namespace vortan {

namespace {

// Sleeping in short steps keeps the program's response time short while it waits.
constexpr std::int32_t kResponsiveStep = 10;

void SleepFor(std::int32_t milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

std::uint32_t ScriptHost::TickCount() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The steady clock's milliseconds are cut to 32 bits, so the count wraps after about 49.7
    // days; TicksUntil works with that wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void ScriptHost::ProcessEventsUntil(std::uint32_t deadline) {
    ProcessEvents();
    // Sleeps at most 10 ms before returning, and the caller loops until the deadline passes;
    // SleepFor ignores the zero or negative wait of a passed deadline.
    SleepFor(std::min(TicksUntil(TickCount(), deadline), kResponsiveStep));
}

void ScriptHost::WaitUntil(std::uint32_t deadline) { SleepFor(TicksUntil(TickCount(), deadline)); }

}  // namespace vortan
