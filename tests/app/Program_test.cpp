/*
 * Starts Program with different command lines and checks the first state: the opened project and
 * title, the message for a missing file, and how dropped files are refused or, over modified data,
 * opened only after a Yes.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "formula/TokenTable.h"
#include "graphwindow/GraphWindow.h"
#include "panel/DataPanel.h"

namespace vortan {
namespace {

struct RecordedMessages final : MessageSink {
    std::vector<std::u16string> texts;
    // The value every confirmation returns; tests flip it to play Cancel and then OK.
    bool answer = false;
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
    bool Confirm(const std::u16string& text, MessageKind) override {
        texts.push_back(text);
        return answer;
    }
};

class ProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTokenTables(); }
    RecordedMessages messages;
};

TEST_F(ProgramTest, StartsWithTheProjectNamedOnTheCommandLine) {
    Program program({QStringLiteral(VORTAN_SAMPLE_DIR "/helix.vt3")}, QApplication::applicationDirPath(), &messages);
    program.Start();
    EXPECT_TRUE(messages.texts.empty());
    // A loaded project puts its name after the title prefix; with nothing loaded the title is the
    // bare prefix.
    EXPECT_TRUE(program.Graph().windowTitle().startsWith(QStringLiteral("3D-VORTAN : ")));
    EXPECT_EQ(program.CurrentSession().doc.PointFunctions[1].kind, KindCurve);
    EXPECT_GE(program.CurrentSession().view.x.VHigh, 150);
    EXPECT_GE(program.CurrentSession().view.y.VHigh, 150);
}

TEST_F(ProgramTest, AMissingProjectIsReportedAndTheDefaultViewShown) {
    Program program({QStringLiteral("/nonexistent/none")}, QApplication::applicationDirPath(), &messages);
    program.Start();
    ASSERT_EQ(messages.texts.size(), 1u);
    // Start goes on past the missing project with one message and the default view.
    EXPECT_TRUE(messages.texts[0].starts_with(u"ファイルがありません"));
    EXPECT_EQ(program.Graph().windowTitle(), QStringLiteral("3D-VORTAN"));
}

TEST_F(ProgramTest, DroppedFilesOtherThanProjectsAreRefusedAndModifiedDataIsKeptOnCancel) {
    Program program({}, QApplication::applicationDirPath(), &messages);
    program.Start();
    // The refusal comes back, not the missing-file message, though the path need not exist.
    program.OpenDropped(QStringLiteral("/tmp/picture.png"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"このファイルは扱えません");

    Session& session = program.CurrentSession();
    // Figure 1 becomes a point and the document is marked modified, so opening another project
    // must ask first.
    TPointFunction point = session.doc.DefaultFigure;
    point.kind = KindPoint;
    point.pV.TextType = u"(1,2,3)";
    session.doc.SetFigure(1, point);
    session.doc.DocumentModified = true;
    messages.answer = false;
    // With the answer false the question is asked and nothing is loaded; the held session still
    // has the point.
    program.OpenDropped(QStringLiteral(VORTAN_SAMPLE_DIR "/helix.vt3"));
    EXPECT_EQ(messages.texts.back(), u"今のデータを消去します");
    EXPECT_EQ(session.doc.PointFunctions[1].kind, KindPoint) << "Cancel keeps the user's data";

    messages.answer = true;
    // With the answer true the same session object is reloaded in place, so the held reference
    // sees the helix curve.
    program.OpenDropped(QStringLiteral(VORTAN_SAMPLE_DIR "/helix.vt3"));
    EXPECT_EQ(session.doc.PointFunctions[1].kind, KindCurve);
}

}  // namespace
}  // namespace vortan
