#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vortan {

// Coordinates beyond a kilometre either side are refused: no printer or viewer wants
// them, and single precision would blur their millimetres.
inline constexpr double kCoordinateLimit = 1e6;

// A point of a model in millimetres. Models are built in double precision: the
// samples' extended precision buys nothing at print size and costs speed.
struct MeshPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline MeshPoint operator+(const MeshPoint& a, const MeshPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline MeshPoint operator-(const MeshPoint& a, const MeshPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline MeshPoint operator-(const MeshPoint& a) { return {-a.x, -a.y, -a.z}; }
inline MeshPoint operator*(double s, const MeshPoint& a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const MeshPoint& a, const MeshPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline MeshPoint Cross(const MeshPoint& a, const MeshPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const MeshPoint& a) { return std::sqrt(Dot(a, a)); }
// a with length 1; the zero vector stays zero.
inline MeshPoint Unit(const MeshPoint& a) {
    const double n = Length(a);
    return n > 0 ? (1 / n) * a : MeshPoint{};
}

// One triangle: three vertex indices, counter-clockwise seen from outside (from the
// front of an open sheet). back marks the triangles that show a figure's back
// side, which carry its back colour.
struct MeshTriangle {
    std::array<std::uint32_t, 3> v{};
    bool back = false;
};

// Vertices and the triangles between them: an open sheet or one or more closed shells.
struct MeshPart {
    std::vector<MeshPoint> vertices;
    std::vector<MeshTriangle> triangles;

    // Adds another part's vertices and triangles (renumbered) to this one.
    void Append(const MeshPart& other);
    // Reverses every triangle: inside becomes outside.
    void Flip();
    // The volume enclosed, positive when the triangles face outwards (meaningful for closed shells).
    double SignedVolume() const;
};

// One figure of the picture as triangles: a surface, a sphere, a tube, a solid.
struct MeshFigure {
    std::u16string name;           // the figure's letter ("P"), or "L3" for connected figure 3
    std::int32_t frontColour = 0;  // 0x00BBGGRR
    std::int32_t backColour = 0;
    bool closed = false;  // every shell of the mesh is a closed solid
    MeshPart mesh;
};

// A figure that is shown but has no triangles, and why.
struct MeshOmission {
    std::u16string name;
    std::u16string reason;
};

// The shown figures of a picture as triangles in millimetres, and what was left out.
struct MeshModel {
    std::vector<MeshFigure> figures;
    std::vector<MeshOmission> leftOut;

    std::size_t TriangleCount() const;
};

}  // namespace vortan
