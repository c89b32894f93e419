/*
 * Tests SolveQuartic, which takes coefficients from a4 down to a0 and a root number n. It returns
 * the n-th real root in ascending order, or a value that is not effective when there is none. A
 * table covers repeated roots, missing roots and lower-degree cases down to constants. A
 * randomized test builds quartics from known, well-separated roots. A last test checks that a
 * complex pair is not counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>

#include "formula/PolynomialSolver.h"

namespace vortan {
namespace {

struct RootRow {
    const char* name;
    std::array<Real, 5> a;  // a4 a3 a2 a1 a0
    // Root number: 0 or a number above the degree gives the smallest root, but a number within
    // range beyond the real-root count gives none.
    long long n;
    std::optional<Real> root;
    // Relative bound; the check multiplies it by max(1, |root|).
    Real tolerance = 1e-15L;
};

// Passes the array in the solver's argument order, highest power first.
TValue Solve(const std::array<Real, 5>& a, long long n) { return SolveQuartic(a[0], a[1], a[2], a[3], a[4], n); }

TEST(PolynomialSolver, RootsByNumber) {
    // Repeated roots count once per multiplicity: x^4+x^2 gives 0 as roots 1 and 2 and has no
    // third, and (x-1)^4 gives 1 as its fourth. Double roots get a looser 1e-9 tolerance. With a
    // zero leading coefficient the count still runs in ascending order over the cubic, quadratic
    // or linear roots.
    const RootRow rows[] = {
        {"x^4-5x^2+4 first", {1, 0, -5, 0, 4}, 1, -2},
        {"x^4-5x^2+4 second", {1, 0, -5, 0, 4}, 2, -1},
        {"x^4-5x^2+4 third", {1, 0, -5, 0, 4}, 3, 1},
        {"x^4-5x^2+4 fourth", {1, 0, -5, 0, 4}, 4, 2},
        {"number above 4 gives the smallest", {1, 0, -5, 0, 4}, 5, -2},
        {"number 0 gives the smallest", {1, 0, -5, 0, 4}, 0, -2},
        {"x^4+x^2 double root 0", {1, 0, 1, 0, 0}, 2, 0},
        {"x^4+x^2 has two real roots", {1, 0, 1, 0, 0}, 3, std::nullopt},
        {"(x-1)^2(x-2)^2 second", {1, -6, 13, -12, 4}, 2, 1, 1e-9L},
        {"(x-1)^2(x-2)^2 third", {1, -6, 13, -12, 4}, 3, 2, 1e-9L},
        {"(x-1)^4 fourth", {1, -4, 6, -4, 1}, 4, 1},
        {"x^4+1 has none", {1, 0, 0, 0, 1}, 1, std::nullopt},
        {"2x^4-2 second", {2, 0, 0, 0, -2}, 2, 1},
        {"2x^4-2 third", {2, 0, 0, 0, -2}, 3, std::nullopt},
        {"(x+100)(x-0.01)(x-3)(x-50) second", {1, 46.99L, -5150.47L, 15051.5L, -150}, 2, 0.01L, 1e-13L},
        {"cubic: smallest", {0, 1, -6, 11, -6}, 1, 1, 1e-15L},
        {"cubic: middle", {0, 1, -6, 11, -6}, 2, 2, 1e-15L},
        {"cubic: largest", {0, 2, -12, 22, -12}, 3, 3, 1e-15L},
        {"cubic with one real root", {0, 1, 0, 0, -8}, 1, 2},
        {"cubic with one real root has no second", {0, 1, 0, 0, -8}, 2, std::nullopt},
        {"cubic double root", {0, 1, 0, -3, 2}, 3, 1, 1e-9L},
        {"cubic double root, simple root first", {0, 1, 0, -3, 2}, 1, -2},
        {"x^3 = 0", {0, 1, 0, 0, 0}, 2, 0},
        {"quadratic smaller", {0, 0, 1, 0, -4}, 1, -2},
        {"quadratic larger", {0, 0, 1, 0, -4}, 2, 2},
        {"quadratic other numbers give the smaller", {0, 0, 1, 0, -4}, 7, -2},
        {"quadratic without real roots", {0, 0, 1, 0, 4}, 1, std::nullopt},
        {"quadratic with tiny leading coefficient", {0, 0, 1e-12L, 1, -1}, 2, 1 / (1 + 1e-12L), 1e-15L},
        {"linear", {0, 0, 0, 2, 4}, 3, -2},
        {"constant", {0, 0, 0, 0, 5}, 1, std::nullopt},
        {"zero polynomial", {0, 0, 0, 0, 0}, 1, std::nullopt},
    };
    for (const RootRow& row : rows) {
        const TValue r = Solve(row.a, row.n);
        // A missing root must come back not effective and with value 0.
        if (!row.root) {
            EXPECT_FALSE(r.effective) << row.name;
            EXPECT_EQ(r.value, 0) << row.name;
            continue;
        }
        // ASSERT leaves the whole test at the first failure here, so rows after it are not
        // checked.
        ASSERT_TRUE(IsDefinedScalar(r)) << row.name;
        // The bound is the row tolerance times max(1, |root|); for example, the root 0.01 is
        // checked to 1e-13.
        EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(*row.root),
                    static_cast<double>(row.tolerance * std::fmax(1, std::fabs(*row.root))))
            << row.name;
    }
}

// Builds a4..a0 from four roots by Vieta's formulas. With elementary symmetric sums s1, s2, s3,
// the coefficients are scale times 1, -s1, s2, -s3 and the product of the roots. Example: roots 1,
// 1, 2, 2 with scale 1 give s1=6, s2=13, s3=12 and product 4, hence {1,-6,13,-12,4}.
std::array<Real, 5> FromRoots(Real scale, const std::array<Real, 4>& r) {
    const Real s1 = r[0] + r[1] + r[2] + r[3];
    const Real s2 = r[0] * r[1] + r[0] * r[2] + r[0] * r[3] + r[1] * r[2] + r[1] * r[3] + r[2] * r[3];
    const Real s3 = r[0] * r[1] * r[2] + r[0] * r[1] * r[3] + r[0] * r[2] * r[3] + r[1] * r[2] * r[3];
    return {scale, -scale * s1, scale * s2, -scale * s3, scale * r[0] * r[1] * r[2] * r[3]};
}

TEST(PolynomialSolver, RecoversWellSeparatedRandomRoots) {
    // Fixed seed, so the 200 trials are the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-10, 10), scale(0.1, 10);
    for (int trial = 0; trial < 200; ++trial) {
        std::array<Real, 4> roots{};
        for (Real& r : roots) r = spread(random);
        // Sorted, so roots[n-1] is the expected n-th root.
        std::sort(roots.begin(), roots.end());
        // Trials with any gap under 0.5 are skipped, so close or repeated roots never reach the
        // 1e-9 check.
        if (roots[1] - roots[0] < 0.5 || roots[2] - roots[1] < 0.5 || roots[3] - roots[2] < 0.5) continue;
        const auto a = FromRoots(scale(random), roots);
        for (int n = 1; n <= 4; ++n) {
            const TValue r = Solve(a, n);
            ASSERT_TRUE(r.effective) << trial;
            EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(roots[static_cast<std::size_t>(n - 1)]), 1e-9)
                << trial;
        }
    }
}

TEST(PolynomialSolver, ComplexPairsDoNotCount) {
    // (x - 1)(x + 3)(x^2 + 2x + 5): two real roots and the pair -1 +- 2i.
    const std::array<Real, 5> a{1, 4, 6, 4, -15};
    EXPECT_NEAR(static_cast<double>(Solve(a, 1).value), -3, 1e-15);
    EXPECT_NEAR(static_cast<double>(Solve(a, 2).value), 1, 1e-15);
    // Only two roots are real, so root 3 is refused even though 3 lies within 1..4.
    EXPECT_FALSE(Solve(a, 3).effective);
}

}  // namespace
}  // namespace vortan
