/*
 * Computes the Gamma function and the scalar builtins on top of it: gamma, factorial, beta, nCr,
 * gcd and lcm. GammaFunction uses the recurrence to move its argument into [16, 17), then applies
 * Stirling's formula with a five-term correction. Beta first lowers both arguments below 17 and
 * calls GammaFunction; above 1e4 it uses a log-gamma ratio instead. The integer builtins round
 * their arguments and give Undefined when an argument does not round or is out of range.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "formula/Builtins.h"
#include "formula/BuiltinsInternal.h"

namespace vortan {

namespace {
constexpr Real kMaxGammaArgument = 1750;
constexpr Real kSqrtTwoPi = 2.506628274631L;  // the 13-digit value that defines the results
constexpr Real kHuge = kGuardHuge;
// Below this |Gamma| is under 1e-2000, which the guard turns into 0 anyway; stopping
// here keeps the shifting loop short.
constexpr Real kMinGammaArgument = -1750;
// Beyond this the shifting loop of Beta would take too long (or never end, once x - 1 == x).
constexpr Real kMaxBetaLoopArgument = 1e4L;

bool IsInteger(Real x) { return std::floor(x) == x; }

// The first five terms of the asymptotic series for ln Gamma(x) - ((x - 0.5) ln x - x + ln sqrt(2
// pi)), in odd powers of 1/x up to 1/x^9.
Real StirlingSeries(Real x) {
    const Real x2 = x * x;
    return 1 / (12 * x) - 1 / (360 * x * x2) + 1 / (1260 * x * x2 * x2) - 1 / (1680 * x * x2 * x2 * x2) +
           1 / (1188 * x * x2 * x2 * x2 * x2);
}

Real BetaBySeries(Real a, Real b) {
    Real s = a + b;
    Real f = 1;
    // Beta(a, b) = Beta(a - 1, b) (a - 1) / (a + b - 1). Each step lowers a and the sum s by one
    // and multiplies the factor into f. Afterwards a and b are below 17, so s is below 34.
    while (a >= 17) {
        a -= 1;
        s -= 1;
        f = f * a / s;
    }
    while (b >= 17) {
        b -= 1;
        s -= 1;
        f = f * b / s;
    }
    const TValue ga = GammaFunction(a), gb = GammaFunction(b), gs = GammaFunction(s);
    if (!ga.effective || !gb.effective || !gs.effective) return std::numeric_limits<Real>::quiet_NaN();
    return f * ga.value * gb.value / gs.value;
}

// ln Gamma(a) - ln Gamma(a + b) for a large a, by Stirling's formula written so that
// nothing cancels: lgamma of a huge argument would lose every digit of the difference.
Real LogGammaRatio(Real a, Real b) {
    return -(a - 0.5L) * std::log1p(b / a) - b * std::log(a + b) + b + StirlingSeries(a) - StirlingSeries(a + b);
}

Real BetaOfLargeArgument(Real a, Real b) {
    // The larger argument goes first into LogGammaRatio, which is written for a large first
    // argument. Only the smaller argument passes through lgamma.
    if (a < b) std::swap(a, b);
    return std::exp(std::lgamma(b) + LogGammaRatio(a, b));
}

long long EuclidGcd(long long a, long long b) {
    a = std::llabs(a);
    b = std::llabs(b);
    while (b != 0) {
        const long long r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool NonZeroIntegers(Real x, Real y, long long& a, long long& b) {
    return RoundedInteger(x, a) && RoundedInteger(y, b) && a != 0 && b != 0;
}
}  // namespace

TValue GammaFunction(Real x) {
    // The negated test also rejects NaN. Zero and the negative integers are poles and give
    // Undefined.
    if (!(x <= kMaxGammaArgument) || (x <= 0 && IsInteger(x))) return Undefined();
    if (x < kMinGammaArgument) return Scalar(0);
    Real c = 1;
    // Gamma(x) = (x - 1) Gamma(x - 1), with c collecting the factors. For example, 18.5 ends with
    // x = 16.5 and c = 17.5 * 16.5.
    while (x >= 17) {
        x -= 1;
        c *= x;
    }
    // Gamma(x) = Gamma(x + 1) / x, so small and negative arguments climb upward. For example, 0.5
    // divides c by 0.5, 1.5, ..., 15.5 and ends at x = 16.5.
    while (x < 16) {
        c /= x;
        x += 1;
    }
    return Guarded(Scalar(c * kSqrtTwoPi * std::exp((x - 0.5L) * std::log(x) - x + StirlingSeries(x))));
}

namespace builtins {

TValue Gamma(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) { return GammaFunction(x); });
}

TValue Factorial(const TValue& a, FormulaEnvironment&) {
    return OnScalar(a, [](Real x) {
        long long n = 0;
        // Negative values, values above 1750 and values that do not round to an integer are
        // undefined. 0 and 1 skip the loop and give 1.
        if (x < 0 || x > kMaxGammaArgument || !RoundedInteger(x, n)) return Undefined();
        Real product = 1;
        for (long long i = 2; i <= n; ++i) product *= static_cast<Real>(i);
        return Scalar(product);
    });
}

TValue Beta(const TValue& a, const TValue& b, FormulaEnvironment&) {
    return OnScalars(a, b, [](Real x, Real y) {
        if (!(x > 0 && y > 0)) return Undefined();
        const bool shortLoop = x <= kMaxBetaLoopArgument && y <= kMaxBetaLoopArgument;
        return Scalar(shortLoop ? BetaBySeries(x, y) : BetaOfLargeArgument(x, y));
    });
}

TValue NCr(const TValue& n, const TValue& r, FormulaEnvironment&) {
    return OnScalars(n, r, [](Real x, Real y) {
        long long nn = 0, rr = 0;
        if (!RoundedInteger(x, nn) || !RoundedInteger(y, rr) || rr < 0 || rr > nn) return Undefined();
        // C(n, r) = C(n, n - r), so the loop runs over the smaller of the two. After step i, b =
        // C(n, i); for example, C(5, 2) goes 5, then 5 * 4 / 2 = 10.
        const long long steps = std::min(rr, nn - rr);
        Real b = 1;
        for (long long i = 1; i <= steps; ++i) {
            b = b * static_cast<Real>(nn - i + 1) / static_cast<Real>(i);
            // A running value at kHuge or above gives Undefined instead of growing on.
            if (b >= kHuge) return Undefined();
        }
        // Adding 0.1 before flooring lifts a value that rounding left just below its integer.
        return Scalar(std::floor(b + 0.1L));
    });
}

TValue Gcd(const TValue& a, const TValue& b, FormulaEnvironment&) {
    return OnScalars(a, b, [](Real x, Real y) {
        long long p = 0, q = 0;
        // Zero or non-integer arguments give Undefined. EuclidGcd drops the signs.
        if (!NonZeroIntegers(x, y, p, q)) return Undefined();
        return Scalar(static_cast<Real>(EuclidGcd(p, q)));
    });
}

TValue Lcm(const TValue& a, const TValue& b, FormulaEnvironment&) {
    return OnScalars(a, b, [](Real x, Real y) {
        long long p = 0, q = 0;
        if (!NonZeroIntegers(x, y, p, q)) return Undefined();
        // Dividing p by the gcd before multiplying keeps the product small, e.g. lcm(4, 6) = 6 *
        // (4 / 2) = 12.
        return Scalar(static_cast<Real>(q * (p / EuclidGcd(p, q))));
    });
}

}  // namespace builtins
}  // namespace vortan
