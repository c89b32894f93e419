#pragma once

#include <deque>
#include <string>
#include <vector>

#include "notes/TableEditing.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// The grid's own undo while the editor is open: snapshots of the data cells, one string
// per row with the cells joined by tabs.
class TableGridUndo {
public:
    // Older snapshots are forgotten beyond this many, which bounds the memory a large
    // table's history can take.
    static constexpr std::size_t kMaxSnapshots = 100;

    // Records the grid; a snapshot equal to the last one is not kept twice.
    void Record(const TableGridTexts& grid);
    // With at least two snapshots, writes the last-but-one back (a row of separators only
    // is emptied, other cells go through cell input) and drops the last. False otherwise.
    bool Undo(TableGridTexts& grid, TableCellInput& input);
    bool CanUndo() const { return snapshots_.size() >= 2; }
    std::size_t Count() const { return snapshots_.size(); }
    void Clear() { snapshots_.clear(); }

private:
    using Snapshot = std::vector<std::u16string>;
    static Snapshot Take(const TableGridTexts& grid);
    static void Restore(const Snapshot& snapshot, TableGridTexts& grid, TableCellInput& input);

    std::deque<Snapshot> snapshots_;
};

}  // namespace vortan
