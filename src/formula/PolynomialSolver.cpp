#include "formula/PolynomialSolver.h"

#include <algorithm>
#include <utility>
#include <array>
#include <cmath>
#include <complex>

namespace vortan {

namespace {
using Complex = std::complex<Real>;

constexpr Real kImaginaryTolerance = 1e-9L;
constexpr Real kThreeRealRoots = 1e-17L;  // cubic discriminant at or below this: three real roots

// Real roots in ascending order; non-finite values (from overflow) are never kept.
struct RealRoots {
    std::array<Real, 4> value{};
    int count = 0;

    void Add(Real v) {
        if (std::isfinite(v) && count < 4) value[static_cast<std::size_t>(count++)] = v;
    }
    void Sort() {
        for (int i = 1; i < count; ++i)
            for (int k = i; k > 0 && value[static_cast<std::size_t>(k)] < value[static_cast<std::size_t>(k - 1)]; --k)
                std::swap(value[static_cast<std::size_t>(k)], value[static_cast<std::size_t>(k - 1)]);
    }
    TValue Number(long long n) const {
        if (n < 1 || n > count) return Undefined();
        return Guarded(Scalar(value[static_cast<std::size_t>(n - 1)]));
    }
};

Real CubeRoot(Real x) { return std::cbrt(x); }

// t^3 + p t + q = 0 with a discriminant at or below the threshold: trigonometric method.
// A non-negative p only gets here when p and q are both negligible; the real parts stand in then.
void DepressedCubicThreeRoots(Real p, Real q, RealRoots& roots) {
    if (p >= 0) {
        const Real t = CubeRoot(-q);
        roots.Add(t);
        roots.Add(-t / 2);
        roots.Add(-t / 2);
        return;
    }
    const Real r = 2 * std::sqrt(-p / 3);
    const Real c = std::clamp(3 * q / (2 * p) * std::sqrt(-3 / p), Real(-1), Real(1));
    const Real phi = std::acos(c) / 3;
    for (int k = 0; k < 3; ++k) roots.Add(r * std::cos(phi - 2 * kPi * k / 3));
}

// Cardano's single real root, taking the cube root of the larger term to avoid cancellation.
Real DepressedCubicOneRoot(Real p, Real q, Real discriminant) {
    const Real w = -q / 2 - std::copysign(std::sqrt(discriminant), q);
    const Real u = CubeRoot(w);
    return u == 0 ? 0 : u - p / (3 * u);
}

// Roots of x^3 + b x^2 + c x + d; true when all three are real.
bool MonicCubic(Real b, Real c, Real d, RealRoots& roots) {
    const Real shift = -b / 3;
    const Real p = c - b * b / 3;
    const Real q = 2 * b * b * b / 27 - b * c / 3 + d;
    const Real discriminant = q * q / 4 + p * p * p / 27;
    RealRoots t;
    const bool three = discriminant <= kThreeRealRoots;
    if (three)
        DepressedCubicThreeRoots(p, q, t);
    else
        t.Add(DepressedCubicOneRoot(p, q, discriminant));
    for (int i = 0; i < t.count; ++i) roots.Add(t.value[static_cast<std::size_t>(i)] + shift);
    roots.Sort();
    return three;
}

Real LargestResolventRoot(Real p, Real r, Real q) {
    const Real b = p, c = p * p / 4 - r, d = -q * q / 8;
    RealRoots roots;
    MonicCubic(b, c, d, roots);
    Real m = roots.count > 0 ? roots.value[static_cast<std::size_t>(roots.count - 1)] : 0;
    // Newton steps sharpen a root near 0, where q / (2 sqrt(2m)) is sensitive to its error.
    for (int i = 0; i < 8; ++i) {
        const Real f = ((m + b) * m + c) * m + d;
        const Real slope = (3 * m + 2 * b) * m + c;
        if (f == 0 || slope == 0) break;
        const Real next = m - f / slope;
        if (!std::isfinite(next) || std::fabs(((next + b) * next + c) * next + d) >= std::fabs(f)) break;
        m = next;
    }
    return m;
}

void AddQuadraticRoots(Complex b, Complex c, Real shift, RealRoots& roots) {
    const Complex root = std::sqrt(b * b - Real(4) * c);
    for (const Complex y : {(-b - root) / Real(2), (-b + root) / Real(2)})
        if (std::fabs(y.imag()) < kImaginaryTolerance) roots.Add(y.real() + shift);
}

// y^4 + p y^2 + q y + r = 0 split into two quadratics by Ferrari's method.
void DepressedQuartic(Real p, Real q, Real r, Real shift, RealRoots& roots) {
    const Real m = LargestResolventRoot(p, r, q);
    if (m <= 0) {
        // q vanishes: a quadratic in y^2.
        const Complex d = std::sqrt(Complex(p * p - 4 * r));
        for (const Complex z : {(-p - d) / Real(2), (-p + d) / Real(2)}) {
            const Complex y = std::sqrt(z);
            for (const Complex v : {-y, y})
                if (std::fabs(v.imag()) < kImaginaryTolerance) roots.Add(v.real() + shift);
        }
        return;
    }
    const Complex s = std::sqrt(Complex(2 * m));
    const Complex k = q / (Real(2) * s);
    AddQuadraticRoots(-s, p / 2 + m + k, shift, roots);
    AddQuadraticRoots(s, p / 2 + m - k, shift, roots);
}

TValue Quartic(Real a4, Real a3, Real a2, Real a1, Real a0, long long n) {
    const Real b = a3 / a4, c = a2 / a4, d = a1 / a4, e = a0 / a4;
    const Real p = c - 3 * b * b / 8;
    const Real q = d - b * c / 2 + b * b * b / 8;
    const Real r = e - b * d / 4 + b * b * c / 16 - 3 * b * b * b * b / 256;
    RealRoots roots;
    DepressedQuartic(p, q, r, -b / 4, roots);
    roots.Sort();
    return roots.Number(n >= 1 && n <= 4 ? n : 1);
}

TValue Cubic(Real a3, Real a2, Real a1, Real a0, long long n) {
    RealRoots roots;
    if (MonicCubic(a2 / a3, a1 / a3, a0 / a3, roots)) return roots.Number(n >= 1 && n <= 3 ? n : 1);
    return n == 1 ? roots.Number(1) : Undefined();
}

TValue Quadratic(Real a2, Real a1, Real a0, long long n) {
    const Real discriminant = a1 * a1 - 4 * a2 * a0;
    if (!(discriminant >= 0)) return Undefined();
    const Real t = -(a1 + std::copysign(std::sqrt(discriminant), a1)) / 2;
    RealRoots roots;
    roots.Add(t == 0 ? 0 : t / a2);
    roots.Add(t == 0 ? 0 : a0 / t);
    roots.Sort();
    return roots.Number(n == 2 ? 2 : 1);
}
}  // namespace

TValue SolveQuartic(Real a4, Real a3, Real a2, Real a1, Real a0, long long n) {
    if (a4 != 0) return Quartic(a4, a3, a2, a1, a0, n);
    if (a3 != 0) return Cubic(a3, a2, a1, a0, n);
    if (a2 != 0) return Quadratic(a2, a1, a0, n);
    if (a1 != 0) return Guarded(Scalar(-a0 / a1));
    return Undefined();
}

}  // namespace vortan
