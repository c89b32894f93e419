/*
 * Exercises TLineDrawer::DrawALine by recording every canvas call and comparing the polyline
 * points with the pixels the view projects for the same world points. The fixture projects the
 * samples once, through ProjectSample, before they are drawn, so each test sees exactly what the
 * drawer receives. The cases cover pieces split at undefined samples, a line passing through the
 * eye, clipping of far-out segments against a 10000-pixel limit, pens that must draw nothing, and
 * per-segment flags that select which segments are drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "view/DrawLine.h"
#include "view/Pens.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

constexpr Colour kRed = MakeColour(255, 0, 0);

// Members are built in declaration order, so polyline has to come before lines, which is
// constructed from it and from the fixture's view.
struct DrawLineTest : ViewFixture, ::testing::Test {
    TVPolyLine polyline;
    TLineDrawer lines{view, polyline};
    RecordingCanvas canvas{400, 300};

    // The default pen is red, one pixel wide and in Mask mode; WhiteOrEmptyPensDrawNothing
    // replaces it to check pens that must draw nothing.
    DrawLineTest() { canvas.SetPen(Pen{kRed, 1, PenStyle::Solid, PenMode::Mask}); }

    // Projected samples of world points; an empty entry is an undefined position.
    std::vector<TLocusPoint> Samples(std::initializer_list<std::optional<Vec3>> points) {
        // A sample stays non-effective unless a point is given, and it is projected either way, so
        // undefined entries reach the drawer with whatever projection ProjectSample leaves them.
        std::vector<TLocusPoint> samples;
        for (const auto& p : points) {
            TLocusPoint s;
            if (p) {
                s.pxv = p->x;
                s.pyv = p->y;
                s.pzv = p->z;
                s.effective = true;
            }
            ProjectSample(view, s);
            samples.push_back(s);
        }
        return samples;
    }

    // With no flags every segment is drawn; with flags, the last argument picks the flag value to
    // draw, as OnlySegmentsWhoseFlagMatchesAreDrawn shows with {1, 0, 1}.
    void Draw(const std::vector<TLocusPoint>& samples, const TLineFlags* flags = nullptr, bool a = true) {
        lines.DrawALine(canvas, {samples.data(), 1, static_cast<int>(samples.size())}, flags, a);
    }

    PixelPoint Pixel(Real x, Real y, Real z) { return view.ProjectToPixel(x, y, z); }

    std::vector<RecordedCall> Polylines() const {
        std::vector<RecordedCall> result;
        for (const RecordedCall& c : canvas.calls)
            if (c.kind == CallKind::Polyline) result.push_back(c);
        return result;
    }

    // Checks the points of every recorded call, not only polylines, so no call of any kind may
    // pass the limit in either coordinate.
    void ExpectWithinLimit(Real limit) const {
        for (const RecordedCall& c : canvas.calls) {
            for (const PixelPoint& p : c.points) {
                EXPECT_LE(std::abs(p.x), limit);
                EXPECT_LE(std::abs(p.y), limit);
            }
        }
    }
};

// The undefined fourth sample must end the first piece at x = -1 and start the second at x = 1,
// with no segment joining the two.
TEST_F(DrawLineTest, UndefinedSamplesSplitTheCurveIntoPiecesWithoutBridgingTheGap) {
    Draw(Samples({Vec3{-3, 0, 0}, Vec3{-2, 0, 0}, Vec3{-1, 0, 0}, std::nullopt, Vec3{1, 0, 0}, Vec3{2, 0, 0}}));
    const auto lines = Polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<PixelPoint>{Pixel(-3, 0, 0), Pixel(-2, 0, 0), Pixel(-1, 0, 0)}));
    EXPECT_EQ(lines[1].points, (std::vector<PixelPoint>{Pixel(1, 0, 0), Pixel(2, 0, 0)}));
}

TEST_F(DrawLineTest, LineThroughTheEyeRunsOutTowardsItsVanishingDirectionOnBothSides) {
    SetView(0, 0, 25, 30);  // eye at (25, 0, 0) looking along -x
    // Samples at x = 30 and 40 lie behind the eye at x = 25, so their projections are not
    // effective; 20 is the last sample still in front.
    const auto towards = Samples({Vec3{0, 1, 0}, Vec3{10, 1, 0}, Vec3{20, 1, 0}, Vec3{30, 1, 0}, Vec3{40, 1, 0}});
    ASSERT_FALSE(towards[3].qeffective);
    Draw(towards);
    auto lines = Polylines();
    ASSERT_EQ(lines.size(), 2u);
    // The first piece ends at the last visible sample, and a second two-point polyline leaves that
    // same pixel and runs off past the canvas width of 400.
    EXPECT_EQ(lines[0].points.back(), Pixel(20, 1, 0));
    ASSERT_EQ(lines[1].points.size(), 2u);
    EXPECT_EQ(lines[1].points[0], Pixel(20, 1, 0));
    // y = 1 drifts to the right as it approaches the eye
    EXPECT_GT(lines[1].points[1].x, 400);
    ExpectWithinLimit(10000);

    canvas.calls.clear();
    // The same line drawn in the other direction: the run-out piece now comes first, starting at x
    // = 20, and the visible piece follows from the same pixel.
    Draw(Samples({Vec3{40, 1, 0}, Vec3{30, 1, 0}, Vec3{20, 1, 0}, Vec3{10, 1, 0}}));
    lines = Polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0], Pixel(20, 1, 0));
    EXPECT_GT(lines[0].points[1].x, 400);
    EXPECT_EQ(lines[1].points.front(), Pixel(20, 1, 0));
}

TEST_F(DrawLineTest, FarOutSegmentsAreClippedToTheAreaAndNothingPassesTheLimit) {
    // The third sample, at y = 1e30, projects far outside the canvas; the segments reaching it
    // must be clipped, while the first segment, wholly in view, must come through unchanged.
    const auto samples = Samples({Vec3{0, -4, 0}, Vec3{0, 0, 0}, Vec3{0, 1e30L, 1}, Vec3{0, 2, 0}});
    Draw(samples);
    ExpectWithinLimit(10000);
    const auto lines = Polylines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<PixelPoint>{Pixel(0, -4, 0), Pixel(0, 0, 0)}));
}

TEST_F(DrawLineTest, ExtremeAndUndefinedValuesNeverCrashOrEscapeTheLimit) {
    const Real nan = std::nanl("");
    const Real inf = std::numeric_limits<Real>::infinity();
    // NaN, infinities and huge magnitudes are mixed among ordinary samples, and the sample at (25,
    // 0, 0) is the eye itself.
    std::vector<TLocusPoint> samples = Samples({Vec3{0, 0, 0}, Vec3{nan, 0, 0}, Vec3{1, 1, 1}, Vec3{inf, 0, 0},
                                                Vec3{25, 0, 0}, Vec3{1e4000L, 0, 0}, Vec3{-1e4000L, 1, 0},
                                                Vec3{2, 2, 2}});
    Draw(samples);
    // The same samples are drawn again after a second SetView; the test only asks that neither
    // draw crashes or puts a point past the limit.
    SetView(30, 20, 0.1L, 135);
    Draw(samples);
    ExpectWithinLimit(10000);
}

TEST_F(DrawLineTest, WhiteOrEmptyPensDrawNothing) {
    // A white pen and a pen of style None must both record no call at all, even for a segment that
    // would need clipping.
    const auto samples = Samples({Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1e30L, 0}});
    canvas.SetPen(Pen{kWhite, 3, PenStyle::Solid, PenMode::Mask});
    Draw(samples);
    canvas.SetPen(Pen{kRed, 3, PenStyle::None, PenMode::Mask});
    Draw(samples);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(DrawLineTest, OnlySegmentsWhoseFlagMatchesAreDrawn) {
    const auto samples = Samples({Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}, Vec3{3, 0, 0}});
    // One flag per segment between consecutive samples: three flags for four samples.
    const TLineFlags flags = {1, 0, 1};
    Draw(samples, &flags, true);
    auto lines = Polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<PixelPoint>{Pixel(0, 0, 0), Pixel(1, 0, 0)}));
    EXPECT_EQ(lines[1].points, (std::vector<PixelPoint>{Pixel(2, 0, 0), Pixel(3, 0, 0)}));
    canvas.calls.clear();
    Draw(samples, &flags, false);
    lines = Polylines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<PixelPoint>{Pixel(1, 0, 0), Pixel(2, 0, 0)}));
}

}  // namespace
}  // namespace vortan
