/*
 * Implements the script table commands on TCellTable: choosing a column from an operand, writing
 * values, clearing, trimming and sorting a column. Trimming underlies sorting and pair trimming:
 * it packs the defined cells of a column into rows 1 to n, keeping their order, and empties the
 * rest. Rows are counted from 1, so every per-row vector has Rows()+1 entries.
 */
#include "script/ScriptRunTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace vortan {

namespace {

// A cell counts as defined when CellValue reports that it holds a number.
bool Defined(const TCellTable& table, int row, int column) {
    Real value = 0;
    return table.CellValue(row, column, value);
}

Real ValueOf(const TCellTable& table, int row, int column) {
    Real value = 0;
    table.CellValue(row, column, value);
    return value;
}

// next is the row that receives the next kept cell; with rows 1 empty, 2 = 5 and 3 = 7 this gives
// row 1 = 5 and row 2 = 7, empties row 3 and returns 2.
int TrimColumnLeavingOut(TCellTable& table, int column, const std::vector<bool>& leftOut) {
    int next = 1;
    for (int row = 1; row <= table.Rows(); ++row) {
        if (leftOut[static_cast<std::size_t>(row)] || !Defined(table, row, column)) continue;
        if (row != next) table.WriteCell(next, column, table.ReadCell(row, column));
        ++next;
    }
    // Only cells that still have text are emptied.
    for (int row = next; row <= table.Rows(); ++row)
        if (!table.CellText(row, column).empty()) table.SetCellText(row, column, u"");
    return next - 1;
}

// Row 0 is a header and is never read; index 0 exists only so that rows can index the vector
// directly.
std::vector<bool> NoRows(const TCellTable& table) {
    return std::vector<bool>(static_cast<std::size_t>(table.Rows()) + 1);
}

void ExchangeCells(TCellTable& table, int a, int b, int column) {
    const TCellTable::Cell first = table.ReadCell(a, column);
    table.WriteCell(a, column, table.ReadCell(b, column));
    table.WriteCell(b, column, first);
}

// The first row of from..last holding the most extreme value beyond limit; 0 when none.
int ExtremeBeyond(const TCellTable& table, int column, int from, int last, Real limit, bool descending) {
    int found = 0;
    Real best = limit;
    for (int row = from; row <= last; ++row) {
        const Real v = ValueOf(table, row, column);
        if (descending ? v > best : v < best) {
            best = v;
            found = row;
        }
    }
    return found;
}

}  // namespace

bool ScriptTableColumn(const TCellTable& table, const TValue& operand, int& column) {
    if (!IsDefinedScalar(operand)) return false;
    long long rounded = 0;
    if (!RoundedInteger(operand.value, rounded) || rounded < 1 || rounded > table.Columns()) return false;
    column = static_cast<int>(rounded);
    return true;
}

int SetCellWithSpill(TCellTable& table, int row, int column, const TValue& value) {
    if (!value.effective) {
        table.SetCellText(row, column, u"");
        return 1;
    }
    table.SetCellValue(row, column, value.value);
    // Any defined value other than a vector fills just the one cell.
    if (value.dimension != DimVector) return 1;
    table.SetCellValue(row, column + 1, value.Ivalue);
    table.SetCellValue(row, column + 2, value.JValue);
    return 3;
}

void ClearTableColumn(TCellTable& table, int column) {
    for (int row = 1; row <= table.Rows(); ++row) table.SetCellText(row, column, u"");
}

int TrimTableColumn(TCellTable& table, int column) { return TrimColumnLeavingOut(table, column, NoRows(table)); }

int TrimTableColumns(TCellTable& table, int first, int second) {
    // Naming one column twice is a plain trim of that column.
    if (first == second) return TrimTableColumn(table, first);
    std::vector<bool> leftOut = NoRows(table);
    for (int row = 1; row <= table.Rows(); ++row)
        leftOut[static_cast<std::size_t>(row)] = !Defined(table, row, first) || !Defined(table, row, second);
    // The same left-out rows apply to both columns, so pairs stay on one row; the two counts are
    // equal, and the second is returned.
    TrimColumnLeavingOut(table, first, leftOut);
    return TrimColumnLeavingOut(table, second, leftOut);
}

int SortTableColumn(TCellTable& table, int column, bool descending) {
    // Sorting works on the packed rows 1 to count only.
    const int count = TrimTableColumn(table, column);
    for (int row = 1; row < count; ++row) {
        // Selection sort: with ascending [3,1,2], row 1 exchanges with row 2 to give [1,3,2], then
        // row 2 with row 3 to give [1,2,3].
        const int other = ExtremeBeyond(table, column, row + 1, count, ValueOf(table, row, column), descending);
        if (other != 0) ExchangeCells(table, row, other, column);
    }
    return count;
}

}  // namespace vortan
