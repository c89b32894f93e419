/*
 * Projects figure states and curve samples from world coordinates onto the screen, and lets a
 * dragged point follow a curve by picking the curve sample nearest the pointer. GetViewData and
 * ProjectLoci fill each point's q fields from its p fields; an undefined point gets zero q fields
 * and qeffective false. SetPostoParam compares the pointer, converted by the view's axes, with the
 * q fields of LocusValue, so those loci must be projected with the current view before a drag is
 * resolved. The parameter value of the chosen position goes back through the caller's callback.
 */
#include <algorithm>

#include "view/FigureSampler.h"

namespace vortan {

namespace {

// Only these kinds keep samples in a locus; every other kind has only its figure state.
bool IsSampled(std::uint8_t kind) {
    return kind == KindPointSequence || kind == KindCurve || kind == KindSurface;
}

// Squared distances are enough to compare, and Blend also uses them as weights.
Real SquaredDistance(Real u1, Real v1, Real u2, Real v2) { return (u1 - u2) * (u1 - u2) + (v1 - v2) * (v1 - v2); }

Real SquaredDistance(const TLocusPoint& p, Real u, Real v) { return SquaredDistance(p.qxv, p.qyv, u, v); }

// The effective sample nearest to (u, v) on the screen; 0 when there is none.
int NearestSample(const Tlocus& locus, Real u, Real v) {
    // On equal distances the earlier sample is kept.
    int nearest = 0;
    Real best = 0;
    // Index 0 of Pdata is unused and samples start at 1; lastPointNo is clamped to the array's
    // size.
    const int last = std::min(locus.lastPointNo, static_cast<int>(locus.Pdata.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        const TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(k)];
        if (!p.effective) continue;
        const Real d = SquaredDistance(p, u, v);
        if (nearest == 0 || d < best) {
            nearest = k;
            best = d;
        }
    }
    return nearest;
}

// Outside 1..last, or on an undefined neighbour, the sample itself comes back. Its distance then
// equals dk, and blending it with itself leaves it unchanged.
const TLocusPoint& NeighbourOr(const Tlocus& locus, int k, int last, const TLocusPoint& self) {
    if (k < 1 || k > last) return self;
    const TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(k)];
    return p.effective ? p : self;
}

// Each end weighted with the squared distance of the other.
TLocusPoint Blend(const TLocusPoint& a, Real da, const TLocusPoint& b, Real db) {
    // The nearer end gets the larger weight: for da = 1 and db = 3, each field is (3a + b) / 4.
    // Pvalue is mixed the same way, so the parameter is interpolated along with the position.
    const Real total = da + db;
    auto mix = [&](Real x, Real y) { return (db * x + da * y) / total; };
    TLocusPoint r = a;
    r.pxv = mix(a.pxv, b.pxv);
    r.pyv = mix(a.pyv, b.pyv);
    r.pzv = mix(a.pzv, b.pzv);
    r.qxv = mix(a.qxv, b.qxv);
    r.qyv = mix(a.qyv, b.qyv);
    r.qzv = mix(a.qzv, b.qzv);
    r.Pvalue = mix(a.Pvalue, b.Pvalue);
    return r;
}

}  // namespace

// Figure states use the view's own Project; qeffective is false when either the state or its
// projection is undefined.
void FigureSampler::GetViewData() {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointValue& p = Pntvalue[static_cast<std::size_t>(slot)];
        const TValue q = p.effective ? view_.Project(p.pxv, p.Pyv, p.Pzv) : Undefined(DimVector);
        p.qeffective = p.effective && q.effective;
        p.qxv = p.effective ? q.value : 0;
        p.qyv = p.effective ? q.Ivalue : 0;
        p.qzv = p.effective ? q.JValue : 0;
    }
}

void FigureSampler::ProjectSample(TLocusPoint& p) const {
    const TValue q = p.effective ? view_.Project(p.pxv, p.pyv, p.pzv) : Undefined(DimVector);
    p.qeffective = p.effective && q.effective;
    p.qxv = p.effective ? q.value : 0;
    p.qyv = p.effective ? q.Ivalue : 0;
    p.qzv = p.effective ? q.JValue : 0;
}

