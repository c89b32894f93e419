/*
 * Finds which figure lies under the pointer in the graph window. Candidates come from slots in
 * data-panel order (FiguresInPanelOrder) or in slot order, and only slots whose point state is
 * effective are taken. Each candidate's projected point is turned into pixels by the view's x and
 * y scales. PickDraggable or NearestPoint then chooses among the candidates by squared pixel
 * distance.
 */
#include "graphwindow/FigurePicking.h"

#include <algorithm>
#include <limits>

namespace vortan {

namespace {

// A candidate whose distance is at most best / 0.94, about 6.4 percent above the best so far,
// still replaces it.
constexpr Real kNearTie = 0.94L;

// Data-panel groups of the figure kinds: 1 surfaces, 2 curves and sequences, 3 points and spheres.
int PanelGroupOf(int kind) {
    switch (kind) {
        case KindSurface: return 1;
        case KindCurve:
        case KindPointSequence: return 2;
        case KindPoint:
        case KindSphere: return 3;
        default: return 0;
    }
}

Real SquaredDistance(int dx, int dy) { return Real(dx) * dx + Real(dy) * dy; }

bool Draggable(const TPointFunction& f) {
    return f.canDrag && (f.kind == KindPoint || f.kind == KindSphere || f.kind == KindCurve);
}

TPickCandidate CandidateOf(int slot, int kind, ScaleT& view, const TPointValue& state) {
    return {slot, kind, view.x.WtoV(state.qxv), view.y.WtoV(state.qyv)};
}

}  // namespace

Real WeightedDistance(int kind, int dx, int dy) {
    // At the same pixel distance, curves, sequences and surfaces count as slightly nearer than
    // points and spheres; e.g. dx = 3, dy = 4 gives 25 * 15 / 32 = 11.72 for a curve and 12.5 for
    // a point.
    const int weight = kind == KindPointSequence || kind == KindCurve ? 15 : kind == KindSurface ? 14 : 16;
    return SquaredDistance(dx, dy) * weight / 32;
}

int PickDraggable(const std::vector<TPickCandidate>& inPanelOrder, int sx, int sy, int r) {
    const Real limit = Real(r) * r;
    Real best = std::numeric_limits<Real>::infinity();
    int found = 0;
    for (const TPickCandidate& c : inPanelOrder) {
        const Real d = WeightedDistance(c.kind, c.x - sx, c.y - sy);
        // best keeps the minimum, but the slot comes from each candidate that passes. With best
        // 100, a later d of 105 passes (105 * 0.94 = 98.7) and wins, while best stays 100.
        if (d >= limit || d * kNearTie > best) continue;
        found = c.slot;
        best = std::min(best, d);
    }
    return found;
}

int NearestPoint(const std::vector<TPickCandidate>& candidates, int sx, int sy, int r) {
    Real best = Real(r) * r;
    int found = 0;
    for (const TPickCandidate& c : candidates) {
        const Real d = SquaredDistance(c.x - sx, c.y - sy);
        // Starting from r² lets a point exactly on the circle count. On an exact tie the first
        // candidate found keeps the pick.
        if (d > best || (found != 0 && d == best)) continue;
        found = c.slot;
        best = d;
    }
    return found;
}

std::vector<int> FiguresInPanelOrder(const TDocument& document) {
    struct Row {
        int group;
        int order;
        int slot;
    };
    std::vector<Row> rows;
    // Slots from 1 up to, but not including, kOriginSlot. Kinds outside the three panel groups,
    // hidden rows and hidden groups are skipped.
    for (int slot = 1; slot < kOriginSlot; ++slot) {
        const int group = PanelGroupOf(document.PointFunctions[static_cast<std::size_t>(slot)].kind);
        const TRowOrder& row = document.figureRows[static_cast<std::size_t>(slot)];
        if (group == 0 || !row.shown || !document.panelGroups[static_cast<std::size_t>(group)].shown) continue;
        // The group's panel position, not its group code, goes into the sort key, so rows follow
        // where their group sits in the panel.
        rows.push_back({document.panelGroups[static_cast<std::size_t>(group)].position, row.order, slot});
    }
    // The sort is stable, so rows with equal position and order keep ascending slot order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.group != b.group ? a.group < b.group : a.order < b.order;
    });
    std::vector<int> slots;
    for (const Row& row : rows) slots.push_back(row.slot);
    return slots;
}

std::vector<TPickCandidate> DraggableCandidates(const TDocument& document, ScaleT& view, const TPntValue& states) {
    std::vector<TPickCandidate> out;
    for (const int slot : FiguresInPanelOrder(document)) {
        const TPointFunction& f = document.PointFunctions[static_cast<std::size_t>(slot)];
        const TPointValue& state = states[static_cast<std::size_t>(slot)];
        if (Draggable(f) && state.qeffective) out.push_back(CandidateOf(slot, f.kind, view, state));
    }
    return out;
}

std::vector<TPickCandidate> PointCandidates(const TDocument& document, ScaleT& view, const TPntValue& states) {
    std::vector<TPickCandidate> out;
    // Takes every slot from 1 to kFigureCount whose kind is not empty, regardless of panel groups
    // or shown flags.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const int kind = document.PointFunctions[static_cast<std::size_t>(slot)].kind;
        const TPointValue& state = states[static_cast<std::size_t>(slot)];
        if (kind != KindEmpty && state.qeffective) out.push_back(CandidateOf(slot, kind, view, state));
    }
    return out;
}

}  // namespace vortan
