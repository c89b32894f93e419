/*
 * Stores the engine's typed settings in a QSettings object under keys built from a backslash key
 * path and a value name. SettingsGroup turns the key path into slash-joined groups and ValueKey
 * appends the value name; every read goes through Lookup and every write through Store, so a
 * refused path reads as Missing and writes as false. Reads accept both the typed variants held in
 * memory after a write and the plain text loaded from the file. All public methods are noexcept
 * and turn any exception into Missing or false. Writes stay in memory until Flush.
 */
#include "platform/QtSettingsStore.h"

#include <algorithm>
#include <limits>

namespace vortan {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

QString ValueKey(std::string_view key, std::string_view name) {
    const QString group = SettingsGroup(key);
    // An empty result means the key or name was refused, for example an empty name or a name such
    // as "a/b"; callers check for it.
    if (group.isEmpty() || name.empty() || std::any_of(name.begin(), name.end(), IsSeparator)) return {};
    return group + u'/' + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// These are the integer variants a write leaves in memory; values loaded from the file arrive as
// QString instead.
bool IsIntegerType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool IsText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

}  // namespace

// SplitKeyPath gives the segments. A '/' inside one segment would be read as a deeper group, so it
// refuses the whole path. An empty path yields no segments, and join then gives the empty string.
QString SettingsGroup(std::string_view key) {
    QStringList segments;
    for (const std::string& segment : SplitKeyPath(key)) {
        if (segment.find('/') != std::string::npos) return {};
        segments << QString::fromStdString(segment);
    }
    return segments.join(u'/');
}

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VORTAN3D"),
                QStringLiteral("VORTAN3D")) {
    settings_.setFallbacksEnabled(false);
}

// INI format makes the file portable text whatever the platform's native format is.
QtSettingsStore::QtSettingsStore(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {
    settings_.setFallbacksEnabled(false);
}

// False for a refused path or for an absent value, which QSettings returns as an invalid QVariant.
bool QtSettingsStore::Lookup(std::string_view key, std::string_view name, QVariant& value) const {
    const QString path = ValueKey(key, name);
    if (path.isEmpty()) return false;
    value = settings_.value(path);
    return value.isValid();
}

SettingStatus QtSettingsStore::ReadInteger(std::string_view key, std::string_view name,
                                           std::int32_t& value) const noexcept {
    try {
        QVariant stored;
        if (!Lookup(key, name, stored)) return SettingStatus::Missing;
        bool ok = false;
        // Only integers and text are parsed, so a stored Double fails. Text "12" reads as 12,
        // "1.5" fails to parse, and "3000000000" parses but is out of int32 range; the last two
        // are WrongType.
        const qlonglong number = IsIntegerType(stored) || IsText(stored) ? stored.toLongLong(&ok) : 0;
        if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            return SettingStatus::WrongType;
        value = static_cast<std::int32_t>(number);
        return SettingStatus::Ok;
    } catch (...) {
        // Any exception is reported as Missing rather than escaping the noexcept signature.
        return SettingStatus::Missing;
    }
}

SettingStatus QtSettingsStore::ReadExtended(std::string_view key, std::string_view name,
                                            Real& value) const noexcept {
    try {
        QVariant stored;
        if (!Lookup(key, name, stored)) return SettingStatus::Missing;
        // Integer variants widen to Real, and Doubles convert directly. Text goes through
        // ExtendedFromSettingText, the parser matching what WriteExtended stores, and text it
        // rejects is WrongType.
        if (IsIntegerType(stored)) {
            value = static_cast<Real>(stored.toLongLong());
            return SettingStatus::Ok;
        }
        if (stored.typeId() == QMetaType::Double) {
            value = static_cast<Real>(stored.toDouble());
            return SettingStatus::Ok;
        }
        if (IsText(stored) && ExtendedFromSettingText(stored.toString().toStdString(), value)) return SettingStatus::Ok;
        return SettingStatus::WrongType;
    } catch (...) {
        return SettingStatus::Missing;
    }
}

SettingStatus QtSettingsStore::ReadString(std::string_view key, std::string_view name,
                                          std::u16string& value) const noexcept {
    try {
        QVariant stored;
        if (!Lookup(key, name, stored)) return SettingStatus::Missing;
        // Numbers held in memory read as the text they become in the file.
        if (!IsText(stored) && !IsIntegerType(stored) && stored.typeId() != QMetaType::Double)
            return SettingStatus::WrongType;
        // The value converts to UTF-16 code units, so a stored number gives its decimal text.
        value = stored.toString().toStdU16String();
        return SettingStatus::Ok;
    } catch (...) {
        return SettingStatus::Missing;
    }
}

// True means QSettings accepted the value in memory, not that the file was written.
bool QtSettingsStore::Store(std::string_view key, std::string_view name, const QVariant& value) noexcept {
    try {
        const QString path = ValueKey(key, name);
        if (path.isEmpty()) return false;
        settings_.setValue(path, value);
        return true;
    } catch (...) {
        return false;
    }
}

bool QtSettingsStore::WriteInteger(std::string_view key, std::string_view name, std::int32_t value) noexcept {
    // Held in memory as Int and reloaded from the file as text; ReadInteger accepts both.
    return Store(key, name, QVariant(static_cast<int>(value)));
}

bool QtSettingsStore::WriteExtended(std::string_view key, std::string_view name, Real value) noexcept {
    try {
        // Kept as text so the exact decimal from ExtendedToSettingText is what reaches the file,
        // and ReadExtended parses that same text back.
        return Store(key, name, QVariant(QString::fromStdString(ExtendedToSettingText(value))));
    } catch (...) {
        return false;
    }
}

bool QtSettingsStore::WriteString(std::string_view key, std::string_view name,
                                  std::u16string_view value) noexcept {
    try {
        // char16_t and QChar are both 16-bit UTF-16 units, so the view is taken as QChars with the
        // same length.
        return Store(key, name, QVariant(QString(reinterpret_cast<const QChar*>(value.data()),
                                                 static_cast<qsizetype>(value.size()))));
    } catch (...) {
        return false;
    }
}

bool QtSettingsStore::DeleteKey(std::string_view key) noexcept {
    try {
        const QString group = SettingsGroup(key);
        if (group.isEmpty()) return false;
        // QSettings::remove on a group removes every value and subgroup under it.
        settings_.remove(group);
        // Success is judged by checking again, so values that are still present give false.
        return !KeyExists(key);
    } catch (...) {
        return false;
    }
}

bool QtSettingsStore::KeyExists(std::string_view key) const noexcept {
    try {
        const QString group = SettingsGroup(key);
        if (group.isEmpty()) return false;
        // The trailing slash keeps group "A/B" from matching keys under "A/BC".
        const QString prefix = group + u'/';
        const QStringList keys = settings_.allKeys();
        return std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return k.startsWith(prefix); });
    } catch (...) {
        return false;
    }
}

void QtSettingsStore::Flush() noexcept {
    try {
        // sync writes pending changes to the file and takes in changes made there by others.
        settings_.sync();
    } catch (...) {
    }
}

}  // namespace vortan
