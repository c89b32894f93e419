/*
 * Tests for FillScriptMenu, which fills a QMenu for a QPlainTextEdit page. The edit entries come
 * first, followed by submenus of script templates. The helpers reach an entry by its chain of
 * captions and trigger it, and each test then reads the page text or an entry's enabled state. A
 * second, optional argument supplies a calculator callback returning an optional string. With no
 * callback the calculator entry stays disabled. The menu is always filled after the page is set
 * up, because the enabled states reflect the page as it is when FillScriptMenu runs.
 */
#include "dialogs/ScriptMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace vortan {
namespace {

// Matches the caption exactly, including any mnemonic ampersand, and returns the first match or
// null.
QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// Walks one menu level per caption: each found action's submenu becomes the next level. For {A,
// B}, A is looked up in the top menu and B in A's submenu. It returns null if a caption is missing
// or the path goes below an entry that has no submenu.
QAction* ActionAt(const QMenu& menu, std::initializer_list<QString> path) {
    const QMenu* current = &menu;
    QAction* action = nullptr;
    for (const QString& caption : path) {
        if (!current) return nullptr;
        action = FindAction(*current, caption);
        if (!action) return nullptr;
        current = action->menu();
    }
    return action;
}

// ASSERT_NE can only return from a void function, which is why this helper returns nothing; a
// missing path ends the current test there.
void Trigger(const QMenu& menu, std::initializer_list<QString> path) {
    QAction* action = ActionAt(menu, path);
    ASSERT_NE(action, nullptr);
    action->trigger();
}

// A page holding `text` with the caret at the end.
std::unique_ptr<QPlainTextEdit> Page(const QString& text = {}) {
    auto page = std::make_unique<QPlainTextEdit>();
    page->setPlainText(text);
    page->moveCursor(QTextCursor::End);
    return page;
}

TEST(ScriptMenu, InsertsTheTemplateAtTheCaret) {
    // Page places the caret at the end, so the template goes after "Draw\n".
    auto page = Page(u"Draw\n"_qs);
    QMenu menu;
    FillScriptMenu(menu, *page);
    Trigger(menu, {u"条件文"_qs, u"If then / endif"_qs});
    EXPECT_EQ(page->toPlainText(), u"Draw\nIf    then    \n\nendif\n"_qs);
    // Five blocks: "Draw", "If    then    ", an empty line, "endif", and the empty block after the
    // final newline.
    EXPECT_EQ(page->document()->blockCount(), 5);
}

TEST(ScriptMenu, ReplacesTheSelection) {
    auto page = Page(u"a := 1\nCalc"_qs);
    QTextCursor cursor = page->textCursor();
    // Keeping the anchor at the end and moving to the start of the block selects exactly "Calc".
    // Inserting the template then replaces that selection instead of appending.
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    page->setTextCursor(cursor);
    QMenu menu;
    FillScriptMenu(menu, *page);
    Trigger(menu, {u"計算と描画"_qs, u"Draw"_qs});
    EXPECT_EQ(page->toPlainText(), u"a := 1\nDraw\n"_qs);
}

TEST(ScriptMenu, HasTheSubmenusAfterTheEditEntries) {
    auto page = Page();
    QMenu menu;
    FillScriptMenu(menu, *page);
    QStringList captions;
    // Separators have empty text and are skipped, so only the captions are compared in order.
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{u"元に戻す(&U)"_qs, u"切り取り(&T)"_qs, u"コピー(&C)"_qs, u"貼り付け(&P)"_qs,
                                     u"代入文"_qs, u"条件文"_qs, u"繰り返し"_qs, u"計算と描画"_qs, u"残像"_qs,
                                     u"表示と色"_qs, u"実行"_qs, u"音"_qs, u"テーブル"_qs, u"その他"_qs, u"関数"_qs}));
    // An entry in the last submenu is disabled even though the page is empty and writable.
    EXPECT_FALSE(ActionAt(menu, {u"関数"_qs, u"rnd(<整数>)"_qs})->isEnabled());
}

// One scenario per row. select, typed and clipboard describe how the page and clipboard are
// prepared; undo, cut, copy and paste are the expected enabled states of the four edit entries.
struct EditRow {
    const char* name;
    bool select;
    bool typed;
    QString clipboard;
    bool undo, cut, copy, paste;
};

