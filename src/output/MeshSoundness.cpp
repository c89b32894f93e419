/*
 * Checks a triangle soup as a reader of a solid would see it. JoinPoints merges corners whose
 * single-precision coordinates are equal, then Check counts degenerate triangles, sorts directed
 * edges to find open, overused and misoriented ones, and unions vertices into edge-connected
 * pieces. The signed volume of each piece separates outward shells from inward ones, and an inward
 * piece counts as a cavity when the other pieces wind around it more than half a turn. The two
 * CheckSoundness overloads differ only in how they build the corner-to-point and
 * corner-to-joined-vertex arrays.
 */
#include "output/MeshSoundness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <cstring>
#include <numeric>

#include "output/KeySort.h"
#include "output/TriangleMesh.h"

namespace vortan {

namespace {

using Points = std::vector<std::array<float, 3>>;

// Points with equal coordinates get one number (-0 and 0 count as equal).
std::vector<std::uint32_t> JoinPoints(const Points& points, std::size_t& distinct) {
    using Key = std::array<std::uint32_t, 3>;
    // Each point is keyed by the bit patterns of its three floats; sorting brings equal keys
    // together, and each run of equal keys gets one number.
    std::vector<std::pair<Key, std::uint32_t>> keyed(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Key key{};
        for (std::size_t k = 0; k < 3; ++k) {
            // -0 compares equal to 0 and is replaced by +0, whose bits differ from those of -0;
            // without this the two would stay separate vertices.
            const float f = points[i][k] == 0 ? 0.0f : points[i][k];
            std::memcpy(&key[k], &f, sizeof f);
        }
        keyed[i] = {key, static_cast<std::uint32_t>(i)};
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> ids(points.size());
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // next rises at each change of key, so numbers run from 0 to distinct-1 in key order; e.g.
        // keys A, A, B give 0, 0, 1 and distinct 2.
        if (i > 0 && keyed[i].first != keyed[i - 1].first) ++next;
        ids[keyed[i].second] = next;
    }
    // Empty input gives 0 rather than next + 1.
    distinct = keyed.empty() ? 0 : next + 1;
    return ids;
}

// Finds a union-find root by path halving: each step links i to its grandparent, which shortens
// later searches.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// Triangles as corners: corner k of triangle t lies at points[at[3t + k]] and is the
// joined vertex id[3t + k].
class Check {
public:
    Check(const Points& points, const std::vector<std::uint32_t>& at, const std::vector<std::uint32_t>& id,
          std::size_t vertices)
        : points_(points), at_(at), id_(id) {
        s_.triangles = at.size() / 3;
        s_.vertices = vertices;
    }

    MeshSoundness Run() {
        // Each joined vertex starts as its own piece.
        std::vector<std::uint32_t> parent(s_.vertices);
        std::iota(parent.begin(), parent.end(), 0u);
        // Each directed edge as (smaller, larger) << 1 | runs from larger to smaller.
        std::vector<std::uint64_t> edges;
        edges.reserve(3 * s_.triangles);
        for (std::size_t t = 0; t < s_.triangles; ++t) {
            const std::uint32_t* v = &id_[3 * t];
            if (Degenerate(t)) ++s_.degenerate;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t a = v[k];
                const std::uint32_t b = v[(k + 1) % 3];
                const std::uint64_t lo = std::min(a, b);
                const std::uint64_t hi = std::max(a, b);
                // The undirected edge takes the bits above bit 0, so both directions of one edge
                // sort together, and bit 0 keeps the direction; e.g. 5→2 gives (2<<33)|(5<<1)|1.
                // hi fills bits 1..32 and lo bits 33..63, so ids stay below 2^31.
                edges.push_back((lo << 33) | (hi << 1) | (a > b ? 1u : 0u));
                // Joining the pieces of both ends of every edge makes the pieces edge-connected;
                // Pieces reads the roots only after all unions are done.
                parent[Root(parent, a)] = Root(parent, b);
            }
        }
        CountEdges(edges);
        Pieces(parent);
        return s_;
    }

private:
    MeshPoint Corner(std::size_t corner) const {
        const auto& p = points_[at_[corner]];
        return {p[0], p[1], p[2]};
    }

    bool Degenerate(std::size_t t) const {
        const std::uint32_t* id = &id_[3 * t];
        // Two corners joined into one vertex make the triangle degenerate without any geometry.
        if (id[0] == id[1] || id[1] == id[2] || id[0] == id[2]) return true;
        const MeshPoint a = Corner(3 * t), b = Corner(3 * t + 1), c = Corner(3 * t + 2);
        const double longest = std::max({Length(b - a), Length(c - b), Length(a - c)});
        // |cross| is the longest edge times the height over it, so the test is height > 1e-7 ×
        // longest; e.g. a 10 mm edge needs a height above 1e-6 mm. A NaN fails ">" and so counts
        // as degenerate.
        return !(Length(Cross(b - a, c - a)) > kDegenerateHeight * longest * longest);
    }

