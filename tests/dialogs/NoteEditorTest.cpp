/*
 * Tests the note editor, which splits the note's lines between a sticker page and a script page
 * and writes them back on applying. The fixture builds a note whose lines starting with '#' form
 * the script, splits that script into blocks, and opens an editor whose hooks count how often
 * stickers and script buttons are refreshed. Apply and Accept store the pages, recompile the
 * script and call those hooks. A script that fails to compile must leave the old note lines and
 * blocks in place while still reporting one message.
 */
#include "dialogs/NoteEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <vector>

namespace vortan {
namespace {

// Keeps every message text in the order shown and ignores the kind, so tests can assert both the
// count and the wording.
class RecordingSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { shown.push_back(text); }
    std::vector<std::u16string> shown;
};

class NoteEditorTest : public ::testing::Test {
protected:
    NoteEditorTest() {
        // Lines with a leading '#' belong to the script page, shown without the '#'; the others,
        // blank ones included, make up the sticker text.
        session.doc.note.lines = {u"y=!{a}x", u"", u"", u"second", u"#// Demo", u"#Draw"};
        session.doc.simpleMemo = {u"memo"};
        // Fills session.script from the note before any editor opens, so the script starts as the
        // single compiled block "Demo".
        SplitScript(session.script, session.doc.note.lines, messages, {});
    }
    // The editor has no parent, so the caller owns it and deletes or closes it at the end of each
    // test.
    NoteEditor* Open() {
        NoteEditor::Hooks hooks;
        hooks.stickersChanged = [this] { ++stickerRefreshes; };
        hooks.script.rebuildButtons = [this] { ++buttonRebuilds; };
        return new NoteEditor(session, nullptr, hooks);
    }
    static void SetText(QPlainTextEdit* edit, const char16_t* text) {
        edit->setPlainText(QString::fromStdU16String(text));
    }

    // Declared before session because session keeps a reference to it, and members are constructed
    // in declaration order.
    RecordingSink messages;
    Session session{messages};
    int stickerRefreshes = 0;
    int buttonRebuilds = 0;
};

TEST_F(NoteEditorTest, OpensWithThePagesOfTheNote) {
    NoteEditor* editor = Open();
    EXPECT_EQ(editor->windowTitle(), QString::fromStdU16String(u"ノート"));
    EXPECT_EQ(editor->StickerText()->toPlainText(), QString::fromStdU16String(u"y=!{a}x\n\n\nsecond"));
    EXPECT_EQ(editor->ScriptText()->toPlainText(), QString::fromStdU16String(u"// Demo\nDraw"));
    EXPECT_EQ(editor->MemoText()->toPlainText(), QStringLiteral("memo"));
    EXPECT_EQ(editor->TextSizeBox()->currentText(), QStringLiteral("12"));
    delete editor;
}

TEST_F(NoteEditorTest, ApplyingTakesThePagesAndTranslatesTheScript) {
    NoteEditor* editor = Open();
    SetText(editor->StickerText(), u"only sticker");
    SetText(editor->ScriptText(), u"// One\nDraw\n\n// Two\nCalc");
    SetText(editor->MemoText(), u"new memo");
    editor->TextSizeBox()->setCurrentText(QStringLiteral("18"));
    // Apply returns true only when the script translates; the ASSERT stops the test before
    // checking stored pages that would not exist.
    ASSERT_TRUE(editor->Apply());
    // Sticker lines come first, then each script line gets its '#' back; the blank line separating
    // the two blocks is stored without a prefix.
    EXPECT_EQ(session.doc.note.lines,
              (std::vector<std::u16string>{u"only sticker", u"#// One", u"#Draw", u"", u"#// Two", u"#Calc"}));
    EXPECT_EQ(session.doc.note.textSize, 18);
    EXPECT_EQ(session.doc.simpleMemo, std::vector<std::u16string>{u"new memo"});
    // Each "// name" header starts a block and supplies its name, so the two headers give two
    // blocks, the second named "Two".
    EXPECT_EQ(session.script.count(), 2);
    EXPECT_EQ(session.script.block[1].name, u"Two");
    EXPECT_TRUE(session.doc.DocumentModified);
    EXPECT_EQ(stickerRefreshes, 1);
    EXPECT_EQ(buttonRebuilds, 1);
    EXPECT_TRUE(messages.shown.empty());
    delete editor;
}

TEST_F(NoteEditorTest, AScriptThatDoesNotTranslateKeepsTheOldOneAndTheEditorOpen) {
    NoteEditor* editor = Open();
    editor->show();
    SetText(editor->ScriptText(), u"// Broken\nFor a := 1 to 3");
    SetText(editor->MemoText(), u"kept anyway");
    // Accept applies and would close the editor on success; the unmatched For makes it fail, so
    // the window stays visible for correction.
    editor->Accept();
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], u"For と Next が対応していない");
    // The note still ends with the old script line and the old block stays compiled, while the
    // memo page is stored regardless of the script's failure.
    EXPECT_EQ(session.doc.note.lines.back(), u"#Draw");
    ASSERT_EQ(session.script.count(), 1);
    EXPECT_EQ(session.script.block[0].name, u"Demo");
    EXPECT_TRUE(session.script.block[0].compiled);
    EXPECT_EQ(session.doc.simpleMemo, std::vector<std::u16string>{u"kept anyway"});
    EXPECT_EQ(stickerRefreshes, 0);
    editor->close();
}

TEST_F(NoteEditorTest, TabInsertsFourSpacesOnTheScriptPage) {
    NoteEditor* editor = Open();
    SetText(editor->ScriptText(), u"");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the key press synchronously, so the text can be checked straight away.
    QApplication::sendEvent(editor->ScriptText(), &tab);
    EXPECT_EQ(editor->ScriptText()->toPlainText(), QStringLiteral("    "));
    delete editor;
}

}  // namespace
}  // namespace vortan
