/*
 * Computes the intersection points behind the Intr and IntrP builtins: two lines, a line with a
 * plane or a sphere, and the common point of three planes and spheres. Lines are a point and a
 * direction and planes a point and a normal, none of them normalised. Each solver writes through
 * an output parameter and returns false for parallel, skew or degenerate input, which the builtins
 * turn into an undefined vector through VectorIf. Where two points exist, the sign of a sphere's
 * radius picks which one is returned.
 */
#include <array>
#include <cmath>

#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
// Bound on the triple product of both directions and the offset between the lines; a larger value
// counts as skew.
constexpr Real kSkewTolerance = 1e-9L;
constexpr Real kParallel = 1e-17L;  // squared length of a cross product of directions

// The direction runs from a to b.
Line LineThrough(const TValue& a, const TValue& b) { return Line{ToVec3(a), ToVec3(b) - ToVec3(a)}; }

// The normal is the cross product of two edges, zero when the points are collinear.
Plane PlaneThrough(const TValue& a, const TValue& b, const TValue& c) {
    const Vec3 p = ToVec3(a);
    return Plane{p, Cross(ToVec3(b) - p, ToVec3(c) - p)};
}

bool MeetLines(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3& point) {
    const Vec3 u = b - a, v = d - c;
    const Vec3 n = Cross(v, u);
    if (std::fabs(Dot(n, a - c)) > kSkewTolerance || Norm2(n) < kParallel) return false;
    // s solves a + s·u = c + t·v. Example: a(0,0,0), b(1,0,0), c(2,−1,0), d(2,1,0) give n
    // (0,0,−2), s 8/4 = 2 and the point (2,0,0).
    const Real s = Dot(Cross(c - a, v), Cross(u, v)) / Norm2(n);
    point = a + s * u;
    return true;
}

// A surface of intrP: a plane (point, normal vector) or a sphere (centre, radius).
struct Surface {
    bool sphere = false;
    Plane plane;
    Sphere ball;
};

Surface SurfaceOf(const TValue& point, const TValue& second) {
    Surface s;
    // A scalar second argument makes a sphere with that radius, and a vector makes a plane with
    // that normal.
    s.sphere = IsScalar(second);
    if (s.sphere)
        s.ball = Sphere{ToVec3(point), second.value};
    else
        s.plane = Plane{ToVec3(point), ToVec3(second)};
    return s;
}

// Every sphere but the last is replaced in its place by its radical plane with the last
// sphere; the meeting line of the two planes (directed by the cross product of their
// normals in argument order) is cut with the last sphere, whose radius sign picks the point.
bool MeetSurfaces(std::array<Surface, 3> s, Vec3& point) {
    int last = -1;
    for (int i = 0; i < 3; ++i)
        if (s[static_cast<std::size_t>(i)].sphere) last = i;
    // With no sphere, the three planes are solved directly.
    if (last < 0) return SolveThreePlanes(s[0].plane, s[1].plane, s[2].plane, point);
    const Sphere cut = s[static_cast<std::size_t>(last)].ball;
    std::array<Plane, 2> planes;
    std::size_t found = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == last) continue;
        const Surface& si = s[static_cast<std::size_t>(i)];
        // found ends at 2, since exactly one surface is the cut sphere.
        planes[found++] = si.sphere ? RadicalPlane(si.ball, cut) : si.plane;
    }
    Line line;
    // Fails when the two planes are parallel or their line misses the sphere.
    return MeetPlanes(planes[0], planes[1], line) && CutLineWithSphere(line, cut, point);
}

bool ThreeSurfaces(const TValue* args, Vec3& point) {
    for (int i = 0; i < 6; i += 2)
        if (!IsVector(args[i]) || (!IsVector(args[i + 1]) && !IsScalar(args[i + 1]))) return false;
    return MeetSurfaces({SurfaceOf(args[0], args[1]), SurfaceOf(args[2], args[3]), SurfaceOf(args[4], args[5])},
                        point);
}

bool TwoSpheresOnGround(const TValue* args, Vec3& point) {
    Surface ground;
    // The plane z = 0 through the origin.
    ground.plane = Plane{Vec3{}, Vec3{0, 0, 1}};
    return MeetSurfaces({SurfaceOf(args[0], args[1]), SurfaceOf(args[2], args[3]), ground}, point);
}

bool IntrPForm(const TValue* args, int count, Vec3& point) {
    // Patterns are tried in this order. In IntrP, "VVVV" is a line cut with a plane given by a
    // point and a normal, not two lines as in Intr.
    if (Matches(args, count, "VVVVV")) return CutLineWithPlane(LineThrough(args[0], args[1]),
                                                               PlaneThrough(args[2], args[3], args[4]), point);
    if (Matches(args, count, "VVVS"))
        return CutLineWithSphere(LineThrough(args[0], args[1]), Sphere{ToVec3(args[2]), args[3].value}, point);
    if (Matches(args, count, "VVVV"))
        return CutLineWithPlane(LineThrough(args[0], args[1]), Plane{ToVec3(args[2]), ToVec3(args[3])}, point);
    if (Matches(args, count, "VSVS")) return TwoSpheresOnGround(args, point);
    return count == 6 && ThreeSurfaces(args, point);
}
}  // namespace

