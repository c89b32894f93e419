/*
 * Maps one screen axis between view-plane units and pixels. Init sets the pixel extent and the
 * range -5 to 5, and SetRatio must run afterwards to derive Ratio, RatioV, Center and sigfigure.
 * The conversions read those fields together with the output scale shared by reference.
 */
#include "view/ScaleSubT.h"

#include <algorithm>
#include <cmath>

#include "view/ScreenClipping.h"

namespace vortan {

namespace {

constexpr long long kMaxExtent = 100000;

}  // namespace

int InitialAxisExtent(char letter, int ControlHeight, const TGraphWindowExtents& window) {
    const long long r = window.ReferenceExtent;
    // The control palette's height is subtracted unless the palette is hidden.
    const long long e = window.ControlPaletteHidden ? r : r - ControlHeight;
    long long extent = e;
    if (letter == 'x' && window.DataPanelExists) {
        const long long room = static_cast<long long>(window.ScreenWidth) - window.DataPanelWidth - 20;
        extent = window.InitialWidth;
        // With screen 1000, panel 300 and initial width 800, 800 + 320 > 1000, so the extent
        // becomes 680. It is then raised to at least e.
        if (extent + window.DataPanelWidth + 20 > window.ScreenWidth) extent = room;
        extent = std::max(extent, e);
    }
    // an axis needs at least one pixel, or nothing maps
    return static_cast<int>(std::clamp(extent, 1LL, kMaxExtent));
}

ScaleSubT::ScaleSubT(char identity, TAxisRange& range, const int& outputScale)
    : Identity(identity), Low(range.Low), High(range.High), outputScale_(outputScale) {}

void ScaleSubT::Init(char letter, int ControlHeight, const TGraphWindowExtents& window) {
    Identity = letter;
    VLow = 0;
    VHigh = InitialAxisExtent(letter, ControlHeight, window);
    Low = -5;
    High = 5;
    Changed = true;
}

void ScaleSubT::SetRatio() {
    Ratio = VHigh / (High - Low);
    // a degenerate range maps one unit to one pixel instead of dividing by zero
    if (!std::isfinite(Ratio) || Ratio == 0) Ratio = 1;
    RatioV = 1 / Ratio;
    // With VHigh 400 and range -5 to 5, Ratio is 40 and fromLow is 200. For y, Center is 400 - 200
    // = 200, because pixel rows grow downward.
    const Real fromLow = std::trunc(-Low * Ratio + 0.5L);
    Center = Identity == 'y' ? VHigh - fromLow : fromLow;
    const Real unit = std::fabs(RatioV);
    // RatioV 0.025 gives log10 ≈ -1.6, truncated to -1, so sigfigure is 2.
    sigfigure = unit >= 1 ? 0 : 1 - static_cast<int>(std::trunc(std::log10(unit)));
}

// Divides by the output scale first, undoing WtoVE.
Real ScaleSubT::VtoWE(Real p) const { return Sign() * (p / outputScale_ - Center) * RatioV; }

Real ScaleSubT::VtoW(int p) const {
    const Real w = VtoWE(p);
    const Real whole = std::trunc(w);
    // Snaps when within 1e-5 of one pixel's width in units.
    return std::fabs(w - whole) < RatioV * 1e-5L ? whole : w;
}

}  // namespace vortan
