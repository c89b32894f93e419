#include "document/CellTable.h"

#include <algorithm>

#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"

namespace vortan {

void TCellTable::Rebuild(int rows, int columns) {
    rows_ = std::clamp(rows, 1, kMaxRows);
    columns_ = std::clamp(columns, 1, kMaxColumns);
    cells_.assign(static_cast<std::size_t>(rows_ + 1) * (columns_ + 1), CellData{});
    columnWidths.assign(static_cast<std::size_t>(columns_ + 1), kDefaultColumnWidth);
}

void TCellTable::SetCellText(int row, int column, const std::u16string& text) {
    if (!Inside(row, column)) return;
    CellData& cell = At(row, column);
    cell.text = TrimWhiteSpace(text);
    Real v = 0;
    cell.defined = ParseNumber(cell.text, v);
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

bool TCellTable::RowHasText(int row) const {
    if (row < 0 || row > rows_) return false;
    for (int c = 1; c <= columns_; ++c)
        if (!At(row, c).text.empty()) return true;
    return false;
}

}  // namespace vortan
