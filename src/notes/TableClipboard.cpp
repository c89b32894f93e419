/*
 * Copies a selection out as tab-separated lines and pastes such text back into the editing grid.
 * SelectionText walks the clamped selection and trims each cell. PasteText splits the text into
 * lines with NextLine, and PasteLine splits each line at tabs. Every piece is classified by
 * LooksLikeFormula: plain pieces go through cell input, while formula pieces are evaluated only
 * while the shared PasteState still allows it.
 */
#include "notes/TableClipboard.h"

#include "formula/TextCodec.h"

namespace vortan {

namespace {

// The next line of text starting at `position`, which moves past its line break.
std::u16string_view NextLine(std::u16string_view text, std::size_t& position) {
    const std::size_t end = text.find_first_of(u"\r\n", position);
    const std::size_t stop = end == std::u16string_view::npos ? text.size() : end;
    const std::u16string_view line = text.substr(position, stop - position);
    position = stop;
    // CR LF is consumed as one break, so "a\r\nb" yields "a" and then "b" rather than an empty
    // line between them.
    if (position < text.size() && text[position] == u'\r') {
        ++position;
        if (position < text.size() && text[position] == u'\n') ++position;
    } else if (position < text.size()) {
        ++position;
    }
    return line;
}

bool LooksLikeFormula(std::u16string_view piece) {
    const std::u16string trimmed = TrimWhiteSpace(piece);
    // Empty pieces, quoted labels and "//" labels are committed normally, so they never count
    // against the formula limits.
    if (trimmed.empty() || trimmed.front() == u'"' || trimmed.starts_with(u"//")) return false;
    Real number = 0;
    std::u16string_view rest = trimmed;
    if (rest.front() == u'=') rest.remove_prefix(1);
    // One leading "=" is ignored, so "=5" counts as a number; any other text that does not read as
    // a number is treated as a formula.
    return !ReadCellNumber(rest, number);
}

struct PasteState {
    PasteResult result;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + kPasteFormulaTimeLimit;
    bool evaluating = true;

    // Whether the next formula piece is still evaluated.
    bool EvaluateFormula() {
        ++result.formulas;
        // The count grows before the check, so pieces left as text are counted too. The && makes
        // refusal permanent: the 2001st formula and every later one stay text.
        evaluating = evaluating && result.formulas <= kMaxPastedFormulas && std::chrono::steady_clock::now() < deadline;
        return evaluating;
    }
};

void PasteLine(TableGridTexts& grid, int row, int left, std::u16string_view line, TableCellInput& input,
               PasteState& state) {
    std::size_t position = 0;
    for (int column = left; column <= grid.Columns(); ++column) {
        const std::size_t tab = line.find(u'\t', position);
        // When there is no further tab, a length of npos takes the rest of the line.
        const std::u16string_view piece = line.substr(position, tab == std::u16string_view::npos ? tab : tab - position);
        if (!LooksLikeFormula(piece)) {
            input.Commit(grid, row, column, std::u16string(piece));
        } else if (state.EvaluateFormula()) {
            input.Commit(grid, row, column, std::u16string(piece));
            // A formula that exhausted the evaluator's bounds stops evaluation for the rest of the
            // paste.
            state.evaluating = !input.LastRanOutOfBounds();
        } else {
            // The text is stored directly, so it is kept untrimmed and without a value.
            grid.SetText(row, column, std::u16string(piece));
            ++state.result.formulasLeftAsText;
        }
        ++state.result.cells;
        // A trailing tab yields one more, empty piece: "a\t" writes "a" and then empties the next
        // cell.
        if (tab == std::u16string_view::npos) return;
        position = tab + 1;
    }
}

}  // namespace

std::u16string SelectionText(const TableGridTexts& grid, const GridSelection& selection) {
    const GridSelection area = grid.Limited(selection);
    std::u16string text;
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right; ++column) {
            if (column > area.left) text += u'\t';
            // Trimming drops the blank that ShownCellText puts before numbers.
            text += TrimWhiteSpace(grid.Text(row, column));
        }
        text += u'\n';
    }
    return text;
}

PasteResult PasteText(TableGridTexts& grid, int top, int left, std::u16string_view text, TableCellInput& input) {
    PasteState state;
    // A start outside the grid writes nothing and returns all zeros.
    if (!grid.Inside(top, left)) return state.result;
    std::size_t position = 0;
    // A final line break ends the text, so "a\n" fills one row and not two.
    for (int row = top; row <= grid.Rows() && position < text.size(); ++row) {
        PasteLine(grid, row, left, NextLine(text, position), input, state);
        ++state.result.rows;
    }
    return state.result;
}

}  // namespace vortan
