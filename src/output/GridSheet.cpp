/*
 * Turns a sampled surface of two parameters into an open triangle sheet in millimetres. Grid reads
 * samples from Pdata starting at index 1, row by row with lastPointNo columns, converts them, and
 * records which are defined and whether any lies beyond the limit. Joins is a union-find over
 * sample indices: JoinSamples merges rows or columns that shrink to a point and opposite edges
 * that meet. BuildGridSheet then gives each root one vertex, adds two triangles per fully defined
 * cell while skipping degenerate ones, and drops the vertices left unused.
 */
#include "output/GridSheet.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vortan {

namespace {

constexpr double kAreaHeight = 1e-6;    // see HasArea
constexpr double kJoinDistance = 1e-9;  // samples this close (relative to the surface's size) are one point

class Grid {
public:
    // Pdata[0] is skipped, so rows × columns must not exceed size − 1. A locus that is not
    // two-dimensional, or smaller than 2 × 2, leaves an empty grid of 0 rows.
    Grid(const Tlocus& locus, double scale) : rows_(locus.lastpointNo2), columns_(locus.lastPointNo) {
        const long long count = static_cast<long long>(rows_) * columns_;
        if (locus.dimension != 2 || rows_ < 2 || columns_ < 2 ||
            count > static_cast<long long>(locus.Pdata.size()) - 1) {
            rows_ = columns_ = 0;
            return;
        }
        points_.resize(static_cast<std::size_t>(count));
        defined_.assign(static_cast<std::size_t>(count), false);
        MeshPoint lo{HUGE_VAL, HUGE_VAL, HUGE_VAL};
        MeshPoint hi = -lo;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const TLocusPoint& s = locus.Pdata[i + 1];
            if (!s.effective) continue;
            // A sample beyond the limit stays undefined but marks the whole grid too large.
            if (!ToMillimetres(s.pxv, s.pyv, s.pzv, scale, points_[i])) {
                tooLarge_ = true;
                continue;
            }
            defined_[i] = true;
            lo = {std::min(lo.x, points_[i].x), std::min(lo.y, points_[i].y), std::min(lo.z, points_[i].z)};
            hi = {std::max(hi.x, points_[i].x), std::max(hi.y, points_[i].y), std::max(hi.z, points_[i].z)};
        }
        // hi.x >= lo.x holds only if some sample is defined; otherwise the join distance stays 0
        // and only identical points coincide.
        if (hi.x >= lo.x) joinDistance_ = kJoinDistance * Length(hi - lo);
    }

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    bool TooLarge() const { return tooLarge_; }
    std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r) * columns_ + c; }
    bool Defined(std::size_t i) const { return defined_[i]; }
    const MeshPoint& Point(std::size_t i) const { return points_[i]; }
    bool Coincide(std::size_t a, std::size_t b) const { return Length(points_[a] - points_[b]) <= joinDistance_; }

private:
    int rows_;
    int columns_;
    std::vector<MeshPoint> points_;
    std::vector<bool> defined_;
    bool tooLarge_ = false;
    double joinDistance_ = 0;
};

class Joins {
public:
    explicit Joins(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }
    std::size_t Root(std::size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void Join(std::size_t a, std::size_t b) { parent_[Root(a)] = Root(b); }

private:
    std::vector<std::size_t> parent_;
};

// A line of samples (a row or a column) whose defined samples are all one point.
template <typename At>
void JoinIfPoint(const Grid& grid, Joins& joins, int length, At at) {
    // Every defined sample is compared with the first defined one, so all must lie within the join
    // distance of that sample.
    std::size_t first = 0;
    int defined = 0;
    for (int k = 0; k < length; ++k) {
        const std::size_t i = at(k);
        if (!grid.Defined(i)) continue;
        if (defined++ == 0) {
            first = i;
        } else if (!grid.Coincide(first, i)) {
            return;
        }
    }
    // A line with fewer than two defined samples joins nothing.
    if (defined < 2) return;
    for (int k = 0; k < length; ++k)
        if (grid.Defined(at(k))) joins.Join(first, at(k));
}

// Whether every pair of defined samples of two lines coincides, pairing sample k of
// the first with sample k (or, reversed, length - 1 - k) of the second.
template <typename First, typename Second>
bool LinesMeet(const Grid& grid, int length, First first, Second second, bool reversed) {
    int pairs = 0;
    for (int k = 0; k < length; ++k) {
        const std::size_t a = first(k);
        const std::size_t b = second(reversed ? length - 1 - k : k);
        if (!grid.Defined(a) || !grid.Defined(b)) continue;
        if (!grid.Coincide(a, b)) return false;
        ++pairs;
    }
    // At least two coinciding pairs are needed, so edges that touch at a single sample do not
    // count as a seam.
    return pairs >= 2;
}

// Opposite grid edges that meet are joined sample by sample; meeting the other way
// round means front and back are one side.
template <typename First, typename Second>
void JoinSeam(const Grid& grid, Joins& joins, int length, First first, Second second, bool& twisted) {
    // The direct pairing is tried first; a twist is only recorded when the edges do not meet
    // directly but do meet reversed. Reversed edges are not joined.
    if (LinesMeet(grid, length, first, second, false)) {
        for (int k = 0; k < length; ++k)
            if (grid.Defined(first(k)) && grid.Defined(second(k))) joins.Join(first(k), second(k));
    } else if (LinesMeet(grid, length, first, second, true)) {
        twisted = true;
    }
}

void JoinSamples(const Grid& grid, Joins& joins, bool& twisted) {
    const int R = grid.Rows();
    const int C = grid.Columns();
    for (int r = 0; r < R; ++r) JoinIfPoint(grid, joins, C, [&](int c) { return grid.Index(r, c); });
    for (int c = 0; c < C; ++c) JoinIfPoint(grid, joins, R, [&](int r) { return grid.Index(r, c); });
    // The first and last columns are compared along the rows, then the first and last rows along
    // the columns.
    JoinSeam(
        grid, joins, R, [&](int r) { return grid.Index(r, 0); }, [&](int r) { return grid.Index(r, C - 1); }, twisted);
    JoinSeam(
        grid, joins, C, [&](int c) { return grid.Index(0, c); }, [&](int c) { return grid.Index(R - 1, c); }, twisted);
}

}  // namespace

