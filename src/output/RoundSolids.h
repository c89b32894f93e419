#pragma once

#include <vector>

#include "output/TriangleMesh.h"

namespace vortan {

// Round things are cut into so many flat sides that no side lies further than this
// (in millimetres) from the true surface: smooth to the eye and to a printer's nozzle.
inline constexpr double kRoundness = 0.02;

// The number of sides for a circle of this radius, between least and most.
int RoundSides(double radius, int least, int most);

// A circle of points around centre in the plane of the unit vectors u and v
// (v = tangent x u); radius 0 is a single point. Its points start turn sides
// along from u: solids that meet (a rod ending where another begins, a sphere at a
// joint) then share no edge, which a reader would take for a tear in the surface.
struct MeshRing {
    MeshPoint centre;
    MeshPoint u;
    MeshPoint v;
    double radius = 0;
    double turn = 0;
};

// Rings joined in order into one closed solid facing outwards. A ring of radius 0
// is a pole; the first and the last ring, unless poles, get flat caps; with loop
// the last ring joins the first instead (a ring-shaped tube).
MeshPart SweepRings(const std::vector<MeshRing>& rings, int sides, bool loop);

MeshPart SphereMesh(const MeshPoint& centre, double radius);

// A round rod from a to b with flat ends; with arrowHead its end at b is a cone.
MeshPart RodMesh(const MeshPoint& a, const MeshPoint& b, double radius, bool arrowHead);

// A tube of the given radius along a path of points; a path whose last point is its
// first makes a closed ring. Empty when the path has no length.
MeshPart TubeMesh(std::vector<MeshPoint> path, double radius);

}  // namespace vortan
