/*
 * Checks the formula evaluator by running small token programs, built with Assemble and N or
 * compiled from text by EvalText, on a Machine that pairs an environment (parameters, view values,
 * point formulas, user functions, angle unit) with the evaluator. Each test first fills the
 * environment, then evaluates and compares with SameValue, which also compares definedness and
 * takes an optional tolerance. The groups cover how arguments and named values are read, the order
 * in which operators pop their operands, how the result is taken from the stack, the memoised
 * point positions, calls and numerical derivatives of user functions, text formulas with their
 * precedence rules, and sine and cosine computed together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EvaluatorTestSupport.h"
#include "formula/ExtendedMath.h"
#include "formula/Operators.h"

namespace vortan {
namespace {

using testing::Assemble;
using testing::Compiled;
using testing::Machine;
using testing::N;
using testing::SameValue;

// Each test gets a fresh environment and evaluator, so values set in one test do not carry over
// into the next.
class EvaluatorMachine : public ::testing::Test, public Machine {};

TEST_F(EvaluatorMachine, EmptyFormulaIsAnUndefinedScalar) {
    EXPECT_TRUE(SameValue(Eval(TVortanfunction{}), Undefined()));
    EXPECT_TRUE(SameValue(EvalText(u""), Undefined()));
}

TEST_F(EvaluatorMachine, ArgumentsAndTheirUpperCaseSynonyms) {
    // w is an undefined vector, so the rows also check that an argument passes through with its
    // dimension and its undefinedness kept.
    const TValue x = Scalar(1), y = Vector(2, 0, 0), z = Scalar(3), w = Undefined(DimVector);
    const struct {
        int code;
        TValue expected;
    } rows[] = {{tok::X, x}, {tok::Y, y}, {tok::Z, z}, {tok::W, w},
                {tok::PointX, x}, {tok::PointY, y}, {tok::PointZ, z}, {tok::PointW, w}};
    // The streamed code names the token of a failing row.
    for (const auto& row : rows)
        EXPECT_TRUE(SameValue(evaluator.EvaluateFormula(Assemble({row.code}), x, y, z, w), row.expected))
            << "code " << row.code;
}

TEST_F(EvaluatorMachine, EvaluateAtTakesYFromTheParameterSlot) {
    // With one argument x = 2 the sum is 2 + 7 = 9, so y comes from parameter slot 0 and z and w
    // add nothing.
    env.SetParameterValue(0, 7);
    EXPECT_TRUE(SameValue(Eval({tok::X, tok::Y, tok::Plus, tok::Z, tok::Plus, tok::W, tok::Plus}, Scalar(2)),
                          Scalar(9)));
}

TEST_F(EvaluatorMachine, NamedValues) {
    env.SetParameterValue(5, 2.5L);  // k
    env.SetParameterValue(14, -1);   // v
    env.SetViewValue(tok::BaseP, Vector(1, 2, 3));
    // The current cell (4, 6) is read back as L = 4 and J = 6 in the rows below.
    env.SetCurrentCell(4, 6);
    const struct {
        int code;
        TValue expected;
    } rows[] = {{tok::ParamK, Scalar(2.5L)}, {tok::ParamV, Scalar(-1)}, {tok::ViewH, Scalar(30)},
                {tok::BaseP, Vector(1, 2, 3)}, {tok::Pi, Scalar(kPi)}, {tok::E, Scalar(kE)},
                {tok::SZero, UniversalZero()}, {tok::J, Scalar(6)}, {tok::L, Scalar(4)}};
    for (const auto& row : rows) EXPECT_TRUE(SameValue(Eval({row.code}), row.expected)) << "code " << row.code;
}

TEST_F(EvaluatorMachine, ConstantsComeFromTheFormulasOwnTable) {
    EXPECT_TRUE(SameValue(Eval({N(22)}), Scalar(22)));
    EXPECT_TRUE(SameValue(Eval({N(-1)}), Scalar(-1)));
    EXPECT_TRUE(SameValue(Eval({N(0.5L), N(2.25L), tok::Plus}), Scalar(2.75L)));
    TVortanfunction F = Assemble({N(1)});
    // The literal of N(1) is held at index 2 of the table, so overwriting it there changes the
    // result: the value is read from the table when the formula runs.
    F.constvalueList[2] = Undefined();  // a literal that did not convert
    EXPECT_TRUE(SameValue(Eval(F), Undefined()));
}

TEST_F(EvaluatorMachine, OperatorsPopRightThenLeft) {
    // 2·x with x = 4 gives 8, and adding 1 gives 9.
    EXPECT_TRUE(SameValue(Eval({N(2), tok::X, tok::Dot, N(1), tok::Plus}, Scalar(4)), Scalar(9)));
    // 1/8 = 0.125 and not 8, so the right operand is popped first.
    EXPECT_TRUE(SameValue(Eval({N(1), N(8), tok::Div}), Scalar(0.125L)));
    // With 2 then 3 the result is 9 = 3^2: the reversed power raises the right operand to the
    // power of the left one.
    EXPECT_TRUE(SameValue(Eval({N(2), N(3), tok::PowRev}), Scalar(9)));
    // Of the two operands, only the right one is kept.
    EXPECT_TRUE(SameValue(Eval({N(1), N(2), tok::NoRule}), Scalar(2)));
}

TEST_F(EvaluatorMachine, ResultJustAboveAnIntegerIsSnapped) {
    // An excess of 5e-18 over 3 is removed, while 5e-17 in the next line is kept, so the snapping
    // threshold lies between the two.
    EXPECT_EQ(Eval({N(3 + 5e-18L)}).value, 3);
    EXPECT_EQ(Eval({N(3 + 5e-17L)}).value, 3 + 5e-17L);
}

TEST_F(EvaluatorMachine, ResultIsTheTopOfTheStack) {
    // Two constants and no operator leave 2 on top, and that is the result.
    EXPECT_TRUE(SameValue(Eval({N(1), N(2)}), Scalar(2)));
    // An operator that finds an empty stack yields an undefined scalar and does not fail.
    EXPECT_TRUE(SameValue(Eval({tok::Plus}), Undefined()));
    // These tokens push nothing, so the stack stays empty and the result is undefined.
    EXPECT_TRUE(SameValue(Eval({tok::LParen, tok::Comma, tok::Space}), Undefined()));
}

class EvaluatorPoints : public EvaluatorMachine {
protected:
    void SetUp() override {
        env.SetViewValue(tok::BaseP, Vector(1, 2, 3));
        // P = 2·baseP = (2, 4, 6) as long as baseP keeps its value from the line above.
        env.SetPointFormula(1, Assemble({N(2), tok::BaseP, tok::Dot}));  // P = 2·baseP
        env.SetPointFormula(2, Assemble({N(5)}));                         // Q = 5
        env.SetPointFormula(3, Assemble({tok::X}));                       // R = x, undefined for points
    }
};

TEST_F(EvaluatorPoints, PositionIsEvaluatedOnceAndMemoised) {
    EXPECT_TRUE(SameValue(evaluator.PointPosition(1), Vector(2, 4, 6)));
    TValue cached;
    ASSERT_TRUE(env.CachedPointPosition(1, cached));
    EXPECT_TRUE(SameValue(cached, Vector(2, 4, 6)));
    // Changing baseP after the first evaluation leaves PointP at the cached (2, 4, 6); only after
    // InvalidatePoints is it recomputed as 2·(0, 0, 0).
    env.SetViewValue(tok::BaseP, Vector(0, 0, 0));
    EXPECT_TRUE(SameValue(Eval({tok::PointP}), Vector(2, 4, 6)));
    env.InvalidatePoints();
    EXPECT_TRUE(SameValue(Eval({tok::PointP}), Vector(0, 0, 0)));
}

TEST_F(EvaluatorPoints, PositionsAreVectorsOrUndefinedVectors) {
    // The scalar 5 of Q is widened to the vector (5, 0, 0).
    EXPECT_TRUE(SameValue(evaluator.PointPosition(2), Vector(5, 0, 0)));
    EXPECT_TRUE(SameValue(evaluator.PointPosition(3), Undefined(DimVector)));
    TValue cached;
    // An undefined result is cached as well, so R is not evaluated again.
    EXPECT_TRUE(env.CachedPointPosition(3, cached));
    EXPECT_TRUE(SameValue(evaluator.PointPosition(4), Undefined(DimVector)));  // no figure
    // Numbers 0 and 23 have no point formula and yield an undefined vector, just like 4.
    EXPECT_TRUE(SameValue(evaluator.PointPosition(0), Undefined(DimVector)));
    EXPECT_TRUE(SameValue(evaluator.PointPosition(23), Undefined(DimVector)));
}

TEST_F(EvaluatorPoints, PointByNumberRoundsItsArgument) {
    // 1.4 rounds to 1, which is P; 22.6 rounds to 23, which has no formula.
    EXPECT_TRUE(SameValue(Eval({N(1.4L), tok::PointFn}), Vector(2, 4, 6)));
    // Point 2 is Q = (5, 0, 0), and squaring it gives the scalar 25.
    EXPECT_TRUE(SameValue(Eval({N(2), tok::PointFn, N(2), tok::Pow}), Scalar(25)));
    EXPECT_TRUE(SameValue(Eval({N(22.6L), tok::PointFn}), Undefined(DimVector)));
    EXPECT_TRUE(SameValue(Eval({tok::X, tok::PointFn}, Undefined()), Undefined(DimVector)));
}

TEST_F(EvaluatorMachine, StepsizeReadsTheParametersStep) {
    env.SetParameterStep(5, 0.25L);
    EXPECT_TRUE(SameValue(Eval({N(5), tok::StepSize}), Scalar(0.25L)));
    // Slot 15 gives an undefined step here.
    EXPECT_TRUE(SameValue(Eval({N(15), tok::StepSize}), Undefined()));
}

class EvaluatorUserFunctions : public EvaluatorMachine {
protected:
    // f(order, x, y, z, w) as the compiler lays out a call.
    static TVortanfunction Call(int function, Real order, Real x, Real y = 0) {
        // z and w are always passed as 0; order 0 asks for the function value and orders 1 and 2
        // for derivatives.
        return Assemble({N(order), N(x), N(y), N(0), N(0), function});
    }
};

TEST_F(EvaluatorUserFunctions, CallBindsTheArguments) {
    env.SetUserFunction(1, Assemble({tok::X, tok::Y, tok::Plus}));
    // f is stored in slot 1 and is reached through tok::F: with x = 3 and y = 4 it gives 7.
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 0, 3, 4)), Scalar(7)));
    EXPECT_TRUE(SameValue(Eval(Call(tok::G, 0, 3, 4)), Undefined()));  // g is not defined
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 3, 3, 4)), Undefined()));  // no third derivative
}

TEST_F(EvaluatorUserFunctions, DerivativesOfAPolynomialAreExact) {
    env.SetUserFunction(1, Assemble({tok::X, N(3), tok::Pow}));  // f = x^3
    // For f = x^3, f'(2) = 3·2^2 = 12 and f''(2) = 6·2 = 12; the second derivative only meets the
    // looser tolerance.
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 1, 2)), Scalar(12), 1e-14L));
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 2, 2)), Scalar(12), 1e-10L));  // weights near 2e7 amplify rounding
    const TVortanfunction& f = *env.UserFunction(1);
    // Called directly with x = -1 it gives f'(-1) = 3, and an undefined x makes the derivative
    // undefined.
    EXPECT_TRUE(SameValue(evaluator.UserFunctionDerivative(1, f, Scalar(-1), Scalar(0), Scalar(0), Scalar(0)),
                          Scalar(3), 1e-14L));
    EXPECT_TRUE(SameValue(evaluator.UserFunctionDerivative(1, f, Undefined(), Scalar(0), Scalar(0), Scalar(0)),
                          Undefined()));
}

TEST_F(EvaluatorUserFunctions, SecondDerivativeWeightsSumToZero) {
    env.SetUserFunction(1, Assemble({N(5)}));
    // A constant function checks that the difference weights cancel: both derivatives come out as
    // 0 within tolerance.
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 2, 0.3L)), Scalar(0), 1e-9L));
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 1, 0.3L)), Scalar(0), 1e-15L));
}

TEST_F(EvaluatorUserFunctions, DerivativeOfAVectorFunction) {
    env.SetViewValue(tok::BaseP, Vector(1, 2, 3));
    env.SetUserFunction(1, Assemble({tok::X, N(2), tok::Pow, tok::BaseP, tok::Dot}));  // x^2·baseP
    // The derivative of x^2·(1, 2, 3) at x = 1 is 2x·(1, 2, 3) = (2, 4, 6).
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 1, 1)), Vector(2, 4, 6), 1e-14L));
}

TEST_F(EvaluatorUserFunctions, FallbackStepNearTheEdgeOfTheDomain) {
    env.SetUserFunction(1, Assemble({tok::X, N(1), tok::Minus, N(0.5L), tok::Pow}));  // Sqrt(x - 1)
    // At 1.01 the step 1/64 leaves the domain; the view's step (0.0025 here) does not.
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 1, 1.01L)), Scalar(5), 1e-3L));
    EXPECT_TRUE(SameValue(Eval(Call(tok::F, 1, 1.001L)), Undefined()));
}

struct TextRow {
    const char* name;
    const char16_t* text;
    TValue x;
    TValue expected;
    // The default of 0 asks for an exact match.
    Real tolerance = 0;
};

// Lets gtest print a row by its name rather than by its bytes.
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

// Some worked rows: -2^2 is -(2^2) = -4; 1/2x is 1/(2·4) = 0.125 while 1/2 x is (1/2)·4 = 2; x^2^3
// is 2^(2^3) = 256; -7 mod 3 is 2 with a floored quotient; the empty case condition at x = 0 falls
// through to the last argument 0.
const TextRow kTextRows[] = {
    {"IntegerPowerIsExact", u"2^10", Scalar(0), Scalar(1024)},
    {"CubeRootOfNegativeByPower", u"(-8)^(1/3)", Scalar(0), Undefined()},
    {"ZeroToTheZero", u"0^0", Scalar(0), Scalar(1)},
    {"ZeroToMinusOne", u"0^(-1)", Scalar(0), Undefined()},
    {"NegativeSquareBindsPower", u"-2^2", Scalar(0), Scalar(-4)},
    {"BracketedNegativeSquared", u"(-2)^2", Scalar(0), Scalar(4)},
    {"FlooredMod", u"-7 mod 3", Scalar(0), Scalar(2)},
    {"DotProduct", u"(1,2,3)·(4,5,6)", Scalar(0), Scalar(32)},
    {"CrossProduct", u"(1,0,0)×(0,1,0)", Scalar(0), Vector(0, 0, 1)},
    {"VectorTimesScalarHasNoValue", u"(1,2,3)·2", Scalar(0), NoValue()},
    {"ImplicitScalarMultiple", u"2(1,2,3)", Scalar(0), Vector(2, 4, 6)},
    {"PlaneVector", u"(1,2)", Scalar(0), Vector(1, 2, 0)},
    {"EqualityTolerance", u"x=1", Scalar(1 + 1e-10L), Scalar(1)},
    {"EqualityFails", u"x=1.001", Scalar(1), Undefined()},
    {"ConditionRestrictsDomain", u"x^2·(x>0)", Scalar(-1), Undefined()},
    {"ConditionHolds", u"x^2·(x>0)", Scalar(2), Scalar(4)},
    {"ChainedComparison", u"0<x<1", Scalar(0.5L), Scalar(1)},
    {"ChainedComparisonFails", u"0<x<1", Scalar(1.5L), Undefined()},
    {"ImplicitDenominator", u"1/2x", Scalar(4), Scalar(0.125L)},
    {"SpaceEndsDenominator", u"1/2 x", Scalar(4), Scalar(2)},
    {"PowerTower", u"x^2^3", Scalar(2), Scalar(256)},
    {"TrigonometricPowers", u"sin^2 x + cos^2 x", Scalar(0.7L), Scalar(1), 1e-18L},
    {"LeadingMinusKeepsVector", u"-(1,2,3)", Scalar(0), Vector(-1, -2, -3)},
    {"NotOfFalseIsTrue", u"not(x>1)", Scalar(0), Scalar(1)},
    {"CaseArgumentsInSourceOrder", u"case(x>0,1,x<0,-1,0)", Scalar(0), Scalar(0)},
    {"CaseFirstDefinedCondition", u"case(x>0,1,x<0,-1,0)", Scalar(-3), Scalar(-1)},
    {"MaxOfSeveral", u"max(3,x,1)", Scalar(7), Scalar(7)},
};

// Parameterised tests cannot inherit Machine's fixture, so each row builds its own Machine in the
// test body.
class EvaluatorText : public ::testing::TestWithParam<TextRow> {};

TEST_P(EvaluatorText, EvaluatesTheCompiledFormula) {
    Machine m;
    const TextRow& row = GetParam();
    EXPECT_TRUE(SameValue(m.EvalText(row.text, row.x), row.expected, row.tolerance));
}

// Each instance is named after its row, so a failure points to the formula it concerns.
INSTANTIATE_TEST_SUITE_P(Evaluator, EvaluatorText, ::testing::ValuesIn(kTextRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvaluatorMachine, AngleUnitFromText) {
    // In degrees sin(90) is 1 and Asin(1) is 90; in radians the ° suffix still marks the argument
    // as degrees.
    env.SetAngles(AngleUnit::Degrees);
    EXPECT_TRUE(SameValue(EvalText(u"sin(90)"), Scalar(1), 1e-18L));
    EXPECT_TRUE(SameValue(EvalText(u"Asin(1)"), Scalar(90), 1e-15L));
    env.SetAngles(AngleUnit::Radians);
    EXPECT_TRUE(SameValue(EvalText(u"sin(90°)"), Scalar(1), 1e-18L));
}

TEST_F(EvaluatorMachine, UserFunctionsAndPointsFromText) {
    env.SetUserFunction(1, Compiled(u"x^3"));
    // f = x^3 at x = 2 gives f' = 12 and f'' = 12, and f(x+1) = 3^3 = 27.
    EXPECT_TRUE(SameValue(EvalText(u"f'(x)", Scalar(2)), Scalar(12), 1e-14L));
    EXPECT_TRUE(SameValue(EvalText(u"f''(x)", Scalar(2)), Scalar(12), 1e-10L));
    EXPECT_TRUE(SameValue(EvalText(u"f(x+1)", Scalar(2)), Scalar(27)));
    env.SetPointFormula(1, Compiled(u"(1,2,3)"));
    env.SetPointFormula(2, Compiled(u"(4,6,3)"));
    // The distance from (1, 2, 3) to (4, 6, 3) is sqrt(9 + 16 + 0) = 5; P.y + Q.x = 2 + 4 = 6; 2P
    // = (2, 4, 6).
    EXPECT_TRUE(SameValue(EvalText(u"[PQ]"), Scalar(5)));
    EXPECT_TRUE(SameValue(EvalText(u"P.y + Q.x"), Scalar(6)));
    EXPECT_TRUE(SameValue(EvalText(u"2P"), Vector(2, 4, 6)));
}

TEST_F(EvaluatorMachine, ComponentOfAPointByNumber) {
    env.SetPointFormula(2, Compiled(u"(4,6,3)"));
    // In brackets the component of Q = (4, 6, 3) is 4; without brackets .x is taken inside the
    // argument of P, and the result is not effective.
    EXPECT_TRUE(SameValue(EvalText(u"(P(2)).x"), Scalar(4)));
    // P takes the whole following run, postfix operators included, like sin(x)! = sin(x!).
    EXPECT_FALSE(EvalText(u"P(2).x").effective);
}

// sin and cos of one name are computed together; the pair must be the numbers
// each gives alone, for every value, however the evaluations follow each other.
TEST_F(EvaluatorMachine, SineAndCosineOfOneNameAreComputedTogetherExactly) {
    // s is parameter slot 11 and t is slot 12; the third component mixes the sine of t + 1 with
    // the cosine of s.
    const TVortanfunction F = Compiled(u"(s cos t, s sin t, sin(t+1)+cos s)");
    env.SetParameterValue(11, 2);
    // Zero of both signs, a repeated 0.5, tiny values and huge values are run in a row, so any
    // state carried from one evaluation to the next would show up as a mismatch.
    for (const Real t : {0.0L, -0.0L, 0.5L, 0.5L, -3.25L, 1e-30L, 7e6L, 1e30L}) {
        env.SetParameterValue(12, t);
        const TValue r = Eval(F);
        ASSERT_TRUE(r.effective);
        // The expected numbers are built from separate Sin and Cos calls, snapped as the evaluator
        // snaps each component.
        EXPECT_EQ(r.value, op::SnappedComponent(2 * xmath::Cos(t))) << static_cast<double>(t);
        EXPECT_EQ(r.Ivalue, op::SnappedComponent(2 * xmath::Sin(t))) << static_cast<double>(t);
        EXPECT_EQ(r.JValue, op::SnappedComponent(xmath::Sin(t + 1) + xmath::Cos(2))) << static_cast<double>(t);
    }
}

}  // namespace
}  // namespace vortan
