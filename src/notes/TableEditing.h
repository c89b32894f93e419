#pragma once

#include <chrono>
#include <string>

#include "formula/Environment.h"
#include "formula/Formula.h"
#include "formula/Messages.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// What a text committed to a grid cell became.
enum class CellEntry {
    Emptied,  // an empty text: the cell holds nothing
    Label,    // "//..." or "\"...": kept as typed, without a value
    Number,   // a decimal number, shown with one leading blank
    Scalar,   // a formula with a number as its value
    Vector,   // a formula with a 3-vector as its value: the cell and the next two
    Refused,  // a formula that does not compile or has no value: the text stays for correction
};

inline bool Accepted(CellEntry entry) { return entry != CellEntry::Refused; }

// The value of a formula computed for the grid cell (row, column): x, y, z from columns
// 1, 2, 3 of the row, w from row 1 of the column, j and l the column and the row, and
// Cells and CellsP reading the grid's data cells. `outOfBounds`, when given, tells whether the
// evaluation ran out of the evaluator's bounds.
TValue EvaluateForCell(const TVortanfunction& formula, const TableGridTexts& grid, int row, int column,
                       FormulaEnvironment& env, bool* outOfBounds = nullptr);

// Interprets texts committed to grid cells. A cell formula's compile errors go to the
// message sink when shown; pasting and undo interpret silently.
class TableCellInput {
public:
    TableCellInput(FormulaEnvironment& env, MessageSink& messages) : env_(env), messages_(messages) {}

    CellEntry Commit(TableGridTexts& grid, int row, int column, const std::u16string& text, bool showErrors = false);
    // The last formula committed ran out of the evaluator's bounds.
    bool LastRanOutOfBounds() const { return outOfBounds_; }

private:
    CellEntry CommitFormula(TableGridTexts& grid, int row, int column, const std::u16string& formulaText,
                            bool showErrors);

    FormulaEnvironment& env_;
    MessageSink& messages_;
    bool outOfBounds_ = false;
};

// Writes a computed value into the grid from (row, column): a defined 3-vector fills the
// cell and the next two to its right, another defined value the cell, in general format
// with `digits` significant digits; an undefined value empties the cell. Returns the
// number of columns the value took (1 or 3).
int WriteCellValue(TableGridTexts& grid, int row, int column, const TValue& value, int digits);

// The table formula over the selection: every selected cell, row by row from the top and
// left to right, gets the formula's value for that cell (a vector takes three columns and
// the next two are skipped). Cells and CellsP read the grid as it was before the first
// cell was written. Nothing happens when the formula has no compiled form; returns
// whether it ran.
//
// Each cell's evaluation is bounded by the evaluator, but a large selection could still
// take very long: the fill stops at the first cell whose evaluation runs out of those
// bounds (that cell is emptied) or once `timeLimit` has passed; the cells not reached keep
// their texts.
inline constexpr std::chrono::milliseconds kTableFillTimeLimit{10000};
bool ApplyTableFormula(TableGridTexts& grid, const TVortanfunction& formula, const GridSelection& selection,
                       FormulaEnvironment& env, std::chrono::milliseconds timeLimit = kTableFillTimeLimit);

}  // namespace vortan
