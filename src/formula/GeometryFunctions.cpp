/*
 * Implements the point-geometry builtins of formulas: midpoints and division points, walking along
 * a polygon, perpendicular feet and distances, reflections, and the circum-, gravity, in- and
 * orthocentres of triangles and tetrahedra. Each builtin first checks that its arguments are
 * defined vectors in an accepted count or pattern. It returns an undefined vector, through
 * NoVector or VectorIf with false, when that check fails or the construction is degenerate. Foot
 * is shared by PerpFoot, PerpLen and Symmetry. FootOnLine, FootOnPlane and Circumcentre sit
 * outside the anonymous namespace; the sphere cut in Intersections.cpp uses FootOnLine.
 */
#include <cmath>

#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
// A parameter larger than this in magnitude gives no point, which keeps its integer part small
// enough to cast and reduce.
constexpr Real kMaxPolygonParameter = 2147483646;

// True only when each of the first count arguments is a defined vector; a count of 0 gives true.
bool DefinedPoints(const TValue* args, int count) {
    for (int i = 0; i < count; ++i)
        if (!IsDefinedVector(args[i])) return false;
    return true;
}

// The foot on the line (three arguments) or the plane (four arguments) through args[1..].
bool Foot(const TValue* args, int count, Vec3& foot) {
    // args[0] is the point to project. The line runs through args[1] and args[2], the plane
    // through args[1] to args[3], and a degenerate line or plane makes the helper fail.
    if (count < 3 || count > 4 || !DefinedPoints(args, count)) return false;
    const Vec3 p = ToVec3(args[0]), a = ToVec3(args[1]), b = ToVec3(args[2]);
    return count == 3 ? FootOnLine(p, a, b, foot) : FootOnPlane(p, a, b, ToVec3(args[3]), foot);
}

// Half the length of the cross product of two edges from a.
Real TriangleArea(const Vec3& a, const Vec3& b, const Vec3& c) { return Norm(Cross(b - a, c - a)) / 2; }

// Centre of gravity of points with positive weights; false when a weight is 0.
template <std::size_t N>
bool WeightedCentre(const Vec3 (&points)[N], const Real (&weights)[N], Vec3& centre) {
    Vec3 sum;
    Real total = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Weights here are lengths or areas, so a zero means a degenerate triangle or tetrahedron;
        // rejecting it also keeps total above zero for the division.
        if (weights[i] == 0) return false;
        sum = sum + weights[i] * points[i];
        total += weights[i];
    }
    centre = sum / total;
    return true;
}

bool TriangleIncentre(const Vec3& a, const Vec3& b, const Vec3& c, Vec3& centre) {
    const Vec3 points[3] = {a, b, c};
    // Each vertex is weighted by the length of the opposite side. Example: A(0,0,0), B(3,0,0),
    // C(0,4,0) give weights 5, 4, 3, so the centre is (12,12,0)/12 = (1,1,0), one unit from each
    // leg.
    const Real sides[3] = {Norm(c - b), Norm(a - c), Norm(b - a)};
    return WeightedCentre(points, sides, centre);
}

bool TetrahedronIncentre(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3& centre) {
    const Vec3 points[4] = {a, b, c, d};
    // Each vertex is weighted by the area of the face opposite it.
    const Real faces[4] = {TriangleArea(b, c, d), TriangleArea(a, c, d), TriangleArea(a, b, d),
                           TriangleArea(a, b, c)};
    return WeightedCentre(points, faces, centre);
}

// The perpendicular bisector plane of AB.
Plane Bisector(const Vec3& a, const Vec3& b) { return Plane{(a + b) / 2, b - a}; }
}  // namespace

bool FootOnLine(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& foot) {
    const Vec3 d = b - a;
    // A and B coincide, so there is no line.
    if (Norm2(d) == 0) return false;
    // Adds the projection of p − a onto the direction. Example: p(1,1,0), a(0,0,0), b(2,0,0) give
    // 2/4·(2,0,0), so the foot is (1,0,0).
    foot = a + (Dot(p - a, d) / Norm2(d)) * d;
    return true;
}

bool FootOnPlane(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c, Vec3& foot) {
    const Vec3 n = Cross(b - a, c - a);
    // A zero normal means the three points are collinear or coincide.
    if (Norm2(n) == 0) return false;
    // Removes the component of p − a along the normal.
    foot = p - (Dot(p - a, n) / Norm2(n)) * n;
    return true;
}

bool Circumcentre(const Vec3& a, const Vec3& b, const Vec3& c, Vec3& centre) {
    const Vec3 u = a - c, v = b - c;
    const Vec3 w = Cross(u, v);
    if (Norm2(w) == 0) return false;
    // The circumcentre relative to C is ((|u|²v − |v|²u) × w) / (2|w|²); a zero w means the points
    // are collinear, which was rejected above.
    centre = c + Cross(Norm2(u) * v - Norm2(v) * u, w) / (2 * Norm2(w));
    return true;
}

