/*
 * Tests that Evaluator stays bounded and leaves no trace on bad or huge input. Cases cover operand
 * stack overflow, loop nesting past 30, stray or missing Send, malformed constructs, an iteration
 * budget, circular functions and points, random code strings and hostile text. Loops store their
 * variable in a parameter slot, so the fixture seeds slots 1 to 14 and ExpectParametersRestored
 * checks after runs that every slot is back.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EvaluatorTestSupport.h"

namespace vortan {
namespace {

using testing::Assemble;
using testing::Compiled;
using testing::Item;
using testing::Machine;
using testing::N;
using testing::SameValue;

class EvaluatorSafety : public ::testing::Test, public Machine {
protected:
    // Each slot gets a distinct value, slot·10, so a slot left holding a loop value is visible.
    void SetUp() override {
        for (int slot = 1; slot <= 14; ++slot) env.SetParameterValue(slot, slot * 10);
    }
    void ExpectParametersRestored() {
        for (int slot = 1; slot <= 14; ++slot) EXPECT_EQ(env.ParameterValue(slot), slot * 10) << "slot " << slot;
    }
    // Sum over each of the first `depth` parameters from 1 to `upper`, nested, with body 1.
    static std::vector<Item> NestedSums(int depth, Real upper) {
        // Each loop is slot, 1, upper, Sum, with the slot cycling through 1 to 14. Deeper nests
        // therefore reuse slots. All loops open before the body 1 and all Sends close after it.
        // With upper 1 every loop runs once and the result is 1.
        std::vector<Item> program;
        for (int i = 0; i < depth; ++i) {
            for (Item item : {N(i % 14 + 1), N(1), N(upper), Item(tok::Sum)}) program.push_back(item);
        }
        program.push_back(N(1));
        for (int i = 0; i < depth; ++i) program.push_back(tok::Send);
        return program;
    }
};

// 100 ones and 99 pluses give 100. Inserting a 101st one up front means 101 values are pending at
// once, which the test expects to overflow the operand stack and give undefined.
TEST_F(EvaluatorSafety, OperandStackOverflowIsUndefined) {
    std::vector<Item> program(100, N(1));
    for (int i = 0; i < 99; ++i) program.push_back(tok::Plus);
    EXPECT_TRUE(SameValue(Eval(program), Scalar(100)));
    program.insert(program.begin(), N(1));
    EXPECT_TRUE(SameValue(Eval(program), Undefined()));
}

// 30 nested loops evaluate and 31 are undefined. Either way every slot must come back.
TEST_F(EvaluatorSafety, LoopNestingBeyondThirtyIsUndefined) {
    EXPECT_TRUE(SameValue(Eval(NestedSums(30, 1)), Scalar(1)));
    ExpectParametersRestored();
    EXPECT_TRUE(SameValue(Eval(NestedSums(31, 1)), Undefined()));
    ExpectParametersRestored();
}

// A Send after a value is dropped, leaving 3. Two Sends alone leave no value, so the result is
// undefined. In the third program the Sum of k from 1 to 2 gives 3 and the extra Send is ignored.
TEST_F(EvaluatorSafety, SendWithoutAnOpenLoopIsIgnored) {
    EXPECT_TRUE(SameValue(Eval({N(3), tok::Send}), Scalar(3)));
    EXPECT_TRUE(SameValue(Eval({tok::Send, tok::Send}), Undefined()));
    EXPECT_TRUE(SameValue(Eval({N(5), N(1), N(2), tok::Sum, tok::ParamK, tok::Send, tok::Send}), Scalar(3)));
}

// Without a closing Send the result is still defined, and the loop's slot must still be restored.
TEST_F(EvaluatorSafety, UnclosedLoopRestoresItsParameter) {
    EXPECT_TRUE(Eval({N(5), N(1), N(3), tok::Sum, tok::ParamK}).effective);
    EXPECT_TRUE(Eval({N(5), N(1), N(3), tok::Intgr, tok::ParamK}).effective);
    ExpectParametersRestored();
}

TEST_F(EvaluatorSafety, MalformedConstructsAreUndefined) {
    EXPECT_TRUE(SameValue(Eval({N(2), tok::Cof, tok::X, N(2), tok::Pow}), Undefined()));  // no Send
    EXPECT_TRUE(SameValue(Eval({N(1), N(2), N(30), tok::Max}), Undefined()));              // count too large
    EXPECT_TRUE(SameValue(Eval({N(1), N(2), N(-1), tok::Max}), Undefined()));
    EXPECT_TRUE(SameValue(Eval({N(99), N(1), N(3), tok::Sum, N(1), tok::Send}), Undefined()));  // no variable
    EXPECT_TRUE(SameValue(Eval({N(0), N(1), tok::Dot, N(2), tok::F}), Undefined()));            // missing function
}

// 10^12 iterations, or 10^28 from 28 nested sums of 10, exceed the budget and give undefined with
// slots restored.
TEST_F(EvaluatorSafety, IterationBudgetStopsHugeSums) {
    EXPECT_TRUE(SameValue(Eval({N(5), N(1), N(1e12L), tok::Sum, tok::ParamK, tok::Send}), Undefined()));
    ExpectParametersRestored();
    EXPECT_TRUE(SameValue(Eval(NestedSums(28, 10)), Undefined()));
    ExpectParametersRestored();
    // The budget belongs to one top-level evaluation: the next one runs normally.
    EXPECT_TRUE(SameValue(Eval({N(5), N(1), N(10), tok::Sum, tok::ParamK, tok::Send}), Scalar(55)));
}

TEST_F(EvaluatorSafety, CostlyLibraryCallsInAHugeLoopAreStopped) {
    EXPECT_TRUE(SameValue(EvalText(u"Sum(k,1,10^12,Gamma(1700.5))"), Undefined()));
    ExpectParametersRestored();
}

// f itself sums over slot 6 up to 10^12 inside an outer sum over slot 5. The budget runs out two
// levels deep, and both slots must still be restored.
TEST_F(EvaluatorSafety, BudgetExhaustedInsideAUserFunctionRestoresEveryLevel) {
    env.SetUserFunction(1, Assemble({N(6), N(1), N(1e12L), tok::Sum, tok::ParamM, tok::Send}));
    // Sum(k, 1, 3, f(k))
    const TValue r = Eval({N(5), N(1), N(3), tok::Sum, N(0), tok::ParamK, N(0), N(0), N(0), tok::F, tok::Send});
    EXPECT_TRUE(SameValue(r, Undefined()));
    ExpectParametersRestored();
}

TEST_F(EvaluatorSafety, CircularUserFunctionsAreUndefined) {
    // f(x) = g(x) + 1, g(x) = f(x): an undefined result must not be rescued by not().
    env.SetUserFunction(1, Assemble({N(0), tok::X, N(0), N(0), N(0), tok::G, N(1), tok::Plus}));
    env.SetUserFunction(2, Assemble({N(0), tok::X, N(0), N(0), N(0), tok::F}));
    EXPECT_TRUE(SameValue(Eval({N(0), tok::X, N(0), N(0), N(0), tok::F}), Undefined()));
    EXPECT_TRUE(SameValue(Eval({N(0), tok::X, N(0), N(0), N(0), tok::F, tok::Not}), Undefined()));
    EXPECT_TRUE(SameValue(Eval({N(1), tok::X, N(0), N(0), N(0), tok::F}), Undefined()));  // through derivatives
    // A plain evaluation right after the cycles still gives 2, so no state from the failed calls
    // lingers.
    EXPECT_TRUE(SameValue(Eval({N(2)}), Scalar(2)));
}

// Each cycle passes through a construct: cof in g, a second derivative and sol in h, and P(1) with
// Intgr in P.
TEST_F(EvaluatorSafety, CircularReferencesThroughConstructsAreUndefined) {
    env.SetUserFunction(1, Compiled(u"g(x)+1"));
    env.SetUserFunction(2, Compiled(u"cof(f(x)+x^2,2)"));
    env.SetUserFunction(3, Compiled(u"h''(x)+sol(h(x)=x,1)"));
    EXPECT_TRUE(SameValue(EvalText(u"f(x)"), Undefined()));
    EXPECT_TRUE(SameValue(EvalText(u"h(x)"), Undefined()));
    env.SetPointFormula(1, Compiled(u"P(1)+Intgr(x,0,1,P)"));
    EXPECT_FALSE(EvalText(u"P").effective);
    ExpectParametersRestored();
}

// P and Q refer to each other. The undefined result is not cached for either point, so once Q is
// redefined as baseP, P evaluates again to (0,0,0).
TEST_F(EvaluatorSafety, CircularPointsAreUndefinedAndNotMemoised) {
    env.SetPointFormula(1, Assemble({tok::PointP + 1}));
    env.SetPointFormula(2, Assemble({tok::PointP}));
    EXPECT_TRUE(SameValue(evaluator.PointPosition(1), Undefined(DimVector)));
    TValue cached;
    EXPECT_FALSE(env.CachedPointPosition(1, cached));
    EXPECT_FALSE(env.CachedPointPosition(2, cached));
    env.SetPointFormula(2, Assemble({tok::BaseP}));
    EXPECT_TRUE(SameValue(evaluator.PointPosition(1), Vector(0, 0, 0)));
}

// Point n refers to the next point plus baseP, and point 22 is baseP itself. With baseP at
// (1,0,0), P sums 22 copies and gives (22,0,0).
TEST_F(EvaluatorSafety, DeepButFiniteNestingEvaluates) {
    // Points P, Q, ... each one more than the next, down a chain of 22.
    for (int n = 1; n < 22; ++n) env.SetPointFormula(n, Assemble({tok::PointP + n, tok::BaseP, tok::Plus}));
    env.SetPointFormula(22, Assemble({tok::BaseP}));
    env.SetViewValue(tok::BaseP, Vector(1, 0, 0));
    EXPECT_TRUE(SameValue(evaluator.PointPosition(1), Vector(22, 0, 0)));
}

// A fixed seed makes any failure repeat. Each trial runs 1 to 60 random codes from 0 to 240,
// followed by code 60000. Every undefined result must have all three components zero.
TEST_F(EvaluatorSafety, RandomCodesNeverCrashOrLeakParameters) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> code(0, 240);
    std::uniform_int_distribution<int> length(1, 60);
    env.SetUserFunction(1, Assemble({tok::X, tok::Y, tok::Dot}));
    env.SetPointFormula(1, Assemble({tok::BaseP}));
    for (int trial = 0; trial < 3000; ++trial) {
        TVortanfunction F = Assemble({});
        const int n = length(random);
        for (int i = 0; i < n; ++i) F.ExecType.push_back(static_cast<char16_t>(code(random)));
        F.ExecType.push_back(static_cast<char16_t>(60000));
        const TValue r = evaluator.EvaluateFormula(F, Scalar(0.5L), Vector(1, 2, 3), Scalar(2), Undefined());
        if (!r.effective) {
            EXPECT_TRUE(r.value == 0 && r.Ivalue == 0 && r.JValue == 0);
        }
    }
    ExpectParametersRestored();
}

// Results are ignored. The texts compile without messages, whether or not they succeed, and only a
// clean return with restored slots is checked. The inputs cover huge and nested loops, a stray
// Send word, five nested integrals, 10000 nested brackets, and 200 open operands before their
// brackets close.
TEST_F(EvaluatorSafety, HostileTextIsSafe) {
    const std::u16string texts[] = {
        u"Sum(k,1,10^12,k)",
        u"Send",
        u"1 Send 2",
        u"Product(k,1,10^9,Product(m,1,10^9,1))",
        u"Intgr(x,0,1,Intgr(y,0,1,Intgr(a,0,1,Intgr(b,0,1,Intgr(c,0,1,x y a b c)))))",
    };
    SilentMessages sink;
    for (const auto& text : texts) {
        TVortanfunction F;
        SetFormulaText(F, text, kModeCalculator, false, sink);
        Eval(F);
        ExpectParametersRestored();
    }
    std::u16string deep(10000, u'(');
    deep += u"1" + std::u16string(10000, u')');
    TVortanfunction F;
    SetFormulaText(F, deep, kModeCalculator, false, sink);
    Eval(F);
    std::u16string operands = u"1";
    for (int i = 0; i < 200; ++i) operands += u"+(1";
    operands += std::u16string(200, u')');
    SetFormulaText(F, operands, kModeCalculator, false, sink);
    Eval(F);
    ExpectParametersRestored();
}

}  // namespace
}  // namespace vortan
