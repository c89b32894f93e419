/*
 * Turns one connected figure, with its vertices already in millimetres, into triangles.
 * SegmentShapes::Build picks a builder by shape type; it returns a reason string when there are no
 * triangles, or sets tooLarge. Flat shapes all end in BuildPlate, which thickens a polygon sheet
 * into a closed plate: polygons, planes, rectangles flat in one direction, and filled arcs and
 * circles. Lines and rays are cut to the cube |x|,|y|,|z| ≤ boxHalf, and planes are clipped with
 * PlaneInBox using boxHalf. BuildSegmentMesh wraps a single Build call in a SegmentMesh.
 */
#include "output/SegmentMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "output/Polyhedra.h"
#include "output/RoundSolids.h"
#include "output/ShellThickening.h"
#include "view/ConnectedFigureGeometry.h"

namespace vortan {

namespace {

constexpr char16_t kMark[] = u"角の印";
constexpr char16_t kOutside[] = u"表示範囲の外";
constexpr char16_t kPlateTooThin[] = u"厚みより小さい";

class SegmentShapes {
public:
    SegmentShapes(const MeshOptions& options, double boxHalf) : options_(options), boxHalf_(boxHalf) {}

    // The triangles of one connected figure; a reason when it has none.
    std::u16string Build(const Tsegment& seg, const std::vector<MeshPoint>& v, MeshPart& mesh, bool& tooLarge) {
        // Each case indexes v directly, so v must hold the vertices its shape needs, such as two
        // for segments and three for arcs and planes.
        const double R = options_.tubeRadius;
        switch (seg.SegType) {
        case ShapeSegment: mesh = RodMesh(v[0], v[1], R, false); return {};
        case ShapeArrow: mesh = RodMesh(v[0], v[1], R, true); return {};
        case ShapeLine:
        case ShapeRay: return BuildLine(seg.SegType == ShapeRay, v[0], v[1], mesh);
        case ShapeRectangle: return BuildBox(v[0], v[1], mesh);
        case ShapePolyline:
            // Rods join consecutive vertices, and spheres of the same radius fill the joints at
            // inner vertices only.
            for (std::size_t i = 0; i + 1 < v.size(); ++i) mesh.Append(RodMesh(v[i], v[i + 1], R, false));
            for (std::size_t i = 1; i + 1 < v.size(); ++i) mesh.Append(SphereMesh(v[i], R));
            return {};
        case ShapePolygon: return BuildPlate(v, mesh);
        case ShapeArc:
        case ShapeCircle: return BuildArc(seg, v, mesh);
        case ShapePyramid: {
            // The first vertex is the apex and the rest form the base.
            const std::vector<MeshPoint> base(v.begin() + 1, v.end());
            mesh = PyramidMesh(v[0], base);
            return mesh.triangles.empty() ? kNoSizeReason : std::u16string{};
        }
        case ShapePrism: {
            std::vector<MeshPoint> bottom, top;
            // Vertices alternate between bottom and top; an odd trailing vertex is ignored.
            for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
                bottom.push_back(v[k]);
                top.push_back(v[k + 1]);
            }
            mesh = PrismMesh(bottom, top);
            return mesh.triangles.empty() ? kNoSizeReason : std::u16string{};
        }
        case ShapeSphere: {
            // The radius is the distance from v[0] to v[1]; radius 0 gives an empty mesh with no
            // reason, which the caller records as no size.
            const double radius = Length(v[1] - v[0]);
            if (!(radius < kCoordinateLimit)) {
                tooLarge = true;
                return {};
            }
            mesh = radius > 0 ? SphereMesh(v[0], radius) : MeshPart{};
            return {};
        }
        case ShapePlane: return BuildPlane(seg, v, mesh);
        case ShapeAngle:
        case ShapeRightAngle: return kMark;
        default: return kNoSizeReason;
        }
    }

    // Straight lines and rays end where they leave the box of the picture's axes.
    std::u16string BuildLine(bool ray, const MeshPoint& a, const MeshPoint& b, MeshPart& mesh) {
        const MeshPoint d = b - a;
        if (!(Length(d) > 0)) return kNoSizeReason;
        const double A = boxHalf_;
        // The line is a + s·d, and each axis narrows [low, high] to the s values inside that slab;
        // a ray starts at s = 0.
        double low = ray ? 0 : -HUGE_VAL, high = HUGE_VAL;
        const double from[3] = {a.x, a.y, a.z}, along[3] = {d.x, d.y, d.z};
        for (int k = 0; k < 3; ++k) {
            if (along[k] == 0) {
                // A direction with no component on this axis never crosses its slab, so the line
                // is either inside for every s or missed entirely.
                if (std::fabs(from[k]) > A) return kOutside;
                continue;
            }
            // For example, A = 10, from = 2 and along = 4 give s1 = -3 and s2 = 2, so this axis
            // keeps s in [-3, 2].
            const double s1 = (-A - from[k]) / along[k], s2 = (A - from[k]) / along[k];
            low = std::max(low, std::min(s1, s2));
            high = std::min(high, std::max(s1, s2));
        }
        // An empty interval means the line misses the cube, or the ray points away from it.
        if (!(low < high)) return kOutside;
        mesh = RodMesh(a + low * d, a + high * d, options_.tubeRadius, false);
        return {};
    }

