/*
 * Keeps the table as one row-major vector of (rows + 1) × (columns + 1) cells, header row and
 * column included, with text, value and the defined flag kept consistent. Writing text parses a
 * number; writing a value formats its text; reads outside the table give empty text and no value.
 * Resize rebuilds and copies the overlapping part back.
 */
#include "document/CellTable.h"

#include <algorithm>

#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"

namespace vortan {

void TCellTable::Rebuild(int rows, int columns) {
    // E.g. Rebuild(0, 2) gives 1 row and 2 columns, so 2 × 3 = 6 cells; header cells are defined
    // with their own index as value but have no text.
    rows_ = std::clamp(rows, 1, kMaxRows);
    columns_ = std::clamp(columns, 1, kMaxColumns);
    cells_.assign(static_cast<std::size_t>(rows_ + 1) * (columns_ + 1), CellData{});
    columnWidths.assign(static_cast<std::size_t>(columns_ + 1), kDefaultColumnWidth);
    for (int c = 1; c <= columns_; ++c) At(0, c) = CellData{{}, static_cast<Real>(c), true};
    for (int r = 1; r <= rows_; ++r) At(r, 0) = CellData{{}, static_cast<Real>(r), true};
}

void TCellTable::Resize(int rows, int columns) {
    // The whole old table is copied first because Rebuild discards every cell; header cells come
    // from Rebuild and are not copied.
    const TCellTable old = *this;
    Rebuild(rows, columns);
    formula = old.formula;
    const int keptRows = std::min(rows_, old.rows_);
    const int keptColumns = std::min(columns_, old.columns_);
    for (int r = 1; r <= keptRows; ++r)
        for (int c = 1; c <= keptColumns; ++c) At(r, c) = old.At(r, c);
    for (int c = 1; c <= keptColumns && c < static_cast<int>(old.columnWidths.size()); ++c)
        columnWidths[static_cast<std::size_t>(c)] = old.columnWidths[static_cast<std::size_t>(c)];
    currentRow = std::clamp(old.currentRow, 1, rows_);
    currentColumn = std::clamp(old.currentColumn, 1, columns_);
}

void TCellTable::SetCellText(int row, int column, const std::u16string& text) {
    // Inside admits row 0 and column 0, so header cells can be written too.
    if (!Inside(row, column)) return;
    CellData& cell = At(row, column);
    cell.text = TrimWhiteSpace(text);
    Real v = 0;
    cell.defined = ParseNumber(cell.text, v);
    // An undefined cell's value is stored as 0.
    cell.value = cell.defined ? v : 0;
}

void TCellTable::SetCellValue(int row, int column, Real value) {
    if (!Inside(row, column)) return;
    CellData& cell = At(row, column);
    cell.text = FormatGeneral(value, 15);
    cell.value = value;
    cell.defined = true;
}

const std::u16string& TCellTable::CellText(int row, int column) const {
    static const std::u16string empty;
    return Inside(row, column) ? At(row, column).text : empty;
}

bool TCellTable::CellValue(int row, int column, Real& value) const {
    if (!Inside(row, column) || !At(row, column).defined) return false;
    value = At(row, column).value;
    return true;
}

TCellTable::Cell TCellTable::ReadCell(int row, int column) const {
    Cell cell;
    cell.text = CellText(row, column);
    cell.defined = CellValue(row, column, cell.value);
    if (!cell.defined) cell.value = 0;
    return cell;
}

void TCellTable::WriteCell(int row, int column, const Cell& cell) {
    SetCellText(row, column, cell.text);
    Real stored = 0;
    // E.g. text "1.50" with value 1.5 parses to 1.5, so the text stays; text "abc" with a defined
    // value 2 has its text replaced by the formatted 2; an undefined cell keeps its text as given.
    if (cell.defined && !(CellValue(row, column, stored) && stored == cell.value)) SetCellValue(row, column, cell.value);
}

bool TCellTable::RowHasText(int row) const {
    if (row < 0 || row > rows_) return false;
    // Only data columns 1..Columns are checked; row 0 is accepted.
    for (int c = 1; c <= columns_; ++c)
        if (!At(row, c).text.empty()) return true;
    return false;
}

}  // namespace vortan
