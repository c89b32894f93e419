#pragma once

#include "view/Afterimages.h"
#include "view/Canvas.h"
#include "view/PointValue.h"

namespace vortan {

// What the picture needs from the connected-figure renderer. Every method does
// nothing by default, so pictures are drawn without connected figures until a
// renderer is installed.
class ConnectedFigureRenderer {
public:
    virtual ~ConnectedFigureRenderer() = default;
    // The figure states the connected figures are drawn from, after every evaluation or projection.
    virtual void SetPvalue(const TPntValue& /*states*/) {}
    // Draws every connected figure of the current picture and records which of them leave afterimages.
    virtual void ShowAll(Canvas& /*canvas*/) {}
    // Spheres are drawn as flat circles while the picture is in two-dimensional mode.
    virtual void SetTwoDimensionalMode(bool /*on*/) {}
    // The afterimage flags recorded by the last ShowAll (1-60).
    virtual TSegmentFlags AImageFlags() const { return {}; }
    // Draws the flagged connected figures of one afterimage row from its stored states.
    virtual void BShowAll(Canvas& /*canvas*/, const TPntValue& /*states*/, const TSegmentFlags& /*flags*/) {}
};

}  // namespace vortan
