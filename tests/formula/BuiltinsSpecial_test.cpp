/*
 * Tests the special functions Gamma, Factorial, Beta, nCr, gcd and lcm against known values, and
 * checks that poles, out-of-range and non-scalar arguments come out undefined. Each row carries
 * its own tolerance. A tolerance of 0 demands an exact match.
 */
#include <cmath>

#include "BuiltinsTestSupport.h"

namespace vortan {
namespace {

using namespace testsupport;

struct Row {
    const char* name;
    TValue result;
    Expected want;
    // Matches scales the tolerance by max(1, |expected|). For expected values below 1, the rows
    // therefore multiply it by the expected magnitude themselves, as in 1e-11 × 2.8e-19.
    Real tolerance;
};

void CheckRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_TRUE(Matches(row.result, row.want, row.tolerance)) << row.name;
}

// Poles at 0 and at -1 must be undefined. -1e30 is treated as an integer, so it is undefined too.
// The row for -2000.5 expects a defined 0, not undefined.
TEST(BuiltinsSpecial, GammaBySeries) {
    BasicEnvironment env;
    const Real sqrtPi = std::sqrt(kPi);
    auto gamma = [&](Real x) { return CallUnary(tok::Gamma, S(x), env); };
    // The 13-digit constant limits the agreement to about 12 digits.
    CheckRows({
        {"Gamma(5)", gamma(5), Is(24), 1e-11L},
        {"Gamma(1)", gamma(1), Is(1), 1e-11L},
        {"Gamma(0.5)", gamma(0.5L), Is(sqrtPi), 1e-11L},
        {"Gamma(-0.5)", gamma(-0.5L), Is(-2 * sqrtPi), 1e-11L},
        {"Gamma(-20.5)", gamma(-20.5L), Is(-2.83465657439133487e-19L), 1e-11L * 2.8e-19L},
        {"Gamma(170.5)", gamma(170.5L), Is(5.56209241455999961e305L), 1e-11L},
        {"Gamma(-1)", gamma(-1), UndefinedOf(DimScalar), 0},
        {"Gamma(0)", gamma(0), UndefinedOf(DimScalar), 0},
        {"Gamma(1751)", gamma(1751), UndefinedOf(DimScalar), 0},
        {"Gamma(1000) is beyond the guard", gamma(1000), UndefinedOf(DimScalar), 0},
        {"Gamma(-2000.5) is below the guard", gamma(-2000.5L), Is(0), 0},
        {"Gamma(-1e30) is an integer", gamma(-1e30L), UndefinedOf(DimScalar), 0},
        {"Gamma of a vector", CallUnary(tok::Gamma, V(1, 0, 0), env), UndefinedOf(DimNone), 0},
    });
}

// A non-integer argument is rounded, so 4.6! is 120. 807! is compared with exp(lgamma(808)), since
// Γ(808) = 807!. 808! is undefined, which makes 807 the largest defined argument.
TEST(BuiltinsSpecial, Factorial) {
    BasicEnvironment env;
    auto fact = [&](Real x) { return CallUnary(tok::Factorial, S(x), env); };
    CheckRows({
        {"0!", fact(0), Is(1), 0},
        {"5!", fact(5), Is(120), 0},
        {"4.6! rounds to 5!", fact(4.6L), Is(120), 0},
        {"20!", fact(20), Is(2432902008176640000.0L), 0},
        {"807! is defined", fact(807), Is(std::exp(std::lgamma(808.0L))), 1e-15L},
        {"808! is beyond the guard", fact(808), UndefinedOf(DimScalar), 0},
        {"(-1)!", fact(-1), UndefinedOf(DimScalar), 0},
        {"1751!", fact(1751), UndefinedOf(DimScalar), 0},
    });
}

// Beta(2,3) = Γ(2)Γ(3)/Γ(5) = 2/24 = 1/12, Beta(½,½) = π and Beta(1e30,1) = 1/1e30. A zero or
// negative argument gives undefined.
TEST(BuiltinsSpecial, Beta) {
    BasicEnvironment env;
    auto beta = [&](Real a, Real b) { return CallBinary(tok::Beta, S(a), S(b), env); };
    CheckRows({
        {"Beta(2,3)", beta(2, 3), Is(1.0L / 12), 1e-11L},
        {"Beta(0.5,0.5)", beta(0.5L, 0.5L), Is(kPi), 1e-11L},
        {"Beta(20,30) shifts both", beta(20, 30), Is(1.76818854730620269e-15L), 1e-11L * 1.8e-15L},
        {"Beta(12000,3)", beta(12000, 3), Is(1.15711811180837043e-12L), 1e-11L * 1.2e-12L},
        {"Beta(2.5,1e9)", beta(2.5L, 1e9L), Is(4.20374340441642764e-23L), 1e-11L * 4.2e-23L},
        {"Beta(1e30,1)", beta(1e30L, 1), Is(1e-30L), 1e-11L * 1e-30L},
        {"Beta(1e30,1e30)", beta(1e30L, 1e30L), Is(0), 0},
        {"Beta(0,1)", beta(0, 1), UndefinedOf(DimScalar), 0},
        {"Beta(1,-2)", beta(1, -2), UndefinedOf(DimScalar), 0},
    });
}

// nCr(60,30) must come out as the exact integer. r > n, a negative r and the very large rows are
// undefined. gcd drops signs, so gcd(12,-18) = 6, and it rounds 12.4 and 18.4 to 12 and 18. A zero
// argument makes gcd and lcm undefined. 2147483646 and 2147483645 are consecutive, hence coprime,
// so their lcm is their product, about 4.6e18, matched exactly.
TEST(BuiltinsSpecial, BinomialsAndDivisors) {
    BasicEnvironment env;
    auto ncr = [&](Real n, Real r) { return CallBinary(tok::NCr, S(n), S(r), env); };
    auto gcd = [&](Real a, Real b) { return CallBinary(tok::Gcd, S(a), S(b), env); };
    auto lcm = [&](Real a, Real b) { return CallBinary(tok::Lcm, S(a), S(b), env); };
    CheckRows({
        {"nCr(5,2)", ncr(5, 2), Is(10), 0},
        {"nCr(5,0)", ncr(5, 0), Is(1), 0},
        {"nCr(5,5)", ncr(5, 5), Is(1), 0},
        {"nCr(60,30) is an integer", ncr(60, 30), Is(118264581564861424.0L), 0},
        {"nCr(2,5)", ncr(2, 5), UndefinedOf(DimScalar), 0},
        {"nCr(5,-1)", ncr(5, -1), UndefinedOf(DimScalar), 0},
        {"nCr(2e9,1e9) stops at the guard", ncr(2e9L, 1e9L), UndefinedOf(DimScalar), 0},
        {"nCr(3e9,1)", ncr(3e9L, 1), UndefinedOf(DimScalar), 0},
        {"gcd(12,-18)", gcd(12, -18), Is(6), 0},
        {"gcd(7,5)", gcd(7, 5), Is(1), 0},
        {"gcd(0,5)", gcd(0, 5), UndefinedOf(DimScalar), 0},
        {"gcd rounds its arguments", gcd(12.4L, 18.4L), Is(6), 0},
        {"lcm(4,6)", lcm(4, 6), Is(12), 0},
        {"lcm(2147483646,2147483645)", lcm(2147483646, 2147483645), Is(2147483646.0L * 2147483645.0L), 0},
        {"lcm(0,3)", lcm(0, 3), UndefinedOf(DimScalar), 0},
        {"gcd of a vector", CallBinary(tok::Gcd, V(1, 0, 0), S(2), env), UndefinedOf(DimNone), 0},
    });
}

}  // namespace
}  // namespace vortan
