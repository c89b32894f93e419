#pragma once

#include <string>

namespace vortan {

// What the view tells the redraw and change-tracking code. Every method does
// nothing by default, so the view runs headless.
class ViewObserver {
public:
    virtual ~ViewObserver() = default;
    // The mapping from space to pixels changed: figure states and samples must be re-projected.
    virtual void ViewChanged() {}
    // View names whose values changed, as token codes (tok::ViewH ... tok::ViewP), one per code unit.
    virtual void ViewNamesChanged(const std::u16string& /*codes*/) {}
    // The evaluated figure states were discarded (Init): they must be evaluated again.
    virtual void FigureStatesReset() {}
    // SetArea asks for the picture to be drawn again.
    virtual void RedrawRequested() {}
};

}  // namespace vortan
