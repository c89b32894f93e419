/*
 * Checks ParseAnimationRange on texts of the form name=from:to:frames. Accepted texts give the
 * parameter code, ends and frame count. Refused texts give no range and a message containing an
 * expected fragment. ValueAt spreads the frames evenly between the ends.
 */
#include "app/AnimationRange.h"

#include <gtest/gtest.h>

#include <string>

namespace vortan {
namespace {

struct RangeCase {
    const char* name;
    const char* text;
    int parameter;  // 0: refused
    Real from;
    Real to;
    int frames;
    const char* message;  // part of the message when refused
};

class AnimationRangeParse : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AnimationRangeParse, ReadsOrExplains) {
    const RangeCase& c = GetParam();
    std::string message;
    const std::optional<AnimationRange> range = ParseAnimationRange(c.text, message);
    // For refused rows only the message fragment is checked; the numeric fields of the row are
    // ignored.
    if (c.parameter == 0) {
        EXPECT_FALSE(range);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        return;
    }
    ASSERT_TRUE(range) << message;
    EXPECT_EQ(range->parameter, c.parameter);
    EXPECT_EQ(range->from, c.from);
    EXPECT_EQ(range->to, c.to);
    EXPECT_EQ(range->frames, c.frames);
}

// The accepted rows fix the codes a is 1, t is 12 and v is 14, and show that from may exceed to
// and that exponents are read. The refused rows show that a name like x or ab is rejected, a span
// that overflows is rejected, and frames must be a whole number from 2 to 15000.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationRangeParse,
    ::testing::Values(RangeCase{"Plain", "a=0:6.28:100", 1, 0, 6.28L, 100, ""},
                      RangeCase{"Downwards", "v=2:-1.5:2", 14, 2, -1.5L, 2, ""},
                      RangeCase{"Exponent", "t=1e2:0:15000", 12, 100, 0, 15000, ""},
                      RangeCase{"NoEquals", "a0:1:10", 0, 0, 0, 0, "a=始め:終わり:フレーム数"},
                      RangeCase{"TwoParts", "a=0:1", 0, 0, 0, 0, "a=始め:終わり:フレーム数"},
                      RangeCase{"FourParts", "a=0:1:2:3", 0, 0, 0, 0, "a=始め:終わり:フレーム数"},
                      RangeCase{"NotAParameter", "x=0:1:10", 0, 0, 0, 0, "パラメータ名"},
                      RangeCase{"LongName", "ab=0:1:10", 0, 0, 0, 0, "パラメータ名"},
                      RangeCase{"NotANumber", "a=zero:1:10", 0, 0, 0, 0, "数値"},
                      RangeCase{"InfiniteSpan", "a=-1.1e4932:1.1e4932:10", 0, 0, 0, 0, "数値"},
                      RangeCase{"ZeroFrames", "a=0:1:0", 0, 0, 0, 0, "2～15000"},
                      RangeCase{"OneFrame", "a=0:1:1", 0, 0, 0, 0, "2～15000"},
                      RangeCase{"TooManyFrames", "a=0:1:15001", 0, 0, 0, 0, "2～15000"},
                      RangeCase{"FractionalFrames", "a=0:1:2.5", 0, 0, 0, 0, "2～15000"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Seven frames from 0.1 to 0.7 step by 0.1. Frame 3 only needs to be near 0.4, while frames 0 and
// 6 must equal the typed ends exactly.
TEST(AnimationRangeTest, FramesSpanTheRangeEvenlyWithExactEnds) {
    std::string message;
    const AnimationRange range = *ParseAnimationRange("a=0.1:0.7:7", message);
    EXPECT_EQ(range.ValueAt(0), 0.1L);
    EXPECT_NEAR(static_cast<double>(range.ValueAt(3)), 0.4, 1e-15);
    EXPECT_EQ(range.ValueAt(6), 0.7L);
}

}  // namespace
}  // namespace vortan
