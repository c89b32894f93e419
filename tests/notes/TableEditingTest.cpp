/*
 * Tests the editing of a 20 by 10 table through a text grid (TableGridTexts). Typed text is
 * committed by TableCellInput, which evaluates formulas against a DocumentEnvironment built over
 * the fixture's document. The tests also cover a formula applied over a selection, tab-separated
 * paste and copy, snapshot undo, and moving texts between the grid and the document's stored cell
 * table. Each test shares one grid, one input and one message sink across its steps, and the case
 * loops reset the grid before each case. Rows and columns count from 1, so Text(20, 10) is the
 * last cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "formula/Compiler.h"
#include "notes/TableClipboard.h"
#include "notes/TableEditing.h"
#include "notes/TableGridTexts.h"
#include "notes/TableGridUndo.h"
#include "notes/TableTransfer.h"

namespace vortan {
namespace {

// Records every shown message, so a test can check whether an error reached the user.
struct CapturingMessages final : MessageSink {
    std::vector<std::u16string> texts;
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
};

// A cell position with the text to preset there, written straight into the grid without
// evaluation.
struct Filled {
    int row;
    int column;
    std::u16string text;
};

class TableEditingTest : public ::testing::Test {
protected:
    // Sizes the stored table like the grid, so tests that compare the two address the same cells.
    TableEditingTest() { doc.table.Rebuild(20, 10); }

    // Texts are stored as given: a number is written in its shown form with a leading blank, such
    // as " 1".
    void Fill(const std::vector<Filled>& cells) {
        for (const Filled& c : cells) grid.SetText(c.row, c.column, c.text);
    }
    // Compiles in calculator mode without messages. On failure the expectation reports the text
    // copied unit by unit into a std::string, and the uncompiled function is still returned.
    TVortanfunction Formula(const std::u16string& text) {
        TVortanfunction f;
        SilentMessages silent;
        EXPECT_TRUE(SetFormulaText(f, text, kModeCalculator, false, silent)) << std::string(text.begin(), text.end());
        return f;
    }

    TDocument doc;
    // Members are built in declaration order, so doc exists before env is built over it.
    DocumentEnvironment env{doc};
    CapturingMessages messages;
    TableGridTexts grid{20, 10};
    // input refers to env and messages, which are declared above it and so exist first.
    TableCellInput input{env, messages};
};

// One Commit: the cells preset before it, the target, the typed text, the expected kind of entry
// and the expected texts.
struct InputCase {
    const char* name;
    std::vector<Filled> before;
    int row;
    int column;
    std::u16string typed;
    CellEntry entry;
    std::vector<std::u16string> texts;  // the cell and the cells to its right afterwards
};

// Results show numbers with a leading blank and keep labels and refused input as typed. In "x and
// y of the row", row 4 holds 1 and 2, so x+y gives 3. In "z*w", z is row 3 column 3 (4) and w is
// row 1 column 6 (5), which gives 20. At row 3 column 2, l*10+j gives 32. A vector at column 9
// writes 1 and -2 only, because column 10 is the last.
TEST_F(TableEditingTest, CommittedTextsBecomeCells) {
    const std::vector<InputCase> cases = {
        {"formula with equals sign", {}, 2, 2, u"=2+3", CellEntry::Scalar, {u" 5"}},
        {"formula without equals sign", {}, 2, 2, u"2+3", CellEntry::Scalar, {u" 5"}},
        {"number keeps its digits", {}, 2, 2, u"  7.50 ", CellEntry::Number, {u" 7.50"}},
        {"negative number", {}, 2, 2, u"=-4", CellEntry::Number, {u" -4"}},
        {"x and y of the row", {{4, 1, u" 1"}, {4, 2, u" 2"}}, 4, 5, u"x+y", CellEntry::Scalar, {u" 3"}},
        {"z of the row and w of the column", {{3, 3, u" 4"}, {1, 6, u" 5"}}, 3, 6, u"z*w", CellEntry::Scalar, {u" 20"}},
        {"l and j are row and column", {}, 3, 2, u"l*10+j", CellEntry::Scalar, {u" 32"}},
        {"twelve significant digits", {}, 1, 1, u"1/3", CellEntry::Scalar, {u" 0.333333333333"}},
        {"vector spills right", {}, 2, 5, u"(1,2,3)", CellEntry::Vector, {u" 1", u" 2", u" 3"}},
        {"vector at the right edge stays inside", {}, 2, 9, u"(1,-2,3)", CellEntry::Vector, {u" 1", u" -2"}},
        {"quoted label", {}, 2, 2, u"\"heading", CellEntry::Label, {u"\"heading"}},
        {"comment label", {}, 2, 2, u"// note", CellEntry::Label, {u"// note"}},
        {"empty text empties", {{2, 2, u" 9"}}, 2, 2, u"  ", CellEntry::Emptied, {u""}},
        {"no value is refused", {}, 2, 2, u"1/0", CellEntry::Refused, {u"1/0"}},
        {"no compile is refused", {}, 2, 2, u"sin(", CellEntry::Refused, {u"sin("}},
        {"a lone equals sign is refused", {}, 2, 2, u"=", CellEntry::Refused, {u"="}},
        {"empty x is undefined", {}, 2, 2, u"x+1", CellEntry::Refused, {u"x+1"}},
        {"label text after a blank", {{2, 3, u" 8"}}, 2, 2, u"hello", CellEntry::Refused, {u"hello", u" 8"}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty grid, so earlier results such as a vector's spill cannot
        // leak into later cases.
        grid = TableGridTexts(20, 10);
        Fill(c.before);
        EXPECT_EQ(input.Commit(grid, c.row, c.column, c.typed), c.entry);
        // Checks the target and the texts.size() - 1 cells to its right, and streams the index to
        // name the failing cell.
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(grid.Text(c.row, c.column + static_cast<int>(i)), c.texts[i]) << i;
    }
}

// A compile error reaches the sink only when the fourth argument is true. Without it the commit
// stays silent.
TEST_F(TableEditingTest, ShownCompileErrorsReachTheMessagesOnlyWhenAsked) {
    input.Commit(grid, 1, 1, u"sin(");
    EXPECT_TRUE(messages.texts.empty());
    input.Commit(grid, 1, 1, u"sin(", true);
    EXPECT_FALSE(messages.texts.empty());
}

// The stored table holds 100 at (1,1) while the grid holds 1, and the results follow the grid.
// Column 1 has 1 to 4 and a label, so the sum is 10, the count is 4 with the label not counted,
// and the average is 2.5. The final check shows the stored table is left as it was.
TEST_F(TableEditingTest, StatisticsAndCellsReadTheGridNotTheStoredTable) {
    doc.table.SetCellText(1, 1, u"100");
    Fill({{1, 1, u" 1"}, {2, 1, u" 2"}, {3, 1, u" 3"}, {4, 1, u" 4"}, {5, 1, u"\"label"}});
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"AverageC(1)", u" 2.5"}, {u"SumC(1)", u" 10"}, {u"CountC(1)", u" 4"},
        {u"MaxC(1)", u" 4"},       {u"MinC(1)", u" 1"},  {u"Cells(2,1)*10", u" 20"},
    };
    for (const auto& [formula, shown] : cases) {
        SCOPED_TRACE(std::string(formula.begin(), formula.end()));
        // Every formula goes into the same cell (1,5), so each commit overwrites the previous
        // result.
        EXPECT_EQ(input.Commit(grid, 1, 5, formula), CellEntry::Scalar);
        EXPECT_EQ(grid.Text(1, 5), shown);
    }
    EXPECT_EQ(doc.table.CellText(1, 1), u"100");
}

// While (2,1) is empty, reading it is refused. Once it shows 5, the formula reads that previous
// number and shows 6.
TEST_F(TableEditingTest, ACellReadingItselfUsesItsPreviousNumber) {
    EXPECT_EQ(input.Commit(grid, 2, 1, u"Cells(2,1)+1"), CellEntry::Refused);
    grid.SetText(2, 1, u" 5");
    EXPECT_EQ(input.Commit(grid, 2, 1, u"Cells(2,1)+1"), CellEntry::Scalar);
    EXPECT_EQ(grid.Text(2, 1), u" 6");
    // Reading itself 100000 times inside a sum still completes as a scalar.
    EXPECT_EQ(input.Commit(grid, 2, 1, u"Sum(k,1,100000,Cells(2,1))"), CellEntry::Scalar);
}

// The selection {1, 2, 4, 2} is rows 1 to 4 of column 2, and x comes from column 1 of each row.
// Row 4 has no x, so its cell is emptied.
TEST_F(TableEditingTest, TableFormulaFillsTheSelection) {
    Fill({{1, 1, u" 1"}, {2, 1, u" 2"}, {3, 1, u" 3"}, {2, 2, u" 99"}});
    EXPECT_TRUE(ApplyTableFormula(grid, Formula(u"x*2"), {1, 2, 4, 2}, env));
    EXPECT_EQ(grid.Text(1, 2), u" 2");
    EXPECT_EQ(grid.Text(3, 2), u" 6");
    EXPECT_EQ(grid.Text(4, 2), u"") << "an undefined value empties the cell";

    // The vector at column 2 fills columns 2 to 4. The next cell evaluated is column 5, which
    // fills 5 to 7, so spilled cells are not evaluated again. Here 1/3 shows 15 digits, against 12
    // for a committed cell.
    EXPECT_TRUE(ApplyTableFormula(grid, Formula(u"(l,j,1/3)"), {5, 2, 5, 6}, env));
    const std::vector<std::u16string> row5 = {u" 5", u" 2", u" 0.333333333333333", u" 5", u" 5", u" 0.333333333333333"};
    for (int column = 2; column <= 7; ++column) EXPECT_EQ(grid.Text(5, column), row5[column - 2]) << column;
    EXPECT_FALSE(ApplyTableFormula(grid, TVortanfunction{}, {1, 1, 1, 1}, env));
}

// Row 2 reads 10 and shows 11. Row 3 reads row 2 as it was before the fill, which is empty, so it
// is emptied rather than showing 12.
TEST_F(TableEditingTest, TableFormulaReadsCellsAsTheyWereBefore) {
    Fill({{1, 1, u" 10"}});
    ApplyTableFormula(grid, Formula(u"Cells(l-1,j)+1"), {2, 1, 4, 1}, env);
    EXPECT_EQ(grid.Text(2, 1), u" 11");
    EXPECT_EQ(grid.Text(3, 1), u"");
    ApplyTableFormula(grid, Formula(u"x+1"), {3, 1, 3, 1}, env);
    EXPECT_EQ(grid.Text(3, 1), u"") << "x of an empty row is undefined";
}

// The sum in the first cell empties (1,1), and the fill goes no further, so (2,1) keeps its 2.
TEST_F(TableEditingTest, AFillStopsAtTheFirstCellThatRunsOutOfBounds) {
    Fill({{1, 1, u" 1"}, {2, 1, u" 2"}});
    ApplyTableFormula(grid, Formula(u"Sum(k,1,100000000,k)"), {1, 1, 20, 10}, env);
    EXPECT_EQ(grid.Text(1, 1), u"");
    EXPECT_EQ(grid.Text(2, 1), u" 2");
}

// Pasting at (19,8) fits 3 of 4 columns and 2 of 3 lines. "\r\n" and "\n" both end a line, and
// cells above the paste point stay untouched.
TEST_F(TableEditingTest, PasteWritesAsFarAsTheGridReaches) {
    const PasteResult result =
        PasteText(grid, 19, 8, u"1\t2\t3\t4\r\n5\t6\t7\t8\n9\t10\t11\t12\n", input);
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(grid.Text(19, 8), u" 1");
    EXPECT_EQ(grid.Text(19, 10), u" 3");
    EXPECT_EQ(grid.Text(20, 8), u" 5");
    EXPECT_EQ(grid.Text(20, 10), u" 7");
    EXPECT_EQ(grid.Text(18, 8), u"");

    // A lone "\r" also ends a line. The vector on row 2 spills from column 1, so (2,3) shows 3.
    PasteText(grid, 1, 1, u"=2*3\t\"name\r(1,2,3)", input);
    EXPECT_EQ(grid.Text(1, 1), u" 6");
    EXPECT_EQ(grid.Text(1, 2), u"\"name");
    EXPECT_EQ(grid.Text(2, 3), u" 3");
}

// About a million characters of 12-value lines are clipped to the 20 rows and 10 columns, giving
// 200 cells.
TEST_F(TableEditingTest, HugePastesStayBounded) {
    std::u16string megabyte;
    while (megabyte.size() < 1'000'000) megabyte += u"123\t456\t789\t1\t2\t3\t4\t5\t6\t7\t8\t9\n";
    const PasteResult numbers = PasteText(grid, 1, 1, megabyte, input);
    EXPECT_EQ(numbers.rows, 20);
    EXPECT_EQ(numbers.cells, 200);

    TableGridTexts wide(100, 50);
    std::u16string formulas;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 50; ++column) formulas += u"l+j\t";
        formulas += u"\n";
    }
    // There are 100 × 50 = 5000 formulas. Beyond kMaxPastedFormulas they stay as text: (1,1) is
    // evaluated to 1+1, while the last cell keeps "l+j".
    const PasteResult evaluated = PasteText(wide, 1, 1, formulas, input);
    EXPECT_EQ(evaluated.formulasLeftAsText, 5000 - kMaxPastedFormulas);
    EXPECT_EQ(wide.Text(1, 1), u" 2");
    EXPECT_EQ(wide.Text(100, 50), u"l+j");
}

// Corners may be given in either order. Numbers lose their leading blank, labels keep their quote,
// an empty cell leaves an empty field, and each row ends with "\n". Pasting the copy back rebuilds
// an equal grid.
TEST_F(TableEditingTest, CopyGivesTabSeparatedLinesWithoutBlanks) {
    Fill({{1, 1, u" 1"}, {1, 2, u"\"a"}, {2, 2, u" -2"}});
    EXPECT_EQ(SelectionText(grid, {2, 2, 1, 1}), u"1\t\"a\n\t-2\n");
    TableGridTexts copy(20, 10);
    PasteText(copy, 1, 1, SelectionText(grid, {1, 1, 2, 2}), input);
    EXPECT_TRUE(copy == grid);
}

// Record keeps a snapshot, and Undo writes back the one before the newest. With only the opening
// snapshot, there is nothing to write back.
TEST_F(TableEditingTest, UndoWritesTheLastButOneSnapshotBack) {
    TableGridUndo undo;
    undo.Record(grid);
    EXPECT_FALSE(undo.Undo(grid, input)) << "nothing to undo right after opening";

    input.Commit(grid, 1, 1, u"5");
    input.Commit(grid, 1, 2, u"\"t");
    undo.Record(grid);
    undo.Record(grid);
    EXPECT_EQ(undo.Count(), 2u) << "an unchanged grid takes no step";
    input.Commit(grid, 3, 3, u"7");
    grid.SetText(1, 1, u"");
    undo.Record(grid);

    // The first Undo restores the second snapshot, with 5 and "t but no 7. The second Undo
    // restores the empty opening grid, and a third has none left.
    EXPECT_TRUE(undo.Undo(grid, input));
    EXPECT_EQ(grid.Text(1, 1), u" 5");
    EXPECT_EQ(grid.Text(1, 2), u"\"t");
    EXPECT_EQ(grid.Text(3, 3), u"");
    EXPECT_TRUE(undo.Undo(grid, input));
    EXPECT_EQ(grid.Text(1, 1), u"");
    EXPECT_FALSE(undo.Undo(grid, input));
}

// Opening shows numbers with a leading blank. Writing an unchanged grid reports no change and
// keeps 1/3 at full precision instead of the shown digits. A changed cell stores value 4 and text
// "4" without the blank.
TEST_F(TableEditingTest, OpeningAndAcceptingKeepValuesAndReportChanges) {
    doc.table.SetCellText(1, 1, u"2.5");
    doc.table.SetCellValue(2, 1, 1.0L / 3);
    doc.table.SetCellText(3, 2, u"\"x");
    TableGridTexts opened = GridFromTable(doc.table);
    EXPECT_EQ(opened.Text(1, 1), u" 2.5");
    EXPECT_EQ(opened.Text(3, 2), u"\"x");
    EXPECT_FALSE(WriteGridToTable(opened, doc.table));
    Real value = 0;
    ASSERT_TRUE(doc.table.CellValue(2, 1, value));
    EXPECT_EQ(value, 1.0L / 3) << "an untouched cell keeps its full value";

    opened.SetText(3, 2, u" 4");
    EXPECT_TRUE(WriteGridToTable(opened, doc.table));
    ASSERT_TRUE(doc.table.CellValue(3, 2, value));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(doc.table.CellText(3, 2), u"4");
}

// Shrinking 200 rows to 100 keeps row 100, with its value and full-precision 1/3. Column 10 keeps
// its width, the new column 12 gets the default width, and the table formula survives.
TEST_F(TableEditingTest, ResizingKeepsTheCellsBothSizesHave) {
    doc.table.Rebuild(200, 10);
    doc.table.SetCellText(100, 10, u"7");
    doc.table.SetCellText(101, 1, u"8");
    doc.table.SetCellValue(1, 1, 1.0L / 3);
    doc.table.columnWidths[10] = 90;
    SetFormulaText(doc.table.formula, u"x+1", kModeCalculator, false, messages);
    ResizeCellTable(doc.table, 100, 12);
    EXPECT_EQ(doc.table.Rows(), 100);
    EXPECT_EQ(doc.table.Columns(), 12);
    Real value = 0;
    EXPECT_TRUE(doc.table.CellValue(100, 10, value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(doc.table.CellValue(1, 1, value));
    EXPECT_EQ(value, 1.0L / 3);
    EXPECT_EQ(doc.table.columnWidths[10], 90);
    EXPECT_EQ(doc.table.columnWidths[12], TCellTable::kDefaultColumnWidth);
    EXPECT_EQ(doc.table.formula.TextType, u"x+1");
}

// Cells hold letters row by row: abc, def, ghi, jkl. MoveRow(1, 3) gives def, ghi, abc, jkl.
// MoveColumn(3, 1) turns row 2 into f d e. MoveRow(0, 9) leaves row 4 as l j k. Clear with
// reversed corners empties the whole grid.
TEST(TableGridTextsTest, RowsAndColumnsMoveWithTheirData) {
    TableGridTexts grid(4, 3);
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 3; ++column)
            grid.SetText(row, column, std::u16string(1, static_cast<char16_t>(u'a' + (row - 1) * 3 + column - 1)));
    grid.MoveRow(1, 3);
    EXPECT_EQ(grid.Text(1, 1), u"d");
    EXPECT_EQ(grid.Text(3, 1), u"a");
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Text(1, 2), u"b");
    grid.MoveColumn(3, 1);
    EXPECT_EQ(grid.Text(2, 1), u"f");
    EXPECT_EQ(grid.Text(2, 3), u"e");
    grid.MoveRow(0, 9);
    EXPECT_EQ(grid.Text(4, 3), u"k");
    EXPECT_TRUE(grid.HasText());
    grid.Clear({4, 3, 1, 1});
    EXPECT_FALSE(grid.HasText());
}

}  // namespace
}  // namespace vortan
