/*
 * Checks GroupStack, which holds the order of the seven panel groups. Arrange sorts the groups by
 * their stored keys and puts hidden groups last. Drop moves one group relative to another.
 */
#include "panel/PanelGroups.h"

#include <gtest/gtest.h>

namespace vortan {
namespace {

using Order = GroupStack::Order;

TEST(PanelGroups, ArrangeSortsByKeyWithHiddenGroupsLast) {
    std::array<TPanelGroup, kPanelGroupCount + 1> groups{};
    const int keys[] = {0, 500, 100, 3000, 2500, 40, 90, 2000};
    for (int g = 1; g <= kPanelGroupCount; ++g) groups[static_cast<std::size_t>(g)] = {keys[g], true};
    groups[6].shown = false;
    GroupStack stack;
    stack.Arrange(groups);
    // keys[0] is unused. The shown keys 40, 100, 500, 2000, 2500 and 3000 give groups 5, 2, 1, 7,
    // 4 and 3, and group 6 goes last because it is hidden, even though its key is 90.
    EXPECT_EQ(stack.Groups(), (Order{5, 2, 1, 7, 4, 3, 6}));
}

TEST(PanelGroups, InitialKeysGiveTheFixedOrder) {
    std::array<TPanelGroup, kPanelGroupCount + 1> groups{};
    for (int g = 1; g <= kPanelGroupCount; ++g) groups[static_cast<std::size_t>(g)] = {1000 * g, true};
    GroupStack stack;
    stack.Drop(1, 0);
    // Arrange replaces whatever order the earlier Drop left behind.
    stack.Arrange(groups);
    EXPECT_EQ(stack.Groups(), (Order{1, 2, 3, 4, 5, 6, 7}));
}

TEST(PanelGroups, Drop) {
    struct Row {
        const char* name;
        int dragged;
        int target;
        Order expected;
    };
    const Row rows[] = {
        {"from above lands above the target", 1, 3, {2, 1, 3, 4, 5, 6, 7}},
        {"from below lands below the target", 6, 2, {1, 2, 6, 3, 4, 5, 7}},
        {"onto the neighbour below", 1, 2, {1, 2, 3, 4, 5, 6, 7}},
        {"onto the empty area goes last", 3, 0, {1, 2, 4, 5, 6, 7, 3}},
        {"onto itself", 4, 4, {1, 2, 3, 4, 5, 6, 7}},
        {"unknown group", 9, 2, {1, 2, 3, 4, 5, 6, 7}},
        {"unknown target", 2, 9, {1, 2, 3, 4, 5, 6, 7}},
    };
    // A group moved down lands above its target and one moved up lands below it; target 0 sends
    // the group last, and the same or unknown numbers leave the order unchanged.
    for (const Row& row : rows) {
        GroupStack stack;
        stack.Drop(row.dragged, row.target);
        EXPECT_EQ(stack.Groups(), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace vortan
