#pragma once

#include <array>

#include "document/Document.h"
#include "document/StringData.h"

namespace vortan {

// A linear history of up to 50 whole-document snapshots with a cursor: BackupPt
// snapshots lie before the current position, lastpt are held in all.
class TBackUp {
public:
    static constexpr int kCapacity = 50;

    void Clear();
    // Stores a snapshot at the cursor, cutting off the redo branch; one equal to
    // the snapshot just before the cursor is not stored again.
    void push(const TstringData& text, bool areaOnly);
    // One step back: text receives the snapshot there. False at the start.
    bool Pop(TstringData& text, bool& areaOnly);
    // One step forward: text receives the next snapshot, areaOnly the flag of the
    // one before it. False at the end.
    bool GetNextData(TstringData& text, bool& areaOnly);
    bool empty() const { return BackupPt == 0; }
    bool CanGoFward() const { return lastpt > BackupPt + 1; }
    int Position() const { return BackupPt; }
    int Count() const { return lastpt; }

private:
    std::array<TstringData, kCapacity + 1> Blist;
    std::array<bool, kCapacity + 1> AreaOnly{};
    int BackupPt = 0;
    int lastpt = 0;
};

// Undo and redo for one document: snapshots are the project text, restoring one
// reads it back. Installs itself as the document's snapshot hook for its lifetime.
class UndoHistory {
public:
    UndoHistory(TDocument& document, TstringData& workingBuffer);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Records the document before a change; skipped during a figure drag except at its first step.
    void TakeSnapshot(bool areaOnly = false);
    void Undo();
    void Redo();
    // After a reset and after opening a file.
    void ClearHistory();
    bool CanUndo() const { return !backup_.empty(); }
    bool CanRedo() const { return backup_.CanGoFward(); }

    // The graph window's drag state: the mouse is down on a figure, and whether
    // the current drag step is its first.
    void SetDragState(bool nowMouseDown, bool dragFirst) {
        nowMouseDown_ = nowMouseDown;
        dragFirst_ = dragFirst;
    }

    const TBackUp& Backup() const { return backup_; }

private:
    void PushCurrentState(bool areaOnly);
    void Restore(bool areaOnly);
    void UpdateControls();

    TDocument& doc_;
    TstringData& work_;
    TBackUp backup_;
    bool nowMouseDown_ = false;
    bool dragFirst_ = false;
};

}  // namespace vortan
