#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "formula/ExtendedMath.h"

namespace vortan {
namespace {

// Distance in units of the last place of b.
Real Ulps(Real a, Real b) {
    if (a == b) return 0;
    int exponent = 0;
    std::frexp(b, &exponent);
    return std::fabs(a - b) / std::ldexp(Real(1), exponent - std::numeric_limits<Real>::digits);
}

// Arguments where sine and cosine are hard: small ones, ones next to multiples
// of pi/2, ordinary ones and large ones, with all 64 mantissa bits in use.
std::vector<Real> Arguments(int count) {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    const Real halfPi = 1.5707963267948966192313216916397514L;
    std::vector<Real> xs;
    for (int i = 0; i < count; ++i) {
        const Real fine = static_cast<Real>(unit(random)) * 1e-16L;
        switch (i % 5) {
            case 0: xs.push_back(static_cast<Real>(unit(random) * 14 - 7) + fine); break;
            case 1: xs.push_back(std::ldexp(static_cast<Real>(unit(random)) + 0.5L, -static_cast<int>(random() % 40)));
                break;
            case 2: xs.push_back(static_cast<Real>(random() % 100000) * halfPi + (unit(random) - 0.5) * 1e-3); break;
            case 3: xs.push_back(static_cast<Real>(unit(random) * 2e6 - 1e6) + fine * 1e4L); break;
            default: xs.push_back(-static_cast<Real>(unit(random) * 100) - fine); break;
        }
    }
    return xs;
}

// Against the C library, which is within 1.5 units of the last place: ours is
// within half a unit, so the two may differ by one unit at most, and they agree
// on the great majority of arguments.
TEST(ExtendedMath, AgreesWithTheCLibraryToTheLastBit) {
    const std::vector<Real> xs = Arguments(400000);
    int sameSine = 0;
    int sameCosine = 0;
    for (const Real x : xs) {
        const Real s = xmath::Sin(x);
        const Real c = xmath::Cos(x);
        ASSERT_LE(Ulps(s, std::sin(x)), 1) << static_cast<double>(x);
        ASSERT_LE(Ulps(c, std::cos(x)), 1) << static_cast<double>(x);
        sameSine += s == std::sin(x) ? 1 : 0;
        sameCosine += c == std::cos(x) ? 1 : 0;
    }
    EXPECT_GT(sameSine, static_cast<int>(xs.size() * 9 / 10));
    EXPECT_GT(sameCosine, static_cast<int>(xs.size() * 9 / 10));
}

#if defined(__SIZEOF_FLOAT128__)
using Quad = __float128;

// sin or cos by their Taylor series in 113-bit arithmetic after reducing by pi/2
// held to 113 bits: good to far below the last bit of an 80-bit value for
// moderate arguments away from the multiples of pi/2.
Real Reference(Real x, bool cosine) {
    const Quad halfPi = Quad(0xc90fdaa22168c235p-63L) + Quad(-0xece675d1fc8f8cbbp-129L);
    const Quad q = Quad(x);
    const long long k = static_cast<long long>(q / halfPi + (q < 0 ? -0.5 : 0.5));
    const Quad r = q - Quad(k) * halfPi;
    const int quadrant = static_cast<int>(((k % 4) + 4 + (cosine ? 1 : 0)) % 4);
    const bool useCosine = quadrant % 2 == 1;
    Quad term = useCosine ? Quad(1) : r;
    Quad sum = term;
    for (int n = 1; n < 30; ++n) {
        term *= -r * r / Quad(useCosine ? (2 * n - 1) * (2 * n) : (2 * n) * (2 * n + 1));
        sum += term;
    }
    return static_cast<Real>(quadrant >= 2 ? -sum : sum);
}

// Rounded once from a far more precise value: the correctly rounded result but
// for a few arguments within a hair of a rounding midpoint.
TEST(ExtendedMath, IsCorrectlyRoundedForAlmostEveryArgument) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-10, 10);
    const int count = 50000;
    int misrounded = 0;
    for (int i = 0; i < count; ++i) {
        const Real x = static_cast<Real>(unit(random)) + static_cast<Real>(unit(random)) * 1e-17L;
        for (const bool cosine : {false, true}) {
            const Real expected = Reference(x, cosine);
            const Real actual = cosine ? xmath::Cos(x) : xmath::Sin(x);
            ASSERT_LE(Ulps(actual, expected), 1) << static_cast<double>(x);
            misrounded += actual == expected ? 0 : 1;
        }
    }
    EXPECT_LT(misrounded, 2 * count / 1000) << misrounded;
}
#endif

TEST(ExtendedMath, SpecialArguments) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    EXPECT_EQ(xmath::Sin(0), 0);
    EXPECT_TRUE(std::signbit(xmath::Sin(-0.0L)));
    EXPECT_EQ(xmath::Cos(0), 1);
    EXPECT_EQ(xmath::Sin(1e-30L), 1e-30L);
    EXPECT_EQ(xmath::Cos(1e-30L), 1);
    EXPECT_EQ(xmath::Sin(kPi / 2), 1);
    EXPECT_EQ(xmath::Cos(kPi), -1);
    EXPECT_EQ(xmath::Sin(kPi), std::sin(kPi));  // the tiny remainder of the rounded pi
    EXPECT_TRUE(std::isnan(xmath::Sin(inf)));
    EXPECT_TRUE(std::isnan(xmath::Cos(-inf)));
    EXPECT_TRUE(std::isnan(xmath::Sin(nan)));
    for (const Real huge : {1e8L, -3e20L, 1e300L, 1e4000L}) {  // beyond the fast reduction: the C library's
        EXPECT_EQ(xmath::Sin(huge), std::sin(huge));
        EXPECT_EQ(xmath::Cos(huge), std::cos(huge));
    }
}

TEST(ExtendedMath, SineAndCosineTogetherAndOverArraysAreTheSameNumbers) {
    std::vector<Real> xs = Arguments(5000);
    xs.push_back(0);
    xs.push_back(1e-40L);
    xs.push_back(1e30L);
    std::vector<Real> s(xs.size()), c(xs.size()), s2(xs.size()), c2(xs.size());
    xmath::SinArray(xs.data(), s.data(), static_cast<int>(xs.size()));
    xmath::CosArray(xs.data(), c.data(), static_cast<int>(xs.size()));
    xmath::SinCosArray(xs.data(), s2.data(), c2.data(), static_cast<int>(xs.size()));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        Real sine = 0, cosine = 0;
        xmath::SinCos(xs[i], sine, cosine);
        EXPECT_EQ(sine, xmath::Sin(xs[i]));
        EXPECT_EQ(cosine, xmath::Cos(xs[i]));
        EXPECT_EQ(s[i], sine);
        EXPECT_EQ(c[i], cosine);
        EXPECT_EQ(s2[i], sine);
        EXPECT_EQ(c2[i], cosine);
    }
    std::vector<Real> inPlace = xs;
    xmath::SinArray(inPlace.data(), inPlace.data(), static_cast<int>(inPlace.size()));
    EXPECT_EQ(inPlace, s);
}

}  // namespace
}  // namespace vortan
