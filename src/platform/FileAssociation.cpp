/*
 * Registers the .vt3 project type for the desktop by writing two files under the user's data
 * directory. One is a shared-mime-info package; the other is a hidden .desktop entry whose Exec
 * opens one file. After writing or removing them, the mime and desktop update tools are run when
 * installed. The type counts as registered while either file exists.
 */
#include "platform/FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace vortan {

namespace {

// Limit for each cache tool before it is killed.
constexpr int kToolTimeoutMs = 30000;

QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString ApplicationsDir() { return DataHome() + QStringLiteral("/applications"); }
QString MimeDir() { return DataHome() + QStringLiteral("/mime"); }

// Exec quoting: the whole argument in double quotes, with '"', '`', '$' and '\'
// backslash-escaped; '%' would start a field code, so it is doubled.
QString QuotedExecArgument(const QString& argument) {
    QString quoted(u'"');
    for (const QChar c : argument) {
        if (c == u'%') {
            quoted += QStringLiteral("%%");
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// The escapes of a string value, applied after the Exec quoting.
QString EscapedStringValue(const QString& value) {
    // Runs after Exec quoting, so a backslash that quoting added is doubled again: \$ ends up as
    // \\$ in the file.
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QString DesktopEntryText(const QString& programPath) {
    // The multi-argument arg() substitutes %1 and %2 in one pass, so a %% in the program path is
    // not read as a marker. %f is not an arg marker, so it stays for the desktop.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=3D-VORTAN\n"
                          "Exec=%1 %f\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n")
        .arg(DesktopExecProgram(programPath), QLatin1String(kProjectMimeType));
}

QString MimePackageText() {
    // Maps the *.vt3 glob to kProjectMimeType.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>VORTAN3D Project File</comment>\n"
                          "    <glob pattern=\"*.vt3\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(kProjectMimeType));
}

bool WriteWholeFile(const QString& path, const QString& text) {
    // Missing parent folders are created. QSaveFile writes a temporary file and renames it only on
    // commit, so a failed write leaves any old file in place.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

// A file that does not exist counts as removed.
bool RemoveIfPresent(const QString& path) { return !QFileInfo::exists(path) || QFile::remove(path); }

// Runs a cache tool directly (no shell), when it is installed; its result does not matter.
void RunIfInstalled(const QString& tool, const QString& directory) {
    // Skipped when the tool is not found or the directory does not exist; output goes to the null
    // device.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty() || !QFileInfo::exists(directory)) return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {directory});
    if (!process.waitForStarted()) return;
    // On timeout the tool is killed and then waited for.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}

void RefreshCaches() {
    // The mime database is refreshed before the desktop database.
    RunIfInstalled(QStringLiteral("update-mime-database"), MimeDir());
    RunIfInstalled(QStringLiteral("update-desktop-database"), ApplicationsDir());
}

}  // namespace

QString DesktopEntryPath() { return ApplicationsDir() + QStringLiteral("/vortan3d.desktop"); }

QString MimePackagePath() { return MimeDir() + QStringLiteral("/packages/vortan3d.xml"); }

QString DesktopExecProgram(const QString& programPath) {
    return EscapedStringValue(QuotedExecArgument(programPath));
}

bool RegisterFileType(const QString& programPath) {
    // An empty data location means there is nowhere to register.
    if (programPath.isEmpty() || DataHome().isEmpty()) return false;
    const QString program = QFileInfo(programPath).absoluteFilePath();
    // The && short-circuit writes the desktop entry only if the mime package was written; the
    // caches are refreshed even after a failure.
    const bool written = WriteWholeFile(MimePackagePath(), MimePackageText()) &&
                         WriteWholeFile(DesktopEntryPath(), DesktopEntryText(program));
    RefreshCaches();
    return written;
}

bool UnregisterFileType() {
    if (DataHome().isEmpty()) return false;
    // When neither file exists, this counts as success without running the tools.
    if (!FileTypeRegistered()) return true;
    // Both removals are attempted so a failure of one still lets the other go.
    const bool desktopRemoved = RemoveIfPresent(DesktopEntryPath());
    const bool mimeRemoved = RemoveIfPresent(MimePackagePath());
    RefreshCaches();
    return desktopRemoved && mimeRemoved;
}

bool FileTypeRegistered() {
    // Either file alone counts, so a half-registered state reads as registered and
    // UnregisterFileType will remove what is left.
    return !DataHome().isEmpty() && (QFileInfo::exists(DesktopEntryPath()) || QFileInfo::exists(MimePackagePath()));
}

}  // namespace vortan
