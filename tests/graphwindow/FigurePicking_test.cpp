/*
 * Tests choosing a figure near the mouse. WeightedDistance scales a distance by figure kind.
 * PickDraggable and NearestPoint choose a figure id from candidates, each given as an id, a kind
 * and a screen offset, with 0 meaning none. FiguresInPanelOrder lists figure slots by group
 * position and row order, leaving out hidden rows and groups.
 */
#include "graphwindow/FigurePicking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortan {
namespace {

TEST(FigurePicking, DistancesAreWeightedByKind) {
    EXPECT_EQ(WeightedDistance(KindPoint, 4, 4), 16);
    EXPECT_EQ(WeightedDistance(KindSphere, 4, 4), 16);
    // The same offset scores lower for curves and point sequences (15) and lower still for
    // surfaces (14) than for points and spheres (16), so those kinds win close calls.
    EXPECT_EQ(WeightedDistance(KindCurve, 4, 4), 15);
    EXPECT_EQ(WeightedDistance(KindPointSequence, 4, 4), 15);
    EXPECT_EQ(WeightedDistance(KindSurface, 4, 4), 14);
}

TEST(FigurePicking, TheLastNearFigureInPanelOrderWins) {
    struct Row {
        std::string name;
        std::vector<TPickCandidate> candidates;
        int want;
    };
    const int r = 16;
    // Equal weighted distances go to the later candidate, but a smaller weighted distance wins in
    // any order. So a curve at the same spot as a point beats it whether listed before or after.
    const std::vector<Row> rows = {
        {"nothing near", {{1, KindPoint, 100, 100}}, 0},
        {"one near", {{1, KindPoint, 10, 10}, {2, KindPoint, 100, 100}}, 1},
        // the weighted limit is r^2: a point counts up to just below sqrt(2) r
        {"point within the weighted radius", {{3, KindPoint, 22, 0}}, 3},
        {"point beyond the weighted radius", {{3, KindPoint, 23, 0}}, 0},
        {"near tie: the later one wins", {{1, KindPoint, 5, 0}, {2, KindPoint, 0, 5}}, 2},
        {"clearly nearer earlier one stays", {{1, KindPoint, 1, 0}, {2, KindPoint, 10, 0}}, 1},
        {"a curve beats a point at the same place listed before it", {{1, KindPoint, 8, 0}, {6, KindCurve, 8, 0}}, 6},
        {"and one listed after it", {{6, KindCurve, 8, 0}, {1, KindPoint, 8, 0}}, 6},
    };
    for (const Row& row : rows) EXPECT_EQ(PickDraggable(row.candidates, 0, 0, r), row.want) << row.name;
}

TEST(FigurePicking, NearestPointWithinTheRadius) {
    const std::vector<TPickCandidate> c = {{1, KindPoint, 10, 0}, {2, KindCurve, 0, 4}, {3, KindSurface, 3, 0}};
    // Candidates of every kind are considered: from the origin, the surface 3 away is chosen over
    // the curve 4 away.
    EXPECT_EQ(NearestPoint(c, 0, 0, 16), 3);
    EXPECT_EQ(NearestPoint(c, 10, 1, 16), 1);
    EXPECT_EQ(NearestPoint(c, 100, 100, 16), 0);
    EXPECT_EQ(NearestPoint({{4, KindPoint, 16, 0}}, 0, 0, 16), 4) << "exactly on the radius counts";
    // No candidates gives 0.
    EXPECT_EQ(NearestPoint({}, 0, 0, 16), 0);
}

TEST(FigurePicking, PanelOrderFollowsGroupsAndRows) {
    TDocument doc;
    // Sets a slot's figure kind and its row order within its group.
    const auto define = [&](int slot, std::uint8_t kind, int order) {
        doc.PointFunctions[static_cast<std::size_t>(slot)].kind = kind;
        doc.figureRows[static_cast<std::size_t>(slot)].order = order;
    };
    define(1, KindPoint, 2);
    define(2, KindPoint, 1);
    define(3, KindCurve, 3);
    define(4, KindSurface, 4);
    define(5, KindPoint, 5);
    doc.figureRows[5].shown = false;
    doc.panelGroups[1].position = 3;  // surfaces last
    doc.panelGroups[2].position = 1;
    doc.panelGroups[3].position = 2;
    // Groups sort by position and rows by order, and the hidden row 5 is left out: the curve comes
    // first, then points 2 and 1, then the surface.
    EXPECT_EQ(FiguresInPanelOrder(doc), (std::vector<int>{3, 2, 1, 4}));
    doc.panelGroups[2].shown = false;
    // Hiding a whole group removes all of its figures, here the one curve.
    EXPECT_EQ(FiguresInPanelOrder(doc), (std::vector<int>{2, 1, 4}));
}

}  // namespace
}  // namespace vortan
