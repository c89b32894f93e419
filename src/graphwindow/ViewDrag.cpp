/*
 * Turns pointer drags, wheel turns, flicks and touch gestures into changes of the view settings,
 * with zoom and distance changed by powers of two. ChooseViewDrag picks the kind of change and
 * ApplyViewDrag applies one step of it. TRotationSamples measures the flick speeds that TInertia
 * applies and decays on each timer tick.
 */
#include "graphwindow/ViewDrag.h"

#include <cmath>
#include <cstdlib>

namespace vortan {

namespace {

// Components of 50 pixels or more are always kept, so large diagonal moves still change both
// values.
constexpr int kDominantLimit = 50;
constexpr Real kDragHalving = 200;    // pixels of drag that double or halve zoom and distance
constexpr Real kWheelHalving = 2000;  // wheel units that double or halve them
constexpr Real kSlideHalving = 400;   // pixels of a two-finger slide that double or halve the distance
constexpr Real kInertiaDecay = 0.000007L;
constexpr Real kFlickGain = 4;

// Multiplies by 2^exponent; if that overflows or underflows to zero, the old value is returned
// unchanged, so zoom and distance stay positive and finite.
Real TimesPowerOfTwo(Real value, Real exponent) {
    const Real r = value * std::exp2(exponent);
    return std::isfinite(r) && r > 0 ? r : value;
}

// Half a degree per pixel: a rightward drag lowers ViewH and a downward one raises ViewV.
void Rotate(TViewSettings& v, int a, int b) {
    v.ViewH -= Real(a) / 2;
    v.ViewV += Real(b) / 2;
}

}  // namespace

// Example: (10, 30) becomes (0, 30) because 10 is under 50 and smaller than 30; (60, 70) stays as
// it is. Equal components are both kept.
TDragDelta DominantDirection(int dx, int dy) {
    TDragDelta d{dx, dy};
    if (std::abs(dy) < kDominantLimit && std::abs(dy) < std::abs(dx)) d.dy = 0;
    if (std::abs(dx) < kDominantLimit && std::abs(dx) < std::abs(dy)) d.dx = 0;
    return d;
}

// The tests run in priority order: Alt or the middle button wins over everything, then Shift, then
// the right button or Ctrl.
ViewDragKind ChooseViewDrag(const TViewDragInput& in) {
    if (in.alt || in.middle) return ViewDragKind::Pan;
    if (in.shift || (in.right && in.parallel)) return ViewDragKind::Zoom;
    if (in.right || in.ctrl) return ViewDragKind::Distance;
    if (in.left && !in.angleLocked) return ViewDragKind::Rotate;
    return ViewDragKind::None;
}

bool ApplyViewDrag(ScaleT& view, ViewDragKind kind, int dx, int dy, int dragReverse) {
    // Pan uses the raw pixel deltas, neither filtered nor reversed.
    if (kind != ViewDragKind::Pan) {
        const TDragDelta d = DominantDirection(dx, dy);
        dx = d.dx;
        dy = d.dy;
    }
    if (dx == 0 && dy == 0) return false;
    const int a = dragReverse * dx;
    const int b = dragReverse * dy;
    TViewSettings& v = view.View();
    switch (kind) {
        case ViewDragKind::Pan: view.Pan(dx, dy); return true;
        // Example: b = 200 doubles the zoom here, while DistanceAfterDrag halves the distance for
        // the same b.
        case ViewDragKind::Zoom: view.SetZoom(ZoomAfterDrag(v.ViewZoom, b)); return true;
        case ViewDragKind::Distance: v.ViewD = DistanceAfterDrag(v.ViewD, b); return true;
        case ViewDragKind::Rotate: Rotate(v, a, b); return true;
        case ViewDragKind::None: return false;
    }
    return false;
}

Real ZoomAfterDrag(Real zoom, int b) { return TimesPowerOfTwo(zoom, b / kDragHalving); }
Real DistanceAfterDrag(Real distance, int b) { return TimesPowerOfTwo(distance, -b / kDragHalving); }
Real ZoomAfterWheel(Real zoom, int delta) { return TimesPowerOfTwo(zoom, delta / kWheelHalving); }
Real DistanceAfterWheel(Real distance, int delta) { return TimesPowerOfTwo(distance, -delta / kWheelHalving); }

void ApplyWheel(ScaleT& view, int delta, bool shift, bool parallel) {
    TViewSettings& v = view.View();
    if (shift && !parallel)
        v.ViewD = DistanceAfterWheel(v.ViewD, delta);
    else
        view.SetZoom(ZoomAfterWheel(v.ViewZoom, delta));
}

void TRotationSamples::Start(int x, int y, TickCount now) {
    mx_.fill(x);
    my_.fill(y);
    ticks_.fill(now);
    timertimeA_ = 0;
}

bool TRotationSamples::Sample(int x, int y, TickCount now, int dragReverse, Real& RotateH, Real& rotateV) {
    // Moves within 30 ms of the newest sample are ignored, which keeps the samples at least that
    // far apart.
    if (now - ticks_[0] <= kSampleSpacing) return false;
    for (int i = 2; i > 0; --i) {
        mx_[i] = mx_[i - 1];
        my_[i] = my_[i - 1];
        ticks_[i] = ticks_[i - 1];
    }
    mx_[0] = x;
    my_[0] = y;
    ticks_[0] = now;
    // The speed spans the oldest to the newest sample. For example, 30 pixels over 60 ms with gain
    // 4 gives 2 per tick; the horizontal sign is flipped to match Rotate.
    const TDragDelta d = DominantDirection(x - mx_[2], y - my_[2]);
    const Real T = static_cast<Real>(now - ticks_[2]);
    // Guards the division when the oldest tick is not earlier than now.
    if (!(T > 0)) return false;
    RotateH = -dragReverse * d.dx * kFlickGain / T;
    rotateV = dragReverse * d.dy * kFlickGain / T;
    timertimeA_ = static_cast<int>(kSampleSpacing);
    return true;
}

bool TInertia::BelowStop() const { return std::fabs(RotateH) < kStopSpeed && std::fabs(rotateV) < kStopSpeed; }

bool TInertia::Tick(TViewSettings& view, int interval) {
    // The angles turn before the stop test, so the final tick still moves the view.
    view.ViewH += RotateH;
    view.ViewV += rotateV;
    if (BelowStop()) return false;
    // With the 30 ms interval, each tick keeps 0.99979 of the speed.
    const Real decay = 1 - interval * kInertiaDecay;
    RotateH *= decay;
    rotateV *= decay;
    return true;
}

void TGestureTracker::Begin(Real distance, Real x, Real y) {
    distance_ = distance;
    x_ = x;
    y_ = y;
}

Real TGestureTracker::ZoomFactor(Real distance) {
    // Spreading the fingers 200 pixels further apart doubles the zoom; storing the new distance
    // makes each factor relative to the previous event.
    const Real f = std::exp2((distance - distance_) / kDragHalving);
    distance_ = distance;
    return std::isfinite(f) && f > 0 ? f : 1;
}

Real TGestureTracker::DistanceFactor(Real y) {
    // Sliding up 400 pixels doubles the distance, and sliding down halves it.
    const Real f = std::exp2((y_ - y) / kSlideHalving);
    y_ = y;
    return std::isfinite(f) && f > 0 ? f : 1;
}

}  // namespace vortan
