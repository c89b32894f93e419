#pragma once

#include <vector>

#include "formula/Value.h"
#include "view/Canvas.h"

namespace vortan {

enum StereoModeCode : int {
    StereoNormal = 0,     // "通常視"
    StereoCrossEyed = 1,  // "交差法"
    StereoParallel = 2,   // "平行法"
    StereoTwoColourFull = 3,
    StereoTwoColourHalf = 4,  // "２色法"
};

enum class StereoColour { Normal, Cyan, Red };

inline constexpr Colour kStereoCyan = 0xFFFF00;  // RGB(0, 255, 255)
inline constexpr Colour kStereoRed = 0x0000FF;   // RGB(255, 0, 0)

// One drawing of the whole picture. The drawing code sets the view's EyeShift, draws
// the picture, keeps only the given pixel columns of it when `clipped`, shifts it
// `offsetX` pixels to the right, draws every colour in the overlay colour unless it
// is Normal, and ANDs its pixels with what is already there when `andCombined`.
// After the last pass EyeShift goes back to 0.
struct TStereoPass {
    Real EyeShift = 0;
    bool clipped = false;
    int clipLeft = 0;   // first column kept
    int clipRight = 0;  // last column kept
    int offsetX = 0;
    StereoColour colour = StereoColour::Normal;
    bool andCombined = false;
};

Colour StereoOverlayColour(StereoColour colour);

// The sideways eye shift of a stereo pair: 0.8 x distance / zoom (0 when that is not a number).
Real StereoShiftFor(Real viewD, Real viewZoom);

// The passes that draw the picture in a stereo mode on a drawing area `width` pixels
// wide; referenceWidth scales the shift of the side-by-side modes. An unknown mode
// draws normally.
std::vector<TStereoPass> StereoPasses(int mode, int width, Real stereoShift, Real referenceWidth);

}  // namespace vortan
