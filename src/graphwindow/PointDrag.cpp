/*
 * Turns pointer positions over the graph view into 3D point positions and writes them back into
 * point figures as formula text. DraggedPosition projects a pixel back onto a horizontal plane or
 * a vertical line through the starting point. SnapToGrid can then round each coordinate to the
 * mesh step. SetDraggedPosition and NewPointAt store the result as coordinate texts from
 * DragCoordinateText, and the same texts feed the status line through DragStatusText.
 */
#include "graphwindow/PointDrag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formula/Compiler.h"
#include "formula/NumberFormat.h"

namespace vortan {

namespace {

constexpr Real kZeroBelow = 1e-17L;
constexpr int kMaxDecimals = 9;
constexpr int kGeneralDigits = 6;

std::u16string Widen(const char* s) {
    std::u16string out;
    for (; *s != 0; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    return out;
}

std::u16string FixedText(Real value, int decimals) {
    char buffer[96];
    // The decimals are clamped to 0..9 here as well; e.g. 2.5 with 3 decimals prints "2.500", and
    // -0.0004 with 2 decimals prints "-0.00", which the next step turns into "0.00".
    std::snprintf(buffer, sizeof buffer, "%.*Lf", std::clamp(decimals, 0, kMaxDecimals), value);
    std::u16string s = Widen(buffer);
    // a value that rounds to zero is written without its minus sign
    if (s.front() == u'-' && s.find_first_not_of(u"-0.") == std::u16string::npos) s.erase(0, 1);
    return s;
}

std::u16string GeneralText(Real value) {
    std::u16string s = FormatGeneral(value, kGeneralDigits);
    const auto e = s.find(u'E');
    // A text such as "1.5E-8" becomes "1.5*10^(-8)"; text without an E is returned unchanged.
    if (e != std::u16string::npos) s = s.substr(0, e) + u"*10^(" + s.substr(e + 1) + u")";
    return s;
}

bool InFixedRange(Real magnitude) {
    const Real l = std::log10(magnitude);
    // Magnitudes above 1e-7, up to and including 1e10, use fixed notation; e.g. 1e-8 gives -8 and
    // goes to GeneralText.
    return l > -7 && l <= 10;
}

}  // namespace

int DragDecimals(const ScaleT& view) { return std::clamp(view.x.sigfigure, 0, kMaxDecimals); }

std::u16string DragCoordinateText(Real value, int decimals) {
    // NaN, infinities and magnitudes below 1e-17 all print as " 0".
    if (!std::isfinite(value) || std::fabs(value) < kZeroBelow) return u" 0";
    std::u16string s = InFixedRange(std::fabs(value)) ? FixedText(value, decimals) : GeneralText(value);
    if (s.front() != u'-') s.insert(s.begin(), u' ');
    return s;
}

std::u16string DragPositionText(const Vec3& p, int decimals) {
    return u"(" + DragCoordinateText(p.x, decimals) + u"," + DragCoordinateText(p.y, decimals) + u"," +
           DragCoordinateText(p.z, decimals) + u")";
}

TGridSnap GridSnapFor(int meshmode, bool ctrl, Real step) {
    TGridSnap snap;
    // Snapping needs Ctrl or mesh mode 2 or 3, and a finite positive step, so SnapToGrid never
    // divides by zero.
    snap.on = (ctrl || meshmode == 2 || meshmode == 3) && std::isfinite(step) && step > 0;
    snap.always = ctrl;
    snap.step = step;
    return snap;
}

Real SnapToGrid(Real c, const TGridSnap& snap) {
    if (!snap.on || !std::isfinite(c)) return c;
    const Real m = std::nearbyint(c / snap.step) * snap.step;
    if (!std::isfinite(m)) return c;
    // Without Ctrl a coordinate snaps only within a quarter step: with step 1, 2.2 becomes 2 but
    // 2.3 stays. A grid point that overflows leaves c unchanged.
    return snap.always || std::fabs(m - c) < snap.step / 4 ? m : c;
}

Vec3 SnapToGrid(const Vec3& p, const TGridSnap& snap) {
    return {SnapToGrid(p.x, snap), SnapToGrid(p.y, snap), SnapToGrid(p.z, snap)};
}

std::optional<Vec3> DraggedPosition(const ScaleT& view, int X, int Y, const Vec3& from, bool vertical) {
    // A vertical drag keeps x and y of the start and uses only the pointer's Y; a horizontal one
    // keeps z and uses both pixel coordinates.
    const TValue p = vertical ? view.InverseOnVertical(from.x, from.y, view.y.VtoWE(Y))
                              : view.InverseOnPlane(view.x.VtoWE(X), view.y.VtoWE(Y), from.z);
    if (!IsDefinedVector(p)) return std::nullopt;
    const Vec3 v = ToVec3(p);
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return std::nullopt;
    return v;
}

std::optional<Vec3> PointOnGround(const ScaleT& view, int X, int Y) {
    return DraggedPosition(view, X, Y, Vec3{}, false);
}

void SetDraggedPosition(TPointFunction& figure, const Vec3& p, int decimals) {
    figure.px.TextType = DragCoordinateText(p.x, decimals);
    figure.Py.TextType = DragCoordinateText(p.y, decimals);
    figure.pz.TextType = DragCoordinateText(p.z, decimals);
    figure.pV.TextType = u"(" + figure.px.TextType + u"," + figure.Py.TextType + u"," + figure.pz.TextType + u")";
    figure.EquationDimension = 1;
    CompileNumberList(figure.px, 1);
    CompileNumberList(figure.Py, 1);
    CompileNumberList(figure.pz, 1);
    CompileNumberList(figure.pV, 3);
}

TPointFunction NewPointAt(const TPointFunction& defaults, const Vec3& p, int decimals) {
    TPointFunction figure = defaults;
    figure.kind = KindPoint;
    figure.EquationDimension = 3;
    figure.px.TextType = DragCoordinateText(p.x, decimals);
    figure.Py.TextType = DragCoordinateText(p.y, decimals);
    // The z text is zero whatever p.z holds, and pV is not set here, unlike in SetDraggedPosition.
    figure.pz.TextType = DragCoordinateText(0, decimals);
    figure.LabelPos = 3;
    figure.canDrag = true;
    return figure;
}

std::u16string DragStatusText(const Vec3& p, int decimals, const std::u16string& hint) {
    return DragPositionText(p, decimals) + u"   " + hint;
}

}  // namespace vortan
