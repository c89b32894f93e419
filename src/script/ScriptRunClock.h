#pragma once

#include <cstdint>

namespace vortan {

// The longest wait a script can ask for, in milliseconds (SetTime and Wait take less).
inline constexpr std::int32_t kLongestScriptWait = 10000;

// Milliseconds from now until deadline on a tick count that wraps at 2^32; zero when
// the deadline is now, negative once it has passed. A deadline further away than the
// longest wait a script can set counts as passed, so that no clock jump makes a script hang.
inline std::int32_t TicksUntil(std::uint32_t now, std::uint32_t deadline) {
    const auto left = static_cast<std::int32_t>(deadline - now);
    return left > kLongestScriptWait ? -1 : left;
}

// The tick count has gone beyond deadline.
inline bool TickPassed(std::uint32_t now, std::uint32_t deadline) { return TicksUntil(now, deadline) < 0; }

}  // namespace vortan
