/*
 * Tests ClipScreenSegment, which turns a segment in unrounded pixel coordinates into the part
 * worth drawing on a drawing area of given size, keeping every end within a coordinate limit. Kind
 * 1 is clipped against a circle around the area and reports whether anything is visible, while
 * kind 5 only has its ends clamped. The table checks clamping, crossings, slopes, export scales
 * and rejection of lines that miss the circle, and further tests probe that circle's edge and
 * not-a-number or infinite ends. A final fixture test checks the same clipping through the view's
 * GetWtoVSeg, including rounding to integer pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestSupport.h"
#include "view/ScreenClipping.h"

namespace vortan {
namespace {

// Perpendicular distance of p from the line through a and b, taken as the cross product over the
// segment length, must be under a millionth of a pixel.
bool OnLine(TPixelE p, TPixelE a, TPixelE b) {
    const Real cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return std::fabs(cross) / std::hypot(b.x - a.x, b.y - a.y) < 1e-6;
}

// True when both coordinates lie within plus or minus limit.
bool Within(TPixelE p, Real limit) { return std::fabs(p.x) <= limit && std::fabs(p.y) <= limit; }

TEST(ScreenClippingTest, PlainSegmentTable) {
    struct Row {
        const char* name;
        int kind;
        TPixelE a, b;
        int w, h;
        Real limit;
        TPixelE p1, p2;
        bool visible;
    };
    const Real r2 = std::sqrt(Real{2});
    // In the crossing rows the clipped ends lie 800 pixels either side of the foot of the
    // perpendicular from the area centre (200, 150): -600 and 1000 across, and 400 * sqrt 2 along
    // each axis on the diagonal y = x, whose foot is (175, 175).
    const Row rows[] = {
        {"inside is kept", 1, {10, 10}, {390, 290}, 400, 300, 10000, {10, 10}, {390, 290}, true},
        {"beyond the same side is clamped", 1, {-50000, 10}, {-20000, 200}, 400, 300, 10000,
         {-10000, 10}, {-10000, 200}, false},
        {"crossing beyond both limits", 1, {-50000, 150}, {50000, 150}, 400, 300, 10000,
         {-600, 150}, {1000, 150}, true},
        {"diagonal crossing keeps its slope", 1, {-20000, -20000}, {20000, 20000}, 400, 300, 10000,
         {175 - 400 * r2, 175 - 400 * r2}, {175 + 400 * r2, 175 + 400 * r2}, true},
        {"one end inside", 1, {200, 150}, {200 + 1e6L, 150 + 5e5L}, 400, 300, 10000,
         {200, 150}, {200 + 1600 / std::sqrt(Real{5}), 150 + 800 / std::sqrt(Real{5})}, true},
        {"outside the corner circle", 1, {-50000, 1000}, {1000, -50000}, 400, 300, 10000,
         {800, 1000}, {800, -10000}, false},
        {"unclipped kind keeps clamped ends", 5, {-50000, 150}, {50000, 150}, 400, 300, 10000,
         {-10000, 150}, {10000, 150}, true},
        {"export scale", 1, {-1e6L, 2400}, {1e6L, 2400}, 6400, 4800, 30000, {-9600, 2400}, {16000, 2400}, true},
        {"export wider than the limit", 1, {-1e6L, 2400}, {1e6L, 2400}, 30400, 4800, 30000,
         {-30000, 2400}, {30000, 2400}, true},
    };
    // Results are compared with a tolerance since the clipped ends are computed, not copied.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TScreenSegmentE s = ClipScreenSegment(row.kind, row.a, row.b, row.w, row.h, row.limit);
        EXPECT_NEAR(s.P1.x, row.p1.x, 1e-9);
        EXPECT_NEAR(s.P1.y, row.p1.y, 1e-9);
        EXPECT_NEAR(s.P2.x, row.p2.x, 1e-9);
        EXPECT_NEAR(s.P2.y, row.p2.y, 1e-9);
        EXPECT_EQ(s.visible, row.visible);
    }
}

TEST(ScreenClippingTest, LinesNearTheCornerCircle) {
    // lines x + y = k at distance |350 - k| / sqrt 2 from the centre of a 400 x 300 area (corner radius 250)
    for (Real distance : {Real{240}, Real{260}}) {
        SCOPED_TRACE(static_cast<double>(distance));
        const Real k = 350 + distance * std::sqrt(Real{2});
        const TPixelE a{k + 20000, -20000};
        const TPixelE b{-20000, k + 20000};
        const TScreenSegmentE s = ClipScreenSegment(1, a, b, 400, 300, 10000);
        EXPECT_EQ(s.visible, distance < 250);
        if (s.visible) {
            EXPECT_TRUE(OnLine(s.P1, a, b));
            EXPECT_TRUE(OnLine(s.P2, a, b));
            // A visible piece keeps the direction from a to b, so P1 is on the right and P2 on the
            // left.
            EXPECT_GT(s.P1.x, 400);  // both ends lie beyond the area, so the piece spans it
            EXPECT_LT(s.P2.x, 0);
        }
    }
}

TEST(ScreenClippingTest, UnusableEndsAreNotVisible) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    // Each of these ends is paired with an overflowing start, and both ends of the result must
    // still be inside the limit for either kind.
    const TPixelE ends[] = {{nan, 0}, {0, nan}, {inf, 100}, {-inf, inf}, {1e4000L, 1e4000L}, {1e4000L, -1e4000L}};
    for (const TPixelE& end : ends) {
        for (int kind : {1, 5}) {
            const TScreenSegmentE s = ClipScreenSegment(kind, {-1e4000L, 1e4000L}, end, 400, 300, 10000);
            EXPECT_TRUE(Within(s.P1, 10000));
            EXPECT_TRUE(Within(s.P2, 10000));
        }
        // With a finite start, an unusable end makes a clipped segment invisible.
        EXPECT_FALSE(ClipScreenSegment(1, {100, 100}, end, 400, 300, 10000).visible);
    }
}

class ViewClippingTest : public ::testing::Test, public ViewFixture {};

TEST_F(ViewClippingTest, GetWtoVSegClipsInPixels) {
    // view-plane v = 0 is pixel row 150; -5..5 spans the 400 pixels
    const TScreenSegment s = view.GetWtoVSeg(1, -1e6L, 0, 1e6L, 0);
    EXPECT_EQ(s.P1, (PixelPoint{-600, 150}));
    EXPECT_EQ(s.P2, (PixelPoint{1000, 150}));
    EXPECT_TRUE(s.visible);

    const TScreenSegment inside = view.GetWtoVSeg(1, -1, -1, 1, 1.0125L);
    // (-1, -1) maps to 200 - 40 = 160 across and 150 + 40 = 190 down.
    EXPECT_EQ(inside.P1, (PixelPoint{160, 190}));
    EXPECT_EQ(inside.P2, (PixelPoint{240, 110}));  // 109.5 rounds to even

    // At scale 16 the unrounded result is the screen result times 16, such as 150 * 16 = 2400 for
    // the row.
    view.SetOutputScale(16);
    const TScreenSegmentE e = view.GetWtoVSegE(1, -1e6L, 0, 1e6L, 0);
    EXPECT_EQ(e.P1.x, -9600);
    EXPECT_EQ(e.P2.x, 16000);
    EXPECT_EQ(e.P1.y, 2400);
}

}  // namespace
}  // namespace vortan
