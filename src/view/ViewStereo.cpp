/*
 * Builds the drawing passes for each stereo mode, together with the overlay colour and eye shift
 * they use. Side-by-side modes give two clipped passes, each shifted into its half of the area.
 * Two-colour modes give cyan and red passes with opposite shifts, ANDed together. Any other mode
 * gets one default pass.
 */
#include "view/ViewStereo.h"

#include <cmath>

namespace vortan {

namespace {

TStereoPass SideBySidePass(Real eyeShift, int p, int half, int offsetX) {
    TStereoPass pass;
    pass.EyeShift = eyeShift;
    pass.clipped = true;
    pass.clipLeft = p;
    pass.clipRight = half + p;
    pass.offsetX = offsetX;
    return pass;
}

// The first image fills the left half, the second the right half, each cut out of its own full-size drawing.
std::vector<TStereoPass> SideBySidePasses(int mode, int width, Real stereoShift, Real referenceWidth) {
    Real eyeShift = referenceWidth > 0 ? stereoShift * width / referenceWidth : stereoShift;
    const int half = width / 2;
    const int p = mode == StereoCrossEyed ? width / 6 : width / 3;
    if (mode == StereoCrossEyed) eyeShift = -eyeShift;
    const int q = half - p;
    // With width 600 in parallel mode, p is 200 and q is 100. The first pass keeps columns 200 to
    // 500 and moves them to 0. The second keeps 100 to 400 and moves them to 300.
    return {SideBySidePass(eyeShift, p, half, -p), SideBySidePass(-eyeShift, q, half, half - q)};
}

TStereoPass ColourPass(Real eyeShift, StereoColour colour) {
    TStereoPass pass;
    pass.EyeShift = eyeShift;
    pass.colour = colour;
    pass.andCombined = true;
    return pass;
}

std::vector<TStereoPass> TwoColourPasses(int mode, Real stereoShift) {
    const Real eyeShift = mode == StereoTwoColourFull ? stereoShift : stereoShift / 2;
    return {ColourPass(eyeShift, StereoColour::Cyan), ColourPass(-eyeShift, StereoColour::Red)};
}

}  // namespace

Colour StereoOverlayColour(StereoColour colour) {
    switch (colour) {
        case StereoColour::Cyan: return kStereoCyan;
        case StereoColour::Red: return kStereoRed;
        default: return 0;
    }
}

Real StereoShiftFor(Real viewD, Real viewZoom) {
    // 0.04 times 20 gives the factor 0.8. A zero zoom makes the quotient infinite or NaN, and that
    // becomes 0.
    const Real shift = viewD * 0.04L * 20 / viewZoom;
    return std::isfinite(shift) ? shift : 0;
}

std::vector<TStereoPass> StereoPasses(int mode, int width, Real stereoShift, Real referenceWidth) {
    switch (mode) {
        case StereoCrossEyed:
        case StereoParallel: return SideBySidePasses(mode, width, stereoShift, referenceWidth);
        case StereoTwoColourFull:
        case StereoTwoColourHalf: return TwoColourPasses(mode, stereoShift);
        default: return {TStereoPass{}};
    }
}

}  // namespace vortan
