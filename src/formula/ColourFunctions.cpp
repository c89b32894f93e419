/*
 * Packs three colour intensities into one colour number, with red in the lowest byte, green times
 * 256 and blue times 65536. Rgb takes the intensities directly. Hsl first wraps the hue and clamps
 * saturation and lightness, then derives the intensities through a two-level hue ramp. Both hand
 * their three arguments to OnScalars with a per-number lambda.
 */
#include <cmath>

#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
// One colour channel 0-255 from an intensity 0-1 (ties to even, like every rounded argument).
Real Channel(Real intensity) { return std::nearbyint(std::fmin(255, std::fmax(0, intensity * 255))); }

// Example: (1, 0.5, 0) gives channels 255, 128 (127.5 ties to even) and 0, so 255 + 256*128 =
// 33023.
Real ColourNumber(Real r, Real g, Real b) { return Channel(r) + 256 * Channel(g) + 65536 * Channel(b); }

Real ClampUnit(Real x) { return std::fmin(1, std::fmax(0, x)); }

// Negative hues count back from 1, so -0.25 becomes 0.75.
Real WrappedHue(Real h) { return h >= 0 ? FractionPart(h) : 1 - FractionPart(-h); }

// t is shifted by at most one turn. The result rises from m1 to m2 over the first sixth, holds m2
// until one half, and falls back to m1 by two thirds.
Real HueRamp(Real m1, Real m2, Real t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0L / 6) return m1 + (m2 - m1) * 6 * t;
    if (t < 0.5L) return m2;
    if (t < 2.0L / 3) return m1 + (m2 - m1) * (2.0L / 3 - t) * 6;
    return m1;
}
}  // namespace

TValue Rgb(const TValue& r, const TValue& g, const TValue& b, FormulaEnvironment&) {
    return OnScalars(r, g, b, [](Real x, Real y, Real z) { return Scalar(ColourNumber(x, y, z)); });
}

TValue Hsl(const TValue& h, const TValue& s, const TValue& l, FormulaEnvironment&) {
    return OnScalars(h, s, l, [](Real hue, Real saturation, Real lightness) {
        hue = WrappedHue(hue);
        saturation = ClampUnit(saturation);
        lightness = ClampUnit(lightness);
        const Real m2 = lightness <= 0.5L ? lightness * (1 + saturation)
                                          : lightness + saturation - lightness * saturation;
        const Real m1 = 2 * lightness - m2;
        // Red reads the ramp a third of a turn ahead of the hue, and blue a third behind it.
        return Scalar(ColourNumber(HueRamp(m1, m2, hue + 1.0L / 3), HueRamp(m1, m2, hue),
                                   HueRamp(m1, m2, hue - 1.0L / 3)));
    });
}

}  // namespace vortan::builtins
