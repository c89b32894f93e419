/*
 * Drives SoundSynthesis end to end: start, end and function texts are compiled and sampled over
 * the variable, and the wave image that reaches the RecordingPlayer is compared frame by frame
 * with the function computed directly. The fixture wires one BasicEnvironment, an
 * AnsweringMessages that accepts warnings, a TSound playing through the player, and the four slot
 * values passed to every sample call. The tests pin down channel mapping, silence for undefined
 * values, empty ranges, the frame limit, the loudness warning and clipping, appending across
 * calls, parameter variables, and how slots reach nested formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "output/SoundSynthesis.h"
#include "script/ScriptModel.h"
#include "SoundTestSupport.h"

namespace vortan {
namespace {

using testing::AnsweringMessages;
using testing::FrameCount;
using testing::ReadU32;
using testing::RecordingPlayer;
using testing::SampleAt;

// The shown largest magnitude is appended to this text in each expected warning.
constexpr char16_t kWarning[] = u"振幅が10を超えると音が歪みます。今の最大値：";
constexpr int kX = SoundSynthesis::kVariableX;

// A formula that fails to compile fails the current test, but F is still returned so the test runs
// on.
TVortanfunction Compiled(const std::u16string& text) {
    TVortanfunction F;
    SilentMessages sink;
    EXPECT_TRUE(SetFormulaText(F, text, kModeCalculator, true, sink)) << "does not compile";
    return F;
}

// 1-based position of the letter in kParameterLetters, the slot numbering the environment's
// parameter calls use here.
int ParameterSlot(char16_t letter) { return static_cast<int>(std::u16string(kParameterLetters).find(letter)) + 1; }

// How many sample times start, start + dt, ... (accumulated) lie below end.
std::size_t SampleTimes(Real start, Real end, Real rate = 22050) {
    std::size_t n = 0;
    // Adds 1/rate repeatedly rather than multiplying, so it counts the same times as an
    // accumulating sampler, drift included: two one-second ranges need not give exactly 22050
    // frames each.
    for (Real t = start; t < end; t += 1 / rate) ++n;
    return n;
}

// The sample a function value gives, allowing one unit for a last-digit difference of the library.
void ExpectSample(const std::vector<std::uint8_t>& image, std::size_t frame, int channel, Real value) {
    // A function value of 1 is expected as sample 3272, so 10 becomes 32720, just under the 16-bit
    // limit.
    EXPECT_NEAR(SampleAt(image, frame, channel), std::nearbyint(value * 3272), 1) << "frame " << frame;
}

class SoundSynthesisTest : public ::testing::Test {
protected:
    void Run(int statement, int variable, const std::u16string& start, const std::u16string& end,
             const std::u16string& function) {
        synthesis.Sample(statement, variable, Compiled(start), Compiled(end), Compiled(function), slots);
    }
    void Play(int variable, const std::u16string& start, const std::u16string& end, const std::u16string& function) {
        Run(stmt::PlayWith, variable, start, end, function);
    }
    const std::vector<std::uint8_t>& Played() {
        // Fails unless exactly one image was played.
        EXPECT_EQ(player.played.size(), 1u);
        return player.played.back();
    }

    BasicEnvironment env;
    AnsweringMessages messages{true};
    RecordingPlayer player;
    TSound sound{player};
    SoundSynthesis synthesis{env, messages, sound};
    // The slots start as four scalar zeros.
    SoundSynthesis::Slots slots{Scalar(0), Scalar(0), Scalar(0), Scalar(0)};
};

TEST_F(SoundSynthesisTest, OneSecondOfToneFillsBothChannelsAlike) {
    Play(kX, u"0", u"1", u"sin(2·Pi·440x)");
    const std::vector<std::uint8_t>& image = Played();
    // One second at 22050 frames of two 16-bit channels gives 22050 × 4 = 88200 data bytes and a
    // RIFF size of 88200 + 36.
    ASSERT_EQ(FrameCount(image), 22050u);
    EXPECT_EQ(ReadU32(image, 40), 88200u);
    EXPECT_EQ(ReadU32(image, 4), 88236u);
    for (std::size_t k = 0; k < 22050; ++k) ASSERT_EQ(SampleAt(image, k, 0), SampleAt(image, k, 1)) << k;
    Real t = 0;
    // Checks every thousandth frame from frame 7, with t accumulated as the sampler does.
    for (std::size_t k = 0; k < 22050; ++k, t += Real(1) / 22050)
        if (k % 1000 == 7) ExpectSample(image, k, 0, std::sin(2 * kPi * 440 * t));
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(SoundSynthesisTest, VectorValuesGiveLeftAndRightChannels) {
    // The first component goes left and the second right; the third component, 5, shows up in
    // neither channel.
    Play(kX, u"0", u"0.1", u"(sin(2·Pi·440x),0,5)");
    const std::vector<std::uint8_t>& image = Played();
    ASSERT_EQ(FrameCount(image), 2205u);
    Real t = 0;
    for (std::size_t k = 0; k < 2205; ++k, t += Real(1) / 22050) {
        ExpectSample(image, k, 0, std::sin(2 * kPi * 440 * t));
        ASSERT_EQ(SampleAt(image, k, 1), 0) << k;
    }
}

TEST_F(SoundSynthesisTest, UndefinedValuesAreSilence) {
    // Sqrt is undefined below x = 0.5, yet those frames are written as 0 rather than dropped, so
    // the count stays 22050; the last frame is at t = 22049/22050.
    Play(kX, u"0", u"1", u"Sqrt(x-0.5)+0.1");
    const std::vector<std::uint8_t>& image = Played();
    ASSERT_EQ(FrameCount(image), 22050u);
    EXPECT_EQ(SampleAt(image, 100, 0), 0);
    EXPECT_EQ(SampleAt(image, 11000, 1), 0);
    ExpectSample(image, 22049, 0, std::sqrt(22049.0L / 22050 - 0.5L) + 0.1L);
}

TEST_F(SoundSynthesisTest, EmptyRangesLeaveEverythingAsItWas) {
    // Start after end, undefined start, undefined end, and a vector end.
    const std::u16string ranges[][2] = {{u"1", u"0"}, {u"Sqrt(-1)", u"1"}, {u"0", u"1/0"}, {u"0", u"(1,2,3)"}};
    // An appended sound and the append mode exist first, so the rows can show both survive.
    Run(stmt::PlayAfter, kX, u"0", u"0.01", u"0.1");
    const std::vector<std::uint8_t> before = sound.MSW;
    for (const auto& range : ranges) {
        Play(kX, range[0], range[1], u"0.2");
        EXPECT_TRUE(player.played.empty());
        EXPECT_EQ(sound.MSW, before);
        EXPECT_TRUE(synthesis.Appending());
    }
}

TEST_F(SoundSynthesisTest, LongSoundsStopAt480000Frames) {
    // 30 seconds would be 661500 frames.
    Play(kX, u"0", u"30", u"0.5");
    EXPECT_EQ(FrameCount(Played()), 480000u);
}

TEST_F(SoundSynthesisTest, LoudSoundsAreClippedAfterAWarning) {
    // The sign flips every 1/441 s, i.e. 50 frames: frame 0 is +12 and clips to 32767, frame 60 is
    // −12 and clips to −32767, and one warning shows 12.
    Play(kX, u"0", u"0.01", u"12·(-1)^int(441x)");
    const std::vector<std::uint8_t>& image = Played();
    EXPECT_EQ(SampleAt(image, 0, 0), 32767);
    EXPECT_EQ(SampleAt(image, 60, 1), -32767);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].first, std::u16string(kWarning) + u"12");
    EXPECT_EQ(messages.asked[0].second, MessageKind::Warning);
}

TEST_F(SoundSynthesisTest, WarningBeginsJustAboveTenAndShowsFourDigits) {
    struct Row {
        const char16_t* function;
        const char16_t* shown;  // nullptr: no warning
    };
    // The threshold lies between 10.0015 and 10.0025 in magnitude; the shown value has four
    // significant digits, 123.456 becoming 123.5 and 10.0025 becoming 10.
    const Row rows[] = {{u"10", nullptr}, {u"-10.0015", nullptr}, {u"10.0025", u"10"}, {u"-123.456", u"123.5"}};
    for (const Row& row : rows) {
        messages.asked.clear();
        Play(kX, u"0", u"0.001", row.function);
        if (row.shown == nullptr) {
            EXPECT_TRUE(messages.asked.empty()) << std::string(row.function, row.function + 4);
        } else {
            ASSERT_EQ(messages.asked.size(), 1u);
            EXPECT_EQ(messages.asked[0].first, std::u16string(kWarning) + row.shown);
        }
    }
}

TEST(SoundSynthesisCancelTest, CancellingTheWarningDropsTheSound) {
    BasicEnvironment env;
    AnsweringMessages cancelling(false);
    RecordingPlayer player;
    TSound sound(player);
    SoundSynthesis synthesis(env, cancelling, sound);
    // After the warning is cancelled, one empty image is still played and the player is stopped
    // once.
    synthesis.Sample(stmt::PlayWith, kX, Compiled(u"0"), Compiled(u"1"), Compiled(u"12"), {});
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(FrameCount(player.played[0]), 0u);
    EXPECT_EQ(ReadU32(player.played[0], 40), 0u);
    EXPECT_EQ(player.stops, 1);
}

TEST_F(SoundSynthesisTest, PlayAfterAppendsAndTheNextPlayHearsBoth) {
    Run(stmt::PlayAfter, kX, u"0", u"1", u"0.1");
    EXPECT_TRUE(player.played.empty());
    EXPECT_TRUE(synthesis.Appending());
    Play(kX, u"1", u"2", u"0.2");
    const std::vector<std::uint8_t>& image = Played();
    // At the join, 0.1 × 3272 = 327.2 gives 327 and 0.2 × 3272 = 654.4 gives 654.
    const std::size_t first = SampleTimes(0, 1);
    ASSERT_EQ(FrameCount(image), first + SampleTimes(1, 2));
    EXPECT_NEAR(static_cast<double>(FrameCount(image)), 44100, 2);
    EXPECT_EQ(SampleAt(image, first - 1, 0), 327);
    EXPECT_EQ(SampleAt(image, first, 0), 654);
    EXPECT_FALSE(synthesis.Appending());
}

TEST_F(SoundSynthesisTest, ANewRunStartsANewSound) {
    Run(stmt::PlayAfter, kX, u"0", u"1", u"0.1");
    // Drops the appended second, so the next run plays only its own 22050 frames.
    synthesis.ClearAppend();
    Run(stmt::PlaySync, kX, u"0", u"1", u"0.2");
    EXPECT_EQ(FrameCount(Played()), 22050u);
}

TEST_F(SoundSynthesisTest, BarePlayPlaysTheAppendedSoundAndEndsAppending) {
    Run(stmt::PlayAfter, kX, u"0", u"0.5", u"0.1");
    // Half a second is 11025 frames.
    synthesis.PlayCurrent();
    EXPECT_EQ(FrameCount(Played()), 11025u);
    EXPECT_FALSE(synthesis.Appending());
    synthesis.PlayRepeat();
    ASSERT_EQ(player.played.size(), 2u);
    EXPECT_EQ(player.played[1], player.played[0]);
}

TEST_F(SoundSynthesisTest, AParameterVariableGetsItsValueBack) {
    const int t = ParameterSlot(u't');
    env.SetParameterValue(t, 0.25L);
    Play(t, u"0", u"1", u"sin(2·Pi·440t)");
    // Sampling over a parameter restores its value afterwards.
    EXPECT_EQ(env.ParameterValue(t), 0.25L);
    const std::vector<std::uint8_t>& image = Played();
    ASSERT_EQ(FrameCount(image), 22050u);
    ExpectSample(image, 5, 0, std::sin(2 * kPi * 440 * 5 / 22050.0L));
}

TEST_F(SoundSynthesisTest, SampleRateSetsTheHeaderAndTheNumberOfFrames) {
    // 8000 is taken; 100 leaves the rate at 8000, as the header shows: byte rate 8000 × 4 = 32000.
    synthesis.SetSampleRate(8000);
    synthesis.SetSampleRate(100);
    Play(kX, u"0", u"1", u"0");
    const std::vector<std::uint8_t>& image = Played();
    EXPECT_EQ(ReadU32(image, 24), 8000u);
    EXPECT_EQ(ReadU32(image, 28), 32000u);
    EXPECT_EQ(FrameCount(image), 8000u);
}

TEST_F(SoundSynthesisTest, AStopRequestEndsSamplingEarly) {
    // The request is always true, yet at least one frame is written, and fewer than the 220500
    // that 10 seconds would give.
    synthesis.SetStopRequest([] { return true; });
    Play(kX, u"0", u"10", u"0.1");
    const std::size_t frames = FrameCount(Played());
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, 220500u);
}

// Every way of evaluating must give the function its variable and the script's slots.
TEST_F(SoundSynthesisTest, VariablesAndSlotsReachTheFunction) {
    struct Row {
        const char* name;
        char16_t variable;  // 'x' or a parameter letter
        const char16_t* function;
        SoundSynthesis::Slots slots;
        Real offset;  // expected value: sample time + offset
    };
    // f(x) = 2x and a point formula; parameter 0 is set to 0.5 and must be unchanged after each
    // row.
    env.SetUserFunction(1, Compiled(u"2x"));
    env.SetPointFormula(1, Compiled(u"(y,0,0)"));
    env.SetParameterValue(0, 0.5L);
    // Slots are x, y, z, w in order; e.g. f(y) with y = 1 gives offset 2, Sum(k,1,2,x) − x gives x
    // + x − x so offset 0, abs of (0,3,4) gives 5, and both rows with P expect abs(P) to add 0.5.
    const Row rows[] = {
        {"x with y", u'x', u"x+y", {Scalar(9), Scalar(2), Scalar(0), Scalar(0)}, 2},
        {"x with Y", u'x', u"x+abs(Y)", {Scalar(9), Vector(0, 3, 4), Scalar(0), Scalar(0)}, 5},
        {"x with z", u'x', u"x+z", {Scalar(9), Scalar(0), Scalar(3), Scalar(0)}, 3},
        {"x through a function", u'x', u"f(y)+x", {Scalar(0), Scalar(1), Scalar(0), Scalar(0)}, 2},
        {"x with a point using y", u'x', u"x+abs(P)", {Scalar(0), Scalar(4), Scalar(0), Scalar(0)}, 0.5},
        {"x in a sum", u'x', u"Sum(k,1,2,x)-x", {Scalar(0), Scalar(0), Scalar(0), Scalar(0)}, 0},
        {"parameter with y", u'a', u"a+y", {Scalar(0), Scalar(2), Scalar(0), Scalar(0)}, 2},
        {"parameter with x", u'a', u"a+x", {Scalar(1), Scalar(0), Scalar(0), Scalar(0)}, 1},
        {"parameter with w", u'a', u"a+w", {Scalar(0), Scalar(0), Scalar(0), Scalar(0.5)}, 0.5},
        {"parameter with a point using y", u'a', u"a+y+abs(P)", {Scalar(0), Scalar(2), Scalar(0), Scalar(0)}, 2.5},
    };
    for (const Row& row : rows) {
        player.played.clear();
        env.InvalidatePoints();
        slots = row.slots;
        Play(row.variable == u'x' ? kX : ParameterSlot(row.variable), u"0", u"0.05", row.function);
        ASSERT_EQ(player.played.size(), 1u) << row.name;
        const std::vector<std::uint8_t>& image = player.played[0];
        ASSERT_EQ(FrameCount(image), SampleTimes(0, 0.05L)) << row.name;
        int wrong = 0;
        Real t = 0;
        for (std::size_t k = 0; k < FrameCount(image); ++k, t += Real(1) / 22050)
            if (std::abs(SampleAt(image, k, 0) - std::nearbyint((t + row.offset) * 3272)) > 1) ++wrong;
        EXPECT_EQ(wrong, 0) << row.name;
        EXPECT_EQ(env.ParameterValue(0), 0.5L) << row.name;
    }
}

}  // namespace
}  // namespace vortan