TEST(ScriptMenu, EditEntriesFollowThePage) {
    const EditRow rows[] = {
        {"Empty", false, false, {}, false, false, false, false},
        {"Selection", true, false, {}, false, true, true, false},
        {"AfterTyping", false, true, {}, true, false, false, false},
        {"ClipboardText", false, false, u"z"_qs, false, false, false, true},
    };
    for (const EditRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The clipboard is shared by the whole process, so it is cleared for every row; otherwise
        // text set by one row would enable paste in the next.
        QApplication::clipboard()->clear();
        if (!row.clipboard.isEmpty()) QApplication::clipboard()->setText(row.clipboard);
        auto page = Page(u"Draw"_qs);
        // Typing after setPlainText is what creates an undo step. setPlainText alone leaves
        // nothing to undo, as the Empty row expects.
        if (row.typed) page->insertPlainText(u"x"_qs);
        if (row.select) page->selectAll();
        QMenu menu;
        FillScriptMenu(menu, *page);
        EXPECT_EQ(FindAction(menu, u"元に戻す(&U)"_qs)->isEnabled(), row.undo);
        EXPECT_EQ(FindAction(menu, u"切り取り(&T)"_qs)->isEnabled(), row.cut);
        EXPECT_EQ(FindAction(menu, u"コピー(&C)"_qs)->isEnabled(), row.copy);
        EXPECT_EQ(FindAction(menu, u"貼り付け(&P)"_qs)->isEnabled(), row.paste);
    }
    // Cleared again so later tests do not inherit the "z" from the last row.
    QApplication::clipboard()->clear();
}

TEST(ScriptMenu, CalculatorEntryInsertsTheFormula) {
    auto page = Page(u"a := "_qs);
    // Filled without a calculator callback, so the calculator entry must be disabled.
    QMenu disabled;
    FillScriptMenu(disabled, *page);
    EXPECT_FALSE(ActionAt(disabled, {u"関数"_qs, u"[関数電卓]"_qs})->isEnabled());

    std::optional<std::u16string> answer = u"sin(x)";
    QMenu menu;
    // The lambda captures answer by reference, so resetting it later changes what the same menu
    // inserts on its next trigger.
    FillScriptMenu(menu, *page, [&answer] { return answer; });
    ASSERT_TRUE(ActionAt(menu, {u"関数"_qs, u"[関数電卓]"_qs})->isEnabled());
    Trigger(menu, {u"関数"_qs, u"[関数電卓]"_qs});
    // The answer is inserted at the caret, after "a := ".
    EXPECT_EQ(page->toPlainText(), u"a := sin(x)"_qs);
    answer.reset();
    Trigger(menu, {u"関数"_qs, u"[関数電卓]"_qs});
    // An empty optional inserts nothing, so the text is unchanged from the previous trigger.
    EXPECT_EQ(page->toPlainText(), u"a := sin(x)"_qs);
}

TEST(ScriptMenu, PageClosedWhileTheCalculatorIsOpen) {
    auto page = Page();
    QMenu menu;
    // The callback destroys the page before returning. Triggering the entry therefore has to
    // return without writing into the destroyed editor.
    FillScriptMenu(menu, *page, [&page]() -> std::optional<std::u16string> {
        page.reset();
        return u"1";
    });
    Trigger(menu, {u"関数"_qs, u"[関数電卓]"_qs});
    EXPECT_EQ(page, nullptr);
}

TEST(ScriptMenu, ReadOnlyPageInsertsNothing) {
    auto page = Page(u"Draw"_qs);
    page->setReadOnly(true);
    QMenu menu;
    // Even with a callback available, a read-only page disables the first template submenu and the
    // calculator entry.
    FillScriptMenu(menu, *page, [] { return std::optional<std::u16string>(u"1"); });
    EXPECT_FALSE(FindAction(menu, u"代入文"_qs)->isEnabled());
    EXPECT_FALSE(ActionAt(menu, {u"関数"_qs, u"[関数電卓]"_qs})->isEnabled());
}

}  // namespace
}  // namespace vortan
