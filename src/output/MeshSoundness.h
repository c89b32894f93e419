#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace vortan {

// Three corners a triangle, as a file stores them: single precision, one
// triangle after another (STL), or expanded from an indexed file (OBJ).
using TriangleSoup = std::vector<std::array<float, 3>>;

// What a reader of a solid finds in a triangle soup whose corners are joined
// where their coordinates are equal.
struct MeshSoundness {
    std::size_t triangles = 0;
    std::size_t vertices = 0;
    std::size_t degenerate = 0;      // two corners joined, or no area to speak of
    std::size_t openEdges = 0;       // edges of one triangle only
    std::size_t overusedEdges = 0;   // edges of three or more triangles
    std::size_t misoriented = 0;     // edges that both their triangles run the same way
    std::size_t shells = 0;          // pieces joined by edges
    std::size_t cavities = 0;        // pieces facing inwards inside another piece (a hollow)
    std::size_t invertedShells = 0;  // other pieces whose volume is not positive
    double volume = 0;

    // Every edge shared by exactly two triangles.
    bool Watertight() const { return openEdges == 0 && overusedEdges == 0; }
    // Watertight, consistently facing outwards, without degenerate triangles.
    bool ClosedSolid() const {
        return triangles > 0 && Watertight() && misoriented == 0 && invertedShells == 0 && degenerate == 0;
    }
};

// A triangle is degenerate when two corners coincide or its height is below
// this fraction of its longest edge.
inline constexpr double kDegenerateHeight = 1e-7;

MeshSoundness CheckSoundness(const TriangleSoup& corners);

struct MeshPart;
// The same checks on a part as its file will store it, without spelling out the corners.
MeshSoundness CheckSoundness(const MeshPart& part);
// The corners of a part's triangles in the single precision files store.
TriangleSoup ToSoup(const MeshPart& part);

}  // namespace vortan
