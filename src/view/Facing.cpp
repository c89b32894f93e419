/*
 * Decides whether a polygon faces the eye by comparing the eye-to-centre direction with the
 * polygon's normal.
 */
#include "view/Facing.h"

namespace vortan {

namespace {

// Divides by the vertex count, so an empty span would divide by zero; FacingFront calls it only
// with three or more vertices.
Vec3 Mean(std::span<const Vec3> vertices) {
    Vec3 sum;
    for (const Vec3& v : vertices) sum = sum + v;
    return sum / static_cast<Real>(vertices.size());
}

Vec3 Normal(std::span<const Vec3> p) {
    if (p.size() == 4) return Cross((p[3] - p[0]) + (p[2] - p[1]), (p[3] - p[2]) + (p[0] - p[1]));
    return Cross(p[2] - p[1], p[0] - p[1]);
}

}  // namespace

bool FacingFront(std::span<const Vec3> vertices, const Vec3& eye) {
    if (vertices.size() < 3) return true;
    // Zero counts as front, so a polygon seen exactly edge-on is front.
    return Dot(Mean(vertices) - eye, Normal(vertices)) <= 0;
}

}  // namespace vortan
