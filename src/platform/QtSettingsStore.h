#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include "document/SettingsStore.h"

namespace vortan {

// The program's settings in a QSettings file. A key path becomes nested groups
// ("SOFTWARE\VORTAN3D\State" + "DragReverse" is "SOFTWARE/VORTAN3D/State/DragReverse");
// key segments and value names holding '/' or '\' are refused. Integers are
// stored as numbers and extended values as their shortest exact decimal text.
// The file is text, so a value's type is judged from its text when read.
class QtSettingsStore final : public SettingsStore {
public:
    // The per-user file of the native format: $XDG_CONFIG_HOME/VORTAN3D/VORTAN3D.conf
    // (~/.config/... by default). Only this file is read: no system-wide fallbacks.
    QtSettingsStore();
    // Settings kept in the given INI file.
    explicit QtSettingsStore(const QString& fileName);
    ~QtSettingsStore() override = default;

    QString FileName() const { return settings_.fileName(); }

    SettingStatus ReadInteger(std::string_view key, std::string_view name,
                              std::int32_t& value) const noexcept override;
    SettingStatus ReadExtended(std::string_view key, std::string_view name, Real& value) const noexcept override;
    SettingStatus ReadString(std::string_view key, std::string_view name,
                             std::u16string& value) const noexcept override;

    // Writes are accepted into the QSettings object; Flush (or destruction) writes the file.
    bool WriteInteger(std::string_view key, std::string_view name, std::int32_t value) noexcept override;
    bool WriteExtended(std::string_view key, std::string_view name, Real value) noexcept override;
    bool WriteString(std::string_view key, std::string_view name, std::u16string_view value) noexcept override;

    bool DeleteKey(std::string_view key) noexcept override;
    bool KeyExists(std::string_view key) const noexcept override;
    void Flush() noexcept override;

private:
    bool Lookup(std::string_view key, std::string_view name, QVariant& value) const;
    bool Store(std::string_view key, std::string_view name, const QVariant& value) noexcept;

    QSettings settings_;
};

// The QSettings group of a key path, or an empty string when the path is empty or invalid.
QString SettingsGroup(std::string_view key);

}  // namespace vortan
