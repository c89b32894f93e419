#pragma once

#include <vector>

#include "document/Document.h"
#include "formula/Value.h"
#include "view/PointValue.h"
#include "view/ScaleT.h"

namespace vortan {

// A figure point on the screen.
struct TPickCandidate {
    int slot = 0;
    int kind = KindEmpty;
    int x = 0;
    int y = 0;
};

// The squared pixel distance weighted by kind: x 15/32 for point sequences and
// curves, 14/32 for surfaces, 16/32 for the others.
Real WeightedDistance(int kind, int dx, int dy);

// The figure under the pointer among candidates in data-panel order: the last one
// whose weighted distance is below r^2 and not more than 1/0.94 times the best so
// far, so on near-ties the one listed later wins. 0 when none.
int PickDraggable(const std::vector<TPickCandidate>& inPanelOrder, int sx, int sy, int r);

// The nearest candidate within r pixels (squared distances); 0 when none.
int NearestPoint(const std::vector<TPickCandidate>& candidates, int sx, int sy, int r);

// The figure slots whose data-panel rows are shown, in the panel's order: groups
// by their position, rows by their order within the group.
std::vector<int> FiguresInPanelOrder(const TDocument& document);

// The figures that may be dragged (canDrag, kind 1, 2 or 6) whose points lie in
// front of the eye, in data-panel order.
std::vector<TPickCandidate> DraggableCandidates(const TDocument& document, ScaleT& view, const TPntValue& states);

// Every defined figure point in front of the eye, slots 1-22, shown or not.
std::vector<TPickCandidate> PointCandidates(const TDocument& document, ScaleT& view, const TPntValue& states);

}  // namespace vortan
