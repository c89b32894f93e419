/*
 * Checks the desktop file association. Registering writes a desktop entry and a shared-MIME
 * package below XDG_DATA_HOME, registering again rewrites them, and unregistering removes both.
 * Either file alone counts as registered. The fixture points XDG_DATA_HOME at a temporary folder
 * for each test and restores the saved value afterwards, and a table test checks how program paths
 * are quoted and escaped for the Exec line.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "platform/FileAssociation.h"

namespace vortan {
namespace {

QString FileText(const QString& path) {
    QFile file(path);
    // Gives empty text when the file cannot be opened, so the checks fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct MimeType {
    QString type;
    QString comment;
    QStringList globs;
};

// Collects the mime-type's type attribute, its comment and its glob patterns; gives an empty
// record when the file is missing.
MimeType ReadMimePackage(const QString& path) {
    QFile file(path);
    MimeType mime;
    if (!file.open(QIODevice::ReadOnly)) return mime;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        // continue descends into the root and the mime-type element rather than skipping them, so
        // the next read visits their children.
        if (xml.name() == u"mime-info") continue;
        if (xml.name() == u"mime-type") {
            mime.type = xml.attributes().value(QLatin1String("type")).toString();
            continue;
        }
        // readElementText consumes up to the end tag; glob and unknown elements are skipped
        // explicitly, so the reader stays at the sibling level.
        if (xml.name() == u"comment")
            mime.comment = xml.readElementText();
        else if (xml.name() == u"glob") {
            mime.globs << xml.attributes().value(QLatin1String("pattern")).toString();
            xml.skipCurrentElement();
        } else
            xml.skipCurrentElement();
    }
    // A parse error is reported but not fatal; the record is still compared field by field.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return mime;
}

class FileAssociationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dataHome.isValid());
        // Saved before overriding so that TearDown can put it back.
        previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previous); }

    QTemporaryDir dataHome;
    QByteArray previous;
};

TEST_F(FileAssociationTest, FilesGoBelowTheDataHome) {
    EXPECT_EQ(DesktopEntryPath(), dataHome.filePath(QStringLiteral("applications/vortan3d.desktop")));
    EXPECT_EQ(MimePackagePath(), dataHome.filePath(QStringLiteral("mime/packages/vortan3d.xml")));
}

TEST_F(FileAssociationTest, RegisterWritesTheDesktopEntryAndTheMimeType) {
    EXPECT_FALSE(FileTypeRegistered());
    ASSERT_TRUE(RegisterFileType(QStringLiteral("/opt/3D VORTAN/vortan3d")));
    EXPECT_TRUE(FileTypeRegistered());

    const QStringList lines = FileText(DesktopEntryPath()).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=3D-VORTAN")));
    // The path contains a space, so it is wrapped in double quotes; %f passes the file being
    // opened.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/opt/3D VORTAN/vortan3d\" %f")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=application/x-vortan3d-project;")));

    const MimeType mime = ReadMimePackage(MimePackagePath());
    EXPECT_EQ(mime.type, QStringLiteral("application/x-vortan3d-project"));
    EXPECT_EQ(mime.comment, QStringLiteral("VORTAN3D Project File"));
    EXPECT_EQ(mime.globs, QStringList{QStringLiteral("*.vt3")});
}

TEST_F(FileAssociationTest, RegisteringAgainReplacesTheProgram) {
    ASSERT_TRUE(RegisterFileType(QStringLiteral("/old/vortan3d")));
    ASSERT_TRUE(RegisterFileType(QStringLiteral("/new/vortan3d")));
    const QString entry = FileText(DesktopEntryPath());
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/new/vortan3d\" %f")));
    EXPECT_FALSE(entry.contains(QStringLiteral("/old/")));
}

TEST_F(FileAssociationTest, UnregisterRemovesBothFiles) {
    ASSERT_TRUE(RegisterFileType(QStringLiteral("/opt/vortan3d")));
    EXPECT_TRUE(UnregisterFileType());
    EXPECT_FALSE(QFileInfo::exists(DesktopEntryPath()));
    EXPECT_FALSE(QFileInfo::exists(MimePackagePath()));
    EXPECT_FALSE(FileTypeRegistered());
    // Unregistering with nothing present still counts as success.
    EXPECT_TRUE(UnregisterFileType());  // nothing left to remove
}

TEST_F(FileAssociationTest, EitherFileCountsAsRegistered) {
    ASSERT_TRUE(RegisterFileType(QStringLiteral("/opt/vortan3d")));
    // With only the MIME package left, the type still counts as registered, and unregistering then
    // removes it.
    ASSERT_TRUE(QFile::remove(DesktopEntryPath()));
    EXPECT_TRUE(FileTypeRegistered());
    EXPECT_TRUE(UnregisterFileType());
    EXPECT_FALSE(FileTypeRegistered());
}

TEST_F(FileAssociationTest, FailuresReturnFalse) {
    // An empty program path is refused and registers nothing.
    EXPECT_FALSE(RegisterFileType(QString()));
    EXPECT_FALSE(FileTypeRegistered());

    const QString blocker = dataHome.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // XDG_DATA_HOME now names a plain file, so the folders below it cannot be created and
    // registering fails; TearDown still restores the variable.
    qputenv("XDG_DATA_HOME", blocker.toUtf8());
    EXPECT_FALSE(RegisterFileType(QStringLiteral("/opt/vortan3d")));
}

struct ExecRow {
    const char* label;
    QString program;
    QString exec;
};

TEST(DesktopExecTest, ProgramPathsAreQuotedAndEscaped) {
    // Inside the quotes, $, " and ` get a backslash, which is itself escaped once more in the
    // file, so each appears after two backslashes. A backslash becomes four, % is doubled and a
    // newline becomes \n, while a single quote and a semicolon pass unchanged.
    const ExecRow rows[] = {
        {"plain", QStringLiteral("/usr/bin/vortan3d"), QStringLiteral("\"/usr/bin/vortan3d\"")},
        {"space", QStringLiteral("/opt/a b/v"), QStringLiteral("\"/opt/a b/v\"")},
        {"dollar", QStringLiteral("/opt/$HOME/v"), QStringLiteral("\"/opt/\\\\$HOME/v\"")},
        {"double quote", QStringLiteral("/opt/a\"b/v"), QStringLiteral("\"/opt/a\\\\\"b/v\"")},
        {"backtick", QStringLiteral("/opt/a`b/v"), QStringLiteral("\"/opt/a\\\\`b/v\"")},
        {"backslash needs four", QStringLiteral("/opt/a\\b/v"), QStringLiteral("\"/opt/a\\\\\\\\b/v\"")},
        {"percent is doubled", QStringLiteral("/opt/100%/v"), QStringLiteral("\"/opt/100%%/v\"")},
        {"single quote and semicolon", QStringLiteral("/opt/it's;v"), QStringLiteral("\"/opt/it's;v\"")},
        {"newline", QStringLiteral("/opt/a\nb"), QStringLiteral("\"/opt/a\\nb\"")},
    };
    for (const ExecRow& row : rows) EXPECT_EQ(DesktopExecProgram(row.program), row.exec) << row.label;
}

}  // namespace
}  // namespace vortan
