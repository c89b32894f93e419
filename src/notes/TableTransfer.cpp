/*
 * Moves cell texts between a document TCellTable and the editing grid, and resizes tables. Texts
 * gain the grid's leading blank on the way into the grid and lose it by trimming on the way back.
 * Resizing copies the old table, rebuilds it, and then copies back the cells, column widths and
 * formula that still fit.
 */
#include "notes/TableTransfer.h"

#include <algorithm>

#include "formula/TextCodec.h"

namespace vortan {

TableGridTexts GridFromTable(const TCellTable& table) {
    TableGridTexts grid(table.Rows(), table.Columns());
    for (int row = 1; row <= table.Rows(); ++row)
        for (int column = 1; column <= table.Columns(); ++column)
            grid.SetText(row, column, ShownCellText(table.CellText(row, column)));
    return grid;
}

bool WriteGridToTable(const TableGridTexts& grid, TCellTable& table) {
    bool changed = false;
    const int rows = std::min(grid.Rows(), table.Rows());
    const int columns = std::min(grid.Columns(), table.Columns());
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const TCellTable::Cell before = table.ReadCell(row, column);
            const std::u16string text = TrimWhiteSpace(grid.Text(row, column));
            // Cells whose text is unchanged are left alone.
            if (text == before.text) continue;
            table.SetCellText(row, column, text);
            // A cell counts as changed only if the table's stored cell differs after the write,
            // not merely its text.
            changed = changed || !(table.ReadCell(row, column) == before);
        }
    }
    return changed;
}

void ResizeCellTable(TCellTable& table, int rows, int columns) {
    // The copy is required because Rebuild replaces the table's contents.
    const TCellTable old = table;
    table.Rebuild(rows, columns);
    const int keptRows = std::min(old.Rows(), table.Rows());
    const int keptColumns = std::min(old.Columns(), table.Columns());
    for (int row = 1; row <= keptRows; ++row)
        for (int column = 1; column <= keptColumns; ++column) {
            const TCellTable::Cell cell = old.ReadCell(row, column);
            // Cells with neither text nor a value are skipped.
            if (!cell.text.empty() || cell.defined) table.WriteCell(row, column, cell);
        }
    // The loop starts at column 0, so the width at index 0 is kept as well.
    for (int column = 0; column <= keptColumns && column < static_cast<int>(old.columnWidths.size()); ++column)
        table.columnWidths[static_cast<std::size_t>(column)] = old.columnWidths[static_cast<std::size_t>(column)];
    table.formula = old.formula;
}

}  // namespace vortan
