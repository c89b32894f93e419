/*
 * Runs one-block scripts through ScriptRunFixture and checks what the fake host records for timing
 * and sound statements. The recorded values are responsive wait rounds, bare-wait deadlines and
 * synthesiser calls. Each test passes a block that opens with a comment line, then reads host
 * fields after Run returns. The parameterised suites fix which Wait and SetSampleRate operands are
 * accepted, including rounding and undefined values. The plain tests fix how SetTime deadlines add
 * up with line cost and survive the 32-bit tick count wrapping.
 */
#include "ScriptRunTestSupport.h"

namespace vortan {
namespace {

// One Wait statement and how many responsive rounds it should cost; name becomes the gtest case
// name.
struct WaitCase {
    const char* name;
    std::u16string statement;
    int rounds;  // clock steps of one millisecond spent waiting responsively
};

// Mixes the parameter interface into the shared fixture, so gtest builds a fresh host and runner
// for each case.
class ScriptRunWait : public ::testing::WithParamInterface<WaitCase>, public ScriptRunFixture {};

TEST_P(ScriptRunWait, WaitsOnlyWithinItsRange) {
    // The block opens with a comment line, so the statement under test is its second line.
    Run({u"// Wait", GetParam().statement});
    EXPECT_EQ(host.responsiveRounds, GetParam().rounds);
    // No case may fall back to a bare wait; out-of-range operands are expected to do nothing at
    // all.
    EXPECT_TRUE(host.bareWaits.empty());
}

// Zero, negative, undefined (1/0) and 10000 ms cost nothing, while Wait(100.4) is expected to take
// 101 one-millisecond rounds and Wait(9999) 10000.
INSTANTIATE_TEST_SUITE_P(Statements, ScriptRunWait,
                         ::testing::Values(WaitCase{"Zero", u"Wait(0)", 0}, WaitCase{"TenSeconds", u"Wait(10000)", 0},
                                           WaitCase{"Negative", u"Wait(-5)", 0}, WaitCase{"Undefined", u"Wait(1/0)", 0},
                                           WaitCase{"Rounded", u"Wait(100.4)", 101},
                                           WaitCase{"Longest", u"Wait(9999)", 10000}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunFixture, SetTimeAndWaitPaceAFrame) {
    // Each executed line advances the fake clock by 120 ms, which is what shifts the deadlines
    // below.
    host.lineCost = 120;
    const std::uint32_t start = host.now;
    Run({u"// Frames", u"SetTime(500)", u"Draw", u"Wait", u"SetTime(500)", u"Draw", u"Wait"});
    // Each SetTime runs one line (120 ms) after the previous frame ended.
    ASSERT_EQ(host.bareWaits.size(), 2u);
    // If start were 1000, the two recorded deadlines would be 1620 and 2240, since the bare Wait
    // leaves the clock at its deadline.
    EXPECT_EQ(host.bareWaits[0], start + 120 + 500);
    EXPECT_EQ(host.bareWaits[1], host.bareWaits[0] + 120 + 500);
    // Bare waits are kept apart from responsive rounds, so pacing frames leaves the round count at
    // zero.
    EXPECT_EQ(host.responsiveRounds, 0);
}

// Both Waits should return at once: the first because the 300 ms Draw line already overruns
// SetTime(200), the second after SetTime(10000).
TEST_F(ScriptRunFixture, ABareWaitPastItsDeadlineDoesNotWait) {
    host.lineCost = 300;
    Run({u"// Late", u"SetTime(200)", u"Draw", u"Wait", u"SetTime(10000)", u"Wait"});
    EXPECT_TRUE(host.bareWaits.empty());
}

TEST_F(ScriptRunFixture, TheTickCountMayWrapAround) {
    // Starts 256 ms before the 32-bit tick count overflows, so the 500 ms deadline lies beyond the
    // wrap.
    host.now = 0xFFFFFF00u;
    Run({u"// Wrap", u"SetTime(500)", u"Wait"});
    ASSERT_EQ(host.bareWaits.size(), 1u);
    // The expected value is computed in unsigned arithmetic and wraps to 244, yet the Wait must
    // still treat it as ahead of now.
    EXPECT_EQ(host.bareWaits[0], 0xFFFFFF00u + 500);
}

struct RateCase {
    const char* name;
    std::u16string statement;
    // Every rate the synthesiser received; an empty list means the statement was refused.
    std::vector<int> rates;
};

class ScriptRunRate : public ::testing::WithParamInterface<RateCase>, public ScriptRunFixture {};

TEST_P(ScriptRunRate, AcceptsRatesFrom200To200000) {
    Run({u"// Rate", GetParam().statement});
    EXPECT_EQ(host.sound.rates, GetParam().rates);
}

// SetSampleRate(200000.4) is refused although it would round to 200000, so the bound is checked
// before rounding. 8000.5 gives 8000, and an empty operand is expected to send 22050.
INSTANTIATE_TEST_SUITE_P(
    Statements, ScriptRunRate,
    ::testing::Values(RateCase{"TooLow", u"SetSampleRate(100)", {}}, RateCase{"TooHigh", u"SetSampleRate(300000)", {}},
                      RateCase{"Lowest", u"SetSampleRate(200)", {200}},
                      RateCase{"Highest", u"SetSampleRate(200000)", {200000}},
                      RateCase{"JustAbove", u"SetSampleRate(200000.4)", {}},
                      RateCase{"Rounded", u"SetSampleRate(8000.5)", {8000}},
                      RateCase{"Undefined", u"SetSampleRate(1/0)", {}},
                      RateCase{"Empty", u"SetSampleRate()", {22050}},
                      RateCase{"Usual", u"SetSampleRate(44100)", {44100}}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunFixture, SoundStatementsReachTheSynthesiser) {
    // Play on x and PlayAfter on a each store a sample definition, while bare Play and PlayRepeat
    // only bump counters.
    Run({u"// Sound", u"Play(x, 0, 1, sin(440*x))", u"PlayAfter(a, 0, 1, a)", u"Play", u"PlayRepeat"});
    ASSERT_EQ(host.sound.samples.size(), 2u);
    EXPECT_EQ(host.sound.samples[0].statement, stmt::PlayWith);
    EXPECT_EQ(host.sound.samples[0].variable, target::PlayX);
    EXPECT_EQ(host.sound.samples[1].statement, stmt::PlayAfter);
    // The variable a is stored as 1, the same parameter value the translation tests expect for a.
    EXPECT_EQ(host.sound.samples[1].variable, 1);
    EXPECT_EQ(host.sound.played, 1);
    EXPECT_EQ(host.sound.repeated, 1);
    // Run has cleared queued appends once; running block 0 again is expected to clear them once
    // more.
    EXPECT_EQ(host.sound.appendsCleared, 1);
    runner.RunScript(0);
    EXPECT_EQ(host.sound.appendsCleared, 2);
}

}  // namespace
}  // namespace vortan
