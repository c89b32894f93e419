/*
 * Tests the stereo helpers, which split a drawing into one or two passes depending on the stereo
 * mode. Side-by-side modes give two passes with opposite eye shifts, each clipped to its own
 * window and offset into one half of the area; two-colour modes give a cyan pass and an
 * AND-combined red pass over the whole area; any other mode gives one plain pass. The last test
 * ties the shift to the view's distance and zoom.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "view/ViewStereo.h"

namespace vortan {
namespace {

TEST(ViewStereoTest, SideBySidePassesFillTheTwoHalves) {
    struct Row {
        const char* name;
        int mode;
        Real firstShift;
        int p;
    };
    // Cross-eyed starts with a negative eye shift and parallel with a positive one, and their clip
    // windows start at different offsets.
    const Row rows[] = {{"cross-eyed", StereoCrossEyed, -1.5L, 100}, {"parallel", StereoParallel, 1.5L, 200}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TStereoPass> passes = StereoPasses(row.mode, 600, 2, 800);
        ASSERT_EQ(passes.size(), 2u);
        EXPECT_EQ(passes[0].EyeShift, row.firstShift);
        EXPECT_EQ(passes[1].EyeShift, -row.firstShift);
        EXPECT_EQ(passes[0].clipLeft, row.p);
        EXPECT_EQ(passes[0].clipRight, 300 + row.p);
        EXPECT_EQ(passes[1].clipLeft, 300 - row.p);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(passes[i].clipped);
            // Whatever the clip window, adding the offset must land the first pass on pixels
            // 0..300 and the second on 300..600.
            EXPECT_EQ(passes[i].clipLeft + passes[i].offsetX, 300 * i);
            EXPECT_EQ(passes[i].clipRight + passes[i].offsetX, 300 * (i + 1));
            EXPECT_EQ(passes[i].colour, StereoColour::Normal);
        }
    }
}

TEST(ViewStereoTest, TwoColourAndNormalPasses) {
    const std::vector<TStereoPass> full = StereoPasses(StereoTwoColourFull, 600, 2, 400);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].EyeShift, 2);
    EXPECT_EQ(full[0].colour, StereoColour::Cyan);
    EXPECT_EQ(full[1].EyeShift, -2);
    EXPECT_EQ(full[1].colour, StereoColour::Red);
    EXPECT_TRUE(full[1].andCombined);
    EXPECT_FALSE(full[1].clipped);
    // The half two-colour mode halves the shift.
    EXPECT_EQ(StereoPasses(StereoTwoColourHalf, 600, 2, 400)[0].EyeShift, 1);
    EXPECT_EQ(StereoOverlayColour(StereoColour::Cyan), 0xFFFF00);
    EXPECT_EQ(StereoOverlayColour(StereoColour::Red), 0x0000FF);
    // Zero, negative and unknown modes all fall back to a single unshifted, unclipped pass.
    for (int mode : {0, -1, 9}) {
        const std::vector<TStereoPass> one = StereoPasses(mode, 600, 2, 400);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].EyeShift, 0);
        EXPECT_FALSE(one[0].clipped);
    }
}

TEST(ViewStereoTest, ShiftFollowsDistanceAndZoom) {
    ViewFixture f;
    // The fixture's shift is 0.8 times the distance of 25, divided by the zoom.
    EXPECT_NEAR(f.view.StereoShift(), 0.8L * 25 / f.doc.view.ViewZoom, 1e-15);
    EXPECT_EQ(StereoShiftFor(25, 0), 0);
    f.view.StereoMode = StereoParallel;
    f.view.Window.ReferenceExtent = 400;
    // With the window's reference extent equal to the width, the first pass shifts by exactly
    // StereoShift.
    EXPECT_NEAR(f.view.StereoPasses()[0].EyeShift, f.view.StereoShift(), 1e-15);  // width 400 = R
}

}  // namespace
}  // namespace vortan
