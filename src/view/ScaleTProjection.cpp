/*
 * Projects points of space onto the view plane and back for ScaleT, and turns projected points
 * into clipped pixel segments. Rotation keeps one mutable cache of cosines and sines, shared by
 * CurrentProjection, RotateView and the inverses, so every projection uses the arithmetic of
 * TProjection::Apply. FarPointToward, LineEndToward and VisibleSegmentEnds replace an end that
 * cannot be seen with either a far screen point just in front of the eye or a vanishing point.
 * InverseOnVertical and InverseOnPlane solve the perspective equations for a point with given x
 * and y, or with a given height z.
 */
#include "view/ScaleT.h"

#include <cmath>

namespace vortan {

namespace {

constexpr Real kEyeGap = kEyeDepthGap;
constexpr Real kVanishingDepth = -1e11L;
constexpr Real kFarReach = 1000;

bool IsFinite(const TValue& p) { return std::isfinite(p.value) && std::isfinite(p.Ivalue) && std::isfinite(p.JValue); }

TValue FiniteOrUndefined(const TValue& p) { return IsFinite(p) ? p : Undefined(DimVector); }

// How far to go along (du, dv) so that the step measures 1000 in the sum of its components.
Real FarFactor(Real du, Real dv) {
    const Real sum = std::fabs(du) + std::fabs(dv);
    // Example: du = 1, dv = -2 gives 1000 / 3; a zero step keeps factor 1, so the far point stays
    // at the start.
    return sum == 0 ? 1 : kFarReach / sum;
}

}  // namespace

// Recomputes the degree cosines and sines only when H or V differs from the cached pair, and the
// initial -1000 angles make the first call compute. The returned reference points at the single
// cache, so a later call with other angles changes what it shows.
const ScaleT::TRotationCache& ScaleT::Rotation(Real H, Real V) const {
    if (H != rotation_.H || V != rotation_.V) {
        rotation_.H = H;
        rotation_.V = V;
        rotation_.h = DegreeCosSin(H);
        rotation_.v = DegreeCosSin(V);
    }
    return rotation_;
}

// Turns the offset (ax, ay, az) into view axes (depth, across, up): the rotation
// TProjection::Apply uses before the eye shift and the perspective division.
Vec3 ScaleT::RotateView(Real ax, Real ay, Real az, Real H, Real V) const {
    const TRotationCache& r = Rotation(H, V);
    const Real t = r.h.c * ax + r.h.s * ay;
    return {r.v.c * t + r.v.s * az, -r.h.s * ax + r.h.c * ay, -r.v.s * t + r.v.c * az};
}

// Works in radians and computes its cosines and sines on every call without the cache; the sine
// terms have the opposite signs to those of RotateView, so each angle turns the other way.
Vec3 ScaleT::RotateRad(Real ax, Real ay, Real az, Real H, Real V) {
    const Real cH = std::cos(H);
    const Real sH = std::sin(H);
    const Real cV = std::cos(V);
    const Real sV = std::sin(V);
    const Real t = cH * ax - sH * ay;
    return {cV * t - sV * az, sH * ax + cH * ay, sV * t + cV * az};
}

ScaleT::TProjection ScaleT::CurrentProjection() const {
    const TViewSettings& view = View();
    const TRotationCache& r = Rotation(view.ViewH, view.ViewV);
    // The fields follow TProjection's declaration order: base, h, v, eyeShift, D from ViewD and G
    // from ViewZoom.
    return {BaseVector(), r.h, r.v, EyeShift, view.ViewD, view.ViewZoom};
}

TValue ScaleT::Project(Real x, Real y, Real z) const { return CurrentProjection().Apply(x, y, z); }

TValue ScaleT::Project(const TValue& point) const {
    // An undefined or non-vector point gives an undefined vector instead of projecting its
    // components.
    if (!IsDefinedVector(point)) return Undefined(DimVector);
    return Project(point.value, point.Ivalue, point.JValue);
}

PixelPoint ScaleT::ProjectToPixel(Real x, Real y, Real z) {
    const TValue p = Project(x, y, z);
    return WtoV(p.value, p.Ivalue);
}

PixelPoint ScaleT::WtoV(Real u, Real v) { return {x.WtoV(u), y.WtoV(v)}; }

TScreenSegmentE ScaleT::GetWtoVSegE(int kind, Real ua, Real va, Real ub, Real vb) const {
    // The area is scaled to the output: VHigh 800 at output scale 3 clips against 2400 pixels,
    // within the 30000 limit that CoordLimit gives for that scale.
    const int w = RoundToPixel(Real(x.VHigh) * outputScale_);
    const int h = RoundToPixel(Real(y.VHigh) * outputScale_);
    return ClipScreenSegment(kind, {x.WtoVE(ua), y.WtoVE(va)}, {x.WtoVE(ub), y.WtoVE(vb)}, w, h, CoordLimit());
}

TScreenSegment ScaleT::GetWtoVSeg(int kind, Real ua, Real va, Real ub, Real vb) const {
    const TScreenSegmentE s = GetWtoVSegE(kind, ua, va, ub, vb);
    // Each end is rounded to the nearest pixel with ties to even; visibility comes from the
    // unrounded clip.
    return {{RoundToPixel(s.P1.x), RoundToPixel(s.P1.y)}, {RoundToPixel(s.P2.x), RoundToPixel(s.P2.y)}, s.visible};
}

TValue ScaleT::FarPointToward(const TValue& P, const TValue& Q) const {
    // The step runs from Q to P, so the far point lies beyond P, away from Q; for a behind-the-eye
    // Q, whose u and v are mirrored, that is where the visible part heads on the screen. Example:
    // P (2, 3), Q (1, 1) give factor 1000 / 3 and the point (335.3, 669.7).
    const Real du = P.value - Q.value;
    const Real dv = P.Ivalue - Q.Ivalue;
    const Real g = FarFactor(du, dv);
    return FiniteOrUndefined(Vector(P.value + g * du, P.Ivalue + g * dv, View().ViewD - kEyeGap));
}

TValue ScaleT::LineEndToward(const TValue& A, const TValue& B) const {
    const Real D = View().ViewD;
    if (B.JValue < A.JValue) {
        // B is farther from the eye: the line runs out to the vanishing point of its direction
        const Real gap = A.JValue - B.JValue;
        // A point is in front while its depth is below D, so a smaller depth for B means the line
        // recedes. Since u·(D - depth) is G times the across coordinate, this quotient is G times
        // the change in across per unit of depth lost: the screen position the line approaches as
        // its depth goes to minus infinity.
        const Real u = (B.value * (D - B.JValue) - A.value * (D - A.JValue)) / gap;
        const Real v = (B.Ivalue * (D - B.JValue) - A.Ivalue * (D - A.JValue)) / gap;
        return FiniteOrUndefined(Vector(u, v, kVanishingDepth));
    }
    // B is no deeper than A but still in front of the eye: the line comes toward the eye, so its
    // end is taken 1000 out on the screen from A through B, just in front of the eye.
    if (B.JValue < D) {
        const Real du = B.value - A.value;
        const Real dv = B.Ivalue - A.Ivalue;
        const Real g = FarFactor(du, dv);
        return FiniteOrUndefined(Vector(A.value + g * du, A.Ivalue + g * dv, D - kEyeGap));
    }
    // B at or behind the eye and not deeper than A: B is returned with its mirrored u and v,
    // marked not effective.
    TValue behind = B;
    behind.effective = false;
    return behind;
}

bool ScaleT::VisibleSegmentEnds(TValue& A, TValue& B) const {
    // Both ends visible or both hidden: nothing is replaced, and the result tells which.
    if (A.effective == B.effective) return A.effective;
    if (A.effective)
        B = FarPointToward(A, B);
    else
        A = FarPointToward(B, A);
    return A.effective && B.effective;
}

TValue ScaleT::InverseOnVertical(Real x, Real y, Real v) const {
    const TViewSettings& view = View();
    const TRotationCache& r = Rotation(view.ViewH, view.ViewV);
    const Vec3 b = BaseVector();
    const Real D = view.ViewD;
    const Real G = view.ViewZoom;
    // Solves v = G·up / (D - depth) for z with x and y fixed: with vg = v / G, az·(cos V + vg·sin
    // V) = (D - t·cos V)·vg + t·sin V. A zero cosine of V or a zero zoom gives an undefined point.
    if (r.v.c == 0 || G == 0) return Undefined(DimVector);
    const Real t = r.h.c * (x - b.x) + r.h.s * (y - b.y);
    const Real vg = v / G;
    const Real w = vg * r.v.s + r.v.c;
    // A zero w means the sight line through v runs parallel to the vertical, so no height meets
    // it.
    if (w == 0) return Undefined(DimVector);
    const Real z = ((D - t * r.v.c) * vg + t * r.v.s) / w + b.z;
    return FiniteOrUndefined(Vector(x, y, z));
}

TValue ScaleT::InverseOnPlane(Real u, Real v, Real z) const {
    const TViewSettings& view = View();
    const TRotationCache& r = Rotation(view.ViewH, view.ViewV);
    const Vec3 b = BaseVector();
    const Real D = view.ViewD;
    const Real G = view.ViewZoom;
    if (G == 0 || D == 0) return Undefined(DimVector);
    // s below is (D - depth) / D at the sought point, so the across coordinate Y is a·s and T is
    // its horizontal forward coordinate; the last line turns (T, Y) back by H and adds the base.
    const Real a = D * u / G;
    const Real bv = D * v / G;
    const Real rz = z - b.z;
    Real T = 0;
    Real Y = 0;
    if (r.v.c == 0) {
        // looking straight down or up: the depth of the plane is the height, signed by the direction
        const Real f = (D - r.v.s * rz) / D;
        T = -bv * f * r.v.s;
        Y = a * f;
    } else {
        // Example: V = 0, D = 10, G = 1, u = 0, v = 1 and the plane 0.5 above the base give s =
        // 0.05, T = 9.5, Y = 0; projected back, up 0.5 over a remaining distance 0.5 gives v = 1.
        const Real q = rz / r.v.c;
        const Real tau = r.v.s / r.v.c;
        const Real den = bv - D * tau;
        // den is proportional to the height change along the sight line, so zero means the line
        // runs parallel to the plane.
        if (den == 0) return Undefined(DimVector);
        const Real s = (q - D * tau) / den;
        T = ((bv - q) * D / den) * r.v.c - bv * s * r.v.s;
        Y = a * s;
    }
    return FiniteOrUndefined(Vector(T * r.h.c - Y * r.h.s + b.x, T * r.h.s + Y * r.h.c + b.y, z));
}

}  // namespace vortan