    void CountEdges(std::vector<std::uint64_t>& edges) {
        SortKeys(edges);
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i;
            while (j < edges.size() && (edges[j] >> 1) == (edges[i] >> 1)) ++j;
            const std::size_t uses = j - i;
            if (uses == 1) ++s_.openEdges;
            if (uses > 2) ++s_.overusedEdges;
            // Two uses in the same direction mean the two triangles wind oppositely; a consistent
            // pair crosses the edge once each way.
            if (uses == 2 && (edges[i] & 1) == (edges[i + 1] & 1)) ++s_.misoriented;
            i = j;
        }
    }

    // Volume of each piece, taken about the piece's first corner to keep the sums small;
    // a piece facing inwards is a hollow when another piece winds around it.
    void Pieces(std::vector<std::uint32_t>& parent) {
        // Both arrays are indexed by root vertex; origin holds the first corner of the piece, and
        // -1 marks a vertex that is no piece's root.
        std::vector<double> volume(s_.vertices, 0.0);
        std::vector<std::int64_t> origin(s_.vertices, -1);
        pieceOf_.resize(s_.triangles);
        for (std::size_t t = 0; t < s_.triangles; ++t) {
            const std::uint32_t piece = pieceOf_[t] = Root(parent, id_[3 * t]);
            if (origin[piece] < 0) origin[piece] = static_cast<std::int64_t>(3 * t);
            const MeshPoint o = Corner(static_cast<std::size_t>(origin[piece]));
            const MeshPoint a = Corner(3 * t) - o, b = Corner(3 * t + 1) - o, c = Corner(3 * t + 2) - o;
            // Adds the signed volume of the tetrahedron between the origin and the triangle; for a
            // closed piece facing outwards the sum is its positive volume.
            volume[piece] += Dot(a, Cross(b, c)) / 6;
        }
        for (std::size_t piece = 0; piece < s_.vertices; ++piece) {
            if (origin[piece] < 0) continue;
            ++s_.shells;
            s_.volume += volume[piece];
            // A zero volume skips the winding test and counts as inverted.
            if (volume[piece] > 0) continue;
            // Winding is costly; a soup with many inward pieces is broken anyway.
            if (volume[piece] < 0 && s_.cavities + s_.invertedShells < 16 &&
                Winding(static_cast<std::uint32_t>(piece), Corner(static_cast<std::size_t>(origin[piece]))) > 0.5) {
                ++s_.cavities;
            } else {
                ++s_.invertedShells;
            }
        }
    }

    // How many times the triangles of the other pieces wind around a point: about 1
    // inside a closed piece facing outwards, 0 outside.
    double Winding(std::uint32_t piece, const MeshPoint& point) const {
        double angle = 0;
        for (std::size_t t = 0; t < pieceOf_.size(); ++t) {
            if (pieceOf_[t] == piece) continue;
            const MeshPoint a = Corner(3 * t) - point, b = Corner(3 * t + 1) - point, c = Corner(3 * t + 2) - point;
            const double la = Length(a), lb = Length(b), lc = Length(c);
            angle +=
                2 * std::atan2(Dot(a, Cross(b, c)), la * lb * lc + Dot(a, b) * lc + Dot(a, c) * lb + Dot(b, c) * la);
        }
        return angle / (4 * std::numbers::pi);
    }

    const Points& points_;
    const std::vector<std::uint32_t>& at_;
    const std::vector<std::uint32_t>& id_;
    std::vector<std::uint32_t> pieceOf_;
    MeshSoundness s_;
};

}  // namespace

MeshSoundness CheckSoundness(const TriangleSoup& corners) {
    std::size_t vertices = 0;
    const std::vector<std::uint32_t> id = JoinPoints(corners, vertices);
    std::vector<std::uint32_t> at(corners.size());
    // In a soup each corner is its own point, so the corner-to-point map is the identity.
    std::iota(at.begin(), at.end(), 0u);
    return Check(corners, at, id, vertices).Run();
}

MeshSoundness CheckSoundness(const MeshPart& part) {
    Points points;
    points.reserve(part.vertices.size());
    // Vertices are converted to float first, so joining and degeneracy see the coordinates a file
    // stores.
    for (const MeshPoint& p : part.vertices)
        points.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    std::size_t vertices = 0;
    const std::vector<std::uint32_t> joined = JoinPoints(points, vertices);
    std::vector<std::uint32_t> at, id;
    at.reserve(3 * part.triangles.size());
    id.reserve(3 * part.triangles.size());
    for (const MeshTriangle& t : part.triangles) {
        for (std::uint32_t v : t.v) {
            // at indexes the part's own vertices, and id their joined numbers, so coincident
            // vertices of a part count as one.
            at.push_back(v);
            id.push_back(joined[v]);
        }
    }
    return Check(points, at, id, vertices).Run();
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
