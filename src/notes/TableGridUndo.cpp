/*
 * Keeps a bounded stack of grid snapshots, each row stored as one tab-joined string. The last
 * snapshot always mirrors the current grid, so Undo drops it and restores the one beneath. That
 * one stays in place as the new current state.
 */
#include "notes/TableGridUndo.h"

namespace vortan {

void TableGridUndo::Record(const TableGridTexts& grid) {
    Snapshot snapshot = Take(grid);
    // Recording twice in a row without an edit therefore adds no undo step.
    if (!snapshots_.empty() && snapshots_.back() == snapshot) return;
    snapshots_.push_back(std::move(snapshot));
    // The oldest snapshot is dropped, so at most 100 states are kept.
    if (snapshots_.size() > kMaxSnapshots) snapshots_.pop_front();
}

bool TableGridUndo::Undo(TableGridTexts& grid, TableCellInput& input) {
    if (!CanUndo()) return false;
    snapshots_.pop_back();
    Restore(snapshots_.back(), grid, input);
    return true;
}

TableGridUndo::Snapshot TableGridUndo::Take(const TableGridTexts& grid) {
    Snapshot snapshot(static_cast<std::size_t>(grid.Rows()));
    for (int row = 1; row <= grid.Rows(); ++row) {
        std::u16string& line = snapshot[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= grid.Columns(); ++column) {
            if (column > 1) line += u'\t';
            line += grid.Text(row, column);
        }
    }
    return snapshot;
}

void TableGridUndo::Restore(const Snapshot& snapshot, TableGridTexts& grid, TableCellInput& input) {
    // Only the rows that both the grid and the snapshot have are restored.
    for (int row = 1; row <= grid.Rows() && row <= static_cast<int>(snapshot.size()); ++row) {
        const std::u16string& line = snapshot[static_cast<std::size_t>(row - 1)];
        // A row of tabs only is cleared directly, skipping a commit per cell.
        if (line.find_first_not_of(u'\t') == std::u16string::npos) {
            grid.ClearRow(row);
            continue;
        }
        std::size_t position = 0;
        for (int column = 1; column <= grid.Columns(); ++column) {
            const std::size_t tab = line.find(u'\t', position);
            const std::size_t stop = tab == std::u16string::npos ? line.size() : tab;
            // The texts are committed again so that their numbers are recomputed; missing trailing
            // columns commit empty text.
            input.Commit(grid, row, column, line.substr(position, stop - position));
            position = tab == std::u16string::npos ? line.size() : tab + 1;
        }
    }
}

}  // namespace vortan
