#pragma once

#include <string>
#include <vector>

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

// The table of cells: rows 0..Rows, columns 0..Columns; row 0 and column 0 are
// headers, data lives in rows 1.. and columns 1... A cell holds the text typed
// and is defined exactly when that text reads as a number.
class TCellTable {
public:
    // One cell as a whole: what moving or copying a cell keeps.
    struct Cell {
        std::u16string text;
        Real value = 0;  // 0 when undefined
        bool defined = false;
        bool operator==(const Cell&) const = default;
    };

    static constexpr int kDefaultRows = 200;
    static constexpr int kDefaultColumns = 10;
    static constexpr int kDefaultColumnWidth = 60;
    static constexpr int kMaxRows = 1000;  // the options dialog's limits
    static constexpr int kMaxColumns = 500;

    TCellTable() { Rebuild(kDefaultRows, kDefaultColumns); }

    // Empties every cell and sets the size (clamped to 1..kMaxRows, 1..kMaxColumns); row 0
    // and column 0 hold the column and row numbers as values, without text.
    void Rebuild(int rows, int columns);
    // A new size that keeps the data cells, the widths of the columns that remain and the table formula.
    void Resize(int rows, int columns);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // Stores the trimmed text; the cell is defined when the text is a number.
    void SetCellText(int row, int column, const std::u16string& text);
    void SetCellValue(int row, int column, Real value);
    const std::u16string& CellText(int row, int column) const;
    bool CellValue(int row, int column, Real& value) const;
    bool RowHasText(int row) const;
    // Reads a whole cell (an empty one outside the table); writing keeps the text where it
    // reads as the same number, else stores the value with the table's own number text.
    Cell ReadCell(int row, int column) const;
    void WriteCell(int row, int column, const Cell& cell);

    TVortanfunction formula;  // the table formula
    std::vector<int> columnWidths;  // [0..Columns]
    // The editing grid's current cell when the note editor was last closed.
    int currentRow = 1;
    int currentColumn = 1;

private:
    struct CellData {
        std::u16string text;
        Real value = 0;
        bool defined = false;
    };
    bool Inside(int row, int column) const { return row >= 0 && row <= rows_ && column >= 0 && column <= columns_; }
    CellData& At(int row, int column) { return cells_[static_cast<std::size_t>(row) * (columns_ + 1) + column]; }
    const CellData& At(int row, int column) const {
        return cells_[static_cast<std::size_t>(row) * (columns_ + 1) + column];
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<CellData> cells_;
};

}  // namespace vortan
