/*
 * Tests the formula compiler from source text to ExecType, the postfix string the evaluator runs.
 * Two parameterised tables check the output. One pins exact code sequences, and the other requires
 * two spellings to compile identically. Single tests cover the constant table, the strip-y= and
 * condition modes, the argument balance check, the CompileNumberList fast path, and joining and
 * splitting point coordinate texts. CompiledValues ends by running compiled forms through a
 * BasicEnvironment and Evaluator to check computed results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CompilerTestSupport.h"
#include "formula/BasicEnvironment.h"
#include "formula/Evaluator.h"

namespace vortan {
namespace {

using testing::Codes;
using testing::CompileText;
using testing::Describe;

// Short alias so table rows can write C(5) for the constant code of number 5. Numbers -1 to 22 are
// presets, and literals are numbered from 23.
int C(int number) { return ConstCode(number); }

// One exact-output case: name becomes the gtest suffix, text is compiled in calculator mode, and
// exec is the expected ExecType.
struct PostfixRow {
    const char* name;
    std::u16string text;
    std::u16string exec;
};

class ExactPostfix : public ::testing::TestWithParam<PostfixRow> {};

// On mismatch, Describe prints the actual ExecType with literal constants resolved through c.F's
// own table. This makes the difference readable instead of a row of raw codes.
TEST_P(ExactPostfix, CompilesToTheGivenExecutableForm) {
    const auto c = CompileText(GetParam().text);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.F.ExecType, GetParam().exec) << Describe(c.F.ExecType, &c.F);
}

// ConstCode(10) etc. are the preset integers; a constant number above 22 is a literal of the formula.
INSTANTIATE_TEST_SUITE_P(
    Compiler, ExactPostfix,
    ::testing::Values(
        PostfixRow{"SumOfSquares", u"Sum(k,1,10,k^2)",
                   Codes({C(5), C(1), C(10), tok::Sum, tok::ParamK, C(2), tok::Pow, tok::Send})},
        PostfixRow{"UserFunctionPadded", u"f(x)", Codes({C(0), tok::X, C(0), C(0), C(0), tok::F})},
        PostfixRow{"SecondDerivative", u"f''(x)", Codes({C(2), tok::X, C(0), C(0), C(0), tok::F})},
        PostfixRow{"TwoArgumentsOfF1", u"f1(x,y)", Codes({C(0), tok::X, tok::Y, C(0), C(0), tok::F1})},
        PostfixRow{"VariadicCount", u"max(a,b,c)", Codes({tok::ParamA, tok::ParamB, tok::ParamC, C(3), tok::Max})},
        PostfixRow{"TrigonometricPower", u"sin^2 x", Codes({C(2), tok::X, tok::Sin, tok::PowRev})},
        PostfixRow{"UniversalZeroSign", u"-x", Codes({tok::SZero, tok::X, tok::Minus})},
        PostfixRow{"UnaryMinusOfLiteral", u"-2^2", Codes({C(2), C(2), tok::Pow, tok::UMinus})},
        PostfixRow{"VectorLiteral", u"(1,2,3)", Codes({C(1), C(2), C(3), tok::CPS})},
        PostfixRow{"PlaneVectorLiteral", u"(1,2)", Codes({C(1), C(2), tok::CPS2})},
        PostfixRow{"SolveDefaultIndex", u"sol(x^2=2)",
                   Codes({C(1), tok::Sol, tok::X, C(2), tok::Pow, C(2), tok::Eq, tok::Send})},
        PostfixRow{"SolveSwapped", u"sol(x=1,2)", Codes({C(2), tok::Sol, tok::X, C(1), tok::Eq, tok::Send})},
        PostfixRow{"CoefficientBody", u"cof((x+1)^3,2)",
                   Codes({C(2), tok::Cof, tok::X, C(1), tok::Plus, C(3), tok::Pow, tok::Send})},
        PostfixRow{"IntegralOverX", u"Intgr(x,0,1,x)", Codes({C(-1), C(0), C(1), tok::Intgr, tok::X, tok::Send})},
        PostfixRow{"IntegralOverY", u"Intgr(y,0,1,y)", Codes({C(0), C(0), C(1), tok::Intgr, tok::Y, tok::Send})},
        PostfixRow{"NestedLoops", u"Sum(k,1,3,Product(m,1,k,m))",
                   Codes({C(5), C(1), C(3), tok::Sum, C(6), C(1), tok::ParamK, tok::Product, tok::ParamM,
                          tok::Send, tok::Send})},
        PostfixRow{"StepsizeParameter", u"stepsize(a)", Codes({C(1), tok::StepSize})},
        PostfixRow{"CellsDefaultColumn", u"Cells(3)", Codes({C(3), C(1), tok::Cells})},
        PostfixRow{"TwoArgumentLog", u"log(2,8)", Codes({C(2), C(8), tok::Log2})},
        PostfixRow{"OneArgumentLog", u"log 8", Codes({C(8), tok::Log})},
        PostfixRow{"PointPair", u"PQ", Codes({tok::PointP, tok::PointP + 1, tok::Vec})},
        PostfixRow{"PointPairLength", u"[PQ]", Codes({tok::PointP, tok::PointP + 1, tok::Vec, tok::Abs})},
        PostfixRow{"NormIsLen", u"NORM(P,Q)", Codes({tok::PointP, tok::PointP + 1, tok::Len})},
        PostfixRow{"ChainedComparison", u"a<x<b",
                   Codes({tok::ParamA, tok::X, tok::Lt, tok::X, tok::ParamB, tok::Lt, tok::And})},
        PostfixRow{"TwiceAPoint", u"2P", Codes({C(2), tok::PointP, tok::Dot})},
        PostfixRow{"PointByNumber", u"P(2)", Codes({C(2), tok::PointFn})},
        PostfixRow{"ComponentOfPoint", u"Px", Codes({tok::PointP, tok::DotX})},
        PostfixRow{"StrayMarkHasNoEffect", u"x''", Codes({tok::X, tok::Prime})},
        PostfixRow{"CaseArguments", u"case(x<0,-1,1)",
                   Codes({tok::X, C(0), tok::Lt, C(1), tok::UMinus, C(1), C(3), tok::Case})},
        PostfixRow{"FactorialOfProduct", u"2x!", Codes({C(2), tok::X, tok::Factorial, tok::Dot})},
        PostfixRow{"LeftAssociative", u"a-b-c", Codes({tok::ParamA, tok::ParamB, tok::Minus, tok::ParamC, tok::Minus})},
        PostfixRow{"Precedence", u"a+b·c^d",
                   Codes({tok::ParamA, tok::ParamB, tok::ParamC, tok::ParamD, tok::Pow, tok::Dot, tok::Plus})}),
    [](const auto& info) { return info.param.name; });

// One equivalence case. Both texts must compile to the same ExecType, so notation rules are
// checked against an explicit spelling rather than hard-coded codes.
struct EquivalentRow {
    const char* name;
    std::u16string text;
    std::u16string same;
};

class Equivalent : public ::testing::TestWithParam<EquivalentRow> {};

// Both sides must compile before comparing. The failure message shows both decoded strings side by
// side.
TEST_P(Equivalent, CompilesLikeTheExplicitForm) {
    const auto a = CompileText(GetParam().text);
    const auto b = CompileText(GetParam().same);
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.F.ExecType, b.F.ExecType) << Describe(a.F.ExecType, &a.F) << "  vs  " << Describe(b.F.ExecType, &b.F);
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, Equivalent,
    ::testing::Values(EquivalentRow{"ImplicitProduct", u"2x+1", u"2*x+1"},
                      EquivalentRow{"MiddleDot", u"2\u00B7x+1", u"2*x+1"},
                      EquivalentRow{"SinWithoutBrackets", u"sin 2x", u"sin(2x)"},
                      EquivalentRow{"SinOfProduct", u"sin xy", u"sin(xy)"},
                      EquivalentRow{"SinRunGoesOnAfterGroup", u"sin(x)y", u"sin(xy)"},
                      EquivalentRow{"ExpStopsAfterGroup", u"exp(x)y", u"exp(x)\u00B7y"},
                      EquivalentRow{"SpaceEndsArgument", u"sin x y", u"sin(x)\u00B7y"},
                      EquivalentRow{"ProductOfSines", u"sin x cos x", u"sin(x)\u00B7cos(x)"},
                      EquivalentRow{"ExponentRun", u"x^2y", u"x^(2y)"},
                      EquivalentRow{"ExponentTakesFunction", u"x^2sin x", u"x^(2 sin x)"},
                      EquivalentRow{"SpaceEndsExponent", u"x^2 sin x", u"x^2\u00B7sin x"},
                      EquivalentRow{"PowerChain", u"x^2^3", u"x^(2^3)"},
                      EquivalentRow{"MinusOfPower", u"-x^2", u"-(x^2)"},
                      EquivalentRow{"DenominatorRun", u"1/2x", u"1/(2x)"},
                      EquivalentRow{"SpaceEndsDenominator", u"1/2 x", u"(1/2)\u00B7x"},
                      EquivalentRow{"DenominatorTakesFunction", u"1/2sin x", u"1/(2 sin x)"},
                      EquivalentRow{"NumeratorRun", u"2x/3y", u"(2x)/(3y)"},
                      EquivalentRow{"DivisionChain", u"a/b/c", u"(a/b)/c"},
                      EquivalentRow{"BracketProduct", u"3(x+1)", u"3\u00B7(x+1)"},
                      EquivalentRow{"SpacedProduct", u"x y", u"x\u00B7y"},
                      EquivalentRow{"DegreesInArgument", u"sin 30\u00B0", u"sin(30\u00B0)"},
                      EquivalentRow{"ChainedComparison", u"a<x<b", u"a<x and x<b"},
                      EquivalentRow{"AbsoluteValue", u"[x-1]", u"abs(x-1)"},
                      EquivalentRow{"DegreeWord", u"30degree", u"30\u00B0"}),
    [](const auto& info) { return info.param.name; });

// Only presets appear, so no literal entry is made and Lastconst stays 22, the last preset number.
// ConstList runs from "-1" at entry 0 to "22" at entry 23, and constvalueList carries the matching
// values.
TEST(CompilerConstants, PresetIntegersNeedNoEntry) {
    const auto c = CompileText(u"1+2+3");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.F.Lastconst, 22);
    EXPECT_EQ(c.F.ExecType, Codes({180, 181, tok::Plus, 182, tok::Plus}));
    EXPECT_EQ(c.F.ConstList[0], u"-1");
    EXPECT_EQ(c.F.ConstList[23], u"22");
    EXPECT_EQ(c.F.constvalueList[23].value, 22);
}

// Three uses of 0.5 share one literal. It is constant 23 at entry 24, Lastconst becomes 23, and
// ExecType refers to ConstCode(23) three times.
TEST(CompilerConstants, RepeatedLiteralSharesOneEntry) {
    const auto c = CompileText(u"0.5x+0.5y+0.5");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.F.Lastconst, 23);
    EXPECT_EQ(c.F.ConstList[24], u"0.5");
    EXPECT_EQ(c.F.constvalueList[24].value, 0.5L);
    EXPECT_EQ(std::count(c.F.ExecType.begin(), c.F.ExecType.end(), ConstCode(23)), 3);
}

// ".25" is stored with a leading zero as "0.25". 23 is above the presets, so it also becomes a
// literal: constant 24 at entry 25, making Lastconst 24.
TEST(CompilerConstants, LeadingSeparatorGetsAZero) {
    const auto c = CompileText(u".25+23");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.F.ConstList[24], u"0.25");
    EXPECT_EQ(c.F.constvalueList[24].value, 0.25L);
    EXPECT_EQ(c.F.ConstList[25], u"23");
    EXPECT_EQ(c.F.Lastconst, 24);
}

// Builds "100+101+..." with count distinct literals, all above 22 so none is a preset. When
// lastIsFinal is false, "+x" is appended so more text follows the last literal.
std::u16string DistinctLiterals(int count, bool lastIsFinal) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += u'+';
        for (char ch : std::to_string(100 + i)) text += static_cast<char16_t>(ch);
    }
    return lastIsFinal ? text : text + u"+x";
}

// 28 literals take constants 23 to 50, so Lastconst is 50 and entry 51 holds "127", which is
// 100+27. The same 28 literals fail once text follows them, and 29 fail even at the end.
TEST(CompilerConstants, TwentyEightLiteralsFitOnlyWhenTheLastOneEndsTheFormula) {
    const auto fits = CompileText(DistinctLiterals(28, true));
    EXPECT_TRUE(fits.ok);
    EXPECT_EQ(fits.F.Lastconst, 50);
    EXPECT_EQ(fits.F.ConstList[51], u"127");
    EXPECT_FALSE(CompileText(DistinctLiterals(28, false)).ok);
    EXPECT_FALSE(CompileText(DistinctLiterals(29, true)).ok);
}

// Stale ExecType and Lastconst are set first, so the test proves that empty text clears both,
// returns true and reports nothing.
TEST(CompilerConstants, EmptyTextSucceedsWithNothing) {
    TVortanfunction F;
    F.ExecType = u"stale";
    F.Lastconst = 30;
    testing::CapturedMessages messages;
    EXPECT_TRUE(SetFormulaText(F, u"", kModeCalculator, true, messages));
    EXPECT_TRUE(F.ExecType.empty());
    EXPECT_EQ(F.Lastconst, 0);
    EXPECT_TRUE(messages.texts.empty());
}

// A failed compile empties ExecType but leaves the constant table from the previous success. "1.5"
// stays at entry 24 with Lastconst 23 even though "2.5+" would have replaced it.
TEST(CompilerConstants, FailureKeepsThePreviousConstants) {
    TVortanfunction F;
    testing::CapturedMessages messages;
    ASSERT_TRUE(SetFormulaText(F, u"1.5x", kModeCalculator, true, messages));
    EXPECT_FALSE(SetFormulaText(F, u"2.5+", kModeCalculator, true, messages));
    EXPECT_TRUE(F.ExecType.empty());
    EXPECT_EQ(F.ConstList[24], u"1.5");
    EXPECT_EQ(F.Lastconst, 23);
}

// kModeStripYEquals removes a leading "y=" from TextType and the display string, then compiles the
// rest exactly as plain "x^2". The digit 2 shows in DispType as Digit0+2.
TEST(CompilerModes, StripYEqualsChangesTheTexts) {
    const auto c = CompileText(u"y=x^2", kModeStripYEquals);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.F.TextType, u"x^2");
    EXPECT_EQ(c.F.DispType, Codes({tok::X, tok::Pow, tok::Digit0 + 2}));
    EXPECT_EQ(c.F.ExecType, CompileText(u"x^2").F.ExecType);
    // Two tokens are not stripped, and other modes keep the comparison.
    EXPECT_FALSE(CompileText(u"y=", kModeStripYEquals).ok);
    EXPECT_EQ(CompileText(u"y=x^2").F.ExecType, Codes({tok::Y, tok::X, C(2), tok::Pow, tok::Eq}));
}

// In condition mode, the last depth-0 comparison lhs<rhs becomes (lhs-rhs) < 0, and 1 is
// subtracted from the result. Here the left side becomes x^2+y^2-1.
TEST(CompilerModes, ConditionModeRewritesTheLastComparison) {
    const auto c = CompileText(u"x^2+y^2<1", kModeCondition);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.F.ExecType, Codes({tok::X, C(2), tok::Pow, tok::Y, C(2), tok::Pow, tok::Plus, C(1), tok::Minus, C(0),
                                   tok::Lt, C(1), tok::Minus}));
    // Other modes do not rewrite; neither does a formula without a comparison at depth 0.
    EXPECT_EQ(CompileText(u"x<1", 7).F.ExecType, Codes({tok::X, C(1), tok::Lt}));
    EXPECT_EQ(CompileText(u"(x<1)", kModeCondition).F.ExecType, Codes({tok::X, C(1), tok::Lt}));
}

// The space separates P from (2), so the stored form is two operands with nothing joining them.
// The compile reports failure but still leaves that partial ExecType in F.
TEST(CompilerBalance, FailureStoresTheExecutableForm) {
    const auto c = CompileText(u"P (2)");
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.F.ExecType, Codes({tok::PointP, C(2)}));
    // Without messages the check is skipped.
    EXPECT_TRUE(CompileText(u"P (2)", kModeCalculator, false).ok);
}

// There are 23 arguments: 0 and then 22 ones. The count is written as C(22) at position 23, giving
// 23 operands plus count plus Max, 25 codes. That is accepted only with showErrors false.
TEST(CompilerBalance, VariadicCountIsCappedAt22) {
    std::u16string text = u"max(0";
    for (int i = 1; i <= 22; ++i) text += u",1";
    const auto c = CompileText(text + u")", kModeCalculator, false);
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.F.ExecType.size(), 25u);
    EXPECT_EQ(c.F.ExecType.substr(23), Codes({C(22), tok::Max}));
    EXPECT_FALSE(CompileText(text + u")").ok);  // one argument is left over
}

// CompileNumberList writes ExecType straight from TextType. A negative number becomes its absolute
// value as a literal followed by UMinus, so -0.25 stores 0.25. Each call restarts literals at 23.
// IsConstantFormula holds only for the lone number, not for the vector, the term 2x or empty text.
// "2x" yields the same form the full compiler gives.
TEST(CompilerNumberList, FastPathBuildsConstantsAndVector) {
    TVortanfunction F;
    F.TextType = u"(1.5,-2,3)";
    CompileNumberList(F, 3);
    EXPECT_EQ(F.ExecType, Codes({C(23), C(2), tok::UMinus, C(3), tok::CPS}));
    EXPECT_EQ(F.ConstList[24], u"1.5");
    EXPECT_FALSE(IsConstantFormula(F));
    F.TextType = u"-0.25";
    CompileNumberList(F, 1);
    EXPECT_EQ(F.ExecType, Codes({C(23), tok::UMinus}));
    EXPECT_EQ(F.constvalueList[24].value, 0.25L);
    EXPECT_TRUE(IsConstantFormula(F));
    F.TextType = u"2x";
    CompileNumberList(F, 1);
    EXPECT_EQ(F.ExecType, Codes({C(2), tok::X, tok::Dot}));
    EXPECT_FALSE(IsConstantFormula(F));
    F.TextType = u"";
    CompileNumberList(F, 3);
    EXPECT_TRUE(F.ExecType.empty());
    EXPECT_FALSE(IsConstantFormula(F));
}

// One join/split case: three coordinate texts and the position text they join into.
struct PointTextRow {
    const char* name;
    std::u16string x, y, z, position;
};

class PointText : public ::testing::TestWithParam<PointTextRow> {};

// Checks both directions with one row. Joining x, y and z gives the position text, and splitting
// the position text gives the three back. In the Components row, three texts (E).x, (E).y and
// (E).z with the same E join to plain E.
TEST_P(PointText, JoinsAndSplits) {
    const PointTextRow& row = GetParam();
    EXPECT_EQ(JoinPointFormula(row.x, row.y, row.z), row.position);
    std::u16string x, y, z;
    SplitPointFormula(row.position, x, y, z);
    EXPECT_EQ(x, row.x);
    EXPECT_EQ(y, row.y);
    EXPECT_EQ(z, row.z);
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, PointText,
    ::testing::Values(PointTextRow{"Coordinates", u"1", u"a", u"t^2", u"(1,a,t^2)"},
                      PointTextRow{"NestedCommas", u"max(1,2)", u"(3)", u"0", u"(max(1,2),(3),0)"},
                      PointTextRow{"Components", u"(P+Q).x", u"(P+Q).y", u"(P+Q).z", u"P+Q"},
                      PointTextRow{"Empty", u"", u"", u"", u""}),
    [](const auto& info) { return info.param.name; });

// Coordinates of different expressions stay as a bracketed list. A position text whose opening
// bracket closes before the end, or that has only two entries, is not split into coordinates. Each
// part is instead the whole text bracketed with .x, .y or .z appended.
TEST(CompilerPointText, OtherShapesAreNotTakenApart) {
    // Different expressions, and brackets that close early, are not components.
    EXPECT_EQ(JoinPointFormula(u"(P).x", u"(Q).y", u"0"), u"((P).x,(Q).y,0)");
    EXPECT_EQ(JoinPointFormula(u"(P).x+(Q).x", u"(P).y+(Q).y", u"0"), u"((P).x+(Q).x,(P).y+(Q).y,0)");
    std::u16string x, y, z;
    SplitPointFormula(u"(1,2)+(3,4)", x, y, z);
    EXPECT_EQ(x, u"((1,2)+(3,4)).x");
    SplitPointFormula(u"(1,2)", x, y, z);
    EXPECT_EQ(z, u"((1,2)).z");
}

// Values of a few compiled forms, through the evaluator.
class CompiledValues : public ::testing::Test {
protected:
    // Compiles, evaluates at scalar x and returns the real part. An undefined result maps to NaN
    // so tests can check it with isnan.
    Real At(const std::u16string& text, Real x, int mode = kModeCalculator) {
        const auto c = CompileText(text, mode);
        EXPECT_TRUE(c.ok) << "does not compile";
        const TValue v = evaluator.EvaluateAt(c.F, Scalar(x));
        return v.effective ? v.value : NAN;
    }
    // env must be declared before evaluator, because members are built in declaration order and
    // evaluator is constructed from env.
    BasicEnvironment env;
    Evaluator evaluator{env};
};

// Worked values: 1/2x at 4 is 1/(2·4)=0.125, but 1/2 x at 4 is (1/2)·4=2. -2^2 is -(2^2)=-4. x^2^3
// at 2 is 2^8=256. cof((x+1)^3,2) is the x^2 coefficient 3. sol picks root 1 by default, -√2,
// while index 2 gives +√2.
TEST_F(CompiledValues, SchoolNotation) {
    for (Real x : {-2.0L, 0.3L, 1.0L, 4.0L}) EXPECT_NEAR(At(u"sin^2 x + cos^2 x", x), 1, 1e-15L) << x;
    EXPECT_EQ(At(u"1/2x", 4), 0.125L);
    EXPECT_EQ(At(u"1/2 x", 4), 2);
    EXPECT_EQ(At(u"-2^2", 0), -4);
    EXPECT_EQ(At(u"(-2)^2", 0), 4);
    EXPECT_EQ(At(u"2^(-1)", 0), 0.5L);
    EXPECT_EQ(At(u"x^2^3", 2), 256);
    EXPECT_EQ(At(u"Sum(k,1,10,k)", 0), 55);
    EXPECT_NEAR(At(u"Intgr(x,0,1,x^2)", 0), 1.0L / 3, 1e-15L);
    EXPECT_EQ(At(u"cof((x+1)^3,2)", 0), 3);
    EXPECT_NEAR(At(u"sol(x^2=2)", 0), -std::sqrt(2.0L), 1e-15L);
    EXPECT_NEAR(At(u"sol(x^2=2,2)", 0), std::sqrt(2.0L), 1e-15L);
}

// Parameter slots 1 and 2 hold 1 and 3, which the results read as a and b. a<x<b is 1 at x=2 and
// undefined at 4, because false comparisons give undefined here. In condition mode at x=1, (1-4)<0
// gives 1 and 1-1=0; at x=3 the result is undefined. (1,2) is a vector with third component 0. The
// dot product is 4+10+18=32.
TEST_F(CompiledValues, ConditionsAndVectors) {
    env.SetParameterValue(1, 1);
    env.SetParameterValue(2, 3);
    EXPECT_EQ(At(u"a<x<b", 2), 1);
    EXPECT_TRUE(std::isnan(At(u"a<x<b", 4)));
    EXPECT_EQ(At(u"x^2<4", 1, kModeCondition), 0);
    EXPECT_TRUE(std::isnan(At(u"x^2<4", 3, kModeCondition)));
    const auto plane = CompileText(u"(1,2)");
    const TValue v = evaluator.EvaluateAt(plane.F, Scalar(0));
    EXPECT_TRUE(v.effective);
    EXPECT_EQ(v.dimension, DimVector);
    EXPECT_EQ(v.JValue, 0);
    EXPECT_EQ(At(u"(1,2,3)\u00B7(4,5,6)", 0), 32);
}

}  // namespace
}  // namespace vortan
