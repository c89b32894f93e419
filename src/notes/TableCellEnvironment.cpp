/*
 * Reads a grid formula's table cells: row or column 0 from the document, others from the grid.
 */
#include "notes/TableCellEnvironment.h"

namespace vortan {

bool TableCellEnvironment::Cell(int row, int column, Real& value) const {
    if (row == 0 || column == 0) return Base().Cell(row, column, value);
    return grid_.Number(row, column, value);
}

}  // namespace vortan
