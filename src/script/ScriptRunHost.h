#pragma once

#include <cstdint>
#include <string>

#include "script/ScriptSound.h"
#include "view/ScaleT.h"

namespace vortan {

// What a running script asks of the windows. The document, the view and the picture
// are changed by the runner itself; the host shows the changes and keeps the program
// alive. Every method has a harmless default, so scripts run headless.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Handles the window messages that are pending now and returns.
    virtual void ProcessEvents() {}
    // Keeps the program responsive until the tick count has passed deadline; it may
    // return earlier, the runner asks again.
    virtual void ProcessEventsUntil(std::uint32_t deadline);
    // Whether Esc or F1 is held down at this moment.
    virtual bool StopKeyHeld() const { return false; }
    // A millisecond tick count that wraps around at 2^32.
    virtual std::uint32_t TickCount() const;
    // Waits without handling messages until the tick count has reached deadline.
    virtual void WaitUntil(std::uint32_t deadline);

    // The graph window's caption.
    virtual std::u16string Caption() const { return caption_; }
    virtual void SetCaption(const std::u16string& caption) { caption_ = caption; }

    // The data panel: the parameter rows show the current values; one figure row or
    // connected-figure row shows its figure record again (visibility, letter colour,
    // afterimage flag); a parameter row shows its step; the whole panel is repainted.
    virtual void ShowParameter() {}
    virtual void RepaintFigureRow(int /*slot*/) {}
    virtual void RepaintSegmentRow(int /*number*/) {}
    virtual void ShowParameterStep(int /*parameter*/) {}
    virtual void RepaintDataPanel() {}
    // The afterimage button of the data panel is shown up (on) or down (off).
    virtual void ShowAfterimageButton(bool /*on*/) {}

    // The graph picture is brought onto the screen at once.
    virtual void UpdateGraphNow() {}
    // Stores a movie frame when continuous image saving is on.
    virtual void SavebmpMovie() {}
    // Stickers: every one drawn again, or only those that need it.
    virtual void RedrawStickers(bool /*all*/) {}
    // Marks the stickers whose formulas use a changed name, for their next drawing.
    virtual void MarkStickersUsingChangedNames() {}

    // The note editor's table grid, when open: emptied; cells of one row from column
    // on taking the table's texts; rows 1..rows of one column taking the table's texts.
    virtual void GridEmptied() {}
    virtual void GridCellsChanged(int /*row*/, int /*column*/, int /*count*/) {}
    virtual void GridColumnChanged(int /*column*/, int /*rows*/) {}

    // Applies the view values just written to the document (normalises them and
    // fills the view boxes of the graph window).
    virtual void SetViewPointsub(ScaleT& view) { view.ApplyView(false); }
    // True while the whole document is being refreshed after loading or resetting.
    virtual bool DocumentRefreshing() const { return false; }

    virtual ScriptSound& Sound() { return silentSound_; }

private:
    std::u16string caption_;
    ScriptSound silentSound_;
};

}  // namespace vortan
