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
    if (trimmed.empty() || trimmed.front() == u'"' || trimmed.starts_with(u"//")) return false;
    Real number = 0;
    std::u16string_view rest = trimmed;
    if (rest.front() == u'=') rest.remove_prefix(1);
    return !ReadCellNumber(rest, number);
}

void PasteLine(TableGridTexts& grid, int row, int left, std::u16string_view line, TableCellInput& input,
               PasteResult& result) {
    std::size_t position = 0;
    for (int column = left; column <= grid.Columns(); ++column) {
        const std::size_t tab = line.find(u'\t', position);
        const std::u16string_view piece = line.substr(position, tab == std::u16string_view::npos ? tab : tab - position);
        if (LooksLikeFormula(piece) && ++result.formulas > kMaxPastedFormulas) {
            grid.SetText(row, column, std::u16string(piece));
            ++result.formulasLeftAsText;
        } else {
            input.Commit(grid, row, column, std::u16string(piece));
        }
        ++result.cells;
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
            text += TrimWhiteSpace(grid.Text(row, column));
        }
        text += u'\n';
    }
    return text;
}

PasteResult PasteText(TableGridTexts& grid, int top, int left, std::u16string_view text, TableCellInput& input) {
    PasteResult result;
    if (!grid.Inside(top, left)) return result;
    std::size_t position = 0;
    for (int row = top; row <= grid.Rows() && position < text.size(); ++row) {
        PasteLine(grid, row, left, NextLine(text, position), input, result);
        ++result.rows;
    }
    return result;
}

}  // namespace vortan
