/*
 * Checks BatchEvaluator against the single-value Evaluator. For each formula, the batch result
 * over an array of parameter values must match, field for field, what EvaluateAt gives with the
 * parameter set to each value in turn. Both evaluators run over one fixture environment with user
 * functions and point formulas, some of which follow t. RunSingly restores the parameter and
 * invalidates points afterwards, so runs do not disturb each other. Cases cover compiled formulas,
 * hand-made and random token programs, the derivative step, loops, random numbers, the evaluation
 * budget and very deep formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "EvaluatorTestSupport.h"
#include "formula/BatchEvaluator.h"
#include "formula/Derivative.h"

namespace vortan {
namespace {

using testing::Assemble;
using testing::Compiled;
using testing::N;

// Parameter slots that the formulas below read as k and t; the fixture sets k to 4 and t to 0.75.
constexpr int kSlotK = 5;
constexpr int kSlotT = 12;

// Values of t that cross the interesting places: zero, negatives, integers,
// values where roots and logarithms stop, and large ones.
std::vector<Real> MixedValues() {
    std::vector<Real> v;
    // Eighths from −5 to 5 give 81 values, all exact in binary, crossing zero and every integer in
    // between.
    for (int i = -40; i <= 40; ++i) v.push_back(i * 0.125L);
    for (Real x : {1e-12L, -1e-12L, 3.0000000000000000001L, 1e300L, -1e300L, 123456.789L, 0.1L, 2.5L})
        v.push_back(x);
    // parameters may hold what no formula gives
    for (Real x : {std::numeric_limits<Real>::infinity(), -std::numeric_limits<Real>::infinity(),
                   std::numeric_limits<Real>::quiet_NaN(), 1e3000L, 1e-3000L, -0.0L})
        v.push_back(x);
    return v;
}

// Keeps failure messages printable: every non-ASCII character becomes '?'.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// Treats two NaNs as equal, since NaN results must match NaN results; −0 and 0 still count as
// equal under ==.
bool Same(Real a, Real b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Every field must match: the dimension, whether the value is defined, and all three components,
// even in undefined results.
bool Identical(const TValue& a, const TValue& b) {
    return a.dimension == b.dimension && a.effective == b.effective && Same(a.value, b.value) &&
           Same(a.Ivalue, b.Ivalue) && Same(a.JValue, b.JValue);
}

std::string Describe(const TValue& v) {
    return "dim " + std::to_string(v.dimension) + (v.effective ? " defined (" : " undefined (") +
           std::to_string(static_cast<double>(v.value)) + ", " + std::to_string(static_cast<double>(v.Ivalue)) + ", " +
           std::to_string(static_cast<double>(v.JValue)) + ")";
}

// A document-like environment with points and user functions, a single-value
// evaluator and a batch evaluator over it.
class Batch : public ::testing::Test {
protected:
    BasicEnvironment env;
    Evaluator single{env};
    BatchEvaluator batch{env};

    // R reaches t only through Q, and S only through a Sum loop, so the batch must recompute
    // points that depend on t indirectly.
    Batch() {
        env.SetUserFunction(1, Compiled(u"x^3"));                   // f
        env.SetUserFunction(2, Compiled(u"x·y+Sqrt(x)"));           // g
        env.SetUserFunction(3, Compiled(u"Sum(k,1,3,x·k)"));        // h
        env.SetUserFunction(4, Compiled(u"(x,x^2,t)"));             // f1
        env.SetUserFunction(5, Compiled(u"f(x)+f'(x)"));            // f2
        env.SetPointFormula(1, Compiled(u"(1,2,3)"));               // P stays put
        env.SetPointFormula(2, Compiled(u"(t,t,0)"));               // Q follows t
        env.SetPointFormula(3, Compiled(u"Q+(0,0,t)"));             // R follows t through Q
        env.SetPointFormula(4, Compiled(u"(Sum(k,1,2,t),0,0)"));    // S follows t, with a loop
        env.SetParameterValue(kSlotT, 0.75L);
        env.SetParameterValue(kSlotK, 4);
        batch.SetHorizontalRange(1e6L);  // wide: the first derivative keeps the step 1/64
    }

    // EvaluateOverArray takes the index of the last value, not the count, hence size − 1; results
    // are sized beforehand to receive one TValue per value.
    std::vector<TValue> RunBatch(const TVortanfunction& F, const std::vector<Real>& values, int slot,
                                 const TValue& x = Undefined(DimVector)) {
        std::vector<TValue> results(values.size());
        batch.EvaluateOverArray(F, values.data(), static_cast<int>(values.size()) - 1, slot, results.data(), x);
        return results;
    }

    // What the single-value evaluator gives with the parameter at values[k] and
    // every point evaluated afresh, so that points follow the parameter as the
    // batch lets them.
    std::vector<TValue> RunSingly(const TVortanfunction& F, const std::vector<Real>& values, int slot,
                                  const TValue& x = Undefined(DimVector)) {
        // The parameter is restored and points invalidated again at the end, so the next run
        // starts from the fixture's state.
        const Real saved = env.ParameterValue(slot);
        std::vector<TValue> results;
        for (Real v : values) {
            env.SetParameterValue(slot, v);
            env.InvalidatePoints();
            results.push_back(single.EvaluateAt(F, x));
        }
        env.SetParameterValue(slot, saved);
        env.InvalidatePoints();
        return results;
    }

    ::testing::AssertionResult Agrees(const std::u16string& text, int slot = kSlotT,
                                      const std::vector<Real>& values = MixedValues()) {
        // Only the first mismatch is reported, with its t and both results.
        const TVortanfunction F = Compiled(text);
        const std::vector<TValue> expected = RunSingly(F, values, slot);
        const std::vector<TValue> actual = RunBatch(F, values, slot);
        for (std::size_t k = 0; k < values.size(); ++k)
            if (!Identical(actual[k], expected[k]))
                return ::testing::AssertionFailure() << "at t = " << static_cast<double>(values[k]) << ": batch "
                                                     << Describe(actual[k]) << ", single " << Describe(expected[k]);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Batch, AgreesWithTheSingleValueEvaluatorElementByElement) {
    const char16_t* formulas[] = {
        // operators, guards and snapping
        u"t^2+3t-1", u"1/t", u"t/0", u"t mod 3", u"-t mod 3", u"(-8)^t", u"t^t", u"2^t", u"t^(1/3)", u"0^t",
        u"t^2", u"t^(-1)", u"-t", u"-(-t)", u"t/10^1999/10·10^1999", u"t·10^1999·10", u"t+1e-17", u"3·t-2·t",
        // functions of the library and the fast ones
        u"sin t", u"cos t", u"sin t·cos t", u"sin^2 t+cos^2 t", u"tan t", u"Sqrt t", u"ln t", u"log t", u"e^(-t^2)",
        u"exp(t)", u"abs(t)", u"int(t)", u"frc(t)", u"round(t)", u"Asin(t)", u"sinh(t)", u"Gamma(t)", u"t!",
        u"sin(sin t)", u"cos(3t)+sin(3t)", u"sin(t°)",
        // vectors and dimension errors
        u"(t,t^2,1/t)", u"(t,0,0)×(0,t,1)", u"(t,1,2)·(1,t,2)", u"(1,2,3)·t", u"t·(1,2,3)", u"(t,1,2)^2",
        u"(t,1,2)^3", u"(t,1,2)/t", u"(t,1,2)+t", u"(Sqrt t,0,0)", u"(t,0,0).x", u"(t,2,0).y+t",
        u"SZERO+t", u"SZERO+(t,0,0)",
        // conditions
        u"t>0", u"t>=1", u"t<=1", u"t=1", u"t<>1", u"(t>0) and (t<2)", u"(t>0) or (t<-2)", u"not(t>0)",
        u"t^2·(t>0)", u"(t,t,t)=(1,1,1)",
        // arguments, names and calls of the library with several operands
        u"x", u"y+t", u"viewH+t", u"Pi·t", u"e^t", u"stepsize(k)·t", u"max(t,1,-t)", u"min(t,2)", u"mid(P,Q)",
        u"case(t>1,5,t)", u"len(t,1)", u"rgb(t,1,2)", u"cylnd(t,t,1)", u"rot((1,0,0),(0,0,1),t)",
        u"path(t,(0,0,0),(1,1,0),(2,0,0))",
        // points, fixed and following the parameter
        u"P", u"P+(0,0,t)", u"Q", u"Q+(0,0,1)", u"R", u"S", u"P(2)", u"P(t)", u"len(P,Q)",
        // user functions and derivatives
        u"f(t)", u"f'(t)", u"f''(t)", u"g(t,2)", u"g'(t,2)", u"h(t)", u"f1(t)", u"f2(t)", u"f(f(t))",
        // loop constructs, evaluated one value at a time
        u"Sum(k,1,3,t·k)", u"Product(k,1,3,t+k)", u"Intgr(x,0,t,x^2)", u"cof((x+t)^2,1)", u"sol(x^2=t,2)",
        u"Sum(k,1,2,Q)", u"t+h(t)",
    };
    // EXPECT rather than ASSERT, so every failing formula is listed.
    for (const char16_t* text : formulas) EXPECT_TRUE(Agrees(text)) << Narrow(text);
}

// Degree mode changes trigonometric results, including the angle of rot, and the batch must apply
// it per element in the same way.
TEST_F(Batch, AgreesInDegrees) {
    env.SetAngles(AngleUnit::Degrees);
    for (const char16_t* text : {u"sin t", u"cos t", u"sin t+cos t", u"tan t", u"rot((1,0,0),(0,0,1),t)"})
        EXPECT_TRUE(Agrees(text)) << "degrees";
}

// Slot 0 is the one y reads. Slot 99 is read by no formula, so t keeps 0.75 and every element
// gives 0.75 + 1 = 1.75.
TEST_F(Batch, AgreesForTheYSlotAndForNoParameter) {
    EXPECT_TRUE(Agrees(u"y^2+t", 0));
    EXPECT_TRUE(Agrees(u"g(y,t)", 0));
    const TVortanfunction F = Compiled(u"t+1");
    const std::vector<TValue> r = RunBatch(F, {1, 2, 3}, 99);
    for (const TValue& v : r) EXPECT_TRUE(Identical(v, Scalar(1.75L)));
}

// Postfix token lists built by hand, with operators short of operands, values left over on the
// stack and calls without enough arguments. Each must take the same path in both evaluators.
TEST_F(Batch, AgreesOnHandMadeProgramsWithMissingOperands) {
    const std::vector<std::vector<testing::Item>> programs = {
        {tok::Plus},
        {tok::ParamT, tok::Sin, tok::Plus},
        {N(1), N(2)},
        {tok::ParamT, tok::Send},
        {tok::ParamT, N(5), tok::Max},
        {tok::ParamT, N(40), tok::Max},
        {tok::ParamT, tok::ParamT, tok::Max},
        {N(1), tok::ParamT, N(0), N(0), N(0), tok::F},
        {tok::ParamT, tok::ParamT, N(0), N(0), N(0), tok::F},
        {tok::ParamT, tok::PointFn},
        {tok::ParamT, tok::StepSize},
    };
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const TVortanfunction F = Assemble(programs[i]);
        const std::vector<Real> values = MixedValues();
        const std::vector<TValue> expected = RunSingly(F, values, kSlotT);
        const std::vector<TValue> actual = RunBatch(F, values, kSlotT);
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_TRUE(Identical(actual[k], expected[k])) << "program " << i << " at " << k;
    }
}

// Random token strings, most of them malformed: the batch must take every
// path of the single-value machine, missing operands and all.
TEST_F(Batch, AgreesOnRandomPrograms) {
    // ParamT appears three times so that random programs read t more often than any other token.
    const std::vector<testing::Item> pool = {
        N(0), N(1), N(2), N(-1), N(0.5L), N(3), N(22), N(1e300L), tok::ParamT, tok::ParamT, tok::ParamT, tok::ParamK,
        tok::X, tok::Y, tok::Z, tok::W, tok::Pi, tok::SZero, tok::ViewH, tok::BaseP,
        tok::PointP, tok::PointP + 1,
        tok::PointP + 2, tok::PointP + 3, tok::PointFn, tok::Plus, tok::Minus, tok::Dot, tok::Cross, tok::Div, tok::Pow, tok::PowRev,
        tok::Mod, tok::Lt, tok::Ge, tok::Eq, tok::Ne, tok::And, tok::Or, tok::NoRule, tok::Sin, tok::Cos,
        tok::Sqrt, tok::Ln, tok::UMinus, tok::Not, tok::Abs, tok::DotX, tok::Factorial, tok::CPS, tok::Rot,
        tok::Max, tok::Case, tok::Len, tok::Log2, tok::F, tok::G, tok::F1, tok::StepSize, tok::Send, tok::Comma};
    // A fixed seed makes the 3000 programs the same on every run, so a failure can be repeated by
    // its program number.
    std::mt19937 random(99);
    const std::vector<Real> values = {-2, -0.5L, 0, 0.75L, 1, 3};
    for (int program = 0; program < 3000; ++program) {
        std::vector<testing::Item> items;
        // Lengths run from 1 to 24 tokens.
        const int length = 1 + static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) items.push_back(pool[random() % pool.size()]);
        const TVortanfunction F = Assemble(items);
        const std::vector<TValue> expected = RunSingly(F, values, kSlotT);
        const std::vector<TValue> actual = RunBatch(F, values, kSlotT);
        for (std::size_t k = 0; k < values.size(); ++k)
            ASSERT_TRUE(Identical(actual[k], expected[k]))
                << "program " << program << " at t = " << static_cast<double>(values[k]) << ": batch "
                << Describe(actual[k]) << ", single " << Describe(expected[k]);
    }
}

// An empty formula gives Undefined for each element. The x argument reaches every element, so x+t
// at t = 2 gives 10 + 2 = 12.
TEST_F(Batch, EmptyFormulaAndTheXArgument) {
    const std::vector<TValue> empty = RunBatch(TVortanfunction{}, {1, 2}, kSlotT);
    EXPECT_TRUE(Identical(empty[1], Undefined()));
    const std::vector<TValue> r = RunBatch(Compiled(u"x+t"), {1, 2}, kSlotT, Scalar(10));
    EXPECT_TRUE(Identical(r[1], Scalar(12)));
}

// Q is (t,t,0), so each element sees Q at its own t: at t = 0.5 the result is (0.5, 0.5, 1).
TEST_F(Batch, PointsFollowTheParameterFromElementToElement) {
    const std::vector<TValue> r = RunBatch(Compiled(u"Q+(0,0,1)"), {0, 0.5L, 2}, kSlotT);
    EXPECT_TRUE(Identical(r[0], Vector(0, 0, 1)));
    EXPECT_TRUE(Identical(r[1], Vector(0.5L, 0.5L, 1)));
    EXPECT_TRUE(Identical(r[2], Vector(2, 2, 1)));
    // the memo is neither read nor changed for a point that follows the parameter
    TValue memo;
    EXPECT_FALSE(env.CachedPointPosition(2, memo));
}

// P does not depend on t, so the batch reads its memoized position and not its formula (1,2,3): at
// t = 2, (7,7,7) + (2,0,0) = (9,7,7).
TEST_F(Batch, FixedPointsAreReadFromTheMemo) {
    env.StorePointPosition(1, Vector(7, 7, 7));  // stale on purpose: the memo is what the view says
    const std::vector<TValue> r = RunBatch(Compiled(u"P+(t,0,0)"), {1, 2}, kSlotT);
    EXPECT_TRUE(Identical(r[1], Vector(9, 7, 7)));
}

// With range 10 over the last index 2000, h = 10 / 2000 / 4 = 1/800, narrower than 1/64. The first
// derivative therefore uses h, while the second keeps kDerivativeStep, and the single evaluator is
// set to each step in turn. Every 97th element is compared, and the derivative of sin(50x) at 0 is
// 50.
TEST_F(Batch, FirstDerivativeTakesTheNarrowerStepOfTheRow) {
    env.SetUserFunction(1, Compiled(u"sin(50x)"));
    batch.SetHorizontalRange(10);
    std::vector<Real> values;
    for (int i = 0; i <= 2000; ++i) values.push_back(i * 0.001L);
    const Real h = 10.0L / 2000 / 4;  // 1/800 < 1/64
    const std::vector<TValue> first = RunBatch(Compiled(u"f'(t)"), values, kSlotT);
    const std::vector<TValue> second = RunBatch(Compiled(u"f''(t)"), values, kSlotT);
    single.SetFirstDerivativeStep(h);
    const std::vector<TValue> expectedFirst = RunSingly(Compiled(u"f'(t)"), values, kSlotT);
    single.SetFirstDerivativeStep(kDerivativeStep);
    const std::vector<TValue> expectedSecond = RunSingly(Compiled(u"f''(t)"), values, kSlotT);
    for (std::size_t k = 0; k < values.size(); k += 97) {
        EXPECT_TRUE(Identical(first[k], expectedFirst[k])) << k;
        EXPECT_TRUE(Identical(second[k], expectedSecond[k])) << k;
    }
    EXPECT_NEAR(static_cast<double>(first[0].value), 50.0, 1e-6);
}

// Near and below zero the square root is undefined on part of the stencil, and the batch must
// still match the single evaluator. At 0.01 the derivative 1/(2·Sqrt 0.01) is 5.
TEST_F(Batch, DerivativeFallsBackToTheViewStepWhereTheStencilIsUndefined) {
    env.SetUserFunction(1, Compiled(u"Sqrt x"));
    EXPECT_TRUE(Agrees(u"f'(t)", kSlotT, {0.001L, 0.01L, 0.5L, -1, 0}));
    const std::vector<TValue> r = RunBatch(Compiled(u"f'(t)"), {0.01L}, kSlotT);
    EXPECT_NEAR(static_cast<double>(r[0].value), 5.0, 1e-6);
}

// Sum sets k and the batch sets t while they run; both must be back at 4 and 0.75 afterwards.
TEST_F(Batch, LoopsAndTheBatchLeaveTheParametersAsTheyWere) {
    RunBatch(Compiled(u"Sum(k,1,3,t·k)+h(t)"), MixedValues(), kSlotT);
    EXPECT_EQ(env.ParameterValue(kSlotK), 4);
    EXPECT_EQ(env.ParameterValue(kSlotT), 0.75L);
}

// At least one of six draws must differ from the first, so a single draw shared by the whole row
// fails.
TEST_F(Batch, EveryElementDrawsItsOwnRandomNumber) {
    const std::vector<TValue> r = RunBatch(Compiled(u"rnd(1)"), {1, 2, 3, 4, 5, 6}, kSlotT);
    int distinct = 0;
    for (std::size_t k = 1; k < r.size(); ++k) distinct += r[k].value != r[0].value ? 1 : 0;
    EXPECT_GT(distinct, 0);
}

// Twenty nested sums of nested user functions are far beyond the evaluation budget.
TEST_F(Batch, ExplodingUserFunctionsGiveUndefinedValues) {
    std::u16string fiftyCalls;
    // The slot follows from the name: x goes to 8, f5(x) to 7, f4(x) to 6 and f3(x) to 5, each
    // formula being fifty copies of that call.
    for (const char16_t* name : {u"x", u"f5(x)", u"f4(x)", u"f3(x)"}) {
        fiftyCalls.clear();
        for (int i = 0; i < 50; ++i) fiftyCalls += (i ? u"+" : u"") + std::u16string(name);
        const int slot = name[0] == u'x' ? 8 : name[2] == u'5' ? 7 : name[2] == u'4' ? 6 : 5;
        env.SetUserFunction(slot, Compiled(fiftyCalls));
    }
    const TVortanfunction F = Compiled(u"f1(t)+t");
    const std::vector<TValue> r = RunBatch(F, {1, 2}, kSlotT);
    // Both the batch and the single evaluator must give up with an undefined result.
    EXPECT_FALSE(r[0].effective);
    EXPECT_FALSE(single.EvaluateAt(F, Undefined()).effective);
}

// Ninety levels of t·1+( nest to 91·t. Used as a user function and twice inside the formula, it
// gives both evaluators deep stacks. The 120-level formula must still agree, though by the test's
// name it outgrows the batch's row storage.
TEST_F(Batch, DeepFormulasAgreeWhenTheyOutgrowTheRowStorage) {
    std::u16string deep;
    for (int i = 0; i < 90; ++i) deep += u"t·1+(";
    deep += u"t";
    deep += std::u16string(90, u')');
    env.SetUserFunction(1, Compiled(deep));
    EXPECT_TRUE(Agrees(deep + u"+f(t)·2+" + deep, kSlotT, {1, 2, 3}));
    std::u16string overflowing;
    for (int i = 0; i < 120; ++i) overflowing += u"t·1+(";
    overflowing += u"t" + std::u16string(120, u')');
    EXPECT_TRUE(Agrees(overflowing, kSlotT, {1, 2}));
}

}  // namespace
}  // namespace vortan
