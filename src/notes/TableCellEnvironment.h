#pragma once

#include "formula/Environment.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// The environment of a formula computed for one grid cell: everything comes from the
// document's environment except the table, which is read from the grid's data cells
// (headers from the document), and j and l, the cell's column and row. Point positions
// are neither read from nor kept in the document's memo, since they may depend on
// grid contents the document does not hold yet.
class TableCellEnvironment final : public FormulaEnvironment {
public:
    TableCellEnvironment(FormulaEnvironment& document, const TableGridTexts& grid, int row, int column)
        : doc_(document), grid_(grid), row_(row), column_(column) {}

    Real ParameterValue(int slot) const override { return doc_.ParameterValue(slot); }
    void SetParameterValue(int slot, Real value) override { doc_.SetParameterValue(slot, value); }
    Real ParameterStep(int slot) const override { return doc_.ParameterStep(slot); }
    const TVortanfunction* UserFunction(int number) const override { return doc_.UserFunction(number); }
    const TVortanfunction* PointFormula(int number) const override { return doc_.PointFormula(number); }
    const TVortanfunction* BasePointFormula() const override { return doc_.BasePointFormula(); }
    bool CachedPointPosition(int, TValue&) const override { return false; }
    void StorePointPosition(int, const TValue&) override {}
    TValue ViewValue(int code) const override { return doc_.ViewValue(code); }
    Real DerivativeFallbackStep() const override { return doc_.DerivativeFallbackStep(); }
    int TableRows() const override { return grid_.Rows(); }
    int TableColumns() const override { return grid_.Columns(); }
    bool Cell(int row, int column, Real& value) const override;
    Real CurrentCellColumn() const override { return column_; }
    Real CurrentCellRow() const override { return row_; }
    bool KeyDown(int virtualKey) const override { return doc_.KeyDown(virtualKey); }
    AngleUnit Angles() const override { return doc_.Angles(); }
    bool CommonLogarithm() const override { return doc_.CommonLogarithm(); }
    bool AnglesFromZeroTo360() const override { return doc_.AnglesFromZeroTo360(); }
    Real Random01() override { return doc_.Random01(); }

private:
    FormulaEnvironment& doc_;
    const TableGridTexts& grid_;
    int row_;
    int column_;
};

}  // namespace vortan
