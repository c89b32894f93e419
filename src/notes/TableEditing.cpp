/*
 * Turns texts typed or pasted into grid cells into labels, numbers or evaluated formula values,
 * and fills a selection with a table formula. Commit sorts the text in a fixed order: labels
 * first, then emptying, then numbers, then formulas, which CommitFormula compiles and evaluates
 * through EvaluateForCell. WriteCellValue is the single writer of computed values, both for cell
 * formulas and for ApplyTableFormula, and it reports how many columns a value took so that the
 * caller can step past them.
 */
#include "notes/TableEditing.h"

#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"
#include "notes/TableCellEnvironment.h"

namespace vortan {

namespace {

// Cell formulas show 12 significant digits; the table formula writes the shortest text.
constexpr int kCellFormulaDigits = 12;
// Fifteen significant digits is the most a double reproduces from decimal text in every case.
constexpr int kTableFormulaDigits = 15;

bool IsLabel(const std::u16string& text) {
    const std::size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return false;
    // Leading blanks and tabs are skipped, so "  //x" is a label too.
    return text[first] == u'"' || text.compare(first, 2, u"//") == 0;
}

std::u16string WithoutEqualsSign(const std::u16string& text) {
    std::u16string rest = TrimWhiteSpace(text);
    // Only one "=" is removed, and the blanks on both sides of it are trimmed.
    if (!rest.empty() && rest.front() == u'=') rest = TrimWhiteSpace(std::u16string_view(rest).substr(1));
    return rest;
}

bool HasValue(const TValue& value) {
    // Anything other than an effective scalar, zero scalar or vector counts as no value.
    return value.effective && (value.dimension == DimScalar || value.dimension == DimSZero || IsVector(value));
}

// x, y, z and w come from `grid`; Cells and CellsP read `table`.
TValue EvaluateWithTable(const TVortanfunction& formula, const TableGridTexts& grid, const TableGridTexts& table,
                         int row, int column, FormulaEnvironment& env, bool* outOfBounds) {
    // The table argument serves the Cells reads, but the operands below are always read from the
    // live grid, so in a fill they see cells written earlier.
    TableCellEnvironment cellEnv(env, table, row, column);
    Evaluator evaluator(cellEnv);
    const TValue value = evaluator.EvaluateFormula(formula, grid.Operand(row, 1), grid.Operand(row, 2),
                                                   grid.Operand(row, 3), grid.Operand(1, column));
    if (outOfBounds) *outOfBounds = evaluator.Aborted();
    return value;
}

}  // namespace

TValue EvaluateForCell(const TVortanfunction& formula, const TableGridTexts& grid, int row, int column,
                       FormulaEnvironment& env, bool* outOfBounds) {
    return EvaluateWithTable(formula, grid, grid, row, column, env, outOfBounds);
}

CellEntry TableCellInput::Commit(TableGridTexts& grid, int row, int column, const std::u16string& text,
                                 bool showErrors) {
    // Labels are checked first, so a quoted text keeps its blanks exactly as typed.
    if (IsLabel(text)) {
        grid.SetText(row, column, text);
        return CellEntry::Label;
    }
    if (TrimWhiteSpace(text).empty()) {
        grid.SetText(row, column, {});
        return CellEntry::Emptied;
    }
    const std::u16string rest = WithoutEqualsSign(text);
    Real number = 0;
    // A number is stored normalized: "= 5" becomes " 5".
    if (ReadCellNumber(rest, number)) {
        grid.SetText(row, column, ShownCellText(rest));
        return CellEntry::Number;
    }
    const CellEntry entry = CommitFormula(grid, row, column, rest, showErrors);
    // A refused entry keeps the original text, "=" included, for correction.
    if (entry == CellEntry::Refused) grid.SetText(row, column, text);
    return entry;
}

CellEntry TableCellInput::CommitFormula(TableGridTexts& grid, int row, int column, const std::u16string& formulaText,
                                        bool showErrors) {
    // The flag is reset here so that it describes this formula alone.
    outOfBounds_ = false;
    TVortanfunction formula;
    SilentMessages silent;
    MessageSink& sink = showErrors ? messages_ : static_cast<MessageSink&>(silent);
    // A compile that succeeds but produces no executable code is refused as well.
    if (!SetFormulaText(formula, formulaText, kModeCalculator, showErrors, sink) || formula.ExecType.empty())
        return CellEntry::Refused;
    const TValue value = EvaluateForCell(formula, grid, row, column, env_, &outOfBounds_);
    if (!HasValue(value)) return CellEntry::Refused;
    return WriteCellValue(grid, row, column, value, kCellFormulaDigits) == 3 ? CellEntry::Vector : CellEntry::Scalar;
}

int WriteCellValue(TableGridTexts& grid, int row, int column, const TValue& value, int digits) {
    if (!HasValue(value)) {
        // An empty cell still counts as one column, so the fill moves on by one.
        grid.SetText(row, column, {});
        return 1;
    }
    grid.SetText(row, column, ShownCellText(FormatGeneral(value.value, digits)));
    if (!IsVector(value)) return 1;
    // SetText ignores cells outside the grid, so a vector in the last column writes only its first
    // component, yet 3 is still returned.
    grid.SetText(row, column + 1, ShownCellText(FormatGeneral(value.Ivalue, digits)));
    grid.SetText(row, column + 2, ShownCellText(FormatGeneral(value.JValue, digits)));
    return 3;
}

bool ApplyTableFormula(TableGridTexts& grid, const TVortanfunction& formula, const GridSelection& selection,
                       FormulaEnvironment& env, std::chrono::milliseconds timeLimit) {
    if (formula.ExecType.empty()) return false;
    const GridSelection area = grid.Limited(selection);
    // Only a formula that reads the table needs the grid as it was before.
    const bool readsTable = DependsOn(tok::Cells, formula, env) || DependsOn(tok::CellsP, formula, env);
    // The copy is made only when the formula reads the table. Otherwise the table aliases the
    // grid, which is harmless because nothing then reads the cells.
    const TableGridTexts before = readsTable ? grid : TableGridTexts();
    const TableGridTexts& table = readsTable ? before : grid;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right;) {
            bool outOfBounds = false;
            const TValue value = EvaluateWithTable(formula, grid, table, row, column, env, &outOfBounds);
            // A vector advances by three, so the two cells it filled are never evaluated
            // themselves.
            column += WriteCellValue(grid, row, column, value, kTableFormulaDigits);
            // The check comes after the write, so the cell that ran out of bounds is emptied
            // first. The result is still true even when the fill stops early.
            if (outOfBounds || std::chrono::steady_clock::now() > deadline) return true;
        }
    }
    return true;
}

}  // namespace vortan
