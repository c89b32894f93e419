#pragma once

#include "document/ViewSettings.h"
#include "formula/Value.h"
#include "view/ScreenClipping.h"

namespace vortan {

// What the graph window and the data panel tell the view when the drawing area is
// sized for the first time.
struct TGraphWindowExtents {
    int ReferenceExtent = 400;  // R: set from the screen once the data panel exists; also the stereo reference width
    int InitialWidth = 400;     // S: the drawing area's initial width
    int ScreenWidth = 0;
    int DataPanelWidth = 0;
    bool DataPanelExists = false;
    bool ControlPaletteHidden = false;
};

// One screen axis: maps view-plane coordinates across the axis to pixels and back.
// Low and High are the document's axis range, so the shown area travels with the project.
class ScaleSubT {
public:
    ScaleSubT(char identity, TAxisRange& range, const int& outputScale);
    ScaleSubT(const ScaleSubT&) = delete;
    ScaleSubT& operator=(const ScaleSubT&) = delete;

    char Identity;  // 'x' horizontal, 'y' vertical
    Real InitLow = 0;
    Real InitHigh = 0;
    int Initwidth = 0;
    int VLow = 0;
    int VHigh = 0;  // extent of the axis in screen pixels
    Real& Low;
    Real& High;
    int sigfigure = 0;  // decimal places that tell neighbouring pixels apart
    bool outofarea = false;
    bool Changed = false;
    Real Ratio = 1;   // pixels per view-plane unit
    Real RatioV = 1;  // view-plane units per pixel
    Real Center = 0;  // pixel of view-plane coordinate 0

    void Init(char letter, int ControlHeight, const TGraphWindowExtents& window);
    void SetRatio();

    Real WtoVE(Real w) const { return (Sign() * w * Ratio + Center) * outputScale_; }
    // Rounded output pixel; sets outofarea when the exact position lies beyond the coordinate limit.
    int WtoV(Real w) {
        const Real p = WtoVE(w);
        outofarea = !(std::fabs(p) <= CoordLimit());
        return RoundToPixel(cutarea(p));
    }
    Real cutarea(Real p) const { return ClampToLimit(p, CoordLimit()); }
    Real VtoWE(Real p) const;
    // Snaps to a whole view-plane value that lies within a fraction of a pixel.
    Real VtoW(int p) const;
    Real VtoWRE(Real d) const { return d * RatioV; }
    void SetSletter() {}

    int OutputScale() const { return outputScale_; }
    Real CoordLimit() const { return CoordLimitFor(outputScale_); }

private:
    Real Sign() const { return Identity == 'y' ? -1 : 1; }

    const int& outputScale_;
};

// The extent an axis takes before the graph window reports its real size.
int InitialAxisExtent(char letter, int ControlHeight, const TGraphWindowExtents& window);

}  // namespace vortan
