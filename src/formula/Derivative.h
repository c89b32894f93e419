#pragma once

#include "formula/Evaluator.h"

namespace vortan {

inline constexpr int kStencilPoints = 7;
// The first step of numerical derivatives; the view's fallback step is tried when a sample is undefined.
inline constexpr Real kDerivativeStep = 1.0L / 64;

// The offset t of stencil point i (0-6): -1, -1/32, -1/64, 0, 1/64, 1/32, 1.
Real StencilOffset(int i);

// function at x + t·h for the seven offsets t = -1, -1/32, -1/64, 0, 1/64, 1/32, 1
// (y, z, w kept); false when a sample is undefined.
bool SampleStencil(Evaluator& evaluator, const TVortanfunction& function, Real x, Real h, const TValue& y,
                   const TValue& z, const TValue& w, TValue* samples);

// The derivative (order 1 or 2) at the centre of the polynomial of degree 6
// through the seven samples, per component.
TValue CombineStencil(int order, const TValue* samples, Real h);

}  // namespace vortan