TValue Mid(const TValue* args, int count, FormulaEnvironment&) {
    if (Matches(args, count, "VV") && AllDefined(args, count))
        return ToValue((ToVec3(args[0]) + ToVec3(args[1])) / 2);
    // Two points give the midpoint. With "VVSS" the first point has weight n and the second weight
    // m, dividing AB in the ratio m:n. Example: A(0,0,0), B(3,0,0), m 1, n 2 give (1,0,0).
    if (!Matches(args, count, "VVSS") || !AllDefined(args, count)) return NoVector();
    const Real m = args[2].value, n = args[3].value;
    // Opposite weights have no division point.
    if (m + n == 0) return NoVector();
    return ToValue((n * ToVec3(args[0]) + m * ToVec3(args[1])) / (m + n));
}

TValue Polygon(const TValue* args, int count, FormulaEnvironment&) {
    if (count < 2 || !IsDefinedScalar(args[0]) || !DefinedPoints(args + 1, count - 1)) return NoVector();
    const Real t = args[0].value;
    if (std::fabs(t) > kMaxPolygonParameter) return NoVector();
    const Real whole = IntPart(t);
    const long long n = count - 1;
    // The integer part of t picks edge k among the count − 1 vertices, wrapped into 0..n−1 even
    // when the remainder is negative. The fraction then moves toward the next vertex, and the last
    // edge closes back to the first. Example: three vertices and t 4.5 give k 1, halfway from
    // args[2] to args[3].
    const long long k = ((static_cast<long long>(whole) % n) + n) % n;
    const Vec3 from = ToVec3(args[1 + k]), to = ToVec3(args[1 + (k + 1) % n]);
    return ToValue(from + (t - whole) * (to - from));
}

TValue PerpFoot(const TValue* args, int count, FormulaEnvironment&) {
    Vec3 foot;
    const bool ok = Foot(args, count, foot);
    return VectorIf(ok, foot);
}

TValue PerpLen(const TValue* args, int count, FormulaEnvironment&) {
    Vec3 foot;
    if (!Foot(args, count, foot)) return NoVector();
    return Scalar(Norm(ToVec3(args[0]) - foot));
}

TValue Symmetry(const TValue* args, int count, FormulaEnvironment&) {
    // With two points, args[0] is reflected through the point args[1].
    if (count == 2 && DefinedPoints(args, count)) return ToValue(2 * ToVec3(args[1]) - ToVec3(args[0]));
    Vec3 foot;
    const bool ok = Foot(args, count, foot);
    // With three or four points, args[0] is mirrored through its foot on the line or plane.
    return VectorIf(ok, 2 * foot - ToVec3(args[0]));
}

TValue Ccentr(const TValue* args, int count, FormulaEnvironment&) {
    if (count < 3 || count > 4 || !DefinedPoints(args, count)) return NoVector();
    const Vec3 a = ToVec3(args[0]), b = ToVec3(args[1]), c = ToVec3(args[2]);
    Vec3 centre;
    const bool ok = count == 3 ? Circumcentre(a, b, c, centre)
                               : SolveThreePlanes(Bisector(a, b), Bisector(a, c), Bisector(a, ToVec3(args[3])), centre);
    return VectorIf(ok, centre);
}

TValue Gcentr(const TValue* args, int count, FormulaEnvironment&) {
    if (count < 1 || !DefinedPoints(args, count)) return NoVector();
    Vec3 sum;
    for (int i = 0; i < count; ++i) sum = sum + ToVec3(args[i]);
    // The plain average of the points, so a single point returns itself.
    return ToValue(sum / static_cast<Real>(count));
}

TValue Icentr(const TValue* args, int count, FormulaEnvironment&) {
    if (count < 3 || count > 4 || !DefinedPoints(args, count)) return NoVector();
    const Vec3 a = ToVec3(args[0]), b = ToVec3(args[1]), c = ToVec3(args[2]);
    Vec3 centre;
    const bool ok = count == 3 ? TriangleIncentre(a, b, c, centre)
                               : TetrahedronIncentre(a, b, c, ToVec3(args[3]), centre);
    return VectorIf(ok, centre);
}

// The orthocentre from the circumcentre O: H = A + B + C - 2 O.
TValue Hcentr(const TValue* args, int count, FormulaEnvironment&) {
    // Only triangles; four points are rejected.
    if (count != 3 || !DefinedPoints(args, count)) return NoVector();
    const Vec3 a = ToVec3(args[0]), b = ToVec3(args[1]), c = ToVec3(args[2]);
    Vec3 o;
    const bool ok = Circumcentre(a, b, c, o);
    return VectorIf(ok, a + b + c - 2 * o);
}

}  // namespace vortan::builtins
