/*
 * Holds what the built-in function files share: the function pointer types stored in the dispatch
 * tables, wrappers that check dimension and definedness before scalar maths runs, and small
 * helpers that build results. It also declares geometric steps and the functions that the tables
 * point to. Two kinds of failure are kept apart: a wrong dimension gives NoValue, while an
 * undefined input of the right dimension gives Undefined.
 */
#pragma once

#include <initializer_list>
#include <string_view>

#include "formula/Environment.h"
#include "formula/Value.h"
#include "formula/Vec3.h"

// Shared by the files of the built-in function library; not part of the engine's API.
namespace vortan::builtins {

using UnaryFn = TValue (*)(const TValue&, FormulaEnvironment&);
using BinaryFn = TValue (*)(const TValue&, const TValue&, FormulaEnvironment&);
using TernaryFn = TValue (*)(const TValue&, const TValue&, const TValue&, FormulaEnvironment&);
using VariadicFn = TValue (*)(const TValue*, int, FormulaEnvironment&);

// A function of scalars given anything else has no value; an undefined scalar stays undefined.
template <class F>
TValue OnScalar(const TValue& a, F f) {
    // The dimension is checked before definedness, so an undefined vector gives NoValue rather
    // than Undefined.
    if (!IsScalar(a)) return NoValue();
    if (!a.effective) return Undefined();
    return f(a.value);
}

// Two scalars: any non-scalar gives NoValue, and otherwise any undefined argument gives Undefined.
template <class F>
TValue OnScalars(const TValue& a, const TValue& b, F f) {
    if (!IsScalar(a) || !IsScalar(b)) return NoValue();
    if (!a.effective || !b.effective) return Undefined();
    return f(a.value, b.value);
}

// Three scalars, with the same order of checks as the two-argument form.
template <class F>
TValue OnScalars(const TValue& a, const TValue& b, const TValue& c, F f) {
    if (!IsScalar(a) || !IsScalar(b) || !IsScalar(c)) return NoValue();
    if (!a.effective || !b.effective || !c.effective) return Undefined();
    return f(a.value, b.value, c.value);
}

// Turns a success flag and a value into a defined scalar or an undefined scalar.
inline TValue ScalarIf(bool ok, Real v) { return ok ? Scalar(v) : Undefined(); }
// On failure the result is an undefined value that still has vector dimension.
inline TValue VectorIf(bool ok, const Vec3& v) { return ok ? ToValue(v) : Undefined(DimVector); }
inline TValue NoVector() { return Undefined(DimVector); }

// True for an empty list.
inline bool DefinedVectors(std::initializer_list<const TValue*> args) {
    for (const TValue* a : args)
        if (!IsDefinedVector(*a)) return false;
    return true;
}

// form: one letter per argument, 'V' a vector and 'S' a scalar.
bool Matches(const TValue* args, int count, std::string_view form);
// True when every one of the count arguments is defined.
bool AllDefined(const TValue* args, int count);

// Both angle conversions take the environment rather than a fixed unit.
Real ToRadians(const FormulaEnvironment& env, Real angle);
Real FromRadians(const FormulaEnvironment& env, Real radians);
Real IntPart(Real x);       // the library's int: floor(x + 1e-9)
Real FractionPart(Real x);  // the library's frc

// Geometric steps shared by the constructions and the intersections.
struct Line {
    // A line as a point on it and a direction.
    Vec3 point;
    Vec3 direction;
};
// A plane as a point on it and its normal.
struct Plane {
    Vec3 point;
    Vec3 normal;
};
// A sphere as its centre and radius.
struct Sphere {
    Vec3 centre;
    Real radius = 0;
};
// These geometric steps give their result through the last reference and report through the bool
// whether they produced one.
bool FootOnLine(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& foot);
bool FootOnPlane(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c, Vec3& foot);
bool CutLineWithPlane(const Line& line, const Plane& plane, Vec3& point);
bool CutLineWithSphere(const Line& line, const Sphere& sphere, Vec3& point);
bool MeetPlanes(const Plane& first, const Plane& second, Line& line);
bool SolveThreePlanes(const Plane& p1, const Plane& p2, const Plane& p3, Vec3& point);
Plane RadicalPlane(const Sphere& first, const Sphere& second);
bool Circumcentre(const Vec3& a, const Vec3& b, const Vec3& c, Vec3& centre);

// Elementary functions and operators.
TValue Sin(const TValue& a, FormulaEnvironment& env);
// Each of these takes one argument and matches UnaryFn, so it can sit in the unary table.
TValue Cos(const TValue& a, FormulaEnvironment& env);
TValue Tan(const TValue& a, FormulaEnvironment& env);
TValue Asin(const TValue& a, FormulaEnvironment& env);
TValue Acos(const TValue& a, FormulaEnvironment& env);
TValue Atan(const TValue& a, FormulaEnvironment& env);
TValue Sinh(const TValue& a, FormulaEnvironment& env);
TValue Cosh(const TValue& a, FormulaEnvironment& env);
TValue Tanh(const TValue& a, FormulaEnvironment& env);
TValue Exp(const TValue& a, FormulaEnvironment& env);
TValue Ln(const TValue& a, FormulaEnvironment& env);
TValue Log(const TValue& a, FormulaEnvironment& env);
// Its argument order is base, then value, as CallBinary passes them.
TValue LogBase(const TValue& base, const TValue& a, FormulaEnvironment& env);
TValue Sqrt(const TValue& a, FormulaEnvironment& env);
TValue Cbrt(const TValue& a, FormulaEnvironment& env);
TValue Abs(const TValue& a, FormulaEnvironment& env);
TValue SignOrUnit(const TValue& a, FormulaEnvironment& env);
TValue Int(const TValue& a, FormulaEnvironment& env);
TValue Frc(const TValue& a, FormulaEnvironment& env);
TValue Round(const TValue& a, FormulaEnvironment& env);
TValue Rnd(const TValue& a, FormulaEnvironment& env);
TValue DegreeMark(const TValue& a, FormulaEnvironment& env);
TValue ComponentX(const TValue& a, FormulaEnvironment& env);
TValue ComponentY(const TValue& a, FormulaEnvironment& env);
TValue ComponentZ(const TValue& a, FormulaEnvironment& env);
TValue Negate(const TValue& a, FormulaEnvironment& env);
TValue Not(const TValue& a, FormulaEnvironment& env);
TValue ArgH(const TValue& a, FormulaEnvironment& env);
TValue ArgV(const TValue& a, FormulaEnvironment& env);
TValue Pressed(const TValue& a, FormulaEnvironment& env);

// Special functions and integer arithmetic.
TValue Gamma(const TValue& a, FormulaEnvironment& env);
TValue Factorial(const TValue& a, FormulaEnvironment& env);
// These two-argument functions match BinaryFn.
TValue Beta(const TValue& a, const TValue& b, FormulaEnvironment& env);
TValue NCr(const TValue& n, const TValue& r, FormulaEnvironment& env);
TValue Gcd(const TValue& a, const TValue& b, FormulaEnvironment& env);
TValue Lcm(const TValue& a, const TValue& b, FormulaEnvironment& env);

// Vectors and coordinate maps.
TValue Len(const TValue& p, const TValue& q, FormulaEnvironment& env);
TValue Displacement(const TValue& p, const TValue& q, FormulaEnvironment& env);
TValue Arg(const TValue& u, const TValue& v, FormulaEnvironment& env);
TValue Roll(const TValue& theta, const TValue& phi, FormulaEnvironment& env);
TValue CPS2(const TValue& a, const TValue& b, FormulaEnvironment& env);
TValue CPS(const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment& env);
TValue Det(const TValue& a, const TValue& b, const TValue& c, FormulaEnvironment& env);
TValue Rot(const TValue& p, const TValue& axis, const TValue& angle, FormulaEnvironment& env);
TValue Tilt(const TValue& p, const TValue& u, const TValue& v, FormulaEnvironment& env);
TValue Cylnd(const TValue& r, const TValue& theta, const TValue& z, FormulaEnvironment& env);
TValue Clip(const TValue& p, const TValue& low, const TValue& high, FormulaEnvironment& env);
TValue Lnrmap(const TValue* args, int count, FormulaEnvironment& env);
TValue Invmap(const TValue* args, int count, FormulaEnvironment& env);

// Colours.
TValue Rgb(const TValue& r, const TValue& g, const TValue& b, FormulaEnvironment& env);
TValue Hsl(const TValue& h, const TValue& s, const TValue& l, FormulaEnvironment& env);

// The table of cells.
TValue CountC(const TValue& column, FormulaEnvironment& env);
TValue SumC(const TValue& column, FormulaEnvironment& env);
TValue AverageC(const TValue& column, FormulaEnvironment& env);
TValue StdvC(const TValue& column, FormulaEnvironment& env);
TValue MaxC(const TValue& column, FormulaEnvironment& env);
TValue MinC(const TValue& column, FormulaEnvironment& env);
TValue Cells(const TValue& row, const TValue& column, FormulaEnvironment& env);
TValue CellsP(const TValue& row, const TValue& column, FormulaEnvironment& env);
TValue CorrelC(const TValue& first, const TValue& second, FormulaEnvironment& env);
TValue QrtlC(const TValue& column, const TValue& k, FormulaEnvironment& env);

// Functions of argument lists.
TValue Case(const TValue* args, int count, FormulaEnvironment& env);
// These take count arguments in source order. The pointer is never null, even when count is 0.
TValue Max(const TValue* args, int count, FormulaEnvironment& env);
TValue Min(const TValue* args, int count, FormulaEnvironment& env);
TValue Path(const TValue* args, int count, FormulaEnvironment& env);
TValue Solut4(const TValue* args, int count, FormulaEnvironment& env);
TValue Ptan(const TValue* args, int count, FormulaEnvironment& env);

// Constructions on points.
TValue Mid(const TValue* args, int count, FormulaEnvironment& env);
TValue Polygon(const TValue* args, int count, FormulaEnvironment& env);
TValue PerpFoot(const TValue* args, int count, FormulaEnvironment& env);
TValue PerpLen(const TValue* args, int count, FormulaEnvironment& env);
TValue Symmetry(const TValue* args, int count, FormulaEnvironment& env);
TValue Ccentr(const TValue* args, int count, FormulaEnvironment& env);
TValue Gcentr(const TValue* args, int count, FormulaEnvironment& env);
TValue Icentr(const TValue* args, int count, FormulaEnvironment& env);
TValue Hcentr(const TValue* args, int count, FormulaEnvironment& env);

// Intersections.
TValue Intr(const TValue* args, int count, FormulaEnvironment& env);
TValue IntrP(const TValue* args, int count, FormulaEnvironment& env);

}  // namespace vortan::builtins
