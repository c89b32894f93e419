/*
 * Places the data panel relative to the graph window and keeps it on a monitor. SetPosition runs
 * FollowGraph, then KeepReachable, and then stores the panel's offsets from the graph in
 * TWindowState. A later graph move replays those offsets through FollowingLeft and FollowingTop.
 * ArrangeWindows lays both windows side by side from scratch, and MonitorOf picks the monitor a
 * rectangle belongs to.
 */
#include "panel/PanelPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vortan {

namespace {

bool OnAnyMonitor(const ScreenLayout& screen, int x, int y) {
    return std::any_of(screen.monitors.begin(), screen.monitors.end(),
                       [x, y](const PlacementRect& m) { return m.Contains(x, y); });
}

// The point that must stay on a monitor: near the panel's edge that faces away from the graph.
bool ReferenceOnScreen(const PlacementRect& panel, const PlacementRect& graph, const ScreenLayout& screen) {
    // Example: with the graph on the left, a panel at left 900 and width 300 is tested at x 1170.
    // With the graph on the right, it is tested at x 930.
    const int x = graph.left < panel.left ? panel.left + 30 : panel.Right() - 30;
    return OnAnyMonitor(screen, x, panel.top);
}

long long Overlap(const PlacementRect& a, const PlacementRect& b) {
    const long long w = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    // Rectangles that do not meet give a negative width or height, so they yield 0 rather than a
    // product of two negatives.
    return w > 0 && h > 0 ? w * h : 0;
}

long long Distance(const PlacementRect& a, const PlacementRect& b) {
    // Each axis gap is 0 when the spans overlap, so touching or overlapping rectangles have
    // distance 0, and others have the sum of their horizontal and vertical gaps.
    const long long dx = std::max({0, b.left - a.Right(), a.left - b.Right()});
    const long long dy = std::max({0, b.top - (a.top + a.height), a.top - (b.top + b.height)});
    return dx + dy;
}

void FollowGraph(PlacementSender sender, PlacementRect& panel, const PlacementRect& graph, bool graphDrawn,
                 TWindowState& state) {
    // A graph move restores the stored offsets, but only once the graph has been drawn; until then
    // the panel keeps its rectangle.
    if (sender == PlacementSender::Graph) {
        if (!graphDrawn) return;
        panel.left = FollowingLeft(panel, graph, state);
        panel.top = FollowingTop(graph, state);
        return;
    }
    if (panel.left - graph.left - graph.width > 20) {
        state.GraphPosX = 0;
        panel.left = FollowingLeft(panel, graph, state);
    }
    // A panel top left within 39 pixels of the graph's top snaps to that top, and the vertical
    // offset is cleared.
    if (std::abs(panel.top - graph.top) < 40) {
        state.GraphPosY = 0;
        panel.top = FollowingTop(graph, state);
    }
}

void KeepReachable(PlacementRect& panel, const PlacementRect& graph, const ScreenLayout& screen) {
    // A panel whose reference point is off-screen is first lowered to top 0. Every panel's top is
    // then capped at the work-area height minus 100 before the horizontal test.
    if (!ReferenceOnScreen(panel, graph, screen) && panel.top < 0) panel.top = 0;
    panel.top = std::min(panel.top, screen.workArea.height - 100);
    if (ReferenceOnScreen(panel, graph, screen)) return;
    const PlacementRect* monitor = MonitorOf(panel, screen.monitors);
    // With the graph on the left, the panel is pushed against the work area's right edge, or
    // against its own monitor's width when that spot is off every monitor. Otherwise it goes to
    // its monitor's left edge, and with no monitor it stays where it is.
    if (graph.left < panel.left) {
        const bool fits = OnAnyMonitor(screen, screen.workArea.width - panel.width, panel.top);
        const int W = fits || !monitor ? screen.workArea.width : monitor->width;
        panel.left = W - panel.width;
    } else if (monitor) {
        panel.left = monitor->left;
    }
}

}  // namespace

int FollowingLeft(const PlacementRect& panel, const PlacementRect& graph, const TWindowState& state) {
    return state.GraphIsLeft ? graph.Right() + state.GraphPosX : graph.left + state.GraphPosX - panel.width;
}

int FollowingTop(const PlacementRect& graph, const TWindowState& state) { return graph.top + state.GraphPosY; }

void StoreOffsets(const PlacementRect& panel, const PlacementRect& graph, TWindowState& state) {
    state.GraphPosX = state.GraphIsLeft ? panel.left - graph.Right() : panel.Right() - graph.left;
    state.GraphPosY = panel.top - graph.top;
}

PlacementRect SetPosition(PlacementSender sender, PlacementRect panel, const PlacementRect& graph,
                          const ScreenLayout& screen, bool graphDrawn, TWindowState& state) {
    FollowGraph(sender, panel, graph, graphDrawn, state);
    KeepReachable(panel, graph, screen);
    // The offsets come from the final, clamped rectangle. Example: graph left 0 width 800 and
    // panel left 810 store GraphPosX 10, so moving the graph to left 100 puts the panel at 910.
    if (graphDrawn) state.GraphIsLeft = graph.left < panel.left;
    StoreOffsets(panel, graph, state);
    return panel;
}

Arrangement ArrangeWindows(const PlacementRect& graph, const PlacementRect& panel, const ScreenLayout& screen,
                           bool graphIsLeft) {
    Arrangement a{graph, panel, 0, 0};
    const int screenLeft = screen.workArea.left;
    const int width = screen.screenWidth;
    const int total = std::min(graph.width + panel.width, width);
    a.graph.top = a.panel.top = screen.workArea.top;
    PlacementRect& first = graphIsLeft ? a.graph : a.panel;
    PlacementRect& second = graphIsLeft ? a.panel : a.graph;
    // Example: screen 1920, graph 1200 and panel 400 give total 1600. The first window then starts
    // 106 pixels in, which is (1920 − 1600)/3.
    first.left = screenLeft + (width - total) / 3;
    second.left = first.Right();
    // A window still past the screen's right edge is pulled back to end there, which can make the
    // two overlap.
    for (PlacementRect* r : {&a.graph, &a.panel})
        if (r->Right() > screenLeft + width) r->left = screenLeft + width - r->width;
    a.panel.height = a.graph.height;
    a.dialogLeft = a.graph.left + 340;
    a.dialogTop = a.graph.top + 60;
    return a;
}

const PlacementRect* MonitorOf(const PlacementRect& rect, const std::vector<PlacementRect>& monitors) {
    const PlacementRect* best = nullptr;
    long long bestOverlap = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const PlacementRect& m : monitors) {
        const long long overlap = Overlap(rect, m);
        const long long distance = Distance(rect, m);
        // A positive overlap beats every zero one, so distance ranks monitors only while no
        // overlap has been seen. Ties keep the earlier monitor, and an empty list gives null.
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            best = &m;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace vortan
