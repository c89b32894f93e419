#pragma once

#include <string>

namespace vortan {

// What document operations ask of the windows and the view: refresh rows,
// forget cached samples, mark names changed, redraw. Every method does nothing
// by default, so the engine runs headless.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void FigureRowsChanged() {}
    virtual void UserFunctionRowsChanged() {}
    virtual void ParameterRowsChanged() {}
    virtual void SegmentRowsChanged() {}
    // A name (a token code: point, user function, parameter, view name) changed;
    // formulas that use it must be re-evaluated.
    virtual void NameChanged(int /*tokenCode*/) {}
    virtual void FigureSamplesInvalidated(int /*slot*/) {}
    virtual void UserFunctionSamplesInvalidated(int /*number*/) {}
    virtual void SegmentDrawingInvalidated(int /*number*/) {}
    virtual void RedrawRequested() {}
    // The window-side steps of a document reset (timers, calculator, note editor, stickers, view).
    virtual void DocumentReset() {}

    // A project was read from a file or an undo step restored one: rebuild every
    // row, arrange the groups, recompute colours and view dependencies, reset the
    // cached values and the drawing area, apply the view.
    virtual void DocumentLoaded() {}
    // An undo step restored only the view: re-apply the view area from the axis ranges.
    virtual void ViewAreaRestored() {}
    // Reading set the angle-lock button ("角度の固定"): run its click action.
    virtual void AngleLockApplied(bool /*locked*/) {}
    // Reading replaced the data-panel groups' sort keys and visibility: arrange them.
    virtual void PanelGroupsChanged() {}
    // Reading replaced the note text: rebuild and show the stickers, refresh an open note editor.
    virtual void NoteTextReplaced() {}
    // A project file was loaded: fit the graph to the screen, keeping the view area's aspect ratio.
    virtual void FitGraphToScreen() {}
    // The project name shown in the graph window's caption changed (empty: no project file).
    virtual void ProjectNameChanged(const std::u16string& /*name*/) {}
    // Whether "元に戻す"/UNDO and "やり直し"/REDO are enabled.
    virtual void UndoStateChanged(bool /*canUndo*/, bool /*canRedo*/) {}
};

}  // namespace vortan
