/*
 * Holds the texts of a rows×columns grid in one row-major vector of cells. Each cell caches the
 * number read from its text, and that cache is set only in SetText, so every write, clear and undo
 * goes through it. Moves rotate slices of the vector, and Limited normalizes selections for the
 * clearing and filling callers.
 */
#include "notes/TableGridTexts.h"

#include <algorithm>

#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"

namespace vortan {

// Sizes below 1 are raised to 1, so the vector is never empty.
TableGridTexts::TableGridTexts(int rows, int columns)
    : rows_(std::max(rows, 1)), columns_(std::max(columns, 1)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

const std::u16string& TableGridTexts::Text(int row, int column) const {
    // The static empty string lets the method return a reference even for a cell outside the grid.
    static const std::u16string empty;
    return Inside(row, column) ? At(row, column).text : empty;
}

void TableGridTexts::SetText(int row, int column, std::u16string text) {
    if (!Inside(row, column)) return;
    Cell& cell = At(row, column);
    Real value = 0;
    // The cached number is recomputed from the text on every write; a cell whose text is no number
    // holds 0 and is undefined.
    cell.defined = ReadCellNumber(text, value);
    cell.value = cell.defined ? value : 0;
    cell.text = std::move(text);
}

bool TableGridTexts::Number(int row, int column, Real& value) const {
    if (!Inside(row, column) || !At(row, column).defined) return false;
    value = At(row, column).value;
    return true;
}

TValue TableGridTexts::Operand(int row, int column) const {
    Real value = 0;
    return Number(row, column, value) ? Scalar(value) : Undefined();
}

bool TableGridTexts::HasText() const {
    return std::any_of(cells_.begin(), cells_.end(), [](const Cell& cell) { return !cell.text.empty(); });
}

void TableGridTexts::ClearRow(int row) {
    // A row outside the grid changes nothing, because SetText ignores it.
    for (int column = 1; column <= columns_; ++column) SetText(row, column, {});
}

void TableGridTexts::Clear(const GridSelection& area) {
    const GridSelection a = Limited(area);
    for (int row = a.top; row <= a.bottom; ++row)
        for (int column = a.left; column <= a.right; ++column) SetText(row, column, {});
}

void TableGridTexts::MoveRow(int from, int to) {
    if (from == to || from < 1 || to < 1 || from > rows_ || to > rows_) return;
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Index(std::min(from, to), 1));
    // The slice runs from the first cell of the lower row through the last cell of the higher row.
    const auto last = cells_.begin() + static_cast<std::ptrdiff_t>(Index(std::max(from, to), columns_) + 1);
    const auto width = static_cast<std::ptrdiff_t>(columns_);
    // Rotating left by one row width moves the row at from to the end of the slice: rows A B C,
    // moved from 1 to 3, become B C A. Rotating right instead gives C A B when moving from 3 to 1.
    if (from < to) std::rotate(first, first + width, last);
    else std::rotate(first, last - width, last);
}

void TableGridTexts::MoveColumn(int from, int to) {
    if (from == to || from < 1 || to < 1 || from > columns_ || to > columns_) return;
    for (int row = 1; row <= rows_; ++row) {
        const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Index(row, std::min(from, to)));
        const auto last = cells_.begin() + static_cast<std::ptrdiff_t>(Index(row, std::max(from, to)) + 1);
        // The same rotation is applied within each row, one cell wide.
        if (from < to) std::rotate(first, first + 1, last);
        else std::rotate(first, last - 1, last);
    }
}

GridSelection TableGridTexts::Limited(GridSelection area) const {
    if (area.top > area.bottom) std::swap(area.top, area.bottom);
    if (area.left > area.right) std::swap(area.left, area.right);
    // A selection lying wholly outside the grid clamps to an edge rather than becoming empty: top
    // 0 and bottom −2 turn into 1 and 1.
    area.top = std::clamp(area.top, 1, rows_);
    area.bottom = std::clamp(area.bottom, 1, rows_);
    area.left = std::clamp(area.left, 1, columns_);
    area.right = std::clamp(area.right, 1, columns_);
    return area;
}

bool TableGridTexts::operator==(const TableGridTexts& other) const {
    if (rows_ != other.rows_ || columns_ != other.columns_) return false;
    // Only the texts are compared, because the cached numbers follow from them.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].text != other.cells_[i].text) return false;
    return true;
}

std::u16string ShownCellText(std::u16string_view text) {
    std::u16string shown;
    // A leading "+" or "." gets no blank: "3.5" becomes " 3.5", while "+5" stays "+5".
    if (!text.empty() && ((text.front() >= u'0' && text.front() <= u'9') || text.front() == u'-')) shown = u" ";
    shown.append(text);
    return shown;
}

bool ReadCellNumber(std::u16string_view text, Real& value) {
    const std::u16string trimmed = TrimWhiteSpace(text);
    // A text that trims to nothing is no number, before the parser is ever asked.
    return !trimmed.empty() && ParseNumber(trimmed, value);
}

}  // namespace vortan
