/*
 * Tests the table helpers the script uses: trimming one or two columns, sorting, turning an
 * operand into a column number, and the table statements run through a script, with the grid
 * notices and ChangedNames marks they leave.
 */
#include "ScriptRunTestSupport.h"

#include "script/ScriptRunTable.h"

namespace vortan {
namespace {

// A column written as texts from row 1 on; "" is an empty cell.
void FillColumn(TCellTable& table, int column, const std::vector<std::u16string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) table.SetCellText(static_cast<int>(i) + 1, column, texts[i]);
}

// Collects the texts of rows 1 to rows of one column, with empty text for empty cells.
std::vector<std::u16string> ColumnTexts(const TCellTable& table, int column, int rows) {
    std::vector<std::u16string> texts;
    for (int row = 1; row <= rows; ++row) texts.push_back(table.CellText(row, column));
    return texts;
}

TEST(ScriptRunTable, TrimMovesDefinedCellsUpInOrder) {
    TCellTable table;
    FillColumn(table, 2, {u"", u"3", u"// note", u"1.50", u"", u"-2"});
    // Only numbers count as defined, so the comment and the blanks are dropped. The three numbers
    // move up in order with their text unchanged, and the count of numbers kept is returned.
    EXPECT_EQ(TrimTableColumn(table, 2), 3);
    EXPECT_EQ(ColumnTexts(table, 2, 7), (std::vector<std::u16string>{u"3", u"1.50", u"-2", u"", u"", u"", u""}));
}

TEST(ScriptRunTable, TrimColumnsKeepsThePairsOfARow) {
    TCellTable table;
    FillColumn(table, 1, {u"1", u"", u"3", u"4", u"x"});
    FillColumn(table, 2, {u"5", u"6", u"", u"8", u"9"});
    // A row is kept only if both columns hold a number. "x" in row 5 is not a number, so only rows
    // 1 and 4 are kept.
    EXPECT_EQ(TrimTableColumns(table, 1, 2), 2);
    EXPECT_EQ(ColumnTexts(table, 1, 5), (std::vector<std::u16string>{u"1", u"4", u"", u"", u""}));
    EXPECT_EQ(ColumnTexts(table, 2, 5), (std::vector<std::u16string>{u"5", u"8", u"", u"", u""}));
    EXPECT_EQ(TrimTableColumns(table, 1, 1), 2);
    EXPECT_EQ(ColumnTexts(table, 1, 3), (std::vector<std::u16string>{u"1", u"4", u""}));
}

TEST(ScriptRunTable, SortsAscendingAndDescending) {
    TCellTable table;
    FillColumn(table, 1, {u"3", u"", u"1", u"2", u"1"});
    // Returns the number of defined cells. The empty cell moves to the end, and equal values stay
    // next to each other.
    EXPECT_EQ(SortTableColumn(table, 1, false), 4);
    EXPECT_EQ(ColumnTexts(table, 1, 5), (std::vector<std::u16string>{u"1", u"1", u"2", u"3", u""}));
    EXPECT_EQ(SortTableColumn(table, 1, true), 4);
    EXPECT_EQ(ColumnTexts(table, 1, 4), (std::vector<std::u16string>{u"3", u"2", u"1", u"1"}));
}

TEST(ScriptRunTable, ColumnOperandsMustNameAColumn) {
    TCellTable table;
    int column = 0;
    // Operands round to the nearest integer and must give 1 to 10: 0.6 becomes 1 and 10.4 becomes
    // 10. 0, 11, -3, 3e9, an undefined value and a vector are all refused, and column stays 0.
    const std::vector<std::pair<TValue, int>> cases{
        {Scalar(1), 1},     {Scalar(0.6L), 1},     {Scalar(10), 10},      {Scalar(10.4L), 10},
        {Scalar(0), 0},     {Scalar(11), 0},       {Scalar(-3), 0},       {Scalar(3e9L), 0},
        {Undefined(), 0},   {Vector(1, 2, 3), 0}};
    for (const auto& [operand, expected] : cases) {
        column = 0;
        EXPECT_EQ(ScriptTableColumn(table, operand, column), expected != 0) << static_cast<double>(operand.value);
        EXPECT_EQ(column, expected);
    }
}

TEST_F(ScriptRunFixture, TableCommandsChangeTheTableAndTheGrid) {
    TCellTable& table = session.doc.table;
    FillColumn(table, 1, {u"5", u"", u"2"});
    FillColumn(table, 2, {u"7", u"8"});
    FillColumn(table, 3, {u"1"});
    session.sampler.ChangedNames.ClearSet();
    // TrimColumn(11) and ClrColumn(1/0) are refused without a notice. The two grid notices come
    // from sorting column 1, with its two numbers, and from clearing column 2 over all rows.
    Run({u"// Table", u"SortColumn(1)", u"ClrColumn(2)", u"TrimColumn(11)", u"ClrColumn(1/0)"});
    EXPECT_EQ(ColumnTexts(table, 1, 3), (std::vector<std::u16string>{u"2", u"5", u""}));
    EXPECT_EQ(ColumnTexts(table, 2, 2), (std::vector<std::u16string>{u"", u""}));
    EXPECT_EQ(host.gridColumns, (std::vector<std::vector<int>>{{1, 2}, {2, table.Rows()}}));
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::SumC));
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::Cells));
    Run({u"// Table", u"ClrAllCells"});
    EXPECT_TRUE(table.CellText(1, 3).empty());
    EXPECT_EQ(table.Rows(), TCellTable::kDefaultRows);
}

}  // namespace
}  // namespace vortan
