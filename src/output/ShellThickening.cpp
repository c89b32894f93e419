#include "output/ShellThickening.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "output/GridSheet.h"
#include "output/KeySort.h"

namespace vortan {

namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};
// A triangle that faces away from the normal of one of its corners (cosine not above
// this) lies folded back over its neighbours; a needle-sharp tip still faces its own way.
constexpr double kFoldCosine = 0;
// A vertex normal shorter than this fraction of the areas around it has no side.
constexpr double kWeakestNormal = 1e-3;
// Copies of a split vertex move this fraction of their shortest edge apart.
constexpr double kSplitShift = 1e-3;

class CornerJoins {
public:
    explicit CornerJoins(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0u); }
    std::uint32_t Root(std::uint32_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void Join(std::uint32_t a, std::uint32_t b) { parent_[Root(a)] = Root(b); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(parent_.size()); }

private:
    std::vector<std::uint32_t> parent_;
};

std::uint32_t Next(std::uint32_t corner) { return corner % 3 == 2 ? corner - 2 : corner + 1; }

class Thickening {
public:
    Thickening(const MeshPart& sheet, double thickness)
        : sheet_(sheet), thickness_(thickness), corners_(3 * sheet.triangles.size()) {}

    ThickenedShell Run() {
        ThickenedShell result;
        if (sheet_.triangles.empty()) {
            result.problem = ThickeningProblem::Empty;
            return result;
        }
        if (!FindEdges()) {
            result.problem = ThickeningProblem::Folded;
            return result;
        }
        SplitPinchedVertices();
        if (!FindNormals()) {
            result.problem = ThickeningProblem::Folded;
            return result;
        }
        if (thickness_ > Extent()) {
            result.problem = ThickeningProblem::LargerThanSheet;
            return result;
        }
        if (!Offset()) {
            result.problem = ThickeningProblem::TooThick;
            return result;
        }
        result.shell = BuildShell();
        return result;
    }

private:
    std::uint32_t VertexAt(std::uint32_t corner) const { return sheet_.triangles[corner / 3].v[corner % 3]; }

    // Every edge must lie on one triangle (the boundary) or on two that run it in
    // opposite directions; corners of one vertex joined by such an edge belong to one fan.
    bool FindEdges() {
        // Each edge by its two vertices, with the corner it starts from.
        std::vector<std::uint64_t> keys;
        std::vector<std::uint32_t> starts;
        keys.reserve(corners_.size());
        starts.reserve(corners_.size());
        for (std::uint32_t c = 0; c < corners_.size(); ++c) {
            const std::uint64_t a = VertexAt(c), b = VertexAt(Next(c));
            keys.push_back((std::min(a, b) << 32) | std::max(a, b));
            starts.push_back(c);
        }
        SortKeys(keys, &starts);
        for (std::size_t i = 0; i < keys.size();) {
            std::size_t j = i;
            while (j < keys.size() && keys[j] == keys[i]) ++j;
            if (j - i == 1) {
                boundary_.push_back(starts[i]);
            } else if (j - i == 2) {
                if (!JoinAcross(starts[i], starts[i + 1])) return false;
            } else {
                return false;
            }
            i = j;
        }
        return true;
    }

    bool JoinAcross(std::uint32_t c1, std::uint32_t c2) {
        if (VertexAt(c1) == VertexAt(c2)) return false;  // both run the edge the same way
        corners_.Join(c1, Next(c2));
        corners_.Join(Next(c1), c2);
        return true;
    }

    // A vertex whose triangles form more than one fan gets one vertex per fan.
    void SplitPinchedVertices() {
        vertices_ = sheet_.vertices;
        triangles_ = sheet_.triangles;
        std::vector<std::uint32_t> fanVertex(corners_.size(), kNone);
        std::vector<bool> vertexTaken(vertices_.size(), false);
        std::vector<std::uint32_t> origin(vertices_.size());
        std::iota(origin.begin(), origin.end(), 0u);
        std::vector<bool> pinched(vertices_.size(), false);
        for (std::uint32_t c = 0; c < corners_.size(); ++c) {
            const std::uint32_t root = corners_.Root(c);
            if (fanVertex[root] == kNone) {
                const std::uint32_t v = VertexAt(c);
                if (!vertexTaken[v]) {
                    vertexTaken[v] = true;
                    fanVertex[root] = v;
                } else {
                    fanVertex[root] = static_cast<std::uint32_t>(vertices_.size());
                    vertices_.push_back(sheet_.vertices[v]);
                    origin.push_back(v);
                    pinched[v] = true;
                }
            }
            triangles_[c / 3].v[c % 3] = fanVertex[root];
        }
        std::vector<bool> moves(vertices_.size());
        bool any = false;
        for (std::size_t w = 0; w < vertices_.size(); ++w) any = (moves[w] = pinched[origin[w]]) || any;
        if (any) MoveApart(moves);
    }

