#pragma once

#include <array>
#include <cstdint>

#include "formula/Value.h"
#include "view/ScaleT.h"

namespace vortan {

// Milliseconds of the tick counter.
using TickCount = std::int64_t;

struct TDragDelta {
    int dx = 0;
    int dy = 0;
};

// Small steps follow the dominant direction only: a component below 50 pixels
// that is smaller than the other one is dropped.
TDragDelta DominantDirection(int dx, int dy);

enum class ViewDragKind { None, Pan, Zoom, Distance, Rotate };

// What is held while the view is dragged.
struct TViewDragInput {
    bool left = false;
    bool right = false;
    bool middle = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool parallel = false;     // "平行投影" is down
    bool angleLocked = false;  // "角度の固定" is down
};

// A middle-button drag pans as if Alt were held; Shift (or the right button in
// parallel projection) zooms; the right button or Ctrl changes the distance; the
// left button rotates unless the angles are locked.
ViewDragKind ChooseViewDrag(const TViewDragInput& input);

// One drag step of (dx, dy) pixels applied to the view; dragReverse (+1 or -1)
// turns every direction except the pan around. False when nothing changed.
bool ApplyViewDrag(ScaleT& view, ViewDragKind kind, int dx, int dy, int dragReverse);

Real ZoomAfterDrag(Real zoom, int b);
Real DistanceAfterDrag(Real distance, int b);
// Wheel deltas come in the platform's units, 120 per notch.
Real ZoomAfterWheel(Real zoom, int delta);
Real DistanceAfterWheel(Real distance, int delta);
// The wheel: with Shift outside parallel projection the distance changes, otherwise the zoom.
void ApplyWheel(ScaleT& view, int delta, bool shift, bool parallel);

// The last three pointer samples of a rotation drag, newest first; a flick is
// measured from the oldest one.
class TRotationSamples {
public:
    static constexpr TickCount kSampleSpacing = 30;  // ms between samples
    static constexpr TickCount kFlickPause = 200;    // a longer rest before the release is no flick

    void Start(int x, int y, TickCount now);
    // On a rotating move: when the newest sample is more than 30 ms old, (x, y, now)
    // becomes the newest one and the inertia speeds are measured again. True then.
    bool Sample(int x, int y, TickCount now, int dragReverse, Real& RotateH, Real& rotateV);
    bool PausedBeforeRelease(TickCount now) const { return now - ticks_[0] > kFlickPause; }
    int TimertimeA() const { return timertimeA_; }

private:
    std::array<int, 3> mx_{};
    std::array<int, 3> my_{};
    std::array<TickCount, 3> ticks_{};
    int timertimeA_ = 0;
};

// The speeds that keep the view turning after a flick: degrees per timer tick.
struct TInertia {
    static constexpr int kInterval = 30;  // ms
    static constexpr Real kStopSpeed = 0.05L;

    Real RotateH = 0;
    Real rotateV = 0;

    void Clear() { RotateH = rotateV = 0; }
    bool BelowStop() const;
    // One tick: the angles turn by the speeds. False when the timer must stop,
    // otherwise the speeds decay by 1 - interval * 0.000007.
    bool Tick(TViewSettings& view, int interval);
};

// The touch gesture state: the last distance between the fingers and the last location.
class TGestureTracker {
public:
    void Begin(Real distance, Real x, Real y);
    // A zoom (or a pan with Shift or in parallel projection): the factor for the zoom.
    Real ZoomFactor(Real distance);
    // A two-finger slide: the factor for the distance.
    Real DistanceFactor(Real y);

private:
    Real distance_ = 0;
    Real x_ = 0;
    Real y_ = 0;
};

}  // namespace vortan
