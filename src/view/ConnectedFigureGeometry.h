#pragma once

#include <optional>
#include <span>
#include <vector>

#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/PointValue.h"
#include "view/ScaleT.h"

namespace vortan {

// The world geometry of connected figures: turning vectors, arc points, planes
// cut to a box, and the pixel outline of a world polygon's visible part.

bool IsFiniteVec(const Vec3& v);

// v with the given length; v must be non-zero.
Vec3 ScaledTo(const Vec3& v, Real length);

// v turned by angle (radians) about the axis, right-handed; the axis need not be a unit vector.
Vec3 RotateAbout(const Vec3& v, const Vec3& axis, Real angle);

// The angle between two non-zero vectors, 0 to pi.
Real AngleBetween(const Vec3& a, const Vec3& b);

// The centre and the two arms a = V2 - V1, b = V3 - V1 of an angle, arc, circle or
// right-angle mark, with the axis a x b about which a turns towards b.
struct TArcFrame {
    Vec3 centre;
    Vec3 a;
    Vec3 b;
    Vec3 axis;
};

// Empty when an arm is zero, the arms are parallel or a value is not finite.
std::optional<TArcFrame> ArcFrame(const Vec3& V1, const Vec3& V2, const Vec3& V3);

// Points along an arc of the given angle: max(minimum, [15 angle]), ties to even.
int ArcPointCount(Real angle, int minimum = 12);

// count points centre + r turned about the axis by i * sweep / divisions, i = 0 ... count - 1.
std::vector<Vec3> ArcPoints(const Vec3& centre, const Vec3& r, const Vec3& axis, Real sweep, int count, int divisions);

// The polygon in which the plane through P with normal n cuts the box [lo, hi]^3:
// its crossings with the box's twelve edges (ends included), repeated points
// dropped, ordered by descending angle around their mean point. Empty when fewer
// than three points remain.
std::vector<Vec3> PlaneInBox(const Vec3& P, const Vec3& n, Real lo, Real hi);

// The world points as samples projected for the current view, ready for DrawALine.
std::vector<TLocusPoint> ProjectedSamples(const ScaleT& view, std::span<const Vec3> points);

// The pixel polygon of the part of a world polygon that lies in front of the eye,
// cut to the coordinate limit; empty when nothing of it can be filled.
std::vector<PixelPoint> VisiblePolygonPixels(const ScaleT& view, std::span<const Vec3> polygon);

}  // namespace vortan
