/*
 * Keeps typed settings in a map from normalised key path to a map of names and variant values.
 * Each operation normalises the key first, so the same segments written differently reach the same
 * entry. Reads report Missing or WrongType and leave the output untouched; writes and deletes
 * report false; any exception is caught and turned into those results. Deleting removes a key
 * together with every key below it.
 */
#include "document/MemorySettingsStore.h"

namespace vortan {

namespace {

// The key path with single backslashes between its segments; empty for the root.
std::string NormalisedKey(std::string_view key) {
    // Joins the segments SplitKeyPath returns with one backslash each; an empty result stands for
    // the root.
    std::string path;
    for (const std::string& segment : SplitKeyPath(key)) {
        if (!path.empty()) path += '\\';
        path += segment;
    }
    return path;
}

bool IsBelow(const std::string& path, const std::string& key) {
    // The root contains everything. The backslash check stops sibling prefixes: "Soft\App" is
    // below "Soft", but "Software" is not.
    return key.empty() || path == key || (path.size() > key.size() && path.compare(0, key.size(), key) == 0 &&
                                          path[key.size()] == '\\');
}

}  // namespace

template <typename T>
SettingStatus MemorySettingsStore::Read(std::string_view key, std::string_view name, T& value) const noexcept {
    try {
        const auto values = keys_.find(NormalisedKey(key));
        if (values == keys_.end()) return SettingStatus::Missing;
        const auto stored = values->second.find(name);
        if (stored == values->second.end()) return SettingStatus::Missing;
        // The alternative must match exactly: an integer stored and read as Real gives WrongType,
        // with no conversion.
        const T* typed = std::get_if<T>(&stored->second);
        if (!typed) return SettingStatus::WrongType;
        value = *typed;
        return SettingStatus::Ok;
    } catch (...) {
        // An exception, such as one from building the normalised path, is reported as Missing.
        return SettingStatus::Missing;
    }
}

bool MemorySettingsStore::Write(std::string_view key, std::string_view name, Value value) noexcept {
    try {
        const std::string path = NormalisedKey(key);
        // Neither the root nor an empty name can hold a value. insert_or_assign replaces an
        // existing value even if its type differs.
        if (path.empty() || name.empty()) return false;
        keys_[path].insert_or_assign(std::string(name), std::move(value));
        return true;
    } catch (...) {
        return false;
    }
}

SettingStatus MemorySettingsStore::ReadInteger(std::string_view key, std::string_view name,
                                               std::int32_t& value) const noexcept {
    return Read(key, name, value);
}

SettingStatus MemorySettingsStore::ReadExtended(std::string_view key, std::string_view name,
                                                Real& value) const noexcept {
    return Read(key, name, value);
}

SettingStatus MemorySettingsStore::ReadString(std::string_view key, std::string_view name,
                                              std::u16string& value) const noexcept {
    return Read(key, name, value);
}

bool MemorySettingsStore::WriteInteger(std::string_view key, std::string_view name, std::int32_t value) noexcept {
    return Write(key, name, value);
}

bool MemorySettingsStore::WriteExtended(std::string_view key, std::string_view name, Real value) noexcept {
    return Write(key, name, value);
}

bool MemorySettingsStore::WriteString(std::string_view key, std::string_view name,
                                      std::u16string_view value) noexcept {
    // Building the u16string copy can throw before Write's own try block starts, so it is caught
    // here.
    try {
        return Write(key, name, std::u16string(value));
    } catch (...) {
        return false;
    }
}

bool MemorySettingsStore::DeleteKey(std::string_view key) noexcept {
    try {
        const std::string path = NormalisedKey(key);
        if (path.empty()) return false;  // the root itself cannot be deleted
        // Removes the key and every key below it; IsBelow leaves siblings that merely share a
        // prefix.
        std::erase_if(keys_, [&](const auto& entry) { return IsBelow(entry.first, path); });
        return true;
    } catch (...) {
        return false;
    }
}

bool MemorySettingsStore::KeyExists(std::string_view key) const noexcept {
    try {
        const std::string path = NormalisedKey(key);
        for (const auto& [stored, values] : keys_)
            if (!values.empty() && IsBelow(stored, path)) return true;
        return false;
    } catch (...) {
        return false;
    }
}

std::size_t MemorySettingsStore::ValueCount() const noexcept {
    // Sums the names across every key, not the number of keys.
    std::size_t count = 0;
    for (const auto& entry : keys_) count += entry.second.size();
    return count;
}

}  // namespace vortan
