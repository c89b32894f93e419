/*
 * Runs a whole Program on the saddle sample and checks user commands: image export by extension,
 * continuous saving on each redraw, clipboard copy, saving a 3D model from the menu and reporting
 * a missing manual. Messages are recorded instead of shown, and every question is answered with
 * Cancel.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "app/Program.h"
#include "dialogs/MeshOptionsDialog.h"
#include "formula/TokenTable.h"
#include "graphwindow/GraphArea.h"
#include "graphwindow/GraphWindow.h"
#include "panel/DataPanel.h"

namespace vortan {
namespace {

struct RecordedMessages final : MessageSink {
    std::vector<std::u16string> texts;
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
    // Returning false answers every confirmation with Cancel.
    bool Confirm(const std::u16string& text, MessageKind) override {
        texts.push_back(text);
        return false;
    }
};

class ProgramCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTokenTables(); }
    // Start shows the windows; processing events lets layout and the first paint settle before a
    // test reads sizes.
    ProgramCommandsTest() {
        program.Start();
        QApplication::processEvents();
    }
    // The event passes and the forced repaint make the drawing, and any save tied to it, finish
    // before this returns.
    void RedrawNow() {
        program.Graph().Redraw(false);
        QApplication::processEvents();
        program.Graph().Area().repaint();
        QApplication::processEvents();
    }

    RecordedMessages messages;
    QTemporaryDir dir;
    Program program{{QStringLiteral(VORTAN_SAMPLE_DIR "/saddle.vt3")}, QApplication::applicationDirPath(), &messages};
};

TEST_F(ProgramCommandsTest, ImagesAreWrittenInTheTypeOfTheirExtension) {
    const QSize area = program.Graph().Area().size();
    // Raster types must come back at exactly the graph area's size; vector types are only checked
    // to be files over 1000 bytes.
    for (const char* name : {"g.png", "g.bmp", "g.jpg", "g.gif"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(program.WriteGraphImage(path)) << name;
        const QImage image(path);
        EXPECT_EQ(image.size(), area) << name;
    }
    for (const char* name : {"g.svg", "g.pdf"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(program.WriteGraphImage(path)) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_GT(file.size(), 1000) << name;
    }
    // A missing folder must fail and leave no file behind.
    EXPECT_FALSE(program.WriteGraphImage(dir.filePath("no/such/folder/g.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/g.png")));
}

TEST_F(ProgramCommandsTest, ContinuousSavingCountsWithThreeDigitsUntilStopped) {
    // The announcement shows xxx where the three-digit counter goes; the files keep the name's own
    // .png although .bmp is passed.
    program.StartContinuousSave(dir.filePath("run.png"), QStringLiteral(".bmp"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"以後アクションごとに，\"" + dir.filePath("runxxx.png").toStdU16String() +
                                     u"\"のファイル名で記録されます");
    // Three redraws give run000 to run002, so numbering starts at zero.
    for (int i = 0; i < 3; ++i) RedrawNow();
    EXPECT_TRUE(QFile::exists(dir.filePath("run000.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("run001.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("run002.png")));
    program.StopContinuousSave();
    // After stopping, one more redraw must not add a file.
    const int saved = static_cast<int>(QDir(dir.path()).entryList(QDir::Files).size());
    RedrawNow();
    EXPECT_EQ(static_cast<int>(QDir(dir.path()).entryList(QDir::Files).size()), saved);
}

TEST_F(ProgramCommandsTest, ContinuousSavingIntoALostFolderStopsWithOneMessage) {
    // The folder gone does not exist, so every save fails; after clearing the start announcement,
    // two redraws must give only one error, so saving stops at the first failure.
    program.StartContinuousSave(dir.filePath("gone/run"), QStringLiteral(".png"));
    messages.texts.clear();
    RedrawNow();
    RedrawNow();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].starts_with(u"画像を保存できませんでした"));
}

TEST_F(ProgramCommandsTest, CopyPutsTheGraphOnTheClipboardInEveryMode) {
    // Mode 10 must put both SVG data and a bitmap on the clipboard; mode 3 must copy an image at
    // least as wide as graph and panel together.
    program.WindowState().CopyMode = 10;
    program.CopyGraph();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    program.WindowState().CopyMode = 3;
    program.CopyGraph();
    const QImage whole = QApplication::clipboard()->image();
    EXPECT_GE(whole.width(), program.Graph().width() + program.Panel().width());
}

// "3Dモデルの保存…": the options, then the file; the closing message tells what was saved.
TEST_F(ProgramCommandsTest, TheModelIsSavedFromTheMainMenu) {
    // The command is found by its menu text, so renaming the item breaks this test.
    QAction* command = program.Panel().Menu().FindAction(QString::fromUtf16(u"3Dモデルの保存…"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    const QString path = dir.filePath(QStringLiteral("saddle"));
    int answered = 0;
    QTimer answer;
    // The polling timer answers whichever modal dialog is open, first the mesh options and then
    // the file dialog, counting each answer.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* options = qobject_cast<MeshOptionsDialog*>(modal)) {
            options->ThicknessBox()->setValue(1.5);
            options->accept();
            ++answered;
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            // QFileDialog declares accept protected, so it is called through the meta-object
            // system.
            QMetaObject::invokeMethod(files, "accept");
            ++answered;
        }
    });
    answer.start(20);
    // trigger returns only after both modal dialogs end, so the timer must be started before it.
    command->trigger();
    answer.stop();
    EXPECT_EQ(answered, 2);
    // The chosen path has no extension; .stl is appended from the chosen type.
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".stl"))) << "the extension of the chosen type is added";
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].starts_with(u"3Dモデルを保存しました: saddle.stl"))
        << QString::fromStdU16String(messages.texts[0]).toStdString();
}

TEST_F(ProgramCommandsTest, AMissingManualIsReported) {
    program.OpenManual();
    // The call is made either way; when the manual exists the test is skipped, otherwise exactly
    // one message reports the missing help file.
    if (QFile::exists(QApplication::applicationDirPath() + QStringLiteral("/3D-VortanManual.pdf"))) GTEST_SKIP();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"ヘルプファイルがありません");
}

}  // namespace
}  // namespace vortan
