#pragma once

#include <vector>

#include "document/Settings.h"

namespace vortan {

// A window or monitor rectangle in screen pixels.
struct PlacementRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    friend bool operator==(const PlacementRect&, const PlacementRect&) = default;
};

// The screen as the placement sees it: every monitor and the primary work area.
struct ScreenLayout {
    std::vector<PlacementRect> monitors;
    PlacementRect workArea;
    int screenWidth = 0;  // the primary screen's width
};

// Who asks SetPosition: the panel after the user moved or sized it, or the graph window after it moved.
enum class PlacementSender { Panel, Graph };

// The panel's left (graph window left of it, or right of it) and top for the stored offsets.
int FollowingLeft(const PlacementRect& panel, const PlacementRect& graph, const TWindowState& state);
int FollowingTop(const PlacementRect& graph, const TWindowState& state);
// GraphPosX and GraphPosY from the present positions.
void StoreOffsets(const PlacementRect& panel, const PlacementRect& graph, TWindowState& state);

// SetPosition: the panel's new rectangle; GraphIsLeft (once the graph has been drawn), GraphPosX and
// GraphPosY are updated in state.
PlacementRect SetPosition(PlacementSender sender, PlacementRect panel, const PlacementRect& graph,
                          const ScreenLayout& screen, bool graphDrawn, TWindowState& state);

struct Arrangement {
    PlacementRect graph;
    PlacementRect panel;    // takes the graph window's height
    int dialogLeft = 0;     // where the dialogs are remembered to open
    int dialogTop = 0;
};

// ArrangeWindows: both windows side by side at the top of the work area.
Arrangement ArrangeWindows(const PlacementRect& graph, const PlacementRect& panel, const ScreenLayout& screen,
                           bool graphIsLeft);

// The monitor holding most of the rectangle, or the nearest one; null when there is none.
const PlacementRect* MonitorOf(const PlacementRect& rect, const std::vector<PlacementRect>& monitors);

}  // namespace vortan
