/*
 * Gives the geometric builtins a plain three-component vector with componentwise arithmetic, dot
 * and cross products, length and the scalar triple product, and converts to and from a vector
 * TValue by mapping value, Ivalue and JValue to x, y and z. No guards or definedness checks are
 * applied here; callers make them.
 */
#pragma once

#include <cmath>

#include "formula/Value.h"

namespace vortan {

// Plain 3-D vector arithmetic for the geometric functions.
struct Vec3 {
    Real x = 0;
    Real y = 0;
    Real z = 0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Real s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline Vec3 operator/(const Vec3& a, Real s) { return {a.x / s, a.y / s, a.z / s}; }

inline Real Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Real Norm2(const Vec3& a) { return Dot(a, a); }
inline Real Norm(const Vec3& a) { return std::sqrt(Norm2(a)); }
// The determinant of the 3x3 matrix with rows a, b and c; e.g. the three unit axes in order give
// 1.
inline Real Triple(const Vec3& a, const Vec3& b, const Vec3& c) { return Dot(Cross(a, b), c); }

inline Vec3 ToVec3(const TValue& v) { return {v.value, v.Ivalue, v.JValue}; }
inline TValue ToValue(const Vec3& v) { return Vector(v.x, v.y, v.z); }

}  // namespace vortan
