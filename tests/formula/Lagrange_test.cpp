/*
 * Checks TLgrComp, a polynomial built either through given nodes with SetConfficientFree or by
 * sampling a formula over [from, to] with SetConfficient at the degree preset in LgrDim. The
 * effective flag says whether a valid polynomial was obtained, and value and Avalue evaluate it.
 * Bad nodes or values, a degree outside the allowed range, and a formula that is not a polynomial
 * of that degree all leave it not effective.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EvaluatorTestSupport.h"
#include "formula/Lagrange.h"

namespace vortan {
namespace {

using testing::Assemble;
using testing::N;

TLgrComp Through(const std::vector<TValue>& xs, const std::vector<TValue>& ys) {
    TLgrComp p;
    // The degree passed is the number of nodes minus one, so three nodes give degree 2 and no
    // nodes give -1.
    p.SetConfficientFree(xs.data(), static_cast<int>(xs.size()) - 1, ys.data());
    return p;
}

TEST(Lagrange, ThroughGivenPoints) {
    // The nodes (0, 1), (1, 3) and (2, 7) fix p = x^2 + x + 1, so p(3) = 13 and p(-1) = 1.
    const TLgrComp p = Through({Scalar(0), Scalar(1), Scalar(2)}, {Scalar(1), Scalar(3), Scalar(7)});
    ASSERT_TRUE(p.effective);
    EXPECT_EQ(p.LgrDim, 2);
    EXPECT_NEAR(static_cast<double>(p.value(3).value), 13, 1e-15);
    EXPECT_NEAR(static_cast<double>(p.value(-1).value), 1, 1e-15);

    // Avalue maps a row of arguments: a defined scalar gives p(3) = 13, while an undefined or
    // vector argument gives a value that is not effective.
    const TValue row[3] = {Scalar(3), Undefined(), Vector(1, 0, 0)};
    TValue out[3];
    p.Avalue(row, 3, out);
    EXPECT_NEAR(static_cast<double>(out[0].value), 13, 1e-15);
    EXPECT_FALSE(out[1].effective);
    EXPECT_FALSE(out[2].effective);
}

std::vector<TValue> Distinct(int n) {
    std::vector<TValue> v;
    for (int i = 0; i < n; ++i) v.push_back(Scalar(i));
    return v;
}

// In each row the polynomial and its value at 0.5 are both not effective; sixteen nodes ask for
// degree 15, and no nodes ask for degree -1.
TEST(Lagrange, InvalidNodesOrValues) {
    struct Row {
        const char* name;
        std::vector<TValue> xs, ys;
    } rows[] = {
        {"two equal nodes", {Scalar(0), Scalar(1), Scalar(0)}, {Scalar(1), Scalar(2), Scalar(3)}},
        {"undefined node", {Scalar(0), Undefined()}, {Scalar(1), Scalar(2)}},
        {"undefined value", {Scalar(0), Scalar(1)}, {Scalar(1), Undefined()}},
        {"sixteen nodes", Distinct(16), Distinct(16)},
        {"no node", {}, {}},
    };
    for (const Row& row : rows) {
        const TLgrComp p = Through(row.xs, row.ys);
        EXPECT_FALSE(p.effective) << row.name;
        EXPECT_FALSE(p.value(0.5L).effective) << row.name;
    }
}

struct FitRow {
    const char* name;
    TVortanfunction formula;
    int degree;
    Real from, to;
    bool polynomial;
};

TEST(Lagrange, PolynomialTestOfAFormula) {
    const TVortanfunction cube = Assemble({tok::X, N(3), tok::Pow});
    const FitRow rows[] = {
        {"x^3 has degree at most 4", cube, 4, -1, 2, true},
        {"x^3 is not of degree 2", cube, 2, -1, 2, false},
        {"x^5 is not of degree 4", Assemble({tok::X, N(5), tok::Pow}), 4, -1, 2, false},
        {"1/(x-0.5) is undefined at a node", Assemble({N(1), tok::X, N(0.5L), tok::Minus, tok::Div}), 4, -1, 2, false},
        {"1/(x-0.5) on an interval without the pole", Assemble({N(1), tok::X, N(0.5L), tok::Minus, tok::Div}), 4, 1,
         2, false},
        {"x^6 on [-3,3] with six intervals", Assemble({tok::X, N(6), tok::Pow}), 6, -3, 3, true},
        {"a vector formula", Assemble({tok::X, N(0), N(0), tok::CPS}), 4, -1, 2, false},
        {"degree 0 is no degree", cube, 0, -1, 2, false},
        {"degree 15 is too high", cube, 15, -1, 2, false},
    };
    // A single machine serves every row, since the fit only evaluates the formula through it.
    testing::Machine m;
    for (const FitRow& row : rows) {
        TLgrComp p;
        p.LgrDim = row.degree;
        p.SetConfficient(row.formula, Scalar(0), Scalar(0), Scalar(0), row.from, row.to, m.evaluator);
        // The "x^6 on [-3,3]" row expects success only at degree 6, and "1/(x-0.5)" fails both
        // when its pole is inside the interval and when it is not.
        EXPECT_EQ(p.effective, row.polynomial) << row.name;
    }
}

TEST(Lagrange, FitUsesTheStoredArguments) {
    testing::Machine m;
    TLgrComp p;
    p.LgrDim = 4;
    // The formula x·y + z, with y = 3 and z = 1 stored, gives 1.5·3 + 1 = 5.5 and 10·3 + 1 = 31;
    // evaluating outside [-1, 2] extrapolates the same line.
    p.SetConfficient(Assemble({tok::X, tok::Y, tok::Dot, tok::Z, tok::Plus}), Scalar(3), Scalar(1), Scalar(0), -1, 2,
                     m.evaluator);
    ASSERT_TRUE(p.effective);
    EXPECT_EQ(p.MinX, -1);
    EXPECT_EQ(p.MaxX, 2);
    EXPECT_NEAR(static_cast<double>(p.value(1.5L).value), 5.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(p.value(10).value), 31, 1e-12);
}

TEST(Lagrange, EqualEndsGiveTheZeroPolynomialWithoutEvaluating) {
    testing::Machine m;
    TLgrComp p;
    p.LgrDim = 4;
    // sqrt(-1) would be undefined everywhere, so success here shows that the formula is not
    // evaluated when from equals to.
    p.SetConfficient(Assemble({N(-1), tok::Sqrt}), Scalar(0), Scalar(0), Scalar(0), 1.5L, 1.5L, m.evaluator);
    ASSERT_TRUE(p.effective);
    EXPECT_EQ(p.value(7).value, 0);
    EXPECT_EQ(p.Kx[4], 4);
}

}  // namespace
}  // namespace vortan
