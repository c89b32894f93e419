/*
 * Checks the cell table's fixed headers and its resizing. Row 0 reads back each column's number
 * and column 0 reads back each row's number, while data cells start empty. Resize keeps whatever
 * lies inside the new bounds, including column widths and the formula, and brings the current row
 * down into range.
 */
#include <gtest/gtest.h>

#include "document/CellTable.h"

namespace vortan {
namespace {

// A fresh table has rows up to 200, so row 150 is a header cell, while 201 and -1 both lie
// outside. Cell (1,1) holds nothing and reads as false.
TEST(CellTableTest, HeadersHoldTheirNumbersAndDataStartsEmpty) {
    TCellTable table;
    Real v = 0;
    ASSERT_TRUE(table.CellValue(0, 7, v));
    EXPECT_EQ(v, 7);
    ASSERT_TRUE(table.CellValue(150, 0, v));
    EXPECT_EQ(v, 150);
    EXPECT_FALSE(table.CellValue(1, 1, v));
    EXPECT_FALSE(table.RowHasText(0));
    EXPECT_FALSE(table.CellValue(201, 1, v));
    EXPECT_FALSE(table.CellValue(-1, 1, v));
}

TEST(CellTableTest, ResizeKeepsTheOverlapWidthsAndFormula) {
    TCellTable table;
    table.SetCellValue(100, 10, 5);
    table.SetCellValue(101, 1, 6);
    table.SetCellText(3, 2, u"\"heading");
    table.columnWidths[10] = 90;
    table.formula.DispType = u"x+1";
    table.currentRow = 180;

    // Bounds are inclusive: after Resize(100, 12), row 100 survives and row 101 is gone.
    // columnWidths covers indices up to 12, with the two new columns at the default width, and
    // currentRow 180 comes down to 100.
    table.Resize(100, 12);

    EXPECT_EQ(table.Rows(), 100);
    EXPECT_EQ(table.Columns(), 12);
    Real v = 0;
    ASSERT_TRUE(table.CellValue(100, 10, v));
    EXPECT_EQ(v, 5);
    EXPECT_EQ(table.CellText(3, 2), u"\"heading");
    EXPECT_FALSE(table.CellValue(101, 1, v));
    EXPECT_EQ(table.columnWidths[10], 90);
    EXPECT_EQ(table.columnWidths[11], TCellTable::kDefaultColumnWidth);
    EXPECT_EQ(table.columnWidths[12], TCellTable::kDefaultColumnWidth);
    EXPECT_EQ(table.formula.DispType, u"x+1");
    EXPECT_EQ(table.currentRow, 100);
    ASSERT_TRUE(table.CellValue(0, 12, v));
    EXPECT_EQ(v, 12);
}

}  // namespace
}  // namespace vortan