bool ToMillimetres(Real x, Real y, Real z, double millimetresPerUnit, MeshPoint& out) {
    const Real s = millimetresPerUnit;
    const Real X = x * s, Y = y * s, Z = z * s;
    const Real limit = kCoordinateLimit;
    // The negated test also rejects NaN, whose comparisons are all false.
    if (!(std::fabs(X) <= limit && std::fabs(Y) <= limit && std::fabs(Z) <= limit)) return false;
    out = {static_cast<double>(X), static_cast<double>(Y), static_cast<double>(Z)};
    return true;
}

bool HasArea(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
    const double longest = std::max({Length(b - a), Length(c - b), Length(a - c)});
    // |cross| equals the longest edge times the height onto it, so this asks for height > 1e-6 ×
    // longest edge; with a 10 mm edge the height must exceed 1e-5 mm.
    return Length(Cross(b - a, c - a)) > kAreaHeight * longest * longest;
}

void DropUnusedVertices(MeshPart& part) {
    constexpr std::uint32_t kUnused = ~std::uint32_t{0};
    // New numbers follow the order in which triangles first use each vertex.
    std::vector<std::uint32_t> number(part.vertices.size(), kUnused);
    std::vector<MeshPoint> kept;
    for (MeshTriangle& t : part.triangles) {
        for (std::uint32_t& v : t.v) {
            if (number[v] == kUnused) {
                number[v] = static_cast<std::uint32_t>(kept.size());
                kept.push_back(part.vertices[v]);
            }
            v = number[v];
        }
    }
    part.vertices = std::move(kept);
}

GridSheet BuildGridSheet(const Tlocus& locus, double millimetresPerUnit) {
    GridSheet result;
    const Grid grid(locus, millimetresPerUnit);
    result.tooLarge = grid.TooLarge();
    if (grid.Rows() == 0 || result.tooLarge) return result;
    const int R = grid.Rows();
    const int C = grid.Columns();
    Joins joins(static_cast<std::size_t>(R) * C);
    JoinSamples(grid, joins, result.twisted);

    MeshPart& sheet = result.sheet;
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Indexed by the root's sample index, so all samples joined together share one vertex, placed
    // at the root's position.
    std::vector<std::uint32_t> vertexOfRoot(static_cast<std::size_t>(R) * C, kNone);
    auto vertex = [&](int r, int c) {
        const std::size_t root = joins.Root(grid.Index(r, c));
        if (vertexOfRoot[root] == kNone) {
            vertexOfRoot[root] = static_cast<std::uint32_t>(sheet.vertices.size());
            sheet.vertices.push_back(grid.Point(root));
        }
        return vertexOfRoot[root];
    };
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Corners that were joined into one vertex (as at a pole or a seam) drop that triangle, so
        // such a cell gives one triangle or none.
        if (a == b || b == c || a == c) return;
        if (!HasArea(sheet.vertices[a], sheet.vertices[b], sheet.vertices[c])) return;
        sheet.triangles.push_back({{a, b, c}, false});
    };
    sheet.triangles.reserve(static_cast<std::size_t>(R - 1) * (C - 1) * 2);
    for (int r = 0; r + 1 < R; ++r) {
        for (int c = 0; c + 1 < C; ++c) {
            if (!grid.Defined(grid.Index(r, c)) || !grid.Defined(grid.Index(r, c + 1)) ||
                !grid.Defined(grid.Index(r + 1, c + 1)) || !grid.Defined(grid.Index(r + 1, c)))
                continue;
            // The corners run (r,c), (r,c+1), (r+1,c+1), (r+1,c), and the cell is split along the
            // diagonal from a to d.
            const std::uint32_t a = vertex(r, c), b = vertex(r, c + 1), d = vertex(r + 1, c + 1), e = vertex(r + 1, c);
            add(a, b, d);
            add(a, d, e);
        }
    }
    // Vertices of joined samples whose cells were all skipped are removed here.
    DropUnusedVertices(sheet);
    return result;
}

}  // namespace vortan
