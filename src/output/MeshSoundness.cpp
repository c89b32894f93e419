#include "output/MeshSoundness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <cstring>
#include <numeric>

#include "output/TriangleMesh.h"

namespace vortan {

namespace {

// Corners with equal coordinates get one number (-0 and 0 count as equal).
std::vector<std::uint32_t> JoinCorners(const TriangleSoup& corners, std::size_t& distinct) {
    using Key = std::array<std::uint32_t, 3>;
    std::vector<std::pair<Key, std::uint32_t>> keyed(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Key key{};
        for (std::size_t k = 0; k < 3; ++k) {
            const float f = corners[i][k] == 0 ? 0.0f : corners[i][k];
            std::memcpy(&key[k], &f, sizeof f);
        }
        keyed[i] = {key, static_cast<std::uint32_t>(i)};
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> ids(corners.size());
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (i > 0 && keyed[i].first != keyed[i - 1].first) ++next;
        ids[keyed[i].second] = next;
    }
    distinct = keyed.empty() ? 0 : next + 1;
    return ids;
}

bool Degenerate(const TriangleSoup& corners, std::size_t t, const std::uint32_t* id) {
    if (id[0] == id[1] || id[1] == id[2] || id[0] == id[2]) return true;
    MeshPoint p[3];
    for (std::size_t k = 0; k < 3; ++k) p[k] = {corners[3 * t + k][0], corners[3 * t + k][1], corners[3 * t + k][2]};
    const double longest = std::max({Length(p[1] - p[0]), Length(p[2] - p[1]), Length(p[0] - p[2])});
    const double twiceArea = Length(Cross(p[1] - p[0], p[2] - p[0]));
    return !(twiceArea > kDegenerateHeight * longest * longest);
}

MeshPoint Corner(const TriangleSoup& corners, std::size_t i) { return {corners[i][0], corners[i][1], corners[i][2]}; }

// How many times the triangles of the other pieces wind around a point: about 1
// inside a closed piece facing outwards, 0 outside.
double Winding(const TriangleSoup& corners, const std::vector<std::uint32_t>& pieceOf, std::uint32_t piece,
               const MeshPoint& point) {
    double angle = 0;
    for (std::size_t t = 0; t < pieceOf.size(); ++t) {
        if (pieceOf[t] == piece) continue;
        const MeshPoint a = Corner(corners, 3 * t) - point, b = Corner(corners, 3 * t + 1) - point,
                        c = Corner(corners, 3 * t + 2) - point;
        const double la = Length(a), lb = Length(b), lc = Length(c);
        angle += 2 * std::atan2(Dot(a, Cross(b, c)), la * lb * lc + Dot(a, b) * lc + Dot(a, c) * lb + Dot(b, c) * la);
    }
    return angle / (4 * std::numbers::pi);
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

MeshSoundness CheckSoundness(const TriangleSoup& corners) {
    MeshSoundness s;
    s.triangles = corners.size() / 3;
    const std::vector<std::uint32_t> id = JoinCorners(corners, s.vertices);
    // Each directed edge as (smaller, larger) << 1 | runs from larger to smaller.
    std::vector<std::uint64_t> edges;
    edges.reserve(3 * s.triangles);
    std::vector<std::uint32_t> parent(s.vertices);
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::size_t t = 0; t < s.triangles; ++t) {
        const std::uint32_t* v = &id[3 * t];
        if (Degenerate(corners, t, v)) ++s.degenerate;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t a = v[k];
            const std::uint32_t b = v[(k + 1) % 3];
            const std::uint64_t lo = std::min(a, b);
            const std::uint64_t hi = std::max(a, b);
            edges.push_back((lo << 33) | (hi << 1) | (a > b ? 1u : 0u));
            parent[Root(parent, a)] = Root(parent, b);
        }
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i;
        while (j < edges.size() && (edges[j] >> 1) == (edges[i] >> 1)) ++j;
        const std::size_t uses = j - i;
        if (uses == 1) ++s.openEdges;
        if (uses > 2) ++s.overusedEdges;
        if (uses == 2 && (edges[i] & 1) == (edges[i + 1] & 1)) ++s.misoriented;
        i = j;
    }
    // Volume of each piece, taken about the piece's first corner to keep the sums small.
    std::vector<double> volume(s.vertices, 0.0);
    std::vector<std::int64_t> origin(s.vertices, -1);
    std::vector<std::uint32_t> pieceOf(s.triangles);
    for (std::size_t t = 0; t < s.triangles; ++t) {
        const std::uint32_t piece = pieceOf[t] = Root(parent, id[3 * t]);
        if (origin[piece] < 0) origin[piece] = static_cast<std::int64_t>(3 * t);
        const auto& o = corners[static_cast<std::size_t>(origin[piece])];
        MeshPoint p[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& c = corners[3 * t + k];
            p[k] = {double(c[0]) - o[0], double(c[1]) - o[1], double(c[2]) - o[2]};
        }
        volume[piece] += Dot(p[0], Cross(p[1], p[2])) / 6;
    }
    for (std::size_t piece = 0; piece < s.vertices; ++piece) {
        if (origin[piece] < 0) continue;
        ++s.shells;
        s.volume += volume[piece];
        if (volume[piece] > 0) continue;
        const MeshPoint inside = Corner(corners, static_cast<std::size_t>(origin[piece]));
        // Winding is costly; a soup with many inward pieces is broken anyway.
        if (volume[piece] < 0 && s.cavities + s.invertedShells < 16 && Winding(corners, pieceOf, static_cast<std::uint32_t>(piece), inside) > 0.5) {
            ++s.cavities;
        } else {
            ++s.invertedShells;
        }
    }
    return s;
}

TriangleSoup ToSoup(const MeshPart& part) {
    TriangleSoup soup;
    soup.reserve(3 * part.triangles.size());
    for (const MeshTriangle& t : part.triangles) {
        for (std::uint32_t v : t.v) {
            const MeshPoint& p = part.vertices[v];
            soup.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        }
    }
    return soup;
}

}  // namespace vortan
