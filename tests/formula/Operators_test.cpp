/*
 * Checks op::Apply against a table of operand pairs and expected results, covering undefined
 * operands, the universal zero and mismatched dimensions, and also checks the integer snapping
 * helper. Each row runs as its own parameterized test named after its name field. PrintTo makes
 * failures show that name. Results are compared with SameValue under the row's tolerance. Every
 * result that is not effective must also have all three components zeroed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EvaluatorTestSupport.h"
#include "formula/Operators.h"

namespace vortan {
namespace {

using testing::SameValue;

// Undefined results of scalar and of vector dimension, reused by many rows.
const TValue kUndef = Undefined();
const TValue kUndefVector = Undefined(DimVector);

struct OperatorRow {
    const char* name;
    int code;
    TValue a;
    TValue b;
    TValue expected;
    // Zero requires an exact match; rows with irrational or rounded results set a small bound.
    Real tolerance = 0;
};

// Lets gtest print a row by its name instead of dumping its bytes.
void PrintTo(const OperatorRow& row, std::ostream* os) { *os << row.name; }

// The rows show the operators are not symmetric. The universal zero works only as the left
// operand, a scalar scales a vector only from the left, and a dimension mismatch gives NoValue
// rather than an undefined result. Integer powers are exact, 10^3000 is undefined and 10^-3000 is
// 0, and a vector squared gives its squared length (1+4+9=14). Mod takes the divisor's sign (-7
// mod 3 = 2) and fails at 3e9. Comparisons give 1 or undefined, And and Or return an operand, and
// NoRule returns the right operand.
const OperatorRow kOperatorRows[] = {
    {"PlusScalars", tok::Plus, Scalar(2), Scalar(3), Scalar(5)},
    {"SZeroPlusVectorIsTheVector", tok::Plus, UniversalZero(), Vector(1, 2, 3), Vector(1, 2, 3)},
    {"SZeroPlusScalarIsTheScalar", tok::Plus, UniversalZero(), Scalar(4), Scalar(4)},
    {"ScalarPlusSZeroHasNoValue", tok::Plus, Scalar(4), UniversalZero(), NoValue()},
    {"VectorPlusScalarHasNoValue", tok::Plus, Vector(1, 2, 3), Scalar(1), NoValue()},
    {"PlusUndefinedKeepsDimension", tok::Plus, Vector(1, 2, 3), kUndefVector, kUndefVector},
    {"SZeroMinusVectorNegates", tok::Minus, UniversalZero(), Vector(1, -2, 3), Vector(-1, 2, -3)},
    {"MinusScalars", tok::Minus, Scalar(2), Scalar(5), Scalar(-3)},
    {"ScalarTimesVector", tok::Dot, Scalar(2), Vector(1, 2, 3), Vector(2, 4, 6)},
    {"DotProduct", tok::Dot, Vector(1, 2, 3), Vector(4, 5, 6), Scalar(32)},
    {"VectorTimesScalarHasNoValue", tok::Dot, Vector(1, 2, 3), Scalar(2), NoValue()},
    {"DotWithUndefinedVector", tok::Dot, Scalar(2), kUndefVector, kUndefVector},
    {"CrossProduct", tok::Cross, Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)},
    {"CrossWithScalarOnLeftScales", tok::Cross, Scalar(2), Vector(1, 2, 3), Vector(2, 4, 6)},
    {"CrossVectorScalarIsUndefinedVector", tok::Cross, Vector(1, 2, 3), Scalar(2), kUndefVector},
    {"DivideScalars", tok::Div, Scalar(1), Scalar(8), Scalar(0.125L)},
    {"DivideVectorByScalar", tok::Div, Vector(2, 4, 6), Scalar(2), Vector(1, 2, 3)},
    {"DivideByZero", tok::Div, Scalar(1), Scalar(0), kUndef},
    {"DivideVectorByZero", tok::Div, Vector(1, 1, 1), Scalar(0), kUndefVector},
    {"DivideByVector", tok::Div, Scalar(1), Vector(1, 2, 3), kUndef},
    {"PowerOfIntegersIsExact", tok::Pow, Scalar(2), Scalar(10), Scalar(1024)},
    {"PowerLargeIntegerExponentRounded", tok::Pow, Scalar(7), Scalar(11), Scalar(1977326743)},
    {"PowerRealExponent", tok::Pow, Scalar(2), Scalar(0.5L), Scalar(std::sqrt(2.0L)), 1e-18L},
    {"PowerNegativeInteger", tok::Pow, Scalar(10), Scalar(-2), Scalar(0.01L), 1e-20L},
    {"NegativeBaseOddExponent", tok::Pow, Scalar(-2), Scalar(3), Scalar(-8)},
    {"NegativeBaseEvenExponent", tok::Pow, Scalar(-2), Scalar(2), Scalar(4)},
    {"NegativeBaseLargeOddExponent", tok::Pow, Scalar(-1), Scalar(101), Scalar(-1)},
    {"NegativeBaseFractionalExponent", tok::Pow, Scalar(-8), Scalar(1.0L / 3), kUndef},
    {"ZeroToTheZero", tok::Pow, Scalar(0), Scalar(0), Scalar(1)},
    {"ZeroToPositive", tok::Pow, Scalar(0), Scalar(2.5L), Scalar(0)},
    {"ZeroToNegative", tok::Pow, Scalar(0), Scalar(-1), kUndef},
    {"PowerOverflowIsUndefined", tok::Pow, Scalar(10), Scalar(3000), kUndef},
    {"PowerUnderflowIsZero", tok::Pow, Scalar(10), Scalar(-3000), Scalar(0)},
    {"VectorSquaredIsSquaredLength", tok::Pow, Vector(1, 2, 3), Scalar(2), Scalar(14)},
    {"VectorCubedIsUndefinedVector", tok::Pow, Vector(1, 2, 3), Scalar(3), kUndefVector},
    {"ScalarToVectorHasNoValue", tok::Pow, Scalar(2), Vector(1, 2, 3), NoValue()},
    {"ReversedPower", tok::PowRev, Scalar(2), Scalar(3), Scalar(9)},
    {"ModFloorsTowardsDivisorSign", tok::Mod, Scalar(-7), Scalar(3), Scalar(2)},
    {"ModNegativeDivisor", tok::Mod, Scalar(7), Scalar(-3), Scalar(-2)},
    {"ModRoundsHalvesToEven", tok::Mod, Scalar(2.5L), Scalar(2), Scalar(0)},
    {"ModByZero", tok::Mod, Scalar(7), Scalar(0), kUndef},
    {"ModTooLarge", tok::Mod, Scalar(3e9L), Scalar(2), kUndef},
    {"LessTrue", tok::Lt, Scalar(1), Scalar(2), Scalar(1)},
    {"LessFalse", tok::Lt, Scalar(2), Scalar(2), kUndef},
    {"GreaterTrue", tok::Gt, Scalar(3), Scalar(2), Scalar(1)},
    {"LessEqualWithinTolerance", tok::Le, Scalar(1 + 5e-18L), Scalar(1), Scalar(1)},
    {"LessEqualBeyondTolerance", tok::Le, Scalar(1 + 3e-17L), Scalar(1), kUndef},
    {"GreaterEqualWithinTolerance", tok::Ge, Scalar(1 - 5e-18L), Scalar(1), Scalar(1)},
    {"GreaterEqualBeyondTolerance", tok::Ge, Scalar(1 - 3e-17L), Scalar(1), kUndef},
    {"CompareVectorHasNoValue", tok::Lt, Vector(1, 2, 3), Scalar(5), NoValue()},
    {"EqualWithinOneBillionth", tok::Eq, Scalar(1 + 1e-10L), Scalar(1), Scalar(1)},
    {"EqualFails", tok::Eq, Scalar(1.001L), Scalar(1), kUndef},
    {"EqualVectors", tok::Eq, Vector(1, 2, 3), Vector(1, 2, 3 + 1e-12L), Scalar(1)},
    {"EqualNeedsSameDimension", tok::Eq, Scalar(1), Vector(1, 0, 0), NoValue()},
    {"NotEqualTrue", tok::Ne, Scalar(1.001L), Scalar(1), Scalar(1)},
    {"NotEqualFalse", tok::Ne, Scalar(1 + 1e-10L), Scalar(1), kUndef},
    {"AndTakesTheLarger", tok::And, Scalar(3), Scalar(2), Scalar(3)},
    {"AndEqualTakesRight", tok::And, Scalar(2), Scalar(2), Scalar(2)},
    {"AndWithUndefined", tok::And, Vector(1, 2, 3), kUndef, kUndefVector},
    {"OrSkipsUndefined", tok::Or, kUndef, Scalar(3), Scalar(3)},
    {"OrTakesTheLarger", tok::Or, Scalar(5), Scalar(3), Scalar(5)},
    {"OrBothUndefined", tok::Or, kUndef, kUndef, kUndef},
    {"NoRuleGivesRightOperand", tok::NoRule, Scalar(1), Vector(4, 5, 6), Vector(4, 5, 6)},
    {"HugeProductIsUndefined", tok::Dot, Scalar(1e1500L), Scalar(1e1500L), kUndef},
    {"TinyProductIsZero", tok::Dot, Scalar(1e-1500L), Scalar(1e-1500L), Scalar(0)},
};

// One test instance per row of kOperatorRows.
class OperatorTable : public ::testing::TestWithParam<OperatorRow> {};

TEST_P(OperatorTable, GivesTheTabulatedResult) {
    const OperatorRow& row = GetParam();
    const TValue result = op::Apply(row.code, row.a, row.b);
    EXPECT_TRUE(SameValue(result, row.expected, row.tolerance));
    // A result that is not effective must have value, Ivalue and JValue all zero, not only the
    // flag cleared.
    if (!result.effective) {
        EXPECT_TRUE(result.value == 0 && result.Ivalue == 0 && result.JValue == 0);
    }
}

// gtest requires these suffixes to be unique and made of letters, digits and underscores, so row
// names must follow that.
INSTANTIATE_TEST_SUITE_P(Operators, OperatorTable, ::testing::ValuesIn(kOperatorRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Operators, UndefinedOperandsGiveUndefinedResults) {
    // Or and NoRule are left out: OrSkipsUndefined shows Or passing over an undefined operand, and
    // NoRule returns its right operand.
    const int codes[] = {tok::Plus, tok::Minus, tok::Dot, tok::Cross, tok::Div, tok::Pow, tok::Mod, tok::Lt,
                         tok::Gt, tok::Le, tok::Ge, tok::Eq, tok::Ne, tok::And};
    for (int code : codes) {
        EXPECT_FALSE(op::Apply(code, kUndef, Scalar(2)).effective) << "code " << code;
        EXPECT_FALSE(op::Apply(code, Scalar(2), kUndef).effective) << "code " << code;
    }
}

// Snapping pulls a value in to an integer only when it lies just past it, away from zero: 3+5e-18
// becomes 3 and -3-5e-18 becomes -3. The value just below 3 and 3+2e-17 are kept.
TEST(Operators, IntegerSnapOnlyAboveAnInteger) {
    EXPECT_EQ(op::SnappedToIntegers(Scalar(3 + 5e-18L)).value, 3);
    EXPECT_EQ(op::SnappedToIntegers(Scalar(-3 - 5e-18L)).value, -3);
    // The nearest representable value below 3, which must not be pulled up.
    const Real justBelow = std::nextafter(3.0L, 0.0L);
    EXPECT_EQ(op::SnappedToIntegers(Scalar(justBelow)).value, justBelow);
    EXPECT_EQ(op::SnappedToIntegers(Scalar(3 + 2e-17L)).value, 3 + 2e-17L);
    // Each vector component is snapped on its own; 0.5 is far from any integer and stays.
    const TValue v = op::SnappedToIntegers(Vector(1 + 1e-18L, 0.5L, -2 - 1e-18L));
    EXPECT_TRUE(SameValue(v, Vector(1, 0.5L, -2)));
}

}  // namespace
}  // namespace vortan
