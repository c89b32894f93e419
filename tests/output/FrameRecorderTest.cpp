/*
 * Tests FrameRecorder, which turns pictures shown at microsecond times into frames at a fixed rate
 * and hands each run of equal frames to a FrameWriter with its count. RunLog stands in for the
 * writer. The parameterised cases script calls to Show, AdvanceTo, ShowAfterCurrent and Finish,
 * then compare the logged runs and check that the writer was finished. Separate tests cover the
 * time ShowAfterCurrent returns, failing writers, a change of picture size and finishing with
 * nothing shown.
 */
#include "output/FrameRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vortan {
namespace {

// Keeps what reaches the writer: the picture (by its only pixel) and how many frames it shows.
class RunLog final : public FrameWriter {
public:
    // Logs every call, even when set to fail, then reports the failure through its return value.
    bool Write(const FramePixels& frame, int count) override {
        runs.emplace_back(frame.data[0], count);
        return !failWrites;
    }
    // The assignment's value, true, is returned, so finishing the writer always succeeds.
    bool Finish() override { return finished = true; }
    void Abort() override {}
    std::string Error() const override { return "disk full"; }

    std::vector<std::pair<std::uint32_t, int>> runs;
    bool finished = false;
    bool failWrites = false;
};

using Micros = FrameRecorder::Micros;
// Microseconds in one millisecond.
constexpr Micros kMs = 1000;

// Four 1x1 pictures whose pixel values, 0 to 3, name them in the log.
struct Pictures {
    std::uint32_t pixels[4] = {0, 1, 2, 3};
    // The returned frame points into pixels, so this object must outlive every use of the frame.
    FramePixels operator[](int i) const { return {&pixels[i], 1, 1, 1}; }
};

struct TimingCase {
    const char* name;
    std::function<void(FrameRecorder&, const Pictures&)> play;
    std::vector<std::pair<std::uint32_t, int>> runs;
};

class FrameTiming : public ::testing::TestWithParam<TimingCase> {};

// 25 frames per second: frame n is shown at n * 40 ms.
TEST_P(FrameTiming, PicturesBecomeFramesAtTheFixedRate) {
    RunLog log;
    FrameRecorder recorder(log, 25);
    const Pictures p;
    GetParam().play(recorder, p);
    EXPECT_EQ(log.runs, GetParam().runs);
    EXPECT_TRUE(log.finished);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTiming,
    ::testing::Values(
        TimingCase{"OnePictureAtEachFrameTime",
                   [](FrameRecorder& r, const Pictures& p) {
                       // Finishing at the time of frame 3 closes frames 0 to 2, so each picture
                       // gets one frame.
                       for (int i = 0; i < 3; ++i) r.Show(p[i], r.FrameTime(i));
                       r.Finish(r.FrameTime(3));
                   },
                   {{0, 1}, {1, 1}, {2, 1}}},
        TimingCase{"AWaitRepeatsThePicture",
                   [](FrameRecorder& r, const Pictures& p) {
                       r.Show(p[0], 0);
                       r.AdvanceTo(100 * kMs);  // frames at 0, 40 and 80 ms
                       r.Show(p[1], 100 * kMs);
                       r.Finish(100 * kMs);
                   },
                   {{0, 3}, {1, 1}}},
        TimingCase{"APictureGoneBeforeItsFrameIsNotShown",
                   [](FrameRecorder& r, const Pictures& p) {
                       r.Show(p[0], 0);
                       // Frame 1 is due at 40 ms. Picture 1 is replaced at 20 ms before that, so
                       // it never becomes a frame.
                       r.Show(p[1], 10 * kMs);
                       r.Show(p[2], 20 * kMs);
                       r.Finish(40 * kMs);
                   },
                   {{0, 1}, {2, 1}}},
        TimingCase{"ShowAfterCurrentGivesEveryPictureAFrame",
                   [](FrameRecorder& r, const Pictures& p) {
                       // Each call returns the time at which the next picture may be shown and
                       // still get its own frame.
                       Micros at = r.ShowAfterCurrent(p[0], 0);
                       at = r.ShowAfterCurrent(p[1], at);
                       at = r.ShowAfterCurrent(p[2], at);
                       r.Finish(at);
                   },
                   {{0, 1}, {1, 1}, {2, 1}}},
        TimingCase{"AnEqualPictureLengthensTheRun",
                   [](FrameRecorder& r, const Pictures& p) {
                       r.Show(p[0], 0);
                       const std::uint32_t same = 0;
                       // A different buffer with equal pixels extends the run, so pictures are
                       // compared by content.
                       r.Show(FramePixels{&same, 1, 1, 1}, 40 * kMs);
                       r.Finish(80 * kMs);
                   },
                   {{0, 2}}},
        TimingCase{"TheLimitEndsTheFrames",
                   [](FrameRecorder& r, const Pictures& p) {
                       r.Show(p[0], 0);
                       // 3,600,000 ms is 90,000 frame times at 25 per second. The run stops at
                       // kMaxRecordingFrames, and picture 1, shown afterwards, is never written.
                       r.AdvanceTo(3'600'000 * kMs);
                       EXPECT_TRUE(r.LimitReached());
                       r.Show(p[1], 3'600'000 * kMs);
                       r.Finish(3'600'000 * kMs);
                   },
                   {{0, kMaxRecordingFrames}}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(FrameRecorderTest, ShowAfterCurrentMovesTheClockToTheNextFrame) {
    RunLog log;
    FrameRecorder recorder(log, 25);
    const Pictures p;
    // The first picture at time 0 takes frame 0 at once. The second must wait for a time after
    // frame 0 and no later than frame 1.
    EXPECT_EQ(recorder.ShowAfterCurrent(p[0], 0), 0);
    const Micros second = recorder.ShowAfterCurrent(p[1], 0);
    EXPECT_GT(second, recorder.FrameTime(0));
    EXPECT_LE(second, recorder.FrameTime(1));
    // A picture that already has its frame gives way at once.
    recorder.AdvanceTo(100 * kMs);
    EXPECT_EQ(recorder.ShowAfterCurrent(p[2], 100 * kMs), 100 * kMs);
}

TEST(FrameRecorderTest, WriterFailuresAndWrongSizesStopTheRecording) {
    RunLog log;
    log.failWrites = true;
    FrameRecorder recorder(log, 25);
    const Pictures p;
    recorder.Show(p[0], 0);
    // The writer's failure shows up in the Show at 40 ms. The error text comes from the writer,
    // and Finish then fails as well.
    EXPECT_FALSE(recorder.Show(p[1], 40 * kMs));
    EXPECT_EQ(recorder.Error(), "disk full");
    EXPECT_FALSE(recorder.Finish(80 * kMs));

    RunLog second;
    FrameRecorder sized(second, 25);
    const std::uint32_t wide[2] = {0, 0};
    sized.Show(p[0], 0);
    // A 2x1 picture after a 1x1 one is refused and marks the recorder as failed.
    EXPECT_FALSE(sized.Show(FramePixels{wide, 2, 1, 2}, 40 * kMs));
    EXPECT_TRUE(sized.Failed());

    RunLog empty;
    // Finishing without any picture shown reports failure.
    EXPECT_FALSE(FrameRecorder(empty, 25).Finish(0));
}

}  // namespace
}  // namespace vortan
