/*
 * Runs the script statements on the table: emptying all cells and the column commands. Each
 * command changes session_.doc.table, tells host_ which grid cells to show again, and ends with
 * TableChanged so that formulas reading the table are evaluated again.
 */
#include "formula/TokenTable.h"
#include "script/ScriptRunTable.h"
#include "script/ScriptRunner.h"

namespace vortan {

void ScriptRunner::ClearAllCells() {
    TCellTable& table = session_.doc.table;
    // Rebuilding at the current size empties every cell but keeps the dimensions.
    table.Rebuild(table.Rows(), table.Columns());
    table.formula = session_.doc.EmptyFormula;
    host_.GridEmptied();
    TableChanged();
}

void ScriptRunner::ColumnCommand(const Tlineset& line, const ScriptSlots& slots) {
    TCellTable& table = session_.doc.table;
    int column = 0;
    // An operand that names no column ends the statement with nothing changed.
    if (!ScriptTableColumn(table, Evaluate(line, 0, slots), column)) return;
    switch (line.Stype) {
        case stmt::ClrColumn:
            ClearTableColumn(table, column);
            host_.GridColumnChanged(column, table.Rows());
            break;
        case stmt::TrimColumn:
            TrimTableColumn(table, column);
            host_.GridColumnChanged(column, table.Rows());
            break;
        case stmt::TrimColumns: {
            int second = 0;
            // An invalid second column also ends the statement before either column is trimmed.
            if (!ScriptTableColumn(table, Evaluate(line, 1, slots), second)) return;
            TrimTableColumns(table, column, second);
            host_.GridColumnChanged(column, table.Rows());
            host_.GridColumnChanged(second, table.Rows());
            break;
        }
        // The remaining column statements are SortColumn and SortDesColumn; the grid is told only
        // about the rows the sort returns.
        default:
            host_.GridColumnChanged(column, SortTableColumn(table, column, line.Stype == stmt::SortDesColumn));
            break;
    }
    TableChanged();
}

// Formulas that read the table, directly or through its statistics, are evaluated again.
void ScriptRunner::TableChanged() {
    // Every token code from AverageC to QrtlC is marked, so every table statistic in that range
    // counts as changed.
    for (int code = tok::AverageC; code <= tok::QrtlC; ++code) session_.sampler.MarkNamesChanged({char16_t(code)});
    MarkName(tok::Cells);
    MarkName(tok::CellsP);
    session_.picture.DataChanged = true;
}

}  // namespace vortan
