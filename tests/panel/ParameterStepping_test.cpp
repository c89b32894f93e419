/*
 * Tests the pure parts of parameter stepping and of the parameter rows. These are single steps
 * with Ctrl and Shift, switching and normalising step modes, the step ladder, the speed-bar
 * mapping, number formats, evaluating typed values, passing steps and bounds into figures driven
 * by a parameter, row positions and heights, and the timing of held repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/DocumentEnvironment.h"
#include "panel/ParameterRowLayout.h"
#include "panel/ParameterStepping.h"
#include "panel/ParameterSteppingHold.h"

namespace vortan {
namespace {

// Dsum true makes Delta an amount added or subtracted; false makes it a factor multiplied or
// divided.
Tparam Parameter(Real value, Real delta, bool additive) {
    Tparam p;
    p.value = value;
    p.Delta = delta;
    p.Dsum = additive;
    return p;
}

// An additive step is halved by nothing but changed by keys: Ctrl takes a tenth (1 + 0.01), Shift
// doubles it (1 + 0.2), and both together give 1 − 0.02 = 0.98. A factor 4 multiplies up to 8 or
// divides down to 0.5, Shift squares it to 16, and Ctrl takes 4^0.1 ≈ 1.1487.
TEST(ParameterStepping, OneStepWithKeys) {
    struct Row {
        const char* name;
        Tparam parameter;
        bool up;
        StepKeys keys;
        Real expected;
    };
    const Row rows[] = {
        {"decimal steps land on the integer", Parameter(0.9L, 0.1L, true), true, {}, 1},
        {"down past zero lands on zero", Parameter(0.1L, 0.1L, true), false, {}, 0},
        {"shift doubles an additive step", Parameter(1, 0.1L, true), true, {false, true}, 1.2L},
        {"ctrl takes a tenth", Parameter(1, 0.1L, true), true, {true, false}, 1.01L},
        {"ctrl and shift together", Parameter(1, 0.1L, true), false, {true, true}, 0.98L},
        {"factor up", Parameter(2, 4, false), true, {}, 8},
        {"factor down", Parameter(2, 4, false), false, {}, 0.5L},
        {"shift squares the factor", Parameter(1, 4, false), true, {false, true}, 16},
        {"ctrl takes the tenth root", Parameter(1, 4, false), true, {true, false}, 1.148698354997035L},
        {"a factor that is not positive stays as it is", Parameter(1, -2, false), true, {true, true}, -2},
    };
    for (const Row& row : rows) {
        const Real v = SteppedValue(row.parameter, row.up, row.keys);
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(row.expected), 1e-12) << row.name;
    }
    // Exact equality shows that decimal steps land exactly on 1 and 0, not just near them.
    EXPECT_EQ(SteppedValue(Parameter(0.9L, 0.1L, true), true, {}), 1.0L);
    EXPECT_EQ(SteppedValue(Parameter(0.1L, 0.1L, true), false, {}), 0.0L);
}

// ToggleStepMode flips Dsum and returns the step still to be normalised. From an additive 0.1 it
// yields a factor of 1.1, and back again 0.1.
TEST(ParameterStepping, StepModeSwitchKeepsTheDisplayedStep) {
    Tparam p;  // additive 0.1
    const auto toFactor = ToggleStepMode(p);
    ASSERT_TRUE(toFactor.has_value());
    EXPECT_FALSE(p.Dsum);
    p.Delta = *NormalisedStep(*toFactor, p.Dsum);
    EXPECT_EQ(FormatStep(p.Delta), u"1.1");
    const auto back = ToggleStepMode(p);
    ASSERT_TRUE(back.has_value());
    p.Delta = *NormalisedStep(*back, p.Dsum);
    EXPECT_EQ(FormatStep(p.Delta), u"0.1");

    // With an additive step of 5, no conversion is returned.
    Tparam large = Parameter(0, 5, true);
    EXPECT_FALSE(ToggleStepMode(large).has_value()) << "a step above 1 serves as a factor unchanged";
}

// Zero, NaN and infinity are rejected. A negative additive step becomes its absolute value, and
// factors below 1 or negative are turned into factors above 1 (0.5 → 2, −4 → 4).
TEST(ParameterStepping, StepNormalisation) {
    EXPECT_FALSE(NormalisedStep(0, true).has_value());
    EXPECT_FALSE(NormalisedStep(NAN, true).has_value());
    EXPECT_FALSE(NormalisedStep(INFINITY, false).has_value());
    EXPECT_EQ(*NormalisedStep(-0.5L, true), 0.5L);
    EXPECT_EQ(*NormalisedStep(0.5L, false), 2.0L);
    EXPECT_EQ(*NormalisedStep(-4, false), 4.0L);
}

// A step between ladder values moves to the next one (0.3 → 0.5 up, 0.2 down). The ladder stops at
// 1000 at the top and 0.001 at the bottom. Steps outside that span are pulled onto it (5000 down →
// 1000, 0.0001 up → 0.001).
TEST(ParameterStepping, Ladder) {
    struct Row {
        Real delta;
        bool up;
        Real expected;
    };
    const Row rows[] = {
        {0.3L, true, 0.5L}, {0.3L, false, 0.2L}, {1000, true, 1000}, {0.001L, false, 0.001L},
        {0.1L, true, 0.2L}, {5000, false, 1000}, {0.0001L, true, 0.001L},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LadderStep(row.delta, row.up), row.expected) << static_cast<double>(row.delta) << " " << row.up;
}

// Position 0 means interval 0, which is no repeat. Higher positions give shorter intervals, from
// 152 at position 1 to 1 at position 20.
TEST(ParameterStepping, SpeedBarMapsBothWays) {
    const std::pair<int, int> positions[] = {{0, 0}, {20, 1}, {10, 80}, {5, 120}, {1, 152}, {19, 8}};
    for (const auto& [position, interval] : positions) {
        EXPECT_EQ(IntervalOfPosition(position), interval) << position;
        EXPECT_EQ(PositionOfInterval(interval), position) << interval;
    }
    // Every non-zero position survives the round trip through its interval.
    for (int p = 1; p < kSpeedBarPositions; ++p) EXPECT_EQ(PositionOfInterval(IntervalOfPosition(p)), p);
    EXPECT_EQ(PositionOfInterval(-5), 0);
    // Intervals above the slowest clamp to position 1, not 0.
    EXPECT_EQ(PositionOfInterval(100000), 1) << "a slow repeat must not read as no repeat";
    EXPECT_EQ(IntervalOfPosition(-3), 0);
    EXPECT_EQ(IntervalOfPosition(99), 1);
}

// Values within 1e-10 of zero show as "0". A display refresh uses 15 digits while a just-applied
// value uses 8.
TEST(ParameterStepping, ValueFormats) {
    EXPECT_EQ(FormatParameterValue(1e-10L), u"0");
    EXPECT_EQ(FormatParameterValue(-3e-10L), u"0");
    EXPECT_EQ(FormatParameterValue(1.0L / 3), u"0.333333333333333");
    EXPECT_EQ(FormatAppliedValue(1.0L / 3), u"0.33333333");
    EXPECT_EQ(FormatStep(0.1L), u"0.1");
}

// The environment reads the document, where a = 2, so "a+1" evaluates to 3. Surrounding blanks are
// accepted. Empty, undefined, vector, syntax-error, control-character, "Send" and 10000-deep
// bracket texts give no value.
TEST(ParameterStepping, ValueTexts) {
    TDocument doc;
    doc.Params(1).value = 2;
    DocumentEnvironment env(doc);
    Evaluator evaluator(env);
    struct Row {
        const char* name;
        std::u16string text;
        std::optional<Real> expected;
    };
    const Row rows[] = {
        {"number", u"2.5", 2.5L},
        {"blanks", u"  -3 ", -3},
        {"formula", u"1/4", 0.25L},
        {"parameter", u"a+1", 3},
        {"empty", u"", std::nullopt},
        {"undefined", u"1/0", std::nullopt},
        {"vector", u"(1,2,3)", std::nullopt},
        {"syntax", u"abc(", std::nullopt},
        {"control characters", u"\x01\x02", std::nullopt},
        {"lone Send", u"Send", std::nullopt},
        {"deep brackets", std::u16string(10000, u'(') + u"1" + std::u16string(10000, u')'), std::nullopt},
    };
    for (const Row& row : rows) {
        const std::optional<Real> v = EvaluateValueText(row.text, evaluator);
        if (row.expected) {
            ASSERT_TRUE(v.has_value()) << row.name;
            EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(*row.expected), 1e-15) << row.name;
        } else {
            // gtest evaluates the streamed *v only when the expectation fails, and then v holds a
            // value.
            EXPECT_FALSE(v.has_value()) << row.name << " gave " << static_cast<double>(*v);
        }
    }
}

// Each figure gets the position (s,t,0), a first parameter with the given letter and range, and a
// second parameter t over −1 to 1.
class DrivenFigures : public ::testing::Test {
protected:
    void SetCurve(int slot, std::uint8_t kind, char16_t letter, const std::u16string& low, const std::u16string& high) {
        TPointFunction f = doc.DefaultFigure;
        f.kind = kind;
        f.EquationDimension = 1;
        f.pV.TextType = u"(s,t,0)";
        f.prmChar = letter;
        f.prmLowStr.TextType = low;
        f.PrmHighStr.TextType = high;
        f.prm2Char = u't';
        f.prm2LowStr.TextType = u"-1";
        f.Prm2HighStr.TextType = u"1";
        doc.CompileFigure(slot, f);
        doc.SetFigure(slot, f);
    }
    static int T() { return 12; }

    TDocument doc;
    DocumentEnvironment env{doc};
    Evaluator evaluator{env};
};

// A step of 0.25 for t goes into the first-parameter step of curve 1 and the second-parameter step
// of surface 3. Only those figures are reported. Figures driven by s, and the point, keep the
// default 0.1.
TEST_F(DrivenFigures, StepFollowsIntoCurvesOnTheParameter) {
    SetCurve(1, KindCurve, u't', u"0", u"2");
    SetCurve(2, KindCurve, u's', u"0", u"2");
    SetCurve(3, KindSurface, u's', u"0", u"2");
    SetCurve(4, KindPoint, u't', u"0", u"2");
    const StepChange change = ApplyStep(doc, T(), 0.25L);
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.figures, (std::vector<int>{1, 3}));
    EXPECT_EQ(doc.PointFunctions[1].prmD, 0.25L);
    EXPECT_EQ(doc.PointFunctions[2].prmD, 0.1L);
    EXPECT_EQ(doc.PointFunctions[3].prm2D, 0.25L);
    EXPECT_EQ(doc.PointFunctions[3].prmD, 0.1L);
    EXPECT_EQ(doc.PointFunctions[4].prmD, 0.1L) << "a point has no parameter range";
    // Repeating the same step, a step of 0 or parameter number 0 report no change.
    EXPECT_FALSE(ApplyStep(doc, T(), 0.25L).changed);
    EXPECT_FALSE(ApplyStep(doc, T(), 0).changed);
    EXPECT_FALSE(ApplyStep(doc, 0, 1).changed);
}

// Only the two curves driven by t give bounds. The point is skipped even though its letter is t.
TEST_F(DrivenFigures, BoundsOfDrivingCurvesOnly) {
    SetCurve(1, KindCurve, u't', u"0", u"2");
    SetCurve(2, KindCurve, u't', u"-5", u"1/0");
    SetCurve(3, KindPoint, u't', u"10", u"20");
    const std::vector<ParameterBounds> bounds = DrivenBounds(doc, T(), evaluator);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_FALSE(bounds[1].high.has_value()) << "an undefined end does not limit";
    // The tightest ends apply: figure 1's 0 to 2 limits 2.05 and −0.5, while figure 2's −5 is
    // looser and its undefined upper end adds nothing.
    EXPECT_EQ(ClampToBounds(2.05L, bounds), 2.0L);
    EXPECT_EQ(ClampToBounds(-0.5L, bounds), 0.0L);
    EXPECT_EQ(ClampToBounds(1.5L, bounds), 1.5L);
    EXPECT_TRUE(DrivenBounds(doc, 1, evaluator).empty());
}

// After appending, the orders are 1, 2, 3 and 5, and the two writes make 5 first and 1 last.
// Hidden 2 gets position 0, so the shown positions run 5 → 1, 3 → 2, 1 → 3.
TEST(ParameterRowLayout, PositionsSkipHiddenRows) {
    TDocument doc;
    ParameterFlags used{};
    for (int id : {1, 2, 3, 5}) {
        used[static_cast<std::size_t>(id)] = true;
        TDocument::AppendOrder(doc.parameterRows, id);
    }
    doc.parameterRows[2].shown = false;
    doc.parameterRows[5].order = 1;
    doc.parameterRows[1].order = 4;
    const ParameterPositions p = ParameterRowPositions(doc, used);
    EXPECT_EQ(p[5], 1);
    EXPECT_EQ(p[3], 2);
    EXPECT_EQ(p[1], 3);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(ShownRowCount(p), 3);
}

// Parameter 4 has an order but is not used. Syncing gives used parameter 2 order 1, takes 4's
// order away and makes 4 variable again. The second call reports no change.
TEST(ParameterRowLayout, UnusedParametersLoseOrderAndFixing) {
    TDocument doc;
    doc.Params(4).variable = false;
    TDocument::AppendOrder(doc.parameterRows, 4);
    ParameterFlags used{};
    used[2] = true;
    EXPECT_TRUE(SyncParameterOrders(doc, used));
    EXPECT_EQ(doc.parameterRows[2].order, 1);
    EXPECT_EQ(doc.parameterRows[4].order, 0);
    EXPECT_TRUE(doc.Params(4).variable);
    EXPECT_FALSE(SyncParameterOrders(doc, used));
}

// The height is a 30 header, plus the rows, plus an afterimage strip of 32. At a panel width of
// 240 or less the strip takes 64 instead.
TEST(ParameterRowLayout, StripHeightFollowsPanelWidth) {
    const ParameterGroupMetrics m;
    EXPECT_EQ(m.GroupHeight(0, 300), 30 + 32);
    EXPECT_EQ(m.GroupHeight(2, 241), 30 + 2 * m.rowHeight + 32);
    EXPECT_EQ(m.GroupHeight(2, 240), 30 + 2 * m.rowHeight + 64);
    EXPECT_EQ(ParameterGroupMetrics::AfterimageButtonLeft(300, 2), 214);
    EXPECT_EQ(ParameterGroupMetrics::AfterimageButtonLeft(200, 1), 77);
    EXPECT_GT(ParameterGroupMetrics::ForPresentation(true).rowHeight, m.rowHeight);
}

// The first delay makes the first repeat follow 500 after the first time given: 500 − 30 = 470.
// After that each delay is the interval minus how long the step took: 80 − (510 − 500) = 70. A
// step slower than the interval gives 0.
TEST(HoldStepLoop, FirstRepeatThenInterval) {
    HoldStepLoop loop;
    loop.Begin();
    EXPECT_EQ(loop.NextDelay(0, 30, 80), 470);
    EXPECT_EQ(loop.NextDelay(500, 510, 80), 70);
    EXPECT_EQ(loop.NextDelay(580, 700, 80), 0) << "a slow step is followed at once";
    // An interval of 0 gives no delay and stops the loop, and so does End.
    EXPECT_FALSE(loop.NextDelay(700, 710, 0).has_value());
    EXPECT_FALSE(loop.Running());
    loop.Begin();
    loop.End();
    EXPECT_FALSE(loop.NextDelay(0, 0, 80).has_value());
}

}  // namespace
}  // namespace vortan
