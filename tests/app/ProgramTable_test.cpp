/*
 * Builds a ProgramTable on a bare session and drives its table page through the NoteEditor hooks
 * it fills: making, testing, applying and closing the grid page, with redraws counted.
 */
#include "app/ProgramTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <memory>

#include "dialogs/TableGrid.h"
#include "formula/TokenTable.h"
#include "session/Session.h"

namespace vortan {
namespace {

class ProgramTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTokenTables(); }
    ProgramTableTest() {
        ProgramTable::Hooks hooks;
        // The redraw hook only counts calls, so a test can check that applying asks for exactly
        // one.
        hooks.redraw = [this] { ++redraws; };
        table = std::make_unique<ProgramTable>(session, nullptr, std::move(hooks));
        // AddTo fills the editor's hooks, which every page call below goes through.
        table->AddTo(editor);
        page.reset(editor.makeTablePage(nullptr));
        // grid stays null if the page is not a TableGrid; the first test asserts it.
        grid = qobject_cast<TableGrid*>(page.get());
    }

    SilentMessages messages;
    Session session{messages};
    int redraws = 0;
    std::unique_ptr<ProgramTable> table;
    NoteEditor::Hooks editor;
    std::unique_ptr<QWidget> page;
    TableGrid* grid = nullptr;
};

TEST_F(ProgramTableTest, AcceptingWritesTheGridIntoTheDocumentAndRedraws) {
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(editor.tableHasContent(page.get()));
    // Pasting at the single selected cell spreads the two tab-separated lines over two rows of
    // three cells, with x+y last.
    grid->Select({2, 1, 2, 1});
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\n4\t5\tx+y"));
    grid->Paste();
    EXPECT_TRUE(editor.tableHasContent(page.get()));

    editor.applyTablePage(page.get());
    Real v = 0;
    // The pasted x+y is evaluated on applying and gives 9; applying also marks the document
    // modified and redraws once.
    ASSERT_TRUE(session.doc.table.CellValue(3, 3, v));
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(session.doc.DocumentModified);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ProgramTableTest, ClosingKeepsTheCurrentCellForTheNextOpening) {
    grid->Select({7, 4, 7, 4});
    // Closing writes the selected cell back to the document, and a page made afterwards opens with
    // that row selected.
    editor.closeTablePage(page.get());
    EXPECT_EQ(session.doc.table.currentRow, 7);
    EXPECT_EQ(session.doc.table.currentColumn, 4);
    std::unique_ptr<QWidget> again(editor.makeTablePage(nullptr));
    EXPECT_EQ(qobject_cast<TableGrid*>(again.get())->Selection().top, 7);
}

}  // namespace
}  // namespace vortan
