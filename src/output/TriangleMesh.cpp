/*
 * Merges triangle meshes with renumbered indices, reverses their orientation, measures the volume
 * they enclose and counts a model's triangles over its figures.
 */
#include "output/TriangleMesh.h"

#include <utility>

namespace vortan {

void MeshPart::Append(const MeshPart& other) {
    // Appended indices are shifted by the old vertex count: with 10 vertices here, vertex 0 of
    // other becomes 10.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    triangles.reserve(triangles.size() + other.triangles.size());
    for (MeshTriangle t : other.triangles) {
        for (std::uint32_t& v : t.v) v += offset;
        triangles.push_back(t);
    }
}

void MeshPart::Flip() {
    for (MeshTriangle& t : triangles) std::swap(t.v[1], t.v[2]);
}

double MeshPart::SignedVolume() const {
    double six = 0;
    for (const MeshTriangle& t : triangles) {
        const MeshPoint& a = vertices[t.v[0]];
        // Dot(a, Cross(b - a, c - a)) equals a·(b×c), six times the signed volume of the
        // tetrahedron from the origin to the triangle; over a closed shell these terms add up to
        // the enclosed volume.
        six += Dot(a, Cross(vertices[t.v[1]] - a, vertices[t.v[2]] - a));
    }
    return six / 6;
}

std::size_t MeshModel::TriangleCount() const {
    std::size_t n = 0;
    for (const MeshFigure& f : figures) n += f.mesh.triangles.size();
    return n;
}

}  // namespace vortan
