/*
 * Implements the vector builtins of the formula language: distance, displacement, angle,
 * rotations, coordinate constructors, clipping to a box, and linear maps to and from a basis. Each
 * function first checks its operands with the helpers of BuiltinsInternal.h (DefinedVectors,
 * OnScalars, Matches), then converts to Vec3, computes and wraps the result again. Angles in and
 * out pass through ToRadians and FromRadians with the environment.
 */
#include <cmath>

#include "formula/BuiltinsInternal.h"

namespace vortan::builtins {

namespace {
// Values within 1e-9 of 1 or -1 snap to exactly 1 or -1, and the result is clamped to [-1, 1], so
// rounding drift such as 1.0000000001 for parallel vectors cannot make acos return NaN. Both
// vectors must be nonzero, or the division is by zero.
Real SnappedCosine(const Vec3& u, const Vec3& v) {
    Real c = Dot(u, v) / (Norm(u) * Norm(v));
    if (std::fabs(c - 1) < 1e-9L) c = 1;
    if (std::fabs(c + 1) < 1e-9L) c = -1;
    return std::fmax(-1, std::fmin(1, c));
}

// Right-hand rule: counter-clockwise when seen from the tip of the axis.
Vec3 RotateAbout(const Vec3& p, const Vec3& axis, Real radians) {
    // Rodrigues' formula with the unit axis k; the axis must be nonzero. E.g. p = (1, 0, 0), axis
    // (0, 0, 5) and 90 degrees: c = 0, s = 1, k × p = (0, 1, 0), k·p = 0, giving (0, 1, 0).
    const Vec3 k = axis / Norm(axis);
    const Real c = std::cos(radians), s = std::sin(radians);
    return c * p + s * Cross(k, p) + (Dot(k, p) * (1 - c)) * k;
}

// Each component that has to be moved into [low, high] adds one to clamps, which Clip uses to
// decide on the result.
Real Clamped(Real c, Real low, Real high, int& clamps) {
    if (c <= high && c >= low) return c;
    ++clamps;
    return c > high ? high : low;
}
}  // namespace

TValue Len(const TValue& p, const TValue& q, FormulaEnvironment&) {
    if (!DefinedVectors({&p, &q})) return NoVector();
    return Scalar(Norm(ToVec3(p) - ToVec3(q)));
}

TValue Displacement(const TValue& p, const TValue& q, FormulaEnvironment&) {
    if (!DefinedVectors({&p, &q})) return NoVector();
    return ToValue(ToVec3(q) - ToVec3(p));
}

TValue Arg(const TValue& u, const TValue& v, FormulaEnvironment& env) {
    if (!DefinedVectors({&u, &v})) return NoVector();
    const Vec3 a = ToVec3(u), b = ToVec3(v);
    // A zero vector has no direction, so the angle is undefined here rather than the NaN that acos
    // of 0/0 would give.
    if (Norm2(a) == 0 || Norm2(b) == 0) return Undefined();
    return Scalar(FromRadians(env, std::acos(SnappedCosine(a, b))));
}

TValue Roll(const TValue& theta, const TValue& phi, FormulaEnvironment& env) {
    // h is the azimuth in the xy plane and v the elevation above it, so the result is a unit
    // vector; e.g. azimuth 90 degrees and elevation 0 give (0, 1, 0).
    return OnScalars(theta, phi, [&](Real t, Real f) {
        const Real h = ToRadians(env, t), v = ToRadians(env, f);
        return Vector(std::cos(v) * std::cos(h), std::cos(v) * std::sin(h), std::sin(v));
    });
}

TValue CPS2(const TValue& a, const TValue& b, FormulaEnvironment&) {
    return OnScalars(a, b, [](Real x, Real y) { return Vector(x, y, 0); });
}

TValue CPS(const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment&) {
    return OnScalars(a, b, c, [](Real x, Real y, Real z) { return Vector(x, y, z); });
}

TValue Det(const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment&) {
    if (!DefinedVectors({&a, &b, &c})) return NoVector();
    return Scalar(Triple(ToVec3(a), ToVec3(b), ToVec3(c)));
}

TValue Rot(const TValue& p, const TValue& axis, const TValue& angle, FormulaEnvironment& env) {
    if (!DefinedVectors({&p, &axis}) || !IsDefinedScalar(angle)) return NoVector();
    const Vec3 u = ToVec3(axis);
    // A zero axis has no direction to rotate about.
    if (Norm2(u) == 0) return NoVector();
    return ToValue(RotateAbout(ToVec3(p), u, ToRadians(env, angle.value)));
}

TValue Tilt(const TValue& p, const TValue& u, const TValue& v, FormulaEnvironment&) {
    if (!DefinedVectors({&p, &u, &v})) return NoVector();
    const Vec3 a = ToVec3(u), b = ToVec3(v);
    // The rotation carries the direction of u onto that of v, about their common normal u × v by
    // the angle between them. When u and v are parallel or opposite, or either is zero, the normal
    // is zero and p comes back unchanged.
    const Vec3 axis = Cross(a, b);
    if (Norm2(axis) == 0) return p;
    return ToValue(RotateAbout(ToVec3(p), axis, std::acos(SnappedCosine(a, b))));
}

TValue Cylnd(const TValue& r, const TValue& theta, const TValue& z, FormulaEnvironment& env) {
    return OnScalars(r, theta, z, [&](Real radius, Real angle, Real height) {
        const Real t = ToRadians(env, angle);
        return Vector(radius * std::cos(t), radius * std::sin(t), height);
    });
}

TValue Clip(const TValue& p, const TValue& low, const TValue& high, FormulaEnvironment&) {
    if (!DefinedVectors({&p, &low, &high})) return NoVector();
    int clamps = 0;
    const Vec3 c{Clamped(p.value, low.value, high.value, clamps), Clamped(p.Ivalue, low.Ivalue, high.Ivalue, clamps),
                 Clamped(p.JValue, low.JValue, high.JValue, clamps)};
    // Only a result with at most one clamped component passes the condition: p = (5, 0, 0) in the
    // box [-1, 1] on every axis counts one clamp and gives (1, 0, 0), while (5, 5, 0) counts two.
    return VectorIf(clamps <= 1, c);
}

TValue Lnrmap(const TValue* args, int count, FormulaEnvironment&) {
    if (!Matches(args, count, "VVVV") || !AllDefined(args, count)) return NoVector();
    const Vec3 p = ToVec3(args[3]);
    // args[3] holds the coordinates x, y, z in the basis args[0..2], so the result is x A + y B +
    // z C; Invmap below undoes it.
    return ToValue(p.x * ToVec3(args[0]) + p.y * ToVec3(args[1]) + p.z * ToVec3(args[2]));
}

// Cramer's rule for x A + y B + z C = P.
TValue Invmap(const TValue* args, int count, FormulaEnvironment&) {
    if (!Matches(args, count, "VVVV") || !AllDefined(args, count)) return NoVector();
    const Vec3 a = ToVec3(args[0]), b = ToVec3(args[1]), c = ToVec3(args[2]), p = ToVec3(args[3]);
    const Real det = Triple(a, b, c);
    // Coplanar A, B and C give det 0, and P then has no unique coordinates.
    if (det == 0) return NoVector();
    // Each coordinate replaces its own basis vector by P; e.g. the unit axes with P = (2, 3, 4)
    // give det 1 and the result (2, 3, 4).
    return Vector(Triple(p, b, c) / det, Triple(a, p, c) / det, Triple(a, b, p) / det);
}

}  // namespace vortan::builtins
