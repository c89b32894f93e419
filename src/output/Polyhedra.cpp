/*
 * Builds triangle meshes for flat polygons and for closed solids with flat faces.
 * TriangulatePolygon projects a polygon into its own plane and cuts it by ear clipping.
 * PolygonSheet uses those triangles directly, while the solids lay their side triangles by hand
 * and cut their end faces through AddFace. FaceOutwards then checks that every face produced its
 * full number of triangles and flips a part whose signed volume is negative. A failed face yields
 * an empty part rather than a solid with a hole.
 */
#include "output/Polyhedra.h"

#include <algorithm>
#include <cmath>

namespace vortan {

namespace {

struct Flat {
    double x;
    double y;
};

double Turn(const Flat& a, const Flat& b, const Flat& c) {
    // Twice the signed area of triangle abc, positive when c lies left of a→b (counter-clockwise);
    // (0,0), (1,0), (0,1) gives 1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(const Flat& p, const Flat& a, const Flat& b, const Flat& c) {
    // Points on an edge count as inside, so a vertex that merely touches an ear still blocks it.
    // The corners must already be counter-clockwise.
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// The polygon's points in its own plane, seen from the side its vertex order faces.
bool Flatten(const std::vector<MeshPoint>& polygon, std::vector<Flat>& flat, double& scale) {
    MeshPoint centre;
    // The centre is the mean of the vertices. Summing the cross products of neighbouring offsets
    // from it gives twice the vector area, pointing to the side the vertex order faces.
    for (const MeshPoint& p : polygon) centre = centre + p;
    centre = (1.0 / static_cast<double>(polygon.size())) * centre;
    MeshPoint normal;
    double perimeter = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MeshPoint a = polygon[i] - centre;
        const MeshPoint b = polygon[(i + 1) % polygon.size()] - centre;
        normal = normal + Cross(a, b);
        perimeter += Length(b - a);
    }
    // The flatness test is relative to the perimeter squared, so it does not depend on units. The
    // negated comparison also rejects NaN, and a collinear polygon gives a zero normal and is
    // rejected.
    if (!(Length(normal) > 1e-9 * perimeter * perimeter)) return false;
    const MeshPoint n = Unit(normal);
    // The helper axis is x unless n is nearly parallel to x, so the cross product never comes near
    // zero.
    const MeshPoint e1 = Unit(Cross(n, std::fabs(n.x) < 0.9 ? MeshPoint{1, 0, 0} : MeshPoint{0, 1, 0}));
    // e2 = n × e1 makes (e1, e2, n) right-handed, so a counter-clockwise turn about n gives a
    // positive Turn in the flat coordinates.
    const MeshPoint e2 = Cross(n, e1);
    for (const MeshPoint& p : polygon) flat.push_back({Dot(p - centre, e1), Dot(p - centre, e2)});
    scale = perimeter * perimeter;
    return true;
}

void AddFace(MeshPart& part, const std::vector<std::uint32_t>& face, bool reversed) {
    std::vector<MeshPoint> points;
    for (std::uint32_t v : face) points.push_back(part.vertices[v]);
    // TriangulatePolygon indexes into points; the indices are mapped back through face to the
    // part's vertex ids.
    for (const auto& t : TriangulatePolygon(points)) {
        MeshTriangle triangle{{face[t[0]], face[t[1]], face[t[2]]}, false};
        // Swapping two corners reverses the winding, which turns the face to the other side.
        if (reversed) std::swap(triangle.v[1], triangle.v[2]);
        part.triangles.push_back(triangle);
    }
}

bool FaceOutwards(MeshPart& part, std::size_t expectedTriangles) {
    // An n-sided face gives n - 2 triangles, so any shortfall means a face failed to triangulate.
    if (part.triangles.size() != expectedTriangles) return false;
    const double volume = part.SignedVolume();
    if (volume < 0) part.Flip();
    // Zero volume means the solid is flat or degenerate and is rejected after any flip.
    return volume != 0;
}

std::uint32_t Add(MeshPart& part, const MeshPoint& p) {
    part.vertices.push_back(p);
    return static_cast<std::uint32_t>(part.vertices.size() - 1);
}

}  // namespace

std::vector<std::array<std::uint32_t, 3>> TriangulatePolygon(const std::vector<MeshPoint>& polygon) {
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<Flat> flat;
    double scale = 0;
    if (polygon.size() < 3 || !Flatten(polygon, flat, scale)) return triangles;
    // A corner turning by less than 1e-12 of the perimeter squared counts as straight, so
    // collinear corners are never clipped as ears.
    const double tiny = 1e-12 * scale;
    std::vector<std::uint32_t> left(polygon.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i],
                                c = left[(i + 1) % left.size()];
            // Only strictly convex corners can be ears.
            if (!(Turn(flat[a], flat[b], flat[c]) > tiny)) continue;
            const bool blocked = std::any_of(left.begin(), left.end(), [&](std::uint32_t k) {
                return k != a && k != b && k != c && InTriangle(flat[k], flat[a], flat[b], flat[c]);
            });
            if (blocked) continue;
            triangles.push_back({a, b, c});
            // Removing b makes a and c neighbours; the scan then restarts from the beginning.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full pass with no ear means the polygon crosses itself, and every triangle found so
        // far is discarded.
        if (!clipped) return {};
    }
    // A degenerate final triangle is dropped, leaving the list one short; the solids detect this
    // through their triangle count.
    if (Turn(flat[left[0]], flat[left[1]], flat[left[2]]) > tiny) triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

MeshPart PolygonSheet(const std::vector<MeshPoint>& polygon) {
    MeshPart sheet;
    sheet.vertices = polygon;
    // The sheet's vertices are the polygon itself, so the indices are used unchanged.
    for (const auto& t : TriangulatePolygon(polygon)) sheet.triangles.push_back({t, false});
    return sheet;
}

// Each side face runs its base edge the way the base's vertex order does, so the
// base itself is laid the other way round.
MeshPart PyramidMesh(const MeshPoint& apex, const std::vector<MeshPoint>& base) {
    MeshPart part;
    const std::size_t c = base.size();
    if (c < 3) return {};
    const std::uint32_t top = Add(part, apex);
    std::vector<std::uint32_t> ring;
    for (const MeshPoint& p : base) ring.push_back(Add(part, p));
    // One side triangle per base edge, each running the edge in base order.
    for (std::size_t j = 0; j < c; ++j) part.triangles.push_back({{top, ring[j], ring[(j + 1) % c]}, false});
    AddFace(part, ring, true);
    // c side triangles plus c - 2 base triangles: a square base gives 4 + 2 = 6.
    return FaceOutwards(part, 2 * c - 2) ? part : MeshPart{};
}

MeshPart PrismMesh(const std::vector<MeshPoint>& bottom, const std::vector<MeshPoint>& top) {
    MeshPart part;
    // Vertices beyond the shorter ring's count are ignored.
    const std::size_t m = std::min(bottom.size(), top.size());
    if (m < 3) return {};
    std::vector<std::uint32_t> B, T;
    for (std::size_t k = 0; k < m; ++k) B.push_back(Add(part, bottom[k]));
    for (std::size_t k = 0; k < m; ++k) T.push_back(Add(part, top[k]));
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t k1 = (k + 1) % m;
        // The quad B[k], B[k1], T[k1], T[k] is split along its diagonal B[k]–T[k1].
        part.triangles.push_back({{B[k], B[k1], T[k1]}, false});
        part.triangles.push_back({{B[k], T[k1], T[k]}, false});
    }
    AddFace(part, B, true);
    AddFace(part, T, false);
    // 2m side triangles plus m - 2 for each end; a box (m = 4) gives 8 + 4 = 12.
    return FaceOutwards(part, 2 * m + 2 * (m - 2)) ? part : MeshPart{};
}

MeshPart BoxMesh(const MeshPoint& lo, const MeshPoint& hi) {
    // The bottom runs counter-clockwise seen from +z when lo < hi. If lo and hi are swapped on
    // some axis, the volume changes sign and FaceOutwards flips the part.
    const std::vector<MeshPoint> bottom{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
    std::vector<MeshPoint> top = bottom;
    for (MeshPoint& p : top) p.z = hi.z;
    return PrismMesh(bottom, top);
}

}  // namespace vortan
