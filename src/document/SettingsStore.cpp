/*
 * Implements the SettingsStore helpers that need no backend: a boolean read layered on
 * ReadInteger, the splitting of key paths, and locale-independent text conversion of Real values
 * for stores that keep text.
 */
#include "document/SettingsStore.h"

#include <charconv>
#include <cmath>

namespace vortan {

SettingStatus SettingsStore::ReadBool(std::string_view key, std::string_view name, bool& value) const noexcept {
    std::int32_t number = 0;
    const SettingStatus status = ReadInteger(key, name, number);
    // The status passes through unchanged, and any non-zero integer reads as true.
    if (status == SettingStatus::Ok) value = number != 0;
    return status;
}

std::vector<std::string> SplitKeyPath(std::string_view key) {
    std::vector<std::string> segments;
    while (!key.empty()) {
        const auto end = key.find('\\');
        const std::string_view segment = key.substr(0, end);
        // Empty segments from doubled, leading or trailing backslashes are dropped: A, two
        // backslashes, B and a trailing backslash yield A and B.
        if (!segment.empty()) segments.emplace_back(segment);
        if (end == std::string_view::npos) break;
        key.remove_prefix(end + 1);
    }
    return segments;
}

std::string ExtendedToSettingText(Real value) {
    char buffer[64];
    // to_chars without a precision gives the shortest text that parses back to the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ExtendedFromSettingText(std::string_view text, Real& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    // Strips spaces and tabs at both ends; an empty or all-blank text has already been rejected
    // above.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    Real parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole trimmed text must be consumed, so " 1.5 " reads as 1.5 while "1.5x" fails; a
    // result out of range makes from_chars report an error, and value stays unchanged on any
    // failure.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace vortan
