/*
 * Holds the view: both axes bound to the document's ranges and the shared output scale, the eye
 * point, and the view values last reported. Every area change goes through SetAreasub, which
 * validates the range and sets the x ratio. It then fits the y range to the window's aspect ratio
 * around its centre, sets the y ratio and notifies the observer; SetArea also asks for a redraw.
 * ApplyView clamps the angles, distance and view angle, derives the zoom, recomputes the eye
 * point, and reports the changed view names as token codes.
 */
#include "view/ScaleT.h"

#include <algorithm>
#include <cmath>

#include "formula/TokenTable.h"

namespace vortan {

namespace {

constexpr int kMaxOutputScale = 100;
constexpr int kMaxDrawingExtent = 100000;

bool IsFinite(Real a, Real b) { return std::isfinite(a) && std::isfinite(b); }

Real ClampedOr(Real value, Real low, Real high, Real fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

bool SameVector(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// The axes bind by reference to the document's ranges and to outputScale_. reported_ starts at the
// current values, so later reports list only later changes.
ScaleT::ScaleT(TDocument& document)
    : x('x', document.view.x, outputScale_), y('y', document.view.y, outputScale_), doc_(document) {
    UpdateEyePoint();
    reported_ = CurrentValues();
}

// Kept within 1 to 100.
void ScaleT::SetOutputScale(int scale) { outputScale_ = std::clamp(scale, 1, kMaxOutputScale); }

void ScaleT::SetInit(int ControlHeight, bool SetAll) {
    if (SetAll) {
        View().meshmode = 1;
        View().width = 1;
        View().LetterMode = 0;
        View().AxisMode = 1;
    }
    Window.InitialWidth = Window.ControlPaletteHidden ? Window.ReferenceExtent : Window.ReferenceExtent - ControlHeight;
    x.Init('x', ControlHeight, Window);
    y.Init('y', ControlHeight, Window);
}

void ScaleT::Init() {
    View().width = 1;
    observer_->FigureStatesReset();
    // both axes get the same scale, the vertical range keeping its centre
    const Real m = y.High / 2 + y.Low / 2;
    const Real h = AspectRatio() * (x.High - x.Low) / 2;
    SetArea(x.Low, m - h, x.High, m + h);
}

void ScaleT::SetAreasub(Real Lx, Real Ly, Real Hx, Real Hy) {
    // an empty, reversed or unbounded range (e.g. from a damaged project) shows the default area
    if (!IsFinite(Lx, Hx) || !(Hx > Lx) || !std::isfinite(Hx - Lx)) {
        Lx = -5;
        Hx = 5;
    }
    if (!IsFinite(Ly, Hy)) {
        Ly = -5;
        Hy = 5;
    }
    x.Low = Lx;
    x.High = Hx;
    y.Low = Ly;
    y.High = Hy;
    x.SetRatio();
    // The x ratio must be set before AreaSquare, and the y ratio after it, because y depends on
    // both.
    AreaSquare();
    y.SetRatio();
    observer_->ViewChanged();
}

void ScaleT::SetArea(Real Lx, Real Ly, Real Hx, Real Hy) {
    SetAreasub(Lx, Ly, Hx, Hy);
    observer_->RedrawRequested();
}

void ScaleT::AreaSquare() {
    const Real c = y.High / 2 + y.Low / 2;
    const Real h = AspectRatio() * (x.High - x.Low) / 2;
    y.Low = c - h;
    y.High = c + h;
}

void ScaleT::ResizeDrawingArea(int width, int height) {
    const int oldWidth = x.VHigh;
    const int oldHeight = y.VHigh;
    x.VHigh = std::clamp(width, 1, kMaxDrawingExtent);
    y.VHigh = std::clamp(height, 1, kMaxDrawingExtent);
    const Real cx = x.High / 2 + x.Low / 2;
    const Real cy = y.High / 2 + y.Low / 2;
    // Keeps the pixels per unit when the window is resized: widening from 400 to 600 pixels widens
    // the half range by 1.5.
    const Real hx = oldWidth > 0 ? (x.High - x.Low) / 2 * x.VHigh / oldWidth : (x.High - x.Low) / 2;
    const Real hy = oldHeight > 0 ? (y.High - y.Low) / 2 * y.VHigh / oldHeight : (y.High - y.Low) / 2;
    SetAreasub(cx - hx, cy - hy, cx + hx, cy + hy);
    // Keeps the zoom, so ViewA is recomputed for the new x width.
    SetZoom(View().ViewZoom);
}

void ScaleT::Pan(int dx, int dy) {
    const Real du = x.VtoWRE(dx);
    const Real dv = y.VtoWRE(dy);
    // Dragging right moves the area left. dy is added, because pixel rows point down while v
    // points up.
    SetAreasub(x.Low - du, y.Low + dv, x.High - du, y.High + dv);
}

void ScaleT::ResetRotationCache() { rotation_ = TRotationCache{}; }

void ScaleT::ClampView(bool timerRotation) {
    TViewSettings& v = View();
    const TViewPreset defaults;
    // NaN angles fall back to the preset values, and finite ones are clamped after normalising.
    v.ViewH = ClampedOr(NormalisedAngle(v.ViewH), -180, 180, defaults.ViewH);
    v.ViewV = ClampedOr(NormalisedAngle(v.ViewV), -180, 180, defaults.ViewV);
    // Unless upside-down views are allowed or the rotation comes from the timer, the vertical
    // angle stays within ±90.
    if (!v.UpsideDownAllowed && !timerRotation) v.ViewV = std::clamp(v.ViewV, Real{-90}, Real{90});
    v.ViewD = ClampedOr(v.ViewD, 0.1L, 10000, defaults.ViewD);
    v.ViewA = ClampedOr(v.ViewA, 0.01L, 135, defaults.ViewA);
}

// An x width of 10 and ViewA of 90 give 5 / tan 45° = 5.
Real ScaleT::ZoomFromAngle() const { return ((x.High - x.Low) / 2) / std::tan(View().ViewA / 2 * kPi / 180); }

Real ScaleT::AngleFromZoom(Real zoom) const { return 2 * std::atan(((x.High - x.Low) / 2) / zoom) * 180 / kPi; }

void ScaleT::SetZoom(Real zoom) {
    if (!(zoom > 0) || !std::isfinite(zoom)) return;
    View().ViewZoom = zoom;
    // Inverse of ZoomFromAngle, so the view angle follows the zoom.
    View().ViewA = AngleFromZoom(zoom);
}

void ScaleT::UpdateEyePoint() {
    const TViewSettings& v = View();
    const TCosSin h = DegreeCosSin(v.ViewH);
    const TCosSin e = DegreeCosSin(v.ViewV);
    const Vec3 b = BaseVector();
    // Places the eye at distance ViewD from the base point, with ViewH as the azimuth and ViewV as
    // the elevation. H 0, V 0, D 10 at the origin gives (10, 0, 0).
    EyePoint = Vector(b.x + v.ViewD * e.c * h.c, b.y + v.ViewD * e.c * h.s, b.z + v.ViewD * e.s);
}

std::u16string ScaleT::ApplyView(bool timerRotation) {
    ClampView(timerRotation);
    const Real zoom = ZoomFromAngle();
    // The zoom is left unchanged when the derived value is not finite and positive.
    if (std::isfinite(zoom) && zoom > 0) View().ViewZoom = zoom;
    UpdateEyePoint();
    observer_->ViewChanged();
    return ReportChangedNames();
}

bool ScaleT::SetBasePoint(const TValue& point) {
    const Vec3 next = IsDefinedVector(point) ? ToVec3(point) : Vec3{};
    // An undefined point counts as the origin; a stored base that was undefined always counts as
    // moved.
    const bool moved = !IsDefinedVector(View().BasePoint) || !SameVector(BaseVector(), next);
    View().BasePoint = ToValue(next);
    if (!moved) return false;
    UpdateEyePoint();
    observer_->ViewChanged();
    ReportChangedNames();
    return true;
}

std::vector<TStereoPass> ScaleT::StereoPasses() const {
    return vortan::StereoPasses(StereoMode, x.VHigh, StereoShift(), Window.ReferenceExtent);
}

Vec3 ScaleT::BaseVector() const {
    const TValue& b = View().BasePoint;
    return IsDefinedVector(b) ? ToVec3(b) : Vec3{};
}

// An axis with no width falls back to a ratio of 1.
Real ScaleT::AspectRatio() const { return x.VHigh > 0 ? Real(y.VHigh) / x.VHigh : 1; }

ScaleT::TReportedValues ScaleT::CurrentValues() const {
    const TViewSettings& v = View();
    return {v.ViewH, v.ViewV, v.ViewD, v.ViewA, BaseVector()};
}

std::u16string ScaleT::ReportChangedNames() {
    const TReportedValues now = CurrentValues();
    const bool baseMoved = !SameVector(now.base, reported_.base);
    // The eye point moves with H, V, D or the base point; a change of ViewA alone does not move
    // it.
    const bool eyeMoved = now.H != reported_.H || now.V != reported_.V || now.D != reported_.D || baseMoved;
    std::u16string codes;
    const auto mark = [&codes](bool changed, int code) {
        if (changed) codes.push_back(static_cast<char16_t>(code));
    };
    mark(now.H != reported_.H, tok::ViewH);
    mark(now.V != reported_.V, tok::ViewV);
    mark(now.D != reported_.D, tok::ViewD);
    mark(now.A != reported_.A, tok::ViewA);
    mark(baseMoved, tok::BaseP);
    mark(eyeMoved, tok::ViewP);
    reported_ = now;
    // The observer hears only non-empty changes, and reported_ is updated first so repeated calls
    // report nothing new.
    if (!codes.empty()) observer_->ViewNamesChanged(codes);
    return codes;
}

}  // namespace vortan
