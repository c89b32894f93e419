#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/Value.h"

namespace vortan {

// Why a typed read did not deliver a value.
enum class SettingStatus {
    Ok,
    Missing,    // no such key or value
    WrongType,  // the value exists but does not read as the requested type
};

// Per-user settings as a tree of keys holding named values, in the manner of a
// registry: a key path is a backslash-separated list of key names
// ("SOFTWARE\VORTAN3D\State"); empty segments are ignored. Keys and value names
// are case-sensitive.
//
// Reads never throw and leave `value` untouched unless they return Ok, so a
// caller can read straight into the item that keeps its current value otherwise.
// Booleans are integers: written as 0/1, read as "non-zero".
// Extended values keep all 64 mantissa bits: an implementation that stores text
// uses ExtendedToSettingText / ExtendedFromSettingText below.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual SettingStatus ReadInteger(std::string_view key, std::string_view name,
                                      std::int32_t& value) const noexcept = 0;
    virtual SettingStatus ReadExtended(std::string_view key, std::string_view name, Real& value) const noexcept = 0;
    virtual SettingStatus ReadString(std::string_view key, std::string_view name,
                                     std::u16string& value) const noexcept = 0;
    SettingStatus ReadBool(std::string_view key, std::string_view name, bool& value) const noexcept;

    // Writes create the key as needed; false when the value could not be stored.
    virtual bool WriteInteger(std::string_view key, std::string_view name, std::int32_t value) noexcept = 0;
    virtual bool WriteExtended(std::string_view key, std::string_view name, Real value) noexcept = 0;
    virtual bool WriteString(std::string_view key, std::string_view name, std::u16string_view value) noexcept = 0;
    bool WriteBool(std::string_view key, std::string_view name, bool value) noexcept {
        return WriteInteger(key, name, value ? 1 : 0);
    }

    // Removes the key with every value and key below it; true when nothing of it is left.
    virtual bool DeleteKey(std::string_view key) noexcept = 0;
    // True when the key or any key below it holds a value.
    virtual bool KeyExists(std::string_view key) const noexcept = 0;
    // Makes the writes so far durable (a store that writes through does nothing).
    virtual void Flush() noexcept {}
};

// The non-empty segments of a key path.
std::vector<std::string> SplitKeyPath(std::string_view key);

// The shortest decimal text that reads back as exactly `value` ("30", "0.1",
// "30.000000000000000002"); independent of the C locale.
std::string ExtendedToSettingText(Real value);
// Reads the whole text (surrounding blanks allowed) as a finite decimal number with
// an optional exponent; false for anything else, including values that overflow or
// underflow the extended range.
bool ExtendedFromSettingText(std::string_view text, Real& value);

}  // namespace vortan
