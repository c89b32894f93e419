/*
 * Reads off coefficients and roots of formulas that are polynomials in x. CoefficientOf and
 * SolutionOf first let a Lagrange fit test the body as a polynomial of degree 6 or 4 over a range.
 * They then sample it at consecutive integers and recover the coefficients exactly, through the
 * weight tables or QuarticThrough. SolutionOf hands the resulting quartic to SolveQuartic.
 */
#include "formula/PolynomialCoefficients.h"

#include <cmath>
#include <memory>

#include "formula/Lagrange.h"
#include "formula/PolynomialSolver.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

using SampleRow = int[7];

// Exact coefficients of the interpolating polynomial through p(-2) ... p(2)
// (times 24) and through p(-3) ... p(3) (times 720), applied to p(-3) ... p(3).
constexpr SampleRow kQuarticRows[7] = {
    {0, 0, 0, 24, 0, 0, 0},  {0, 2, -16, 0, 16, -2, 0}, {0, -1, 16, -30, 16, -1, 0}, {0, -2, 4, 0, -4, 2, 0},
    {0, 1, -4, 6, -4, 1, 0}, {0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0},
};
constexpr SampleRow kSexticRows[7] = {
    {0, 0, 0, 720, 0, 0, 0},         {-12, 108, -540, 0, 540, -108, 12}, {4, -54, 540, -980, 540, -54, 4},
    {15, -120, 195, 0, -195, 120, -15}, {-5, 60, -195, 280, -195, 60, -5}, {-3, 12, -15, 0, 15, -12, 3},
    {1, -6, 15, -20, 15, -6, 1},
};

constexpr Real kCoefficientZero = 1e-10L;
// kCoefficientZero snaps the result of CoefficientOf, kLeadingZero the leading quartic terms
// before solving.
constexpr Real kLeadingZero = 1e-9L;

bool PassesPolynomialTest(Evaluator& evaluator, const TVortanfunction& body, int degree, Real from, Real to,
                          const TValue& y, const TValue& z, const TValue& w) {
    auto fit = std::make_unique<TLgrComp>();
    fit->LgrDim = degree;
    fit->SetConfficient(body, y, z, w, from, to, evaluator);
    // The fit's effective flag alone decides the test.
    return fit->effective;
}

// body at x = first, first + 1, ...; false when a sample is not a defined scalar.
bool SampleAtIntegers(Evaluator& evaluator, const TVortanfunction& body, int first, int count, const TValue& y,
                      const TValue& z, const TValue& w, Real* out) {
    for (int i = 0; i < count; ++i) {
        const TValue v = evaluator.EvaluateFormula(body, Scalar(first + i), y, z, w);
        // One undefined or non-scalar sample fails the whole sampling.
        if (!IsDefinedScalar(v)) return false;
        out[i] = v.value;
    }
    return true;
}

Real ApplyRow(const SampleRow& row, const Real* p) {
    Real sum = 0;
    for (int i = 0; i < 7; ++i) sum += row[i] * p[i];
    return sum;
}

struct Quartic {
    Real c[5];  // c[k] is the coefficient of x^k
};

// Exact for a polynomial of degree at most 4 sampled at -2 ... 2.
Quartic QuarticThrough(const Real* g) {
    const Real c0 = g[2];
    // With d(t) = p(t) − p(0): even1 = c2 + c4 and even2 = c2 + 4·c4, odd1 = c1 + c3 and odd2 = c1
    // + 4·c3, so each difference divided by 3 gives c4 or c3.
    const Real dm2 = g[0] - c0, dm1 = g[1] - c0, d1 = g[3] - c0, d2 = g[4] - c0;
    const Real even1 = (d1 + dm1) / 2, even2 = (d2 + dm2) / 8;
    const Real odd1 = (d1 - dm1) / 2, odd2 = (d2 - dm2) / 4;
    const Real c4 = (even2 - even1) / 3, c3 = (odd2 - odd1) / 3;
    // Example p = x²: samples 4, 1, 0, 1, 4 give even1 = even2 = 1, so c4 = 0 and c2 = 1, with
    // every odd term 0.
    return Quartic{{c0, odd1 - c3, even1 - c4, c3, c4}};
}

// Rounding noise in the leading coefficients must not raise the degree.
void DropNegligibleLeadingTerms(Quartic& q) {
    if (std::fabs(q.c[4]) < kLeadingZero) q.c[4] = 0;
    // Terms are dropped from the top only while every higher one is already zero; c1 and c0 are
    // never dropped.
    if (q.c[4] == 0 && std::fabs(q.c[3]) < kLeadingZero) q.c[3] = 0;
    if (q.c[4] == 0 && q.c[3] == 0 && std::fabs(q.c[2]) < kLeadingZero) q.c[2] = 0;
}

void ReplaceLastEquality(std::u16string& code) {
    // The last equality token becomes a minus, so "f = g" is solved as f − g = 0; this edits the
    // caller's formula in place.
    const auto at = code.rfind(static_cast<char16_t>(tok::Eq));
    if (at != std::u16string::npos) code[at] = static_cast<char16_t>(tok::Minus);
}

}  // namespace

TValue CoefficientOf(Evaluator& evaluator, const TVortanfunction& body, Real n) {
    long long k = 0;
    // n must lie in [0, 10) and round to an integer no greater than 6, the highest power the
    // tables cover.
    if (!(n >= 0 && n < 10) || !RoundedInteger(n, k) || k > 6) return Undefined();
    // y comes from the first parameter of the environment; z and w are 0.
    const TValue y = Scalar(evaluator.Environment().ParameterValue(0));
    const TValue zero = Scalar(0);
    if (!PassesPolynomialTest(evaluator, body, 6, -3, 3, y, zero, zero)) return Undefined();
    Real p[7];
    if (!SampleAtIntegers(evaluator, body, -3, 7, y, zero, zero, p)) return Undefined();
    const bool quartic = PassesPolynomialTest(evaluator, body, 4, -3, 3, y, zero, zero);
    // When the body also passes the quartic test, the five-point rows are used, whose rows 5 and 6
    // are zero; otherwise the seven-point rows.
    Real c = quartic ? ApplyRow(kQuarticRows[k], p) / 24 : ApplyRow(kSexticRows[k], p) / 720;
    // Values below 1e-10 count as 0, so rounding noise gives no spurious coefficient.
    if (std::fabs(c) < kCoefficientZero) c = 0;
    return Guarded(Scalar(c));
}

TValue SolutionOf(Evaluator& evaluator, TVortanfunction& body, Real n, const TValue& y, const TValue& z,
                  const TValue& w) {
    long long k = 0;
    if (!RoundedInteger(n, k)) return Undefined();
    ReplaceLastEquality(body.ExecType);
    // The test covers −1 to 2, while the samples come from −2 to 2.
    if (!PassesPolynomialTest(evaluator, body, 4, -1, 2, y, z, w)) return Undefined();
    Real g[5];
    if (!SampleAtIntegers(evaluator, body, -2, 5, y, z, w, g)) return Undefined();
    Quartic q = QuarticThrough(g);
    DropNegligibleLeadingTerms(q);
    // The coefficients go from x⁴ down to the constant, followed by the solution number k.
    return SolveQuartic(q.c[4], q.c[3], q.c[2], q.c[1], q.c[0], k);
}

}  // namespace vortan
