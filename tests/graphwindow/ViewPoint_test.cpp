/*
 * Checks three things: the text of the view-point boxes, the step size of each step button and its
 * effect on a document's view, and the HoldRepeat timer that repeats a held button. HoldRepeat
 * reads time through the clock lambda it is given, so the tests advance a local counter instead of
 * waiting.
 */
#include "graphwindow/ViewPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/Document.h"
#include "graphwindow/HoldRepeat.h"
#include "view/ScaleT.h"

namespace vortan {
namespace {

struct BoxTextCase {
    const char* name;
    std::u16string (*format)(Real);
    Real value;
    std::u16string expected;
};

// Angles take six characters with one decimal and distances take seven. View angles have a leading
// space and at most six more characters, and the axis length is five times the step.
TEST(ViewPointTest, BoxTexts) {
    const BoxTextCase cases[] = {
        {"angle", AngleBoxText, 30, u"  30.0"},
        {"negative angle", AngleBoxText, -90, u" -90.0"},
        {"half angle", AngleBoxText, 180, u" 180.0"},
        {"tiny negative angle shows no minus", AngleBoxText, -0.04L, u"   0.0"},
        {"angle rounds to one decimal", AngleBoxText, 12.345L, u"  12.3"},
        {"distance", DistanceBoxText, 25, u"   25.0"},
        {"parallel distance", DistanceBoxText, 10000, u"10000.0"},
        {"least distance", DistanceBoxText, 0.1L, u"    0.1"},
        {"view angle", ViewAngleBoxText, 30, u" 30"},
        {"parallel view angle", ViewAngleBoxText, 0.05L, u" 0.05"},
        {"five digits", ViewAngleBoxText, 28.0724869L, u" 28.072"},
        {"cut to six characters", ViewAngleBoxText, 0.0123456L, u" 0.0123"},
        {"rounded up", ViewAngleBoxText, 134.999999L, u" 135"},
        {"axis length of step 1", AxisLengthBoxText, 1, u"5"},
        {"axis length of step 0.2", AxisLengthBoxText, 0.2L, u"1"},
        {"axis length of step 10", AxisLengthBoxText, 10, u"50"},
    };
    for (const BoxTextCase& c : cases) EXPECT_EQ(c.format(c.value), c.expected) << c.name;
}

// Tags 1 and 2 step +2 and -2. Shift doubles and Ctrl divides by 5, so both together give 2 * 2 /
// 5 = 0.8, and a DragReverse of -1 flips tags 3 and 4 but not 5 or 8.
TEST(ViewPointTest, RotateStepSizes) {
    struct Case {
        const char* name;
        int tag;
        bool shift;
        bool ctrl;
        int dragReverse;
        Real expected;
    } const cases[] = {
        {"left", 1, false, false, 1, 2},
        {"right", 2, false, false, 1, -2},
        {"Shift doubles", 1, true, false, 1, 4},
        {"Ctrl divides by 5", 1, false, true, 1, 0.4L},
        {"both", 2, true, true, 1, -0.8L},
        {"reversed angle", 3, false, false, -1, -2},
        {"reversed up", 4, false, false, -1, 2},
        {"distance ignores reversal", 5, false, false, -1, 2},
        {"view angle ignores reversal", 8, false, false, -1, -2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RotateStepSize(c.tag, c.shift, c.ctrl, c.dragReverse), c.expected, 1e-15L) << c.name;
}

// The view starts from ViewH 30, ViewV 20, ViewD 25 and ViewA 30. Tag 5 scales ViewD by
// 2^(step/25), tag 7 scales ViewZoom by 2^(-step/25) while raising ViewA, and tags 9 and 0 leave
// ViewH at 32.
TEST(ViewPointTest, RotateStepsChangeTheirQuantity) {
    TDocument doc;
    ScaleT view(doc);
    view.ApplyView(false);
    const Real zoom = doc.view.ViewZoom;
    ApplyRotateStep(view, 1, 2);
    ApplyRotateStep(view, 4, -2);
    ApplyRotateStep(view, 5, 2);
    EXPECT_EQ(doc.view.ViewH, 32);
    EXPECT_EQ(doc.view.ViewV, 18);
    EXPECT_NEAR(doc.view.ViewD, 25 * std::exp2(2.0L / 25), 1e-12L);
    EXPECT_EQ(doc.view.ViewA, 30);

    ApplyRotateStep(view, 7, 2);
    EXPECT_NEAR(doc.view.ViewZoom, zoom * std::exp2(-2.0L / 25), 1e-12L);
    EXPECT_GT(doc.view.ViewA, 30);
    view.ApplyView(false);
    EXPECT_NEAR(doc.view.ViewZoom, zoom * std::exp2(-2.0L / 25), 1e-9L) << "angle and zoom agree";

    ApplyRotateStep(view, 9, 2);
    ApplyRotateStep(view, 0, 2);
    EXPECT_EQ(doc.view.ViewH, 32);
}

// Runs a hold of `steps` steps, each taking the given time, and returns when each started.
std::vector<std::int64_t> HeldSteps(int steps, std::int64_t stepDuration, std::int64_t slowStep = -1) {
    std::int64_t now = 0;
    HoldRepeat hold([&now] { return now; });
    std::vector<std::int64_t> starts;
    hold.Start();
    for (int i = 0; i < steps; ++i) {
        // Each step waits exactly what Remaining reports, so the recorded starts show the schedule
        // itself.
        now += hold.Remaining();
        starts.push_back(now);
        hold.StepStarted();
        // Each step takes stepDuration except the one at index slowStep, which takes 120 ms.
        now += i == slowStep ? 120 : stepDuration;
    }
    return starts;
}

TEST(HoldRepeatTest, FirstRepeatAfter500ThenEvery50) {
    EXPECT_EQ(HeldSteps(5, 0), (std::vector<std::int64_t>{0, 500, 550, 600, 650}));
    EXPECT_EQ(HeldSteps(4, 20), (std::vector<std::int64_t>{0, 500, 550, 600})) << "measured from step starts";
    // The slow step starts at 550 and ends at 670, past the 600 it was due. Remaining is therefore
    // 0 and the next step starts at 670.
    EXPECT_EQ(HeldSteps(5, 10, 2), (std::vector<std::int64_t>{0, 500, 550, 670, 720})) << "a slow step: next at once";
}

// A second Start after Stop must bring back the 500 ms first delay, even though the previous hold
// had already reached its 50 ms repeats.
TEST(HoldRepeatTest, RestartsWithTheLongDelay) {
    std::int64_t now = 0;
    HoldRepeat hold([&now] { return now; });
    hold.Start();
    EXPECT_TRUE(hold.Active());
    EXPECT_EQ(hold.Remaining(), 0);
    hold.StepStarted();
    now = 600;
    hold.StepStarted();
    hold.Stop();
    EXPECT_FALSE(hold.Active());
    hold.Start();
    hold.StepStarted();
    EXPECT_EQ(hold.Remaining(), HoldRepeat::kFirstDelay);
}

}  // namespace
}  // namespace vortan
