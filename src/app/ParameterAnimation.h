#pragma once

#include <utility>
#include <vector>

#include "app/AnimationRange.h"
#include "session/Session.h"

namespace vortan {

// A parameter moved frame by frame from FROM to TO as a held step button moves it:
// every value is kept within the ranges of the curves and surfaces the parameter
// drives, every other synchronised parameter takes one step of its own in the same
// direction per frame (when the moving parameter is synchronised), the changed names
// are marked and one redraw request follows, so that afterimages, labels, stickers and
// the script blocks that watch the parameter follow as they do on screen.
class ParameterAnimation {
public:
    ParameterAnimation(Session& session, const AnimationRange& range);

    // Frame 0: the first value is set as `--set` sets it (so the picture equals the export).
    void SetFirstValue();
    // Frame 1 .. frames-1: the values change and the picture is asked to redraw.
    void Step(int frame);
    // The first and last values after clamping; they differ from FROM and TO when the
    // parameter drives a figure whose range is narrower.
    Real First() const { return first_; }
    Real Last() const { return last_; }

private:
    Real Clamped(int id, Real x);

    Session& session_;
    AnimationRange range_;
    Real first_ = 0;
    Real last_ = 0;
};

// The one place where a recording changes the document: each parameter whose value
// differs is stored and its name is marked changed through the document's
// notification, as the parameter rows do; the redraw request is the caller's.
void StoreParameterValues(Session& session, const std::vector<std::pair<int, Real>>& values);

}  // namespace vortan
