#pragma once

#include "document/CellTable.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// The editing grid opened on the table: every data cell's text as the grid shows it.
TableGridTexts GridFromTable(const TCellTable& table);

// Writes the grid's data cells back into the table, each with the number read from its
// text (or none). The grid must have the table's size; returns whether any cell changed.
bool WriteGridToTable(const TableGridTexts& grid, TCellTable& table);

// Changes the table's size keeping what fits: the data cells of the rows and columns
// both sizes have, the widths of the kept columns and the table formula; new columns get
// the default width.
void ResizeCellTable(TCellTable& table, int rows, int columns);

}  // namespace vortan
