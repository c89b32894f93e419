/*
 * Tests TableGrid, a spreadsheet-style editor over a TCellTable that evaluates typed formulas
 * through a BasicEnvironment. It is driven by key events sent to its QTableView and line editor.
 * The fixture builds a 20 by 10 table holding 1 and 2 in row 4, columns 1 and 2, and opens the
 * grid on row 4, column 5. The tests cover commit, refusal, movement, clipboard, undo, table
 * formulas, and how layout is stored back into the table. Rows and columns in these tests are
 * 1-based and converted to the view's 0-based model indexes. Computed cells read back with a
 * leading blank, for example " 3".
 */
#include "dialogs/TableGrid.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <string>

#include "dialogs/FigurePropertyWidgets.h"
#include "dialogs/TableGridView.h"
#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"

namespace vortan {
namespace {

class TableGridTest : public ::testing::Test {
protected:
    TableGridTest() {
        // 20 rows by 10 columns bound the moves and pastes below; row 20 and column 10 are the
        // edges.
        table.Rebuild(20, 10);
        table.SetCellText(4, 1, u"1");
        table.SetCellText(4, 2, u"2");
        grid.Open(table, 4, 5, false);
    }

    QTableView* View() { return grid.View(); }
    // Null whenever no cell editor is open.
    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(grid.View()->Editor()); }
    std::u16string Text(int row, int column) { return grid.Texts().Text(row, column); }
    // Converts the view's 0-based current index to the 1-based row and column used here.
    std::pair<int, int> Current() {
        const QModelIndex index = View()->currentIndex();
        return {index.row() + 1, index.column() + 1};
    }
    void GoTo(int row, int column) { View()->setCurrentIndex(View()->model()->index(row - 1, column - 1)); }
    static void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }
    // Opens the editor on the current cell, types the text and ends with `key`.
    void Type(const QString& text, int key = Qt::Key_Return) {
        // F2 opens the editor only when none is open yet, so Type can also continue in an editor
        // left open after a refusal.
        if (!Editor()) Press(View(), Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        Editor()->setText(text);
        Press(Editor(), key);
    }

    BasicEnvironment env;
    SilentMessages messages;
    TCellTable table;
    TableGrid grid{env, messages};
};

TEST_F(TableGridTest, EditingKeysCommitMoveAndRefuse) {
    // x and y take columns 1 and 2 of the same row: 1 + 2 gives " 3" at (4,5), and Return moves
    // down to (5,5).
    Type("x+y");
    EXPECT_EQ(Text(4, 5), u" 3");
    EXPECT_EQ(Current(), std::make_pair(5, 5));
    EXPECT_EQ(Editor(), nullptr);

    Type("1/0");
    EXPECT_NE(Editor(), nullptr) << "a refused entry keeps the editor open";
    EXPECT_EQ(Current(), std::make_pair(5, 5));
    Press(Editor(), Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Text(5, 5), u"") << "Esc restores the text from before editing";

    // The three values spread over columns 5 to 7 from the current cell, and Tab then moves one
    // column right.
    Type("(1,2,3)", Qt::Key_Tab);
    EXPECT_EQ(Text(5, 7), u" 3");
    EXPECT_EQ(Current(), std::make_pair(5, 6));
    // Text starting with a double quote is stored as typed instead of being evaluated.
    Type("\"label", Qt::Key_Up);
    EXPECT_EQ(Text(5, 6), u"\"label");
    EXPECT_EQ(Current(), std::make_pair(4, 6));

    GoTo(20, 1);
    Press(View(), Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr) << "Enter outside editing starts editing";
    Type("7");
    EXPECT_EQ(Text(20, 1), u" 7");
    EXPECT_EQ(Current(), std::make_pair(20, 1)) << "never below the last row";
}

TEST_F(TableGridTest, ClickingAnotherCellCommitsOrReturnsToARefusedCell) {
    // l*j evaluates to 4*5 = 20 at row 4, column 5, and it is committed when the current cell
    // moves. The corner test below shows j at the column end and l at the row end.
    Press(View(), Qt::Key_F2);
    Editor()->setText(QStringLiteral("l*j"));
    GoTo(2, 2);
    EXPECT_EQ(Text(4, 5), u" 20");
    EXPECT_EQ(Editor(), nullptr);
    // Two undo steps: the one present after opening plus this commit.
    EXPECT_EQ(grid.UndoSteps(), 2u);

    Press(View(), Qt::Key_F2);
    // The missing parenthesis makes the entry fail, so moving away is refused.
    Editor()->setText(QStringLiteral("sqrt(-1"));
    GoTo(6, 6);
    // The return to the refused cell is only visible once queued events have been processed.
    QApplication::processEvents();
    EXPECT_EQ(Current(), std::make_pair(2, 2));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("sqrt(-1"));
    Press(Editor(), Qt::Key_Escape);
    EXPECT_EQ(Text(2, 2), u"");
}

