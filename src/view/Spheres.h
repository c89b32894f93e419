#pragma once

#include <array>

#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/FigureDrawing.h"
#include "view/Pens.h"

namespace vortan {

inline constexpr int kCirclePoints = 91;  // the first and the last coincide
using TCircle = std::array<Vec3, kCirclePoints>;

// How a sphere is drawn: the first pen draws the outline and the front parts of the
// great circles, the second pen their back parts when front and back are told apart.
struct TSphereStyle {
    Colour colour = 0;
    Colour colour2 = 0;
    int width = 1;  // width numbers
    int width2 = 1;
    int style = 1;  // line style numbers
    int style2 = 1;
    bool frontBackOn = false;
    bool outlineOnly = false;  // no great circles
    Colour fillColour = kWhite;
    int pattern = 0;
    bool afterimage = false;  // colours lightened as afterimages, never filled
};

// The great circle through the centre parallel to coordinate plane 0 (xy), 1 (xz) or 2 (yz).
TCircle GreatCircle(const Vec3& C, Real r, int plane);
// The circle along which the lines from the eye touch the sphere; the eye must be outside.
TCircle TangencyCircle(const Vec3& C, Real r, const Vec3& eye);

// A sphere with centre C and radius r: its outline (the circle of tangency seen from
// the eye, only when the eye is outside the sphere), filled on request, and three
// great circles unless the style asks for the outline only. In the two-dimensional
// mode it is the circle of radius r in the horizontal plane through C instead.
void DrawSPhere(const TFigureDrawing& drawing, Canvas& canvas, const TSphereStyle& style, bool fill, Real r,
                const Vec3& C);

}  // namespace vortan