    // Each copy of a split vertex moves a little towards the middle of its own fan.
    void MoveApart(const std::vector<bool>& moves) {
        std::vector<MeshPoint> towards(vertices_.size());
        std::vector<double> shortest(vertices_.size(), HUGE_VAL);
        for (const MeshTriangle& t : triangles_) {
            const MeshPoint centre = (1.0 / 3) * (vertices_[t.v[0]] + vertices_[t.v[1]] + vertices_[t.v[2]]);
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t w = t.v[k];
                if (!moves[w]) continue;
                towards[w] = towards[w] + Unit(centre - vertices_[w]);
                shortest[w] = std::min({shortest[w], Length(vertices_[t.v[(k + 1) % 3]] - vertices_[w]),
                                        Length(vertices_[t.v[(k + 2) % 3]] - vertices_[w])});
            }
        }
        for (std::size_t w = 0; w < vertices_.size(); ++w)
            if (moves[w] && std::isfinite(shortest[w]))
                vertices_[w] = vertices_[w] + (kSplitShift * shortest[w]) * Unit(towards[w]);
    }

    // Area-weighted vertex normals; a vertex whose triangles face every way has none,
    // and a triangle that faces away from a corner's normal is folded back.
    bool FindNormals() {
        normals_.assign(vertices_.size(), MeshPoint{});
        std::vector<double> area(vertices_.size(), 0.0);
        for (const MeshTriangle& t : triangles_) {
            const MeshPoint& a = vertices_[t.v[0]];
            const MeshPoint n = Cross(vertices_[t.v[1]] - a, vertices_[t.v[2]] - a);
            const double size = Length(n);
            for (std::uint32_t v : t.v) {
                normals_[v] = normals_[v] + n;
                area[v] += size;
            }
        }
        for (std::size_t v = 0; v < vertices_.size(); ++v) {
            if (area[v] == 0) continue;
            if (!(Length(normals_[v]) >= kWeakestNormal * area[v])) return false;
            normals_[v] = Unit(normals_[v]);
        }
        for (const MeshTriangle& t : triangles_) {
            const MeshPoint& a = vertices_[t.v[0]];
            const MeshPoint n = Unit(Cross(vertices_[t.v[1]] - a, vertices_[t.v[2]] - a));
            for (std::uint32_t v : t.v)
                if (!(Dot(n, normals_[v]) > kFoldCosine)) return false;
        }
        return true;
    }

    double Extent() const {
        MeshPoint lo = vertices_.front(), hi = vertices_.front();
        for (const MeshPoint& p : vertices_) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        return Length(hi - lo);
    }

    // Both copies of every triangle must keep facing the way the triangle faces.
    bool Offset() {
        const double h = thickness_ / 2;
        front_.resize(vertices_.size());
        back_.resize(vertices_.size());
        for (std::size_t v = 0; v < vertices_.size(); ++v) {
            front_[v] = vertices_[v] + h * normals_[v];
            back_[v] = vertices_[v] - h * normals_[v];
        }
        for (const MeshTriangle& t : triangles_) {
            const MeshPoint& a = vertices_[t.v[0]];
            const MeshPoint n = Cross(vertices_[t.v[1]] - a, vertices_[t.v[2]] - a);
            for (const std::vector<MeshPoint>* copy : {&front_, &back_}) {
                const MeshPoint& p = (*copy)[t.v[0]];
                const MeshPoint& q = (*copy)[t.v[1]];
                const MeshPoint& r = (*copy)[t.v[2]];
                if (!(Dot(Cross(q - p, r - p), n) > 0) || !HasArea(p, q, r)) return false;
            }
        }
        return true;
    }

    MeshPart BuildShell() const {
        MeshPart shell;
        const auto n = static_cast<std::uint32_t>(vertices_.size());
        shell.vertices = front_;
        shell.vertices.insert(shell.vertices.end(), back_.begin(), back_.end());
        shell.triangles.reserve(2 * triangles_.size() + 2 * boundary_.size());
        for (const MeshTriangle& t : triangles_) shell.triangles.push_back({t.v, false});
        for (const MeshTriangle& t : triangles_)
            shell.triangles.push_back({{t.v[0] + n, t.v[2] + n, t.v[1] + n}, true});
        // The wall under boundary edge a -> b runs b -> a along the front copy and a -> b along the back.
        for (const std::uint32_t c : boundary_) {
            const std::uint32_t a = triangles_[c / 3].v[c % 3];
            const std::uint32_t b = triangles_[c / 3].v[Next(c) % 3];
            shell.triangles.push_back({{a, a + n, b + n}, false});
            shell.triangles.push_back({{a, b + n, b}, false});
        }
        return shell;
    }

    const MeshPart& sheet_;
    double thickness_;
    CornerJoins corners_;
    std::vector<std::uint32_t> boundary_;  // corners that start a boundary edge
    std::vector<MeshPoint> vertices_;
    std::vector<MeshTriangle> triangles_;
    std::vector<MeshPoint> normals_;
    std::vector<MeshPoint> front_;
    std::vector<MeshPoint> back_;
};

}  // namespace

ThickenedShell ThickenSheet(const MeshPart& sheet, double thickness) { return Thickening(sheet, thickness).Run(); }

}  // namespace vortan
