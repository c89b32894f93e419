#pragma once

#include <array>
#include <vector>

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

class Evaluator;

// One Lagrange interpolation polynomial of degree LgrDim (at most 14): through
// given points, or fitted to a formula with the polynomial test.
class TLgrComp {
public:
    int LgrDim = 4;
    std::array<Real, 15> Kx{};
    std::array<Real, 15> Ky{};
    bool effective = false;
    Real MaxX = 0;
    Real MinX = 0;
    TVortanfunction Lfunc;
    TValue yvalue, zvalue, wvalue;

    // Nodes and values given directly: n + 1 of each.
    void SetConfficientFree(const TValue* xs, int n, const TValue* ys);
    // Fit to a formula over [A, B] with n = LgrDim, then the polynomial test.
    void SetConfficient(const TVortanfunction& formula, const TValue& y, const TValue& z, const TValue& w, Real A,
                        Real B, Evaluator& evaluator);
    TValue value(Real x) const;
    // value for each defined x of a row, undefined otherwise.
    void Avalue(const TValue* xs, int count, TValue* out) const;

private:
    void ComputeWeights(const std::array<Real, 15>& values);
    // The formula agrees with the interpolant at the nine check points.
    bool PassesPolynomialTest(Evaluator& evaluator) const;
};

}  // namespace vortan
