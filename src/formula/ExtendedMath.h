#pragma once

#include "formula/Value.h"

namespace vortan::xmath {

// Sine and cosine of 80-bit arguments. The result is within a hair of half an
// ulp of the true value (it is the correctly rounded one for all but a tiny
// fraction of arguments), several times faster than the C library's long double
// functions. Arguments beyond the fast range reduction go to the C library; NaN
// and infinities give NaN.
Real Sin(Real x);
Real Cos(Real x);
void SinCos(Real x, Real& sine, Real& cosine);

// The same over arrays (out may alias x); computing both of one argument shares
// the range reduction.
void SinArray(const Real* x, Real* out, int n);
void CosArray(const Real* x, Real* out, int n);
void SinCosArray(const Real* x, Real* sine, Real* cosine, int n);

}  // namespace vortan::xmath