    // A box; flat in one direction it is a rectangle plate, flatter still it has no size.
    std::u16string BuildBox(const MeshPoint& p, const MeshPoint& q, MeshPart& mesh) {
        const MeshPoint lo{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
        const MeshPoint hi{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
        const MeshPoint size = hi - lo;
        // For example, p = (0,0,0) and q = (2,3,0) give flat = 1, which becomes a rectangle in the
        // plane z = 0.
        const int flat = (size.x == 0) + (size.y == 0) + (size.z == 0);
        if (flat == 0) {
            mesh = BoxMesh(lo, hi);
            return {};
        }
        if (flat > 1) return kNoSizeReason;
        std::vector<MeshPoint> rectangle;
        if (size.x == 0) {
            rectangle = {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}};
        } else if (size.y == 0) {
            rectangle = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}};
        } else {
            rectangle = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
        }
        return BuildPlate(rectangle, mesh);
    }

    // Arcs and circles are tubes; filled, their sector or disc is a plate as well.
    std::u16string BuildArc(const Tsegment& seg, const std::vector<MeshPoint>& v, MeshPart& mesh) {
        const auto world = [](const MeshPoint& p) { return Vec3{p.x, p.y, p.z}; };
        const std::optional<TArcFrame> frame = ArcFrame(world(v[0]), world(v[1]), world(v[2]));
        if (!frame) return kNoSizeReason;
        const bool circle = seg.SegType == ShapeCircle;
        const Real sweep = circle ? 2 * std::numbers::pi_v<Real> : AngleBetween(frame->a, frame->b);
        // A full circle always uses 91 points; an arc's count depends on its sweep.
        const int count = circle ? 91 : ArcPointCount(sweep);
        std::vector<MeshPoint> points;
        for (const Vec3& p : ArcPoints(frame->centre, frame->a, frame->axis, sweep, count, count - 1))
            points.push_back({static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)});
        mesh = TubeMesh(points, options_.tubeRadius);
        // With option1, an arc also gets rods from v[1] to v[0] and from v[0] to v[2], which
        // outline its sector.
        if (seg.option1 && !circle) {
            mesh.Append(RodMesh(v[1], v[0], options_.tubeRadius, false));
            mesh.Append(RodMesh(v[0], v[2], options_.tubeRadius, false));
        }
        // A filled figure adds a plate: the disc without the last arc point, or the sector with
        // v[0] first. If the plate fails, only the tube is kept and no reason is given.
        if (seg.DcolorNO != kNoColour) {
            std::vector<MeshPoint> area = points;
            if (circle) {
                area.pop_back();
            } else {
                area.insert(area.begin(), v[0]);
            }
            MeshPart plate;
            if (BuildPlate(area, plate).empty()) mesh.Append(plate);
        }
        return {};
    }

    std::u16string BuildPlane(const Tsegment& seg, const std::vector<MeshPoint>& v, MeshPart& mesh) {
        const MeshPoint n = Cross(v[1] - v[0], v[2] - v[0]);
        // Three collinear vertices give a zero normal, so the plane has no size.
        if (!(Length(n) > 0)) return kNoSizeReason;
        const double A = boxHalf_;
        std::vector<MeshPoint> polygon;
        for (const Vec3& p : PlaneInBox({v[0].x, v[0].y, v[0].z}, {n.x, n.y, n.z}, seg.option1 ? 0 : -A, A))
            polygon.push_back({static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)});
        if (polygon.empty()) return kOutside;
        // The box gives the polygon's corners in some order; the plane's front is where n points.
        const std::vector<std::array<std::uint32_t, 3>> triangles = TriangulatePolygon(polygon);
        if (!triangles.empty()) {
            // Only the first triangle's winding is checked against n, and the whole polygon is
            // reversed if needed.
            const auto& t = triangles.front();
            if (Dot(Cross(polygon[t[1]] - polygon[t[0]], polygon[t[2]] - polygon[t[0]]), n) < 0)
                std::reverse(polygon.begin(), polygon.end());
        }
        return BuildPlate(polygon, mesh);
    }

    // A flat figure as a plate of the given thickness (or the default one), its back
    // side facing away from the front of the figure.
    std::u16string BuildPlate(const std::vector<MeshPoint>& polygon, MeshPart& mesh) {
        const MeshPart sheet = PolygonSheet(polygon);
        if (sheet.triangles.empty()) return kNoSizeReason;
        // When no thickness is given, kDefaultPlateThickness is used, so plates exist even when
        // surfaces stay open sheets.
        const double thickness = options_.thickness > 0 ? options_.thickness : kDefaultPlateThickness;
        ThickenedShell plate = ThickenSheet(sheet, thickness);
        // A plate thicker than its own extent gets its own reason; every other thickening problem
        // is reported as not solid.
        if (plate.problem == ThickeningProblem::LargerThanSheet) return kPlateTooThin;
        if (plate.problem != ThickeningProblem::None) return kNotSolidReason;
        mesh = std::move(plate.shell);
        return {};
    }

private:
    // options_ is a reference, so a SegmentShapes must not outlive the options it was built with;
    // BuildSegmentMesh keeps it local.
    const MeshOptions& options_;
    double boxHalf_;
};

}  // namespace

SegmentMesh BuildSegmentMesh(const Tsegment& seg, const std::vector<MeshPoint>& v, const MeshOptions& options,
                             double boxHalf) {
    SegmentMesh result;
    SegmentShapes shapes(options, boxHalf);
    result.reason = shapes.Build(seg, v, result.mesh, result.tooLarge);
    return result;
}

}  // namespace vortan