TEST_F(TableGridTest, DeleteAndSelectAll) {
    // The selection is given as top, left, bottom, right.
    grid.Select({4, 1, 4, 1});
    Press(View(), Qt::Key_Delete);
    EXPECT_EQ(Text(4, 1), u"");
    EXPECT_EQ(Text(4, 2), u" 2");
    Press(View(), Qt::Key_A, Qt::ControlModifier);
    const GridSelection all = grid.Selection();
    EXPECT_EQ(all.top, 1);
    EXPECT_EQ(all.bottom, 20);
    EXPECT_EQ(all.right, 10);
    Press(View(), Qt::Key_Delete);
    EXPECT_EQ(Text(4, 2), u"");
}

TEST_F(TableGridTest, ClipboardCopyCutAndPaste) {
    grid.Select({4, 1, 4, 2});
    Press(View(), Qt::Key_C, Qt::ControlModifier);
    // Copying writes the raw cell texts without the leading blank, separated by tabs and ending
    // each row with a newline.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\n"));

    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12"));
    grid.Select({19, 8, 19, 8});
    // A 3 by 4 block pasted at (19,8) is clipped to rows 19–20 and columns 8–10. (20,10) receives
    // the second row's third value, 7.
    Press(View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(19, 8), u" 1");
    EXPECT_EQ(Text(20, 10), u" 7");

    grid.Select({19, 8, 20, 10});
    Press(View(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(20, 10), u"");
    // Only the clipped part was pasted, so cutting the same area gives a 2 by 3 block.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\t3\n5\t6\t7\n"));
}

TEST_F(TableGridTest, UndoStepsBackOverCommitsOnly) {
    Press(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(4, 1), u" 1") << "undo right after opening does nothing";
    Type("9");
    grid.Select({4, 1, 4, 2});
    Press(View(), Qt::Key_Delete);
    // The first undo reverts the delete and the second reverts the typed 9. With no commit yet,
    // undo does nothing.
    Press(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(4, 1), u" 1");
    EXPECT_EQ(Text(4, 5), u" 9");
    Press(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(4, 5), u"");
}

TEST_F(TableGridTest, TableFormulaFillsTheSelectionAndMovesItDown) {
    grid.ApplyFormula();
    EXPECT_EQ(grid.UndoSteps(), 1u) << "no formula: nothing happens";

    TableGrid::Hooks hooks;
    // The hook stands in for the formula editor: it sets x*10+l and returns whether that
    // succeeded.
    hooks.editTableFormula = [](TVortanfunction& formula, QWidget*) {
        SilentMessages silent;
        return SetFormulaText(formula, u"x*10+l", kModeCalculator, false, silent);
    };
    grid.SetHooks(hooks);
    // Clicking the formula strip runs the hook.
    emit grid.FormulaStrip()->clicked();
    EXPECT_FALSE(grid.FormulaStrip()->Formula().empty());

    grid.Select({3, 3, 4, 3});
    grid.CalculateButton()->click();
    // Row 3's x cell is empty and leaves its result blank. Row 4 gives 1*10 + 4 = 14.
    EXPECT_EQ(Text(3, 3), u"");
    EXPECT_EQ(Text(4, 3), u" 14");
    const GridSelection moved = grid.Selection();
    // After calculating, the selection shifts down one row, from rows 3–4 to rows 4–5.
    EXPECT_EQ(moved.top, 4);
    EXPECT_EQ(moved.bottom, 5);
    Press(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(4, 3), u"");
}

TEST_F(TableGridTest, AcceptCommitsTheOpenEditorAndStoresLayout) {
    Press(View(), Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    Editor()->setText(QStringLiteral("=2+3"));
    // Accept commits the text still in the editor; the leading = is accepted and 2+3 is stored as
    // 5.
    EXPECT_TRUE(grid.Accept(table)) << "the table counts as changed after opening";
    Real value = 0;
    ASSERT_TRUE(table.CellValue(4, 5, value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(grid.Accept(table));

    table.columnWidths[2] = 80;
    // Row 99 and column 0 are out of range and land on (20,1).
    grid.Open(table, 99, 0, true);
    // columnWidths is indexed by 1-based column, and the view shows twice the stored width: 80
    // becomes 160.
    EXPECT_EQ(View()->columnWidth(1), 160);
    EXPECT_EQ(Current(), std::make_pair(20, 1));
    View()->setColumnWidth(0, 100);
    int row = 0, column = 0;
    grid.StoreLayout(table, row, column);
    // StoreLayout halves view widths back: 100 is stored as 50, and the untouched column keeps 80.
    EXPECT_EQ(table.columnWidths[1], 50);
    EXPECT_EQ(table.columnWidths[2], 80);
    EXPECT_EQ(row, 20);
}

TEST_F(TableGridTest, MenuHooksAndDraggedColumns) {
    // An empty clipboard leaves the paste entry disabled.
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(grid.BuildContextMenu(nullptr));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("元に戻す"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("貼り付け"));
    EXPECT_FALSE(actions[3]->isEnabled());

    // The wizard button stays disabled until a graphWizard hook is set.
    EXPECT_FALSE(grid.WizardButton()->isEnabled());
    int wizardRuns = 0;
    TableGrid::Hooks hooks;
    hooks.graphWizard = [&] { ++wizardRuns; };
    grid.SetHooks(hooks);
    grid.WizardButton()->click();
    EXPECT_EQ(wizardRuns, 1);

    // Dragging a header moves the column data itself: the value from column 1 lands in column 3
    // and the value from column 2 shifts left.
    View()->horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(Text(4, 1), u" 2");
    EXPECT_EQ(Text(4, 3), u" 1");
    EXPECT_EQ(View()->horizontalHeader()->logicalIndex(0), 0) << "the headers read 1, 2, ... again";
}

}  // namespace
}  // namespace vortan

namespace vortan {
namespace {

// Ink in a header section: pixels much darker than the section's background.
int DarkPixels(const QImage& image, const QRect& area) {
    // Counts pixels with gray level below 100 in the inclusive rectangle; area.bottom() and
    // area.right() are themselves counted.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
}

TEST_F(TableGridTest, HeadersShowTheRoleLetters) {
    grid.resize(600, 400);
    grid.show();
    QHeaderView* columns = View()->horizontalHeader();
    const QImage header = columns->grab().toImage();
    const int height = header.height();
    // The right half of a section: the letter of columns 1-3, nothing beside the number of column 4.
    auto rightHalf = [&](int section) {
        const int left = columns->sectionViewportPosition(section);
        const int width = columns->sectionSize(section);
        // Takes the right quarter of the section less two pixels, which keeps the section border
        // out of the count.
        return QRect(left + width * 3 / 4, 0, width / 4 - 2, height);
    };
    EXPECT_GT(DarkPixels(header, rightHalf(0)), 0) << "x";
    EXPECT_GT(DarkPixels(header, rightHalf(2)), 0) << "z";
    EXPECT_EQ(DarkPixels(header, rightHalf(3)), 0);

    // The corner: "j" at the top right, "l" at the bottom left.
    auto* corner = View()->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    // Resized to a fixed size so the two 16 by 12 quadrants below land on known pixels.
    corner->resize(40, 24);
    const QImage image = corner->grab().toImage();
    EXPECT_GT(DarkPixels(image, QRect(24, 0, 16, 12)), 0) << "j";
    EXPECT_GT(DarkPixels(image, QRect(0, 12, 16, 12)), 0) << "l";
}

}  // namespace
}  // namespace vortan