void FigureSampler::ProjectLoci(TLocuses& loci) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        if (!IsSampled(Doc().PointFunctions[static_cast<std::size_t>(slot)].kind)) continue;
        Tlocus& locus = loci[static_cast<std::size_t>(slot)];
        // This loop is bounded by SampleCount, clamped to Pdata, and not by lastPointNo.
        const int last = std::min(locus.SampleCount(), static_cast<int>(locus.Pdata.size()) - 1);
        // The projection is fetched once per locus and then applied to each of its samples.
        const ScaleT::TProjection projection = view_.CurrentProjection();
        for (int k = 1; k <= last; ++k) {
            TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(k)];
            const TValue q = p.effective ? projection.Apply(p.pxv, p.pyv, p.pzv) : Undefined(DimVector);
            p.qeffective = p.effective && q.effective;
            p.qxv = p.effective ? q.value : 0;
            p.qyv = p.effective ? q.Ivalue : 0;
            p.qzv = p.effective ? q.JValue : 0;
        }
    }
}

void FigureSampler::SetPostoParam(int slot, int& sx, int& sy, TPointValue& point, bool ctrl, bool shift,
                                  const std::function<void(int, Real)>& applyParameterValue) {
    // Only curves can carry a dragged point; for anything else nothing is changed.
    if (slot < 1 || slot > kFigureCount || Doc().PointFunctions[static_cast<std::size_t>(slot)].kind != KindCurve)
        return;
    const Tlocus& locus = LocusValue[static_cast<std::size_t>(slot)];
    const Real u = view_.x.VtoW(sx);
    const Real v = view_.y.VtoW(sy);
    const int k = NearestSample(locus, u, v);
    // With no defined sample there is nothing to follow, and sx, sy and point stay as they were.
    if (k == 0) return;
    const int last = std::min(locus.lastPointNo, static_cast<int>(locus.Pdata.size()) - 1);
    const TLocusPoint& sample = locus.Pdata[static_cast<std::size_t>(k)];
    const TLocusPoint& previous = NeighbourOr(locus, k - 1, last, sample);
    const TLocusPoint& next = NeighbourOr(locus, k + 1, last, sample);
    const Real dk = SquaredDistance(sample, u, v);
    const Real dPrevious = SquaredDistance(previous, u, v);
    const Real dNext = SquaredDistance(next, u, v);
    // The nearer of the two neighbours is the other end of the segment; when both are equally
    // near, the next one is used.
    const TLocusPoint& q = dPrevious < dNext ? previous : next;
    const Real dq = dPrevious < dNext ? dPrevious : dNext;
    // e is the squared screen distance between the nearest sample and that neighbour.
    const Real e = SquaredDistance(q, sample.qxv, sample.qyv);
    TLocusPoint r = sample;
    // The sample is used as it is when the pointer lies on it (dk 0) or is farther from the
    // neighbour than dk + e. Otherwise ctrl takes the nearer end whole, and without it the two
    // ends are blended. Example: dk 1, dq 4, e 4 gives 4 > 5 false, so r = (4 sample + q) / 5.
    if (!(dq > dk + e || dk == 0)) {
        if (ctrl)
            r = dq <= dk ? q : sample;
        else
            r = Blend(sample, dk, q, dq);
    }
    // prmid1 names the curve's parameter, and the value handed over is the chosen or blended
    // sample's parameter.
    if (applyParameterValue) applyParameterValue(locus.prmid1, r.Pvalue);
    // Without shift, the pointer is moved back onto the pixel of the chosen position.
    if (!shift) {
        sx = view_.x.WtoV(r.qxv);
        sy = view_.y.WtoV(r.qyv);
    }
    point.pxv = r.pxv;
    point.Pyv = r.pyv;
    point.Pzv = r.pzv;
    point.qxv = r.qxv;
    point.qyv = r.qyv;
    point.qzv = r.qzv;
}

}  // namespace vortan
