#pragma once

#include "document/CellTable.h"
#include "formula/Value.h"

namespace vortan {

// The table commands of scripts, over the table of cells (rows 1..Rows and
// columns 1..Columns hold data; row 0 and column 0 are headers).

// The column a script operand names: a defined number of magnitude at most
// 2147483647 that rounds to 1..Columns; false otherwise.
bool ScriptTableColumn(const TCellTable& table, const TValue& operand, int& column);

// Stores a value in a cell: a defined 3-vector also fills the two cells to its right
// with its second and third components, another defined value fills the cell, an
// undefined one empties it. Returns the number of cells written (1 or 3).
int SetCellWithSpill(TCellTable& table, int row, int column, const TValue& value);

// Every data cell of the column becomes empty.
void ClearTableColumn(TCellTable& table, int column);
// The defined cells of the column move up in their order to rows 1, 2, ...; the cells
// below them are emptied. Returns the number of defined cells.
int TrimTableColumn(TCellTable& table, int column);
// Keeps the pairs of a row together: a row in which either cell is undefined is left
// out of both columns, then both are trimmed. Returns the number of pairs.
int TrimTableColumns(TCellTable& table, int first, int second);
// Trims the column, then sorts its defined cells ascending (or descending) by
// selection sort. Returns the number of defined cells.
int SortTableColumn(TCellTable& table, int column, bool descending);

}  // namespace vortan
