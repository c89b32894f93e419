#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "document/Document.h"
#include "formula/Value.h"
#include "formula/Vec3.h"
#include "view/Canvas.h"
#include "view/ScaleSubT.h"
#include "view/ScreenClipping.h"
#include "view/ViewAngles.h"
#include "view/ViewObserver.h"
#include "view/ViewStereo.h"

namespace vortan {

// Distances up to this are treated as parallel projection.
inline constexpr Real kParallelProjectionDistance = 1e-8L;
// A point right in front of the eye: the far end of a segment's visible part.
inline constexpr Real kEyeDepthGap = 1e-11L;

// A clipped screen segment in whole pixels.
struct TScreenSegment {
    PixelPoint P1;
    PixelPoint P2;
    bool visible = true;
};

// The view: maps points of space to the graph window's pixels and back. The viewing
// angles, distance, view angle, zoom, base point and axis ranges live in the
// document's view settings (they are saved with the project); the view adds what
// only matters while drawing.
//
// A projected point is a TValue of dimension 3 holding u, v and depth. It is
// effective when the point lies in front of the eye; a point at or behind the eye
// is not effective but keeps its (mirrored) u and v, which the behind-the-eye
// routines use. Only a point that cannot be projected at all carries zeros.
class ScaleT {
    int outputScale_ = 1;  // declared first: the axes refer to it

public:
    explicit ScaleT(TDocument& document);
    ScaleT(const ScaleT&) = delete;
    ScaleT& operator=(const ScaleT&) = delete;

    TDocument& Document() { return doc_; }
    TViewSettings& View() { return doc_.view; }
    const TViewSettings& View() const { return doc_.view; }
    void SetObserver(ViewObserver* observer) { observer_ = observer ? observer : &silentObserver_; }

    ScaleSubT x;
    ScaleSubT y;
    TValue EyePoint = Vector(0, 0, 0);
    Real EyeShift = 0;  // sideways shift of the eye while one image of a stereo pair is drawn
    int StereoMode = StereoNormal;
    TGraphWindowExtents Window;

    // 1 on the screen; an export or print sets its copy scale for one drawing.
    int OutputScale() const { return outputScale_; }
    void SetOutputScale(int scale);
    Real CoordLimit() const { return CoordLimitFor(outputScale_); }

    void SetInit(int ControlHeight, bool SetAll);
    void Init();
    void SetAreasub(Real Lx, Real Ly, Real Hx, Real Hy);
    void SetArea(Real Lx, Real Ly, Real Hx, Real Hy);
    void AreaSquare();
    // The drawing area took a new size: the shown area keeps its centre and its
    // units per pixel, and the view angle follows the new width at the same zoom.
    void ResizeDrawingArea(int width, int height);
    // Moves the shown area with the pointer by a pixel distance.
    void Pan(int dx, int dy);
    // The cached angles become impossible ones, so the next rotation recomputes.
    void ResetRotationCache();

    // Brings the angles into (-180, 180], the vertical one into [-90, 90] unless
    // upside-down views are allowed or the view turns by inertia, the distance into
    // [0.1, 10000] and the view angle into [0.01, 135]; a NaN takes the default.
    void ClampView(bool timerRotation);
    Real ZoomFromAngle() const;
    Real AngleFromZoom(Real zoom) const;
    // Sets the zoom directly; the view angle follows it.
    void SetZoom(Real zoom);
    void UpdateEyePoint();
    // Clamps, recomputes the zoom from the view angle and the eye point, and returns
    // (and reports) the codes of the view names whose values changed since the last report.
    std::u16string ApplyView(bool timerRotation);
    // The evaluated base point (an undefined or non-vector value means the origin);
    // true when it moved.
    bool SetBasePoint(const TValue& point);
    bool IsParallel() const { return View().ViewD == 10000; }

    PixelPoint WtoV(Real u, Real v);
    TScreenSegmentE GetWtoVSegE(int kind, Real ua, Real va, Real ub, Real vb) const;
    TScreenSegment GetWtoVSeg(int kind, Real ua, Real va, Real ub, Real vb) const;

    TValue Project(Real x, Real y, Real z) const;
    TValue Project(const TValue& point) const;

    // The present view's projection, taken once to project many points (samples)
    // with exactly the arithmetic of Project.
    struct TProjection {
        Vec3 base;
        TCosSin h;
        TCosSin v;
        Real eyeShift = 0;
        Real D = 0;
        Real G = 0;
        TValue Apply(Real x, Real y, Real z) const {
            const Real ax = x - base.x, ay = y - base.y, az = z - base.z;
            const Real t = h.c * ax + h.s * ay;
            const Real depth = v.c * t + v.s * az;
            const Real across = -h.s * ax + h.c * ay + eyeShift;
            const Real up = -v.s * t + v.c * az;
            if (!(D >= 0)) return Undefined(DimVector);
            TValue p{DimVector, G * across, G * up, depth, true};
            if (D > kParallelProjectionDistance) {
                // a point exactly at the eye's depth is divided as if slightly in front of it
                const Real k = G / (depth == D ? kEyeDepthGap : D - depth);
                p.value = k * across;
                p.Ivalue = k * up;
            }
            p.effective = depth < D;
            return std::isfinite(p.value) && std::isfinite(p.Ivalue) && std::isfinite(p.JValue) ? p
                                                                                                : Undefined(DimVector);
        }
    };
    TProjection CurrentProjection() const;
    PixelPoint ProjectToPixel(Real x, Real y, Real z);
    Vec3 RotateView(Real ax, Real ay, Real az, Real H, Real V) const;
    static Vec3 RotateRad(Real ax, Real ay, Real az, Real H, Real V);
    TValue FarPointToward(const TValue& P, const TValue& Q) const;
    TValue LineEndToward(const TValue& A, const TValue& B) const;
    bool VisibleSegmentEnds(TValue& A, TValue& B) const;
    TValue InverseOnVertical(Real x, Real y, Real v) const;
    TValue InverseOnPlane(Real u, Real v, Real z) const;

    Real StereoShift() const { return StereoShiftFor(View().ViewD, View().ViewZoom); }
    std::vector<TStereoPass> StereoPasses() const;

private:
    struct TRotationCache {
        Real H = -1000;
        Real V = -1000;
        TCosSin h;
        TCosSin v;
    };
    struct TReportedValues {
        Real H = 0;
        Real V = 0;
        Real D = 0;
        Real A = 0;
        Vec3 base;
    };

    const TRotationCache& Rotation(Real H, Real V) const;
    Vec3 BaseVector() const;
    Real AspectRatio() const;
    TReportedValues CurrentValues() const;
    std::u16string ReportChangedNames();

    TDocument& doc_;
    mutable TRotationCache rotation_;
    TReportedValues reported_;
    ViewObserver silentObserver_;
    ViewObserver* observer_ = &silentObserver_;
};

}  // namespace vortan
