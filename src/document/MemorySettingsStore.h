#pragma once

#include <map>
#include <string>
#include <variant>

#include "document/SettingsStore.h"

namespace vortan {

// Settings held in memory with their types, as a registry keeps them: an integer
// read of an extended or text value is a wrong type. Used by tests and wherever
// settings must not persist.
class MemorySettingsStore final : public SettingsStore {
public:
    using Value = std::variant<std::int32_t, Real, std::u16string>;

    SettingStatus ReadInteger(std::string_view key, std::string_view name,
                              std::int32_t& value) const noexcept override;
    SettingStatus ReadExtended(std::string_view key, std::string_view name, Real& value) const noexcept override;
    SettingStatus ReadString(std::string_view key, std::string_view name,
                             std::u16string& value) const noexcept override;

    bool WriteInteger(std::string_view key, std::string_view name, std::int32_t value) noexcept override;
    bool WriteExtended(std::string_view key, std::string_view name, Real value) noexcept override;
    bool WriteString(std::string_view key, std::string_view name, std::u16string_view value) noexcept override;

    bool DeleteKey(std::string_view key) noexcept override;
    bool KeyExists(std::string_view key) const noexcept override;

    // How many values the store holds in all keys.
    std::size_t ValueCount() const noexcept;

private:
    using Values = std::map<std::string, Value, std::less<>>;

    template <typename T>
    SettingStatus Read(std::string_view key, std::string_view name, T& value) const noexcept;
    bool Write(std::string_view key, std::string_view name, Value value) noexcept;

    std::map<std::string, Values, std::less<>> keys_;  // by normalised key path
};

}  // namespace vortan
