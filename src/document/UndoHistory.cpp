/*
 * Gives a document undo and redo through whole-text snapshots. `TBackUp` keeps snapshots in
 * `Blist`, with `BackupPt` as the cursor and `lastpt` as the end. `UndoHistory` writes the
 * document into the shared working buffer and pushes it. To undo or redo, it reads a snapshot back
 * into the document and notifies the observer.
 */
#include "document/UndoHistory.h"

#include <algorithm>

#include "document/ProjectFile.h"

namespace vortan {

void TBackUp::Clear() {
    for (auto& snapshot : Blist) snapshot.Clear();
    AreaOnly.fill(false);
    BackupPt = 0;
    lastpt = 0;
}

void TBackUp::push(const TstringData& text, bool areaOnly) {
    // A snapshot equal to the one before the cursor is dropped, so repeated hooks store nothing.
    if (BackupPt > 0 && Blist[static_cast<std::size_t>(BackupPt - 1)].SameLines(text)) return;
    // Example: with 50 snapshots held, slot 0 rotates into spare slot 50 and is cleared, and the
    // new snapshot goes to slot 49.
    if (BackupPt == kCapacity) {
        // The oldest snapshot goes to the spare slot at the end and is freed there.
        std::rotate(Blist.begin(), Blist.begin() + 1, Blist.end());
        std::rotate(AreaOnly.begin(), AreaOnly.begin() + 1, AreaOnly.end());
        Blist[kCapacity].Clear();
        BackupPt = kCapacity - 1;
    }
    // Clearing the slots after the cursor cuts off the redo branch.
    for (int i = BackupPt; i < lastpt; ++i) Blist[static_cast<std::size_t>(i)].Clear();
    Blist[static_cast<std::size_t>(BackupPt)].Assign({text.Lines().begin(), text.Lines().end()});
    AreaOnly[static_cast<std::size_t>(BackupPt)] = areaOnly;
    lastpt = ++BackupPt;
}

bool TBackUp::Pop(TstringData& text, bool& areaOnly) {
    if (BackupPt <= 0) return false;
    --BackupPt;
    // Copies the whole buffer, its reading state included.
    text = Blist[static_cast<std::size_t>(BackupPt)];
    areaOnly = AreaOnly[static_cast<std::size_t>(BackupPt)];
    return true;
}

bool TBackUp::GetNextData(TstringData& text, bool& areaOnly) {
    if (BackupPt >= lastpt - 1) return false;
    ++BackupPt;
    text = Blist[static_cast<std::size_t>(BackupPt)];
    // Uses the flag of the slot the cursor steps away from.
    areaOnly = AreaOnly[static_cast<std::size_t>(BackupPt - 1)];
    return true;
}

UndoHistory::UndoHistory(TDocument& document, TstringData& workingBuffer) : doc_(document), work_(workingBuffer) {
    // The hook captures `this`; the destructor removes it so the document never calls a destroyed
    // history.
    doc_.SetSnapshotHook([this] { TakeSnapshot(false); });
}

UndoHistory::~UndoHistory() { doc_.SetSnapshotHook(nullptr); }

void UndoHistory::TakeSnapshot(bool areaOnly) {
    // During a drag, only the first step is recorded.
    if (nowMouseDown_ && !dragFirst_) return;
    PushCurrentState(areaOnly);
    UpdateControls();
}

void UndoHistory::PushCurrentState(bool areaOnly) {
    WriteDocument(doc_, work_);
    backup_.push(work_, areaOnly);
}

// From the newest state the present is recorded first, so that redo can return to it.
void UndoHistory::Undo() {
    if (!backup_.empty()) {
        bool areaOnly = false;
        // Example: after pushes s0 and s1 (cursor 2), the present is pushed at slot 2 and popped
        // straight back. The next pop then restores s1, and redo can still reach slot 2.
        if (!backup_.CanGoFward()) {
            PushCurrentState(false);
            TstringData present;
            backup_.Pop(present, areaOnly);
        }
        if (backup_.Pop(work_, areaOnly)) Restore(areaOnly);
    }
    UpdateControls();
}

void UndoHistory::Redo() {
    bool areaOnly = false;
    if (backup_.GetNextData(work_, areaOnly)) Restore(areaOnly);
    UpdateControls();
}

void UndoHistory::ClearHistory() {
    backup_.Clear();
    UpdateControls();
}

// The restored state is in general not what was last saved, so the document
// counts as modified and replacing it will ask first.
void UndoHistory::Restore(bool areaOnly) {
    ReadDocument(doc_, work_, areaOnly, doc_.Messages());
    // An area-only restore leaves `DocumentModified` untouched.
    if (areaOnly) {
        doc_.Observer().ViewAreaRestored();
        return;
    }
    doc_.DocumentModified = true;
    doc_.Observer().DocumentLoaded();
}

void UndoHistory::UpdateControls() { doc_.Observer().UndoStateChanged(CanUndo(), CanRedo()); }

}  // namespace vortan
