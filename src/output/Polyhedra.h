#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "output/TriangleMesh.h"

namespace vortan {

// Triangles covering a simple polygon (by index into it), counter-clockwise about
// the normal its vertex order gives; empty when the polygon has no area or crosses itself.
std::vector<std::array<std::uint32_t, 3>> TriangulatePolygon(const std::vector<MeshPoint>& polygon);

// A polygon as an open sheet whose front is the side its vertex order faces.
MeshPart PolygonSheet(const std::vector<MeshPoint>& polygon);

// Closed solids facing outwards; empty when a face cannot be cut into triangles.
// A pyramid from its apex and base; a prism from its bottom and top (vertex k of the
// one joined to vertex k of the other); an axis-parallel box from its lowest and
// highest corners.
MeshPart PyramidMesh(const MeshPoint& apex, const std::vector<MeshPoint>& base);
MeshPart PrismMesh(const std::vector<MeshPoint>& bottom, const std::vector<MeshPoint>& top);
MeshPart BoxMesh(const MeshPoint& lo, const MeshPoint& hi);

}  // namespace vortan
