/*
 * Tests the helpers that cycle graph-window settings: label font size with its axis width, letter,
 * axis and mesh mode indexes, axis step width, and a step width taken from a typed axis length.
 * Each helper takes the current value and a direction (reverse for Shift) and returns the next
 * value, wrapping at the ends of its range.
 */
#include "graphwindow/AxisTools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vortan {
namespace {

TEST(AxisToolsTest, LabelSizeCycle) {
    struct Case {
        const char* name;
        int current;
        bool reverse;
        int size;
        int axisWidth;
    } const cases[] = {
        {"12 -> 18", 12, false, 18, 2},   {"24 -> 32", 24, false, 32, 4},  {"32 wraps to 12", 32, false, 12, 1},
        {"Shift: 18 -> 12", 18, true, 12, 1}, {"Shift: 12 wraps to 32", 12, true, 32, 4},
        {"off the list, up", 14, false, 18, 2}, {"off the list, down", 14, true, 12, 1},
        {"above the list", 40, false, 12, 1}, {"above the list, down", 40, true, 32, 4},
    };
    for (const Case& c : cases) {
        const TLabelSize next = NextLabelSize(c.current, c.reverse);
        EXPECT_EQ(next.fontSize, c.size) << c.name;
        EXPECT_EQ(next.axisWidth, c.axisWidth) << c.name;
    }
}

TEST(AxisToolsTest, ModeCycles) {
    struct Case {
        const char* name;
        int current;
        int count;
        bool reverse;
        int expected;
    } const cases[] = {
        {"label 0 -> 1", 0, kLetterModeCount, false, 1}, {"label 4 wraps", 4, kLetterModeCount, false, 0},
        {"label Shift 0 -> 4", 0, kLetterModeCount, true, 4}, {"axes 3 wraps", 3, kAxisModeCount, false, 0},
        {"axes Shift 0 -> 3", 0, kAxisModeCount, true, 3}, {"mesh 2 -> 3", 2, kMeshModeCount, false, 3},
        {"out of range", 7, kMeshModeCount, false, 3}, {"negative", -1, kAxisModeCount, false, 0},
        {"negative reversed", -6, kAxisModeCount, true, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NextMode(c.current, c.count, c.reverse), c.expected) << c.name;
}

TEST(AxisToolsTest, AxisSteps) {
    struct Case {
        const char* name;
        Real width;
        bool up;
        Real expected;
    } const cases[] = {
        {"1 up", 1, true, 2},           {"1 down", 1, false, 0.5L},     {"10 stays", 10, true, 10},
        {"0.2 stays", 0.2L, false, 0.2L}, {"between, up", 0.3L, true, 0.5L}, {"between, down", 0.3L, false, 0.2L},
        {"beyond, down", 20, false, 10}, {"beyond, up", 20, true, 20},   {"below, up", 0.1L, true, 0.2L},
        {"double 0.2 up", Real(0.2), true, 0.5L}, {"double 0.2 down", Real(0.2), false, Real(0.2)},
        {"not a number", NAN, true, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NextAxisStep(c.width, c.up), c.expected) << c.name;
}

TEST(AxisToolsTest, TypedAxisLength) {
    Real width = 1;
    EXPECT_FALSE(AxisStepFromLength(5000, width));
    EXPECT_FALSE(AxisStepFromLength(0.05L, width));
    EXPECT_FALSE(AxisStepFromLength(NAN, width));
    // Rejected lengths leave width unchanged.
    EXPECT_EQ(width, 1);
    ASSERT_TRUE(AxisStepFromLength(2000, width));
    // An accepted length sets width to one fifth of it: 2000 gives 400 and 0.1 gives 0.02. 5000
    // and 0.05 lie outside the accepted range.
    EXPECT_EQ(width, 400);
    ASSERT_TRUE(AxisStepFromLength(0.1L, width));
    EXPECT_EQ(width, 0.1L / 5);
}

}  // namespace
}  // namespace vortan
