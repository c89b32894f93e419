/*
 * Tests QtSettingsStore, a settings store over an INI-style file whose keys are
 * backslash-separated paths, and the Settings helpers that save and load the document's defaults
 * and window state through it. The default constructor uses the per-user config folder, which the
 * test main points into a temporary home; IniFileTest instead gives each test its own file in a
 * temporary folder. Values written by one store are checked after a new store opens the same file.
 * Reads report Ok, Missing or WrongType, and the type is judged from the stored text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "document/Settings.h"
#include "platform/QtSettingsStore.h"

namespace vortan {
namespace {

// Gives an empty array when the file cannot be read.
QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT inside a void helper ends only this helper on failure; the calling test goes on.
void WriteFileText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(QtSettingsStoreTest, TheProgramsSettingsLiveInTheUserConfigFolder) {
    const QtSettingsStore store;
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/VORTAN3D/VORTAN3D.conf");
    // cleanPath removes doubled or trailing separators so only the real location is compared.
    EXPECT_EQ(QDir::cleanPath(store.FileName()), QDir::cleanPath(expected));
}

TEST(QtSettingsStoreTest, WindowStateAndDefaultsSurviveARestart) {
    TDocument doc;
    // The Real just above -70, so exact equality after reloading shows that no precision is lost.
    doc.view.ViewH = std::nextafter(Real(-70), Real(0));
    doc.view.ViewD = 12.5L;
    doc.table.Rebuild(300, 12);
    doc.DefaultFigure.PColorNo = 255;
    const TWindowState state{true, false, 12, -30, 40, 3, 11, true, -1, 2};
    QString fileName;
    {
        // The store lives in its own block and is destroyed before the file is read back.
        QtSettingsStore store;
        fileName = store.FileName();
        SaveDefaults(doc, store);
        SaveWindowState(state, store);
    }
    const QByteArray text = FileText(fileName);
    EXPECT_TRUE(text.contains("[SOFTWARE]")) << text.constData();
    EXPECT_TRUE(text.contains("DragReverse=-1")) << text.constData();
    EXPECT_TRUE(text.contains("LetterM0de=")) << text.constData();

    QtSettingsStore restarted;
    TDocument fresh;
    // The hook makes ResetDocument take its defaults from the restarted store.
    InstallDefaultsHook(fresh, restarted);
    fresh.ResetDocument();
    EXPECT_EQ(fresh.view.ViewH, doc.view.ViewH);
    EXPECT_EQ(fresh.view.ViewD, 12.5L);
    EXPECT_EQ(fresh.table.Rows(), 300);
    EXPECT_EQ(fresh.table.Columns(), 12);
    EXPECT_EQ(fresh.DefaultFigure.PColorNo, 255);
    TWindowState loaded;
    LoadWindowState(loaded, restarted);
    EXPECT_FALSE(loaded.GraphIsLeft);
    EXPECT_EQ(loaded.GraphPosY, -30);
    EXPECT_EQ(loaded.DragReverse, -1);
    EXPECT_EQ(loaded.StereoMode, 2);

    DeleteDefaults(restarted);
    EXPECT_FALSE(restarted.KeyExists(kSettingsRootKey));
    // A store opened afresh also lacks the state key, so the deletion reached the file.
    const QtSettingsStore afterDelete;
    EXPECT_FALSE(afterDelete.KeyExists(kStateKey));
}

// Gives each test its own temporary folder, and so its own settings file.
class IniFileTest : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("settings.ini")); }
    QTemporaryDir dir;
};

// "[A]" with keys "B\whole" and so on is read as key path "A\B" with value names whole, real,
// word, huge and list.
TEST_F(IniFileTest, TypesAreJudgedFromTheText) {
    WriteFileText(Path(), "[A]\n"
                          "B\\whole=-12\n"
                          "B\\real=2.5\n"
                          "B\\word=hello\n"
                          "B\\huge=99999999999\n"
                          "B\\list=1, 2\n");
    const QtSettingsStore store(Path());
    std::int32_t integer = 7;
    Real real = 7;
    std::u16string text;
    EXPECT_EQ(store.ReadInteger("A\\B", "whole", integer), SettingStatus::Ok);
    EXPECT_EQ(integer, -12);
    // A whole number also reads as an extended value.
    EXPECT_EQ(store.ReadExtended("A\\B", "whole", real), SettingStatus::Ok);
    EXPECT_EQ(real, -12);
    EXPECT_EQ(store.ReadExtended("A\\B", "real", real), SettingStatus::Ok);
    EXPECT_EQ(real, 2.5L);
    EXPECT_EQ(store.ReadString("A\\B", "word", text), SettingStatus::Ok);
    EXPECT_EQ(text, u"hello");
    integer = 7;
    EXPECT_EQ(store.ReadInteger("A\\B", "real", integer), SettingStatus::WrongType);
    EXPECT_EQ(store.ReadInteger("A\\B", "word", integer), SettingStatus::WrongType);
    // 99999999999 does not fit a 32-bit integer, so it is the wrong type, not a truncated value.
    EXPECT_EQ(store.ReadInteger("A\\B", "huge", integer), SettingStatus::WrongType);
    // A comma-separated value is a list, not a string.
    EXPECT_EQ(store.ReadString("A\\B", "list", text), SettingStatus::WrongType);
    EXPECT_EQ(store.ReadInteger("A\\B", "absent", integer), SettingStatus::Missing);
    EXPECT_EQ(store.ReadInteger("A\\C", "whole", integer), SettingStatus::Missing);
    // No failed or missing read touches its output, which still holds 7.
    EXPECT_EQ(integer, 7);
}

TEST_F(IniFileTest, ValuesRoundTripWithTheirTypes) {
    const Real third = 1.0L / 3;
    {
        QtSettingsStore store(Path());
        EXPECT_TRUE(store.WriteInteger("SOFTWARE\\X", "n", -5));
        EXPECT_TRUE(store.WriteBool("SOFTWARE\\X", "flag", true));
        EXPECT_TRUE(store.WriteExtended("SOFTWARE\\X", "third", third));
        // Commas, quotes, an @ and non-Latin text are all characters Qt's INI format treats
        // specially; the string must still come back exactly.
        EXPECT_TRUE(store.WriteString("SOFTWARE\\X", "text", u"日本語, \"quoted\" @at"));
        // A slash in the value name and an empty key path are both refused.
        EXPECT_FALSE(store.WriteInteger("SOFTWARE\\X", "a/b", 1));
        EXPECT_FALSE(store.WriteInteger("", "n", 1));
    }
    const QtSettingsStore store(Path());
    std::int32_t integer = 0;
    bool flag = false;
    Real real = 0;
    std::u16string text;
    EXPECT_EQ(store.ReadInteger("SOFTWARE\\X", "n", integer), SettingStatus::Ok);
    EXPECT_EQ(integer, -5);
    EXPECT_EQ(store.ReadBool("SOFTWARE\\X", "flag", flag), SettingStatus::Ok);
    EXPECT_TRUE(flag);
    EXPECT_EQ(store.ReadExtended("SOFTWARE\\X", "third", real), SettingStatus::Ok);
    EXPECT_EQ(real, third);
    EXPECT_EQ(store.ReadString("SOFTWARE\\X", "text", text), SettingStatus::Ok);
    EXPECT_EQ(text, u"日本語, \"quoted\" @at");
}

TEST_F(IniFileTest, DeletingAKeyRemovesItsSubkeysOnly) {
    QtSettingsStore store(Path());
    store.WriteInteger("SOFTWARE\\VORTAN3D\\State", "x", 1);
    store.WriteInteger("SOFTWARE\\VORTAN3D\\Option\\Scale", "x", 1);
    store.WriteInteger("SOFTWARE\\VORTAN3D2", "x", 1);
    // Option exists because a subkey below it holds a value.
    EXPECT_TRUE(store.KeyExists("SOFTWARE\\VORTAN3D\\Option"));
    EXPECT_TRUE(store.DeleteKey("SOFTWARE\\VORTAN3D"));
    EXPECT_FALSE(store.KeyExists("SOFTWARE\\VORTAN3D"));
    // Deleting VORTAN3D leaves VORTAN3D2, which only shares its leading text.
    EXPECT_TRUE(store.KeyExists("SOFTWARE\\VORTAN3D2"));
    EXPECT_FALSE(store.DeleteKey(""));
}

// Values of the wrong type are skipped one by one: only ViewVAngle=45 is taken, and every other
// field keeps its default.
TEST_F(IniFileTest, BadSettingsLeaveTheDocumentAlone) {
    WriteFileText(Path(), "[SOFTWARE]\n"
                          "VORTAN3D\\Option\\Scale\\ViewHAngle=east\n"
                          "VORTAN3D\\Option\\Scale\\ViewVAngle=45\n"
                          "VORTAN3D\\Option\\Scale\\AxisMode=2.5\n"
                          "VORTAN3D\\Option\\Function\\Table_LineNo=many\n"
                          "VORTAN3D\\Default\\Figure\\ColorNo=16777215\n");
    const QtSettingsStore store(Path());
    TDocument doc;
    LoadDefaults(doc, store);
    EXPECT_EQ(doc.view.ViewH, 30);
    EXPECT_EQ(doc.view.ViewV, 45);
    EXPECT_EQ(doc.view.AxisMode, TViewSettings{}.AxisMode);
    EXPECT_EQ(doc.table.Rows(), 200);
    // The colour number in the file is not taken; the default 16711680 remains.
    EXPECT_EQ(doc.DefaultFigure.PColorNo, 16711680);
}

}  // namespace
}  // namespace vortan
