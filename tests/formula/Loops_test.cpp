/*
 * Checks the loop constructs Sum, Product, Intgr, Cof and Sol. Each one is laid out as arguments,
 * then the construct token, then a body closed by Send. For Sum, Product and Intgr the arguments
 * are the slot of the running variable (-1 for x, 0 for y, 5 for k, 6 for m), the lower limit and
 * the upper limit; for Cof and Sol the only argument is an index. Every run must give its value
 * and leave parameters k and m as they were before, which the fixture fixes at 7 and -4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EvaluatorTestSupport.h"

namespace vortan {
namespace {

using testing::Assemble;
using testing::Item;
using testing::Machine;
using testing::N;
using testing::SameValue;

// Slots 5 and 6 are the ones read by tok::ParamK and tok::ParamM in the loop bodies.
constexpr int kSlotK = 5;
constexpr int kSlotM = 6;

class Loops : public ::testing::Test, public Machine {
protected:
    void SetUp() override {
        // Values that differ from every loop value, so that any slot left changed after a loop
        // shows up.
        env.SetParameterValue(kSlotK, 7);
        env.SetParameterValue(kSlotM, -4);
        env.SetViewValue(tok::BaseP, Vector(1, 2, 3));
    }
    void ExpectParametersRestored() {
        EXPECT_EQ(env.ParameterValue(kSlotK), 7);
        EXPECT_EQ(env.ParameterValue(kSlotM), -4);
    }
};

struct ProgramRow {
    const char* name;
    std::vector<Item> program;
    TValue x;
    TValue expected;
    Real tolerance = 0;
};

void PrintTo(const ProgramRow& row, std::ostream* os) { *os << row.name; }

const ProgramRow kLoopPrograms[] = {
    {"SumOfSquares", {N(5), N(1), N(10), tok::Sum, tok::ParamK, N(2), tok::Pow, tok::Send}, Scalar(0), Scalar(385)},
    {"EmptySumIsZero", {N(5), N(3), N(1), tok::Sum, tok::ParamK, tok::Send}, Scalar(0), Scalar(0)},
    {"Factorial", {N(5), N(1), N(5), tok::Product, tok::ParamK, tok::Send}, Scalar(0), Scalar(120)},
    {"EmptyProductIsAScalarOne", {N(5), N(3), N(1), tok::Product, tok::ParamK, tok::Send}, Scalar(0), Scalar(1)},
    {"NonIntegerLimits", {N(5), N(0.5L), N(2), tok::Sum, tok::ParamK, tok::Send}, Scalar(0), Scalar(2)},
    {"VectorBody", {N(5), N(1), N(3), tok::Sum, tok::ParamK, tok::BaseP, tok::Dot, tok::Send}, Scalar(0),
     Vector(6, 12, 18)},
    {"UndefinedLimit", {N(5), tok::X, N(3), tok::Sum, tok::ParamK, tok::Send}, Undefined(), Undefined()},
    {"NestedSums",
     {N(5), N(1), N(3), tok::Sum, N(6), N(1), tok::ParamK, tok::Sum, tok::ParamM, tok::Send, tok::Send},
     Scalar(0), Scalar(10)},
    {"BodyReadsTheOuterArgument", {N(5), N(1), N(4), tok::Sum, tok::X, tok::Send}, Scalar(2.5L), Scalar(10)},
    {"IntegralOfSquare", {N(-1), N(0), N(1), tok::Intgr, tok::X, N(2), tok::Pow, tok::Send}, Scalar(0),
     Scalar(1.0L / 3), 1e-15L},
    {"IntegralNeverHitsZero", {N(-1), N(-1), N(1), tok::Intgr, N(1), tok::X, tok::Div, tok::Send}, Scalar(0),
     Scalar(0), 1e-15L},
    {"IntegralSkipsUndefinedSamples", {N(-1), N(-1), N(1), tok::Intgr, tok::X, N(0), tok::Gt, tok::Send},
     Scalar(0), Scalar(1), 1e-18L},
    {"IntegralRestoresX", {N(-1), N(0), N(1), tok::Intgr, tok::X, tok::Send, tok::X, tok::Plus}, Scalar(5),
     Scalar(5.5L), 1e-17L},
    {"IntegralOverY", {N(0), N(0), N(1), tok::Intgr, tok::Y, tok::X, tok::Dot, tok::Send}, Scalar(3), Scalar(1.5L),
     1e-17L},
    {"IntegralOverParameter", {N(5), N(0), N(2), tok::Intgr, tok::ParamK, tok::Send}, Scalar(0), Scalar(2),
     1e-17L},
    {"IntegralOfVector", {N(-1), N(0), N(1), tok::Intgr, tok::X, tok::BaseP, tok::Dot, tok::Send}, Scalar(0),
     Vector(0.5L, 1, 1.5L), 1e-17L},
    {"IntegralWithUndefinedLimit", {N(0), N(0), tok::X, tok::Intgr, tok::Y, tok::Send}, Undefined(), Undefined()},
    {"SumInsideIntegral",
     {N(-1), N(0), N(1), tok::Intgr, N(5), N(1), N(3), tok::Sum, tok::X, tok::ParamK, tok::Pow, tok::Send, tok::Send},
     Scalar(0), Scalar(1.0L / 2 + 1.0L / 3 + 1.0L / 4), 1e-15L},
};

// As with other parameterised tests, the Machine and its parameters are set up inside the test
// body.
class LoopPrograms : public ::testing::TestWithParam<ProgramRow> {};

TEST_P(LoopPrograms, GiveTheirValueAndRestoreTheParameters) {
    Machine m;
    m.env.SetParameterValue(kSlotK, 7);
    m.env.SetParameterValue(kSlotM, -4);
    m.env.SetViewValue(tok::BaseP, Vector(1, 2, 3));
    const ProgramRow& row = GetParam();
    EXPECT_TRUE(SameValue(m.Eval(Assemble(row.program), row.x), row.expected, row.tolerance));
    EXPECT_EQ(m.env.ParameterValue(kSlotK), 7);
    EXPECT_EQ(m.env.ParameterValue(kSlotM), -4);
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopPrograms, ::testing::ValuesIn(kLoopPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loops, ScalarAccumulatorHasNoStrayComponents) {
    const TValue r = Eval({N(5), N(3), N(1), tok::Product, tok::ParamK, tok::Send});
    EXPECT_EQ(r.Ivalue, 0);
    EXPECT_EQ(r.JValue, 0);
}

TEST_F(Loops, UndefinedBodyMakesTheSumUndefined) {
    // At k = 0 the body 1/k is undefined, and that makes the whole sum undefined, yet the
    // parameters are still restored.
    EXPECT_TRUE(SameValue(Eval({N(5), N(-1), N(1), tok::Sum, N(1), tok::ParamK, tok::Div, tok::Send}), Undefined()));
    ExpectParametersRestored();
}

TEST_F(Loops, CoefficientsOfPolynomials) {
    // cof((x+1)^3, n): the index is pushed, the expression is the body.
    auto cof = [&](Real n, std::initializer_list<Item> body) {
        // The index and Cof come first, then the body, which is spliced in from a second assembly
        // and closed by Send.
        TVortanfunction F = Assemble({N(n), tok::Cof});
        F.ExecType += Assemble(body).ExecType;
        F.ExecType.push_back(tok::Send);
        return Eval(F);
    };
    const std::initializer_list<Item> cube = {tok::X, N(1), tok::Plus, N(3), tok::Pow};
    // (x+1)^3 = x^3 + 3x^2 + 3x + 1 gives 3 for index 2, 1 for index 0 and an exact 0 for index 4.
    // x^7, index 7 and index -1 all give undefined.
    EXPECT_TRUE(SameValue(cof(2, cube), Scalar(3), 1e-15L));
    EXPECT_TRUE(SameValue(cof(0, cube), Scalar(1), 1e-15L));
    EXPECT_TRUE(SameValue(cof(4, cube), Scalar(0)));
    EXPECT_TRUE(SameValue(cof(6, {tok::X, N(6), tok::Pow}), Scalar(1), 1e-15L));
    EXPECT_TRUE(SameValue(cof(1, {tok::X, N(7), tok::Pow}), Undefined()));
    EXPECT_TRUE(SameValue(cof(7, {tok::X, N(2), tok::Pow}), Undefined()));
    EXPECT_TRUE(SameValue(cof(-1, {tok::X}), Undefined()));
}

TEST_F(Loops, CoefficientConstructSkipsItsBody) {
    // (cof(x^2, 2) + 1) · 2, with a nested Sum inside the body.
    const TValue r = Eval({N(2), tok::Cof, N(5), N(1), N(2), tok::Sum, tok::X, N(2), tok::Pow, tok::Send, tok::Send,
                           N(1), tok::Plus, N(2), tok::Dot});
    EXPECT_TRUE(SameValue(r, Scalar(6), 1e-14L));
    ExpectParametersRestored();
}

TEST_F(Loops, SolutionsOfPolynomialEquations) {
    // sol(x^2 = c, n): n is pushed, the equation is the body.
    auto sol = [&](Real n, Real c, int power) {
        // The index n comes first, then Sol, then the equation x^power = c as the body.
        return Eval({N(n), tok::Sol, tok::X, N(power), tok::Pow, N(c), tok::Eq, tok::Send});
    };
    // The roots of x^2 = 2 are numbered in ascending order: index 1 is -sqrt(2) and index 2 is
    // sqrt(2). x^2 = -1 and x^5 = 1 give undefined, while x^3 = 8 gives 2.
    EXPECT_TRUE(SameValue(sol(1, 2, 2), Scalar(-std::sqrt(2.0L)), 1e-15L));
    EXPECT_TRUE(SameValue(sol(2, 2, 2), Scalar(std::sqrt(2.0L)), 1e-15L));
    EXPECT_TRUE(SameValue(sol(1, -1, 2), Undefined()));
    EXPECT_TRUE(SameValue(sol(1, 1, 5), Undefined()));
    EXPECT_TRUE(SameValue(sol(1, 8, 3), Scalar(2), 1e-15L));
}

TEST_F(Loops, SumFromText) {
    EXPECT_TRUE(SameValue(EvalText(u"Sum(k,1,10,k^2)"), Scalar(385)));
    EXPECT_TRUE(SameValue(EvalText(u"Sum(k,3,1,k)"), Scalar(0)));
    EXPECT_TRUE(SameValue(EvalText(u"Product(k,1,5,k)"), Scalar(120)));
    EXPECT_TRUE(SameValue(EvalText(u"Sum(k,0.5,2,k)"), Scalar(2)));
    // A vector body adds up componentwise: (1 + 2 + 3, 0, 0).
    EXPECT_TRUE(SameValue(EvalText(u"Sum(k,1,3,(k,0,0))"), Vector(6, 0, 0)));
    EXPECT_TRUE(SameValue(EvalText(u"Sum(k,1,3,Sum(m,1,k,m))"), Scalar(10)));
    ExpectParametersRestored();
}

TEST_F(Loops, IntegralFromText) {
    EXPECT_TRUE(SameValue(EvalText(u"Intgr(x,0,1,x^2)"), Scalar(1.0L / 3), 1e-15L));
    // 1/x over [-1, 1] gives an effective result, as the samples never land on 0; sin t over [0,
    // Pi] integrates to 2 within a looser tolerance.
    EXPECT_TRUE(EvalText(u"Intgr(x,-1,1,1/x)").effective);
    EXPECT_TRUE(SameValue(EvalText(u"Intgr(t,0,Pi,sin t)"), Scalar(2), 1e-9L));
}

TEST_F(Loops, CoefficientAndSolutionFromText) {
    EXPECT_TRUE(SameValue(EvalText(u"cof((x+1)^3,2)"), Scalar(3), 1e-15L));
    EXPECT_TRUE(SameValue(EvalText(u"cof(x^7,1)"), Undefined()));
    EXPECT_TRUE(SameValue(EvalText(u"cof(x^2,7)"), Undefined()));
    EXPECT_TRUE(SameValue(EvalText(u"sol(x^2=2,1)"), Scalar(-std::sqrt(2.0L)), 1e-15L));
    EXPECT_TRUE(SameValue(EvalText(u"sol(x^2=2,2)"), Scalar(std::sqrt(2.0L)), 1e-15L));
    // Without an index, sol gives the same root as index 1.
    EXPECT_TRUE(SameValue(EvalText(u"sol(x^2=2)"), Scalar(-std::sqrt(2.0L)), 1e-15L));
    EXPECT_TRUE(SameValue(EvalText(u"sol(x^2=-1,1)"), Undefined()));
    EXPECT_TRUE(SameValue(EvalText(u"sol(x^5=1,1)"), Undefined()));
}

}  // namespace
}  // namespace vortan
