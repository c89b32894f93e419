/*
 * Exercises ScaleSubT, the per-axis mapping between document coordinates and pixels, through a
 * small Axis harness that owns the range and output scale the axis is bound to. Tests cover how
 * SetRatio derives the ratio, centre and decimal count, the world-to-pixel and pixel-to-world
 * conversions on both axes, clamping to the coordinate limit as the output scale changes, snapping
 * of nearly whole values, initial extents from window sizes, and tie-to-even pixel rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/ScaleSubT.h"
#include "view/ScreenClipping.h"

namespace vortan {
namespace {

// Bundles an axis with the range and output scale it reads, so a test can change either one and
// observe the effect on the axis.
struct Axis {
    // Declared before axis so that it is already constructed when axis is built from it.
    TAxisRange range;
    int outputScale = 1;
    ScaleSubT axis;
    // VHigh and the range must both be set before SetRatio, since the ratio is derived from them.
    Axis(char identity, int vhigh, Real low, Real high) : axis(identity, range, outputScale) {
        axis.VHigh = vhigh;
        range.Low = low;
        range.High = high;
        axis.SetRatio();
    }
};

// Writes made through the axis's Low and High are expected to land in the shared range.
TEST(ScaleSubTTest, LowAndHighAreTheDocumentRange) {
    Axis a('x', 400, -5, 5);
    a.axis.Low = -2;
    a.axis.High = 7;
    EXPECT_EQ(a.range.Low, -2);
    EXPECT_EQ(a.range.High, 7);
}

TEST(ScaleSubTTest, SetRatioTable) {
    struct Row {
        const char* name;
        char identity;
        int vhigh;
        Real low, high;
        Real ratio, center;
        int sigfigure;
    };
    // Rows give an axis, its pixel extent and range, and the expected ratio, centre and decimal
    // count; for example 400 pixels over -5..5 gives 40 pixels per unit with world 0 at pixel 200.
    const Row rows[] = {
        {"symmetric x", 'x', 400, -5, 5, 40, 200, 2},
        {"y counts from the bottom", 'y', 300, -3.75L, 3.75L, 40, 150, 2},
        {"coarse axis needs no decimals", 'x', 100, 0, 1000, 0.1L, 0, 0},
        {"centre truncates towards zero", 'x', 400, 1, 11, 40, -39, 2},
        {"empty range maps a unit to a pixel", 'x', 400, 3, 3, 1, -2, 0},
        {"axis without pixels", 'x', 0, -5, 5, 1, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Axis a(row.identity, row.vhigh, row.low, row.high);
        EXPECT_NEAR(a.axis.Ratio, row.ratio, 1e-15);
        // Every row also checks that RatioV is the reciprocal of Ratio.
        EXPECT_NEAR(a.axis.RatioV * a.axis.Ratio, 1, 1e-15);
        EXPECT_EQ(a.axis.Center, row.center);
        EXPECT_EQ(a.axis.sigfigure, row.sigfigure);
    }
}

// On x, world 1 is 200 + 40 = 240; on y, pixels grow downward, so world 1 is 150 - 40 = 110.
TEST(ScaleSubTTest, WtoVMapsUpwardsOnTheVerticalAxis) {
    Axis x('x', 400, -5, 5);
    Axis y('y', 300, -3.75L, 3.75L);
    EXPECT_EQ(x.axis.WtoV(1), 240);
    EXPECT_EQ(y.axis.WtoV(1), 110);
    EXPECT_EQ(x.axis.VtoWE(240), 1);
    EXPECT_EQ(y.axis.VtoWE(110), 1);
    // The relative conversion ignores the centre: 8 pixels at 40 per unit is 0.2.
    EXPECT_EQ(x.axis.VtoWRE(8), 0.2L);
}

// At output scale 16 every pixel value is sixteen times the screen value, and the limit the
// results are held within grows from 10000 to 30000.
TEST(ScaleSubTTest, OutputScaleEnlargesAndRaisesTheLimit) {
    Axis x('x', 400, -5, 5);
    const Real screen = x.axis.WtoVE(1.3L);
    x.outputScale = 16;
    EXPECT_EQ(x.axis.WtoVE(1.3L), 16 * screen);
    EXPECT_EQ(x.axis.WtoV(1), 3840);
    EXPECT_FALSE(x.axis.outofarea);
    EXPECT_EQ(x.axis.CoordLimit(), 30000);
    // (200 + 50 * 40) * 16 = 35200 exceeds the 30000 limit.
    EXPECT_EQ(x.axis.WtoV(50), 30000);  // 35200 before the clamp
    // outofarea tracks the most recent conversion: it is set here by the clamp and cleared again
    // by the next in-range call.
    EXPECT_TRUE(x.axis.outofarea);
    EXPECT_NEAR(x.axis.VtoWE(3840), 1, 1e-15);

    x.outputScale = 1;
    EXPECT_EQ(x.axis.WtoV(50), 2200);
    EXPECT_FALSE(x.axis.outofarea);
    // 200 + 300 * 40 = 12200 exceeds the screen limit of 10000 and is clamped to it; -300 gives
    // -11800, clamped to -10000.
    EXPECT_EQ(x.axis.WtoV(300), 10000);
    EXPECT_TRUE(x.axis.outofarea);
    EXPECT_EQ(x.axis.WtoV(-300), -10000);
}

// Overflowing, infinite and not-a-number inputs must all come back inside the limit and raise
// outofarea.
TEST(ScaleSubTTest, WtoVNeverLeavesTheLimit) {
    Axis x('x', 400, -5, 5);
    const Real inf = std::numeric_limits<Real>::infinity();
    for (Real w : {Real{1e300}, -Real{1e300}, Real{1e4000L}, inf, -inf, std::numeric_limits<Real>::quiet_NaN()}) {
        const int p = x.axis.WtoV(w);
        EXPECT_LE(std::abs(p), 10000);
        EXPECT_TRUE(x.axis.outofarea);
    }
}

TEST(ScaleSubTTest, VtoWSnapsWithinAFractionOfAPixel) {
    struct Row {
        const char* name;
        Real center;
        int pixel;
        Real expected;
    };
    // RatioV 0.02: values within 2e-7 above a whole number (towards zero) snap to it
    const Row rows[] = {
        {"2.000000001 snaps", 249.99999995L, 350, 2},
        {"-2.000000001 snaps", 250.00000005L, 150, -2},
        {"2.001 stays", 249.95L, 350, 2.001L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Axis x('x', 500, -5, 5);
        x.axis.RatioV = 0.02L;
        x.axis.Center = row.center;
        // Rows expecting a whole number are compared exactly, to prove the snap happened; the rest
        // only approximately.
        if (row.expected == std::trunc(row.expected))
            EXPECT_EQ(x.axis.VtoW(row.pixel), row.expected);
        else
            EXPECT_NEAR(x.axis.VtoW(row.pixel), row.expected, 1e-12);
    }
}

TEST(ScaleSubTTest, InitialExtentTable) {
    struct Row {
        const char* name;
        TGraphWindowExtents window;
        int controlHeight;
        int x, y;
    };
    // Each row gives window extents and a control height of 50, with the pixel extents Init is
    // expected to give each axis.
    const Row rows[] = {
        {"no data panel yet", {700, 400, 1920, 300, false, false}, 50, 650, 650},
        {"palette hidden", {700, 400, 1920, 300, false, true}, 50, 700, 700},
        {"initial width fits", {700, 900, 1920, 300, true, false}, 50, 900, 650},
        {"narrow screen", {700, 900, 1000, 300, true, false}, 50, 680, 650},
        {"very narrow screen keeps e", {700, 900, 800, 300, true, false}, 50, 650, 650},
        {"small initial width raised", {700, 500, 1920, 300, true, false}, 50, 650, 650},
        {"palette taller than R", {40, 40, 1920, 300, false, false}, 50, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Axis x('x', 0, 0, 1);
        Axis y('y', 0, 0, 1);
        x.axis.Init('x', row.controlHeight, row.window);
        y.axis.Init('y', row.controlHeight, row.window);
        EXPECT_EQ(x.axis.VHigh, row.x);
        EXPECT_EQ(y.axis.VHigh, row.y);
        // Init also resets the range to -5..5 and marks the axis as changed, whatever the extents.
        EXPECT_EQ(x.range.Low, -5);
        EXPECT_EQ(x.range.High, 5);
        EXPECT_TRUE(x.axis.Changed);
    }
}

TEST(ScaleSubTTest, RoundToPixelTiesToEven) {
    // Halfway values round to the even neighbour, in both signs.
    EXPECT_EQ(RoundToPixel(0.5L), 0);
    EXPECT_EQ(RoundToPixel(1.5L), 2);
    EXPECT_EQ(RoundToPixel(-0.5L), 0);
    EXPECT_EQ(RoundToPixel(-1.5L), -2);
    EXPECT_EQ(RoundToPixel(2.4999L), 2);
    // Not-a-number maps to a fixed sentinel rather than to undefined behaviour from a cast.
    EXPECT_EQ(RoundToPixel(std::numeric_limits<Real>::quiet_NaN()), 1000000000);
}

}  // namespace
}  // namespace vortan
