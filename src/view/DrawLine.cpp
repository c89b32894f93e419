/*
 * Turns projected samples into pixel lines on a canvas. ProjectSample fills a sample's projected
 * fields (qxv, qyv, qzv, qeffective), and DrawALine reads only those, so samples must be projected
 * for the current view first. DrawALine walks the samples, maps each to pixels, and builds runs in
 * the shared polyline: StartAt begins a run, Lineto extends it, and Finish sends it. An undefined
 * sample ends the run. A segment with an out-of-range end is drawn alone through DrawClipped, and
 * a segment to a sample behind the eye goes through DrawVisiblePart.
 */
#include "view/DrawLine.h"

#include <cmath>

#include "document/SegmentRecord.h"
#include "view/Pens.h"

namespace vortan {

namespace {

TValue Projected(const TLocusPoint& s) { return TValue{DimVector, s.qxv, s.qyv, s.qzv, s.qeffective}; }

// Sample k ends segment k, so it reads flags[k - 1]; for example, k = 3 reads flags[2]. Sample 0
// ends no segment, and a flag list too short for k draws nothing.
bool SegmentWanted(int k, const TLineFlags* flags, bool a) {
    if (k <= 0) return false;
    if (flags == nullptr) return true;
    const auto index = static_cast<std::size_t>(k - 1);
    return index < flags->size() && ((*flags)[index] != 0) == a;
}

}  // namespace

bool BehindEye(const TLocusPoint& sample, Real viewD) {
    return sample.effective && !sample.qeffective && sample.qzv >= viewD && std::isfinite(sample.qxv) &&
           std::isfinite(sample.qyv);
}

void ProjectSample(const ScaleT& view, TLocusPoint& sample) {
    // An undefined world position gets an undefined projection, so qeffective is never true when
    // effective is false.
    const TValue q = sample.effective ? view.Project(sample.pxv, sample.pyv, sample.pzv) : Undefined(DimVector);
    sample.qxv = q.value;
    sample.qyv = q.Ivalue;
    sample.qzv = q.JValue;
    sample.qeffective = sample.effective && q.effective;
}

TLineDrawer::TPixelSample TLineDrawer::Pixel(const TLocusPoint& sample) {
    TPixelSample p;
    // Each axis's outofarea is read straight after its own WtoV, because the next conversion on
    // that axis replaces it.
    p.pixel.x = view_.x.WtoV(sample.qxv);
    p.outOfRange = view_.x.outofarea;
    p.pixel.y = view_.y.WtoV(sample.qyv);
    p.outOfRange = p.outOfRange || view_.y.outofarea;
    return p;
}

// A lone point draws nothing visible, so it is dropped rather than sent.
void TLineDrawer::Finish(Canvas& canvas) {
    if (polyline_.LPt() >= 2) {
        polyline_.SendData();
    } else {
        // Restarts the accumulator with the same settings DrawALine uses, throwing the single
        // point away.
        polyline_.Init(canvas, kDrawLine, 0, 0, kCloseToPoint);
    }
}

void TLineDrawer::StartAt(Canvas& canvas, PixelPoint p) {
    Finish(canvas);
    polyline_.Lineto(p.x, p.y);
}

void TLineDrawer::DrawVisiblePart(Canvas& canvas, const TLocusPoint& visible, const TLocusPoint& behind) {
    TValue A = Projected(visible);
    TValue B = Projected(behind);
    // When the view finds no visible part, nothing is drawn; otherwise the ends as
    // VisibleSegmentEnds leaves them are clipped to the drawing area.
    if (!view_.VisibleSegmentEnds(A, B)) return;
    const TScreenSegment s = view_.GetWtoVSeg(ShapeSegment, A.value, A.Ivalue, B.value, B.Ivalue);
    if (s.visible) DrawLine2(canvas, s.P1, s.P2);
}

void TLineDrawer::DrawClipped(Canvas& canvas, const TLocusPoint& from, const TLocusPoint& to) {
    const TScreenSegment s = view_.GetWtoVSeg(ShapeSegment, from.qxv, from.qyv, to.qxv, to.qyv);
    if (s.visible) DrawLine2(canvas, s.P1, s.P2);
}

void TLineDrawer::DrawALine(Canvas& canvas, TSampleRun samples, const TLineFlags* flags, bool a) {
    const Pen& pen = canvas.CurrentPen();
    if (samples.first == nullptr || samples.count <= 0 || pen.colour == kWhite || pen.style == PenStyle::None) return;
    const Real viewD = view_.View().ViewD;
    polyline_.Init(canvas, kDrawLine, 0, 0, kCloseToPoint);
    bool previousDrawable = false;
    bool previousOut = false;
    for (int k = 0; k < samples.count; ++k) {
        const TLocusPoint& s = samples[k];
        const bool wanted = SegmentWanted(k, flags, a);
        if (!s.qeffective) {
            Finish(canvas);
            // samples[k - 1] exists here, because previousDrawable is false at k = 0.
            if (previousDrawable && wanted && BehindEye(s, viewD)) DrawVisiblePart(canvas, samples[k - 1], s);
            previousDrawable = false;
            continue;
        }
        const TPixelSample p = Pixel(s);
        // At k = 0, wanted is false, so the BehindEye test on samples[k - 1] is never reached.
        if (!previousDrawable || !wanted) {
            // a line coming back from behind the eye enters from the far end of its visible part
            if (wanted && BehindEye(samples[k - 1], viewD)) DrawVisiblePart(canvas, s, samples[k - 1]);
            StartAt(canvas, p.pixel);
        } else if (!p.outOfRange && !previousOut) {
            polyline_.Lineto(p.pixel.x, p.pixel.y);
        } else {
            // Otherwise the run so far is sent, this one segment is clipped on its own, and a new
            // run starts at this sample.
            Finish(canvas);
            DrawClipped(canvas, samples[k - 1], s);
            StartAt(canvas, p.pixel);
        }
        previousDrawable = true;
        previousOut = p.outOfRange;
    }
    Finish(canvas);
}

}  // namespace vortan
