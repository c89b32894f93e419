/*
 * Builds and evaluates the Lagrange interpolation polynomials of TLgrComp. Nodes and values are
 * either given directly or sampled from a formula through the Evaluator at LgrDim + 1 equally
 * spaced points of [A, B], followed by a check at nine interior points. In both cases
 * ComputeWeights divides each value by the product of its node's differences to the other nodes,
 * so value needs only products of x − node. effective records whether the polynomial may be used:
 * any failed step leaves it false, and value then returns undefined.
 */
#include "formula/Lagrange.h"

#include <cmath>

#include "formula/Evaluator.h"

namespace vortan {

namespace {
// 14 is the largest degree that fits the 15 node slots.
constexpr int kMaxDegree = 14;
constexpr Real kFitTolerance = 1e-8L;
// Irregular interior points (as fractions of the interval from B towards A) where a fit is checked.
constexpr Real kCheckFractions[] = {0.42L, 0.69L, 0.09L, 0.57L, 0.79L, 0.92L, 0.31L, 0.68L, 0.48L};

// n is inclusive, so nodes 0..n are compared.
bool PairwiseDifferent(const std::array<Real, 15>& nodes, int n) {
    for (int i = 0; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k)
            if (nodes[static_cast<std::size_t>(i)] == nodes[static_cast<std::size_t>(k)]) return false;
    return true;
}
}  // namespace

void TLgrComp::SetConfficientFree(const TValue* xs, int n, const TValue* ys) {
    effective = false;
    // n is the degree, so n + 1 entries are read from each array. LgrDim is already changed when a
    // later entry turns out undefined.
    if (n < 0 || n > kMaxDegree || !xs || !ys) return;
    LgrDim = n;
    std::array<Real, 15> values{};
    for (int i = 0; i <= n; ++i) {
        if (!xs[i].effective || !ys[i].effective) return;
        Kx[static_cast<std::size_t>(i)] = xs[i].value;
        values[static_cast<std::size_t>(i)] = ys[i].value;
    }
    // Equal nodes would make a denominator in ComputeWeights zero.
    if (!PairwiseDifferent(Kx, n)) return;
    ComputeWeights(values);
    effective = true;
}

void TLgrComp::SetConfficient(const TVortanfunction& formula, const TValue& y, const TValue& z, const TValue& w,
                              Real A, Real B, Evaluator& evaluator) {
    Lfunc = formula;
    yvalue = y;
    zvalue = z;
    wvalue = w;
    MinX = A;
    MaxX = B;
    // Uses the LgrDim already set; unlike SetConfficientFree, degree 0 is rejected.
    effective = LgrDim >= 1 && LgrDim <= kMaxDegree;
    if (!effective) return;
    const int n = LgrDim;
    if (A == B) {
        // equal ends: the zero polynomial, without evaluating or testing the formula
        for (int i = 0; i <= n; ++i) {
            // Zero weights make value return 0 everywhere, and the distinct nodes keep effective
            // true.
            Kx[static_cast<std::size_t>(i)] = i;
            Ky[static_cast<std::size_t>(i)] = 0;
        }
        return;
    }
    std::array<Real, 15> values{};
    for (int i = 0; i <= n && effective; ++i) {
        // Example: A 0, B 1, n 4 give the nodes 0, 0.25, 0.5, 0.75 and 1.
        const Real x = (A * (n - i) + B * i) / n;
        const TValue v = evaluator.EvaluateFormula(Lfunc, Scalar(x), yvalue, zvalue, wvalue);
        Kx[static_cast<std::size_t>(i)] = x;
        values[static_cast<std::size_t>(i)] = v.value;
        // Stops at the first sample that is not a defined scalar.
        effective = IsDefinedScalar(v);
    }
    if (!effective) return;
    ComputeWeights(values);
    effective = PassesPolynomialTest(evaluator);
}

bool TLgrComp::PassesPolynomialTest(Evaluator& evaluator) const {
    for (Real t : kCheckFractions) {
        // Measured from MaxX toward MinX; on [0, 1], the fraction 0.42 gives x 0.58.
        const Real x = MaxX + t * (MinX - MaxX);
        const TValue f = evaluator.EvaluateFormula(Lfunc, Scalar(x), yvalue, zvalue, wvalue);
        const TValue p = value(x);
        // The negated comparison also fails when the difference is NaN.
        if (!IsDefinedScalar(f) || !p.effective || !(std::fabs(f.value - p.value) < kFitTolerance)) return false;
    }
    return true;
}

TValue TLgrComp::value(Real x) const {
    if (!effective) return Undefined();
    Real sum = 0;
    for (int i = 0; i <= LgrDim; ++i) {
        Real term = Ky[static_cast<std::size_t>(i)];
        for (int k = 0; k <= LgrDim; ++k)
            if (k != i) term *= x - Kx[static_cast<std::size_t>(k)];
        sum += term;
    }
    return Guarded(Scalar(sum));
}

void TLgrComp::Avalue(const TValue* xs, int count, TValue* out) const {
    // out must have room for count values.
    for (int i = 0; i < count; ++i) out[i] = IsDefinedScalar(xs[i]) ? value(xs[i].value) : Undefined();
}

void TLgrComp::ComputeWeights(const std::array<Real, 15>& values) {
    for (int i = 0; i <= LgrDim; ++i) {
        Real denominator = 1;
        for (int k = 0; k <= LgrDim; ++k)
            if (k != i) denominator *= Kx[static_cast<std::size_t>(i)] - Kx[static_cast<std::size_t>(k)];
        Ky[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)] / denominator;
    }
}

}  // namespace vortan
