#pragma once

#include <string>

#include "formula/Value.h"
#include "view/ScaleT.h"

namespace vortan {

// The distance that means parallel projection, and the view angle used with it.
inline constexpr Real kParallelDistance = 10000;
inline constexpr Real kParallelViewAngle = 0.05L;

// The quantity a rotate button (tags 1-8) or a view box changes.
enum class ViewQuantity { Horizontal, Vertical, Distance, ViewAngle };

inline constexpr int kFirstRotateTag = 1;
inline constexpr int kLastRotateTag = 8;

// Tags 1-2 turn the horizontal angle, 3-4 the vertical one, 5-6 change the
// distance and 7-8 the view angle.
ViewQuantity RotateTagQuantity(int tag);
bool IsAngleTag(int tag);

// The step of one repetition: 2, negative for even tags, times dragReverse for
// the angle tags; doubled with Shift and divided by 5 with Ctrl.
Real RotateStepSize(int tag, bool shift, bool ctrl, int dragReverse);

// Performs one step of size s of the tag on the view's settings: the angles grow
// by s, the distance is multiplied by 2^(s/25) and the zoom by 2^(-s/25), the
// view angle following the zoom. The view still has to be applied. Unknown tags
// change nothing.
void ApplyRotateStep(ScaleT& view, int tag, Real s);

// The texts of the view boxes: angles fixed with one decimal right-aligned in 6
// characters, the distance likewise in 7, the view angle with 5 significant
// digits cut to 6 characters behind a space.
std::u16string AngleBoxText(Real degrees);
std::u16string DistanceBoxText(Real distance);
std::u16string ViewAngleBoxText(Real degrees);
// The axis-length box shows 5 times the grid step.
std::u16string AxisLengthBoxText(Real width);

// Sets one quantity of the view settings to a typed value.
void SetViewQuantity(TViewSettings& view, ViewQuantity quantity, Real value);

}  // namespace vortan
