#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "notes/TableEditing.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// The selection as clipboard text: one line per row, ended by a line break, the cells
// of a row separated by tabs, each without its surrounding blanks.
std::u16string SelectionText(const TableGridTexts& grid, const GridSelection& selection);

// What a paste wrote.
struct PasteResult {
    int rows = 0;              // grid rows that received text
    int cells = 0;             // cells written
    int formulas = 0;            // formula pieces met
    int formulasLeftAsText = 0;  // formula pieces stored unevaluated (see below)
};

// Pasting evaluates at most this many formula pieces, and none after one has run out of the
// evaluator's bounds or once kPasteFormulaTimeLimit has passed; the others keep their text as
// a refused entry does, so that a huge clipboard of formulas cannot stall the editor.
inline constexpr int kMaxPastedFormulas = 2000;
inline constexpr std::chrono::milliseconds kPasteFormulaTimeLimit{3000};

// Splits the text into lines (CR LF, LF or CR) and each line at tabs, and commits the
// pieces from (top, left) onwards through cell input, as far as the grid reaches. The
// text is read once from the front: lines below the last row are never looked at and
// pieces beyond the last column are skipped without being copied.
PasteResult PasteText(TableGridTexts& grid, int top, int left, std::u16string_view text, TableCellInput& input);

}  // namespace vortan
