/*
 * Tests how a side panel is placed next to a graph window. The cases cover storing and recovering
 * the panel's offset from the graph, snapping when the user drags the panel, following the graph
 * once it has drawn, pulling the panel back onto the screen, and laying out graph, panel and
 * dialog together. Each table row builds its own TWindowState, so offsets stored by one row never
 * reach the next. Every result is checked against a fixed screen layout.
 */
#include "panel/PanelPlacement.h"

#include <gtest/gtest.h>

namespace vortan {
namespace {

// A single 1920×1080 monitor at the origin. Its work area is 40 pixels shorter, so the bottom
// limit differs from the monitor's bottom.
ScreenLayout OneScreen() {
    ScreenLayout s;
    s.monitors = {{0, 0, 1920, 1080}};
    s.workArea = {0, 0, 1920, 1040};
    s.screenWidth = 1920;
    return s;
}

// The graph's right edge is at 100 + 800 = 900, and its top is at 50. The snap rows below are
// measured against these two values.
const PlacementRect kGraph{100, 50, 800, 600};

// StoreOffsets must record enough that FollowingLeft and FollowingTop give back the panel's exact
// left and top. This is checked for a panel on the right of the graph and one on the left.
TEST(PanelPlacement, OffsetsRoundTrip) {
    struct Row {
        const char* name;
        bool graphIsLeft;
        PlacementRect panel;
    };
    const Row rows[] = {{"right of the graph", true, {910, 70, 300, 600}},
                        {"left of the graph", false, {-250, 40, 300, 600}}};
    for (const Row& row : rows) {
        TWindowState state;
        state.GraphIsLeft = row.graphIsLeft;
        StoreOffsets(row.panel, kGraph, state);
        EXPECT_EQ(FollowingLeft(row.panel, kGraph, state), row.panel.left) << row.name;
        EXPECT_EQ(FollowingTop(kGraph, state), row.panel.top) << row.name;
    }
}

// The wide-gap row starts at 1000 and snaps to the graph's right edge at 900, storing a gap of 0
// and a top offset of 300 − 50 = 250. A 15-pixel gap is kept as it is. A top 30 pixels below the
// graph's top snaps level, giving a top offset of 0.
TEST(PanelPlacement, PanelMovedByTheUser) {
    struct Row {
        const char* name;
        PlacementRect panel;
        PlacementRect expected;
        int posX;
        int posY;
    };
    const Row rows[] = {
        {"a wide gap snaps to the graph", {1000, 300, 300, 600}, {900, 300, 300, 600}, 0, 250},
        {"a narrow gap stays", {915, 300, 300, 600}, {915, 300, 300, 600}, 15, 250},
        {"nearly level tops snap", {915, 80, 300, 600}, {915, 50, 300, 600}, 15, 0},
        {"left of the graph stays", {-200, 200, 250, 600}, {-200, 200, 250, 600}, -50, 150},
    };
    for (const Row& row : rows) {
        TWindowState state;
        ScreenLayout screen = OneScreen();
        // A second monitor to the left of the main one lets the left-of-graph row at −200 stay put
        // instead of being clamped to 0.
        screen.monitors.push_back({-1920, 0, 1920, 1080});
        const PlacementRect placed = SetPosition(PlacementSender::Panel, row.panel, kGraph, screen, true, state);
        EXPECT_EQ(placed, row.expected) << row.name;
        EXPECT_EQ(state.GraphPosX, row.posX) << row.name;
        EXPECT_EQ(state.GraphPosY, row.posY) << row.name;
        // GraphIsLeft is derived from where the panel ends up, not from where it started.
        EXPECT_EQ(state.GraphIsLeft, kGraph.left < placed.left) << row.name;
    }
}

// While the graph has not drawn (false), a Graph move leaves the panel at 1000 and only updates
// GraphIsLeft. Once it has drawn, the panel follows: 200 + 800 + 10 = 1010 and 100 + 5 = 105.
TEST(PanelPlacement, PanelFollowsTheGraphOnceItHasDrawn) {
    TWindowState state;
    state.GraphPosX = 10;
    state.GraphPosY = 5;
    const PlacementRect panel{1000, 300, 300, 600};
    const PlacementRect moved{200, 100, 800, 600};
    const PlacementRect before = SetPosition(PlacementSender::Graph, panel, moved, OneScreen(), false, state);
    EXPECT_EQ(before.left, 1000);
    EXPECT_TRUE(state.GraphIsLeft);
    // The offsets are set again so the second call starts from the same values as the first.
    state.GraphPosX = 10;
    state.GraphPosY = 5;
    const PlacementRect after = SetPosition(PlacementSender::Graph, panel, moved, OneScreen(), true, state);
    EXPECT_EQ(after, (PlacementRect{1010, 105, 300, 600}));
    EXPECT_EQ(state.GraphPosX, 10);
    EXPECT_EQ(state.GraphPosY, 5);
}

// A panel that would be off the single screen is pulled back. From the right it goes to 1920 − 300
// = 1620. Above the screen its top becomes 0. From beyond the left edge it goes to 0.
TEST(PanelPlacement, PanelStaysReachable) {
    struct Row {
        const char* name;
        PlacementRect graph;
        PlacementRect panel;
        PlacementRect expected;
    };
    const Row rows[] = {
        {"beyond the right edge", {1100, 0, 800, 600}, {1910, 0, 300, 600}, {1620, 0, 300, 600}},
        {"above the screen", {1100, 0, 800, 600}, {1910, -500, 300, 600}, {1620, 0, 300, 600}},
        {"below the work area", {100, 900, 800, 600}, {915, 1020, 300, 600}, {915, 940, 300, 600}},
        {"beyond the left edge", {100, 0, 800, 600}, {-500, 0, 300, 600}, {0, 0, 300, 600}},
    };
    for (const Row& row : rows) {
        TWindowState state;
        const PlacementRect placed =
            SetPosition(PlacementSender::Panel, row.panel, row.graph, OneScreen(), true, state);
        EXPECT_EQ(placed, row.expected) << row.name;
    }
}

// Graph height 700 becomes the panel height, and both windows get a top of 0. The dialog sits 340
// right of the graph's left at a top of 60. When 1800 + 300 does not fit in 1920, the graph goes
// to 0 and the panel to 1920 − 300 = 1620.
TEST(PanelPlacement, ArrangeWindows) {
    struct Row {
        const char* name;
        bool graphIsLeft;
        int graphWidth;
        int graphLeft;
        int panelLeft;
    };
    const Row rows[] = {
        {"graph left", true, 800, 273, 1073},
        {"graph right", false, 800, 573, 273},
        {"too wide together", true, 1800, 0, 1620},
    };
    for (const Row& row : rows) {
        const Arrangement a = ArrangeWindows({500, 300, row.graphWidth, 700}, {0, 400, 300, 500}, OneScreen(),
                                             row.graphIsLeft);
        EXPECT_EQ(a.graph.left, row.graphLeft) << row.name;
        EXPECT_EQ(a.panel.left, row.panelLeft) << row.name;
        EXPECT_EQ(a.graph.top, 0) << row.name;
        EXPECT_EQ(a.panel.top, 0) << row.name;
        EXPECT_EQ(a.panel.height, 700) << row.name;
        EXPECT_EQ(a.dialogLeft, row.graphLeft + 340) << row.name;
        EXPECT_EQ(a.dialogTop, 60) << row.name;
    }
}

}  // namespace
}  // namespace vortan
