#pragma once

#include <QString>
#include <string_view>

namespace vortan {

// The confirmations the menu commands ask before changing the association.
inline constexpr std::u16string_view kRegisterFileTypeQuestion =
    u"\".vt3\"ファイルをVORTAN3Dで開くようにします";
inline constexpr std::u16string_view kUnregisterFileTypeQuestion = u"ファイルの関連付けを削除します";

inline constexpr char kProjectMimeType[] = "application/x-vortan3d-project";

// Makes the desktop open ".vt3" files with the program, the freedesktop way: a
// desktop entry in $XDG_DATA_HOME/applications and a shared-mime-info package
// in $XDG_DATA_HOME/mime/packages (XDG_DATA_HOME defaults to ~/.local/share),
// then refreshes the desktop and MIME caches with update-desktop-database and
// update-mime-database where those tools are installed. Failures show nothing
// and return false.
bool RegisterFileType(const QString& programPath);
// Removes both files and refreshes the caches; false when a file stays.
bool UnregisterFileType();
// Whether either file of the association exists.
bool FileTypeRegistered();

QString DesktopEntryPath();
QString MimePackagePath();

// The program as the first word of a desktop entry's Exec value: quoted by the
// Exec rules and then escaped as a string value.
QString DesktopExecProgram(const QString& programPath);

}  // namespace vortan
