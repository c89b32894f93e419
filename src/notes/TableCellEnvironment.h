#pragma once

#include "formula/ForwardingEnvironment.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// The environment of a formula computed for one grid cell: everything comes from the
// document's environment except the table, which is read from the grid's data cells
// (headers from the document), and j and l, the cell's column and row. Point positions
// are neither read from nor kept in the document's memo, since they may depend on
// grid contents the document does not hold yet.
class TableCellEnvironment final : public ForwardingEnvironment {
public:
    TableCellEnvironment(FormulaEnvironment& document, const TableGridTexts& grid, int row, int column)
        : ForwardingEnvironment(document), grid_(grid), row_(row), column_(column) {}

    bool CachedPointPosition(int, TValue&) const override { return false; }
    void StorePointPosition(int, const TValue&) override {}
    int TableRows() const override { return grid_.Rows(); }
    int TableColumns() const override { return grid_.Columns(); }
    bool Cell(int row, int column, Real& value) const override;
    Real CurrentCellColumn() const override { return column_; }
    Real CurrentCellRow() const override { return row_; }

private:
    const TableGridTexts& grid_;
    int row_;
    int column_;
};

}  // namespace vortan