bool CutLineWithPlane(const Line& line, const Plane& plane, Vec3& point) {
    const Real along = Dot(plane.normal, line.direction);
    // The squared cosine between normal and direction must exceed kParallel, which scales the test
    // by both lengths; a zero normal or direction also fails.
    if (along * along <= kParallel * Norm2(plane.normal) * Norm2(line.direction)) return false;
    point = line.point + (Dot(plane.normal, plane.point - line.point) / along) * line.direction;
    return true;
}

// Of the two points, the one reached first along the line for a positive radius, the other for a negative one.
bool CutLineWithSphere(const Line& line, const Sphere& sphere, Vec3& point) {
    Vec3 foot;
    // Fails only for a zero direction.
    if (!FootOnLine(sphere.centre, line.point, line.point + line.direction, foot)) return false;
    const Real d = Norm(foot - sphere.centre);
    const Real r = std::fabs(sphere.radius);
    if (d > r) return false;
    // Half the chord by Pythagoras; a tangent line gives 0, so both choices give the foot.
    const Real half = std::sqrt((r - d) * (r + d));
    const Vec3 step = (half / Norm(line.direction)) * line.direction;
    // foot − step lies earlier along the direction.
    point = sphere.radius > 0 ? foot - step : foot + step;
    return true;
}

bool MeetPlanes(const Plane& first, const Plane& second, Line& line) {
    const Vec3 u = Cross(first.normal, second.normal);
    const Real u2 = Norm2(u);
    // Parallel or coincident planes have no single line.
    if (u2 < kParallel) return false;
    const Real d1 = Dot(first.normal, first.point), d2 = Dot(second.normal, second.point);
    // The point is the one on the line closest to the origin: it satisfies both plane equations
    // and is perpendicular to u.
    line = Line{(d1 * Cross(second.normal, u) + d2 * Cross(u, first.normal)) / u2, u};
    return true;
}

bool SolveThreePlanes(const Plane& p1, const Plane& p2, const Plane& p3, Vec3& point) {
    const Real det = Triple(p1.normal, p2.normal, p3.normal);
    // The exact zero test means nearly parallel normals still give a solution, with a large
    // coordinate.
    if (det == 0) return false;
    const Real d1 = Dot(p1.normal, p1.point), d2 = Dot(p2.normal, p2.point), d3 = Dot(p3.normal, p3.point);
    point = (d1 * Cross(p2.normal, p3.normal) + d2 * Cross(p3.normal, p1.normal) +
             d3 * Cross(p1.normal, p2.normal)) / det;
    return true;
}

// The plane of equal power with respect to both spheres; its normal points from the first centre to the second.
Plane RadicalPlane(const Sphere& first, const Sphere& second) {
    const Vec3 n = second.centre - first.centre;
    const Real n2 = Norm2(n);
    // Concentric spheres give a zero normal, which makes MeetPlanes find no line.
    if (n2 == 0) return Plane{first.centre, n};
    const Real power = (Norm2(second.centre) - Norm2(first.centre) + first.radius * first.radius -
                        second.radius * second.radius) / 2;
    // The point is shifted along n from the first centre until n · point equals power, the plane's
    // constant.
    return Plane{first.centre + ((power - Dot(n, first.centre)) / n2) * n, n};
}

TValue Intr(const TValue* args, int count, FormulaEnvironment&) {
    Vec3 point;
    // Two lines, AB and CD.
    if (Matches(args, count, "VVVV") && AllDefined(args, count)) {
        const bool ok = MeetLines(ToVec3(args[0]), ToVec3(args[1]), ToVec3(args[2]), ToVec3(args[3]), point);
        return VectorIf(ok, point);
    }
    // Line AB with the plane through the last three points.
    if (!Matches(args, count, "VVVVV") || !AllDefined(args, count)) return NoVector();
    const bool ok =
        CutLineWithPlane(LineThrough(args[0], args[1]), PlaneThrough(args[2], args[3], args[4]), point);
    return VectorIf(ok, point);
}

TValue IntrP(const TValue* args, int count, FormulaEnvironment&) {
    Vec3 point;
    // Every argument must be defined before any pattern is tried.
    if (!AllDefined(args, count)) return NoVector();
    const bool ok = IntrPForm(args, count, point);
    return VectorIf(ok, point);
}

}  // namespace vortan::builtins
