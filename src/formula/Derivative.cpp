/*
 * Builds at compile time a seven-point stencil with offsets ±1, ±1/32, ±1/64 and 0, and uses it
 * for numerical first and second derivatives. SampleStencil evaluates the function at x plus each
 * offset times h. CombineStencil weights those samples and divides by h or h².
 */
#include "formula/Derivative.h"

#include <array>

namespace vortan {

namespace {

// Weights of the exact derivatives at 0 of the polynomial through the nodes
// ±a, ±b, ±c and 0, {a, b, c} = {1, 1/32, 1/64}.
struct Stencil {
    std::array<Real, kStencilPoints> offset{};
    std::array<Real, kStencilPoints> first{};
    std::array<Real, kStencilPoints> second{};
};

// This is L'(0) for the Lagrange basis of node +c, t(t+c)(t²−a²)(t²−b²) divided by its value
// 2c²(c²−a²)(c²−b²) at c. Its slope at 0 is c·a²b².
constexpr Real FirstWeight(Real c, Real a, Real b) {
    return a * a * b * b / (2 * c * (c * c - a * a) * (c * c - b * b));
}

// This is L''(0) of the same basis, twice its t² coefficient a²b², divided by the same value at c.
constexpr Real SecondWeight(Real c, Real a, Real b) {
    return a * a * b * b / (c * c * (c * c - a * a) * (c * c - b * b));
}

constexpr Stencil MakeStencil() {
    constexpr Real magnitude[3] = {1, 1.0L / 32, 1.0L / 64};  // offsets at indices 0-2 are their negatives
    Stencil s;
    for (int i = 0; i < 3; ++i) {
        const Real c = magnitude[i];
        const Real a = magnitude[(i + 1) % 3];
        const Real b = magnitude[(i + 2) % 3];
        const auto minus = static_cast<std::size_t>(i);
        const auto plus = static_cast<std::size_t>(kStencilPoints - 1 - i);
        s.offset[minus] = -c;
        s.offset[plus] = c;
        s.first[plus] = FirstWeight(c, a, b);
        s.first[minus] = -s.first[plus];
        // First weights are antisymmetric and second weights symmetric, so the centre's first
        // weight stays 0.
        s.second[plus] = s.second[minus] = SecondWeight(c, a, b);
    }
    const Real a = magnitude[0], b = magnitude[1], c = magnitude[2];
    // Each pair's second weights sum to 2(1/a²+1/b²+1/c²) over the three nodes; the centre weight
    // cancels them, so a constant gets second derivative 0.
    s.second[3] = -2 * (1 / (a * a) + 1 / (b * b) + 1 / (c * c));
    return s;
}

constexpr Stencil kStencil = MakeStencil();

}  // namespace

Real StencilOffset(int i) { return kStencil.offset[static_cast<std::size_t>(i)]; }

bool SampleStencil(Evaluator& evaluator, const TVortanfunction& function, Real x, Real h, const TValue& y,
                   const TValue& z, const TValue& w, TValue* samples) {
    for (std::size_t i = 0; i < kStencilPoints; ++i) {
        samples[i] = evaluator.EvaluateFormula(function, Scalar(x + kStencil.offset[i] * h), y, z, w);
        // Stops at the first undefined sample; later entries of samples are left as they were.
        if (!samples[i].effective) return false;
    }
    return true;
}

TValue CombineStencil(int order, const TValue* samples, Real h) {
    const auto& weight = order == 1 ? kStencil.first : kStencil.second;
    const Real scale = order == 1 ? h : h * h;
    // The dimension comes from the first sample, and any sample of another dimension gives
    // NoValue.
    TValue sum{samples[0].dimension, 0, 0, 0, true};
    for (std::size_t i = 0; i < kStencilPoints; ++i) {
        if (samples[i].dimension != sum.dimension) return NoValue();
        sum.value += weight[i] * samples[i].value;
        sum.Ivalue += weight[i] * samples[i].Ivalue;
        sum.JValue += weight[i] * samples[i].JValue;
    }
    // Sums of weighted samples are per unit offset; with h = 1/64 the first derivative is
    // multiplied by 64.
    sum.value /= scale;
    sum.Ivalue /= scale;
    sum.JValue /= scale;
    return Guarded(sum);
}

}  // namespace vortan
