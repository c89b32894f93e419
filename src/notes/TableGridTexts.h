#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formula/Value.h"

namespace vortan {

// A rectangle of data cells, inclusive; rows and columns count from 1.
struct GridSelection {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;
};

// The texts of the table's editing grid: data cells in rows 1..Rows and columns
// 1..Columns. A cell's number is read from its text, so the grid never holds a value
// that its text does not show.
class TableGridTexts {
public:
    TableGridTexts(int rows = 1, int columns = 1);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    bool Inside(int row, int column) const { return row >= 1 && row <= rows_ && column >= 1 && column <= columns_; }

    // Empty outside the data cells.
    const std::u16string& Text(int row, int column) const;
    // Stores the text as given; outside the data cells nothing happens.
    void SetText(int row, int column, std::u16string text);
    // The number the cell's text reads as; false when it holds none or lies outside.
    bool Number(int row, int column, Real& value) const;
    // The cell's number as a formula operand: undefined when it holds none.
    TValue Operand(int row, int column) const;

    // Whether any data cell holds text.
    bool HasText() const;

    void ClearRow(int row);
    void Clear(const GridSelection& area);
    // The data of one row (column) moves to another place; those in between shift by one.
    void MoveRow(int from, int to);
    void MoveColumn(int from, int to);
    // The selection limited to the data cells (corners in any order).
    GridSelection Limited(GridSelection area) const;

    bool operator==(const TableGridTexts& other) const;

private:
    struct Cell {
        std::u16string text;
        Real value = 0;
        bool defined = false;
    };
    Cell& At(int row, int column) { return cells_[Index(row, column)]; }
    const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column - 1);
    }

    int rows_ = 1;
    int columns_ = 1;
    std::vector<Cell> cells_;
};

// How the grid shows a text: one leading blank before a digit or "-".
std::u16string ShownCellText(std::u16string_view text);
// A cell's number from its text; blanks around it are ignored.
bool ReadCellNumber(std::u16string_view text, Real& value);

}  // namespace vortan
