/*
 * Maps the eight rotate-button tags to view quantities and signed step sizes, applies one step to
 * the view settings, and formats the numbers shown in the view boxes.
 */
#include "graphwindow/ViewPoint.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "formula/NumberFormat.h"

namespace vortan {

namespace {

constexpr Real kBaseStep = 2;
constexpr Real kStepsPerDoubling = 25;

// Copies each byte into a char16_t, which is enough for the ASCII text that snprintf produces
// here.
std::u16string Widen(const char* s) {
    std::u16string out;
    for (; *s != '\0'; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    return out;
}

// A value that rounds to zero is shown without a minus sign.
void DropNegativeZero(std::string& text) {
    // Only the first minus is checked. If no nonzero digit follows it, the value printed as zero.
    // A padded "  -0.0" keeps its width as "   0.0", while an unpadded "-0.0" loses the character
    // and becomes "0.0".
    const std::size_t minus = text.find('-');
    if (minus == std::string::npos) return;
    if (text.find_first_of("123456789", minus) != std::string::npos) return;
    text[minus] = ' ';
    if (minus == 0 || text[minus - 1] != ' ') text.erase(minus, 1);
}

std::u16string FixedOneDecimal(Real value, int width) {
    // Non-finite values, and texts longer than the buffer, fall back to FormatGeneral.
    if (!std::isfinite(value)) return FormatGeneral(value);
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%*.1Lf", width, value);
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) return FormatGeneral(value);
    std::string text(buffer);
    DropNegativeZero(text);
    return Widen(text.c_str());
}

}  // namespace

ViewQuantity RotateTagQuantity(int tag) {
    // Any tag above 6 maps to ViewAngle and any tag below 1 to Horizontal; ApplyRotateStep checks
    // the range itself.
    if (tag <= 2) return ViewQuantity::Horizontal;
    if (tag <= 4) return ViewQuantity::Vertical;
    if (tag <= 6) return ViewQuantity::Distance;
    return ViewQuantity::ViewAngle;
}

bool IsAngleTag(int tag) { return tag >= kFirstRotateTag && tag <= 4; }

Real RotateStepSize(int tag, bool shift, bool ctrl, int dragReverse) {
    // Example: tag 3 with Shift and dragReverse -1 gives 2, then -2, then -4; tag 6 with Ctrl
    // gives -0.4.
    Real s = tag % 2 == 0 ? -kBaseStep : kBaseStep;
    if (IsAngleTag(tag)) s *= dragReverse < 0 ? -1 : 1;
    if (shift) s *= 2;
    if (ctrl) s /= 5;
    return s;
}

void ApplyRotateStep(ScaleT& view, int tag, Real s) {
    if (tag < kFirstRotateTag || tag > kLastRotateTag) return;
    TViewSettings& v = view.View();
    switch (RotateTagQuantity(tag)) {
        case ViewQuantity::Horizontal: v.ViewH += s; break;
        case ViewQuantity::Vertical: v.ViewV += s; break;
        // A step of 2 multiplies the distance by about 1.057, so 12.5 such steps double it; the
        // view-angle tags scale the zoom the opposite way.
        case ViewQuantity::Distance: v.ViewD *= std::exp2(s / kStepsPerDoubling); break;
        case ViewQuantity::ViewAngle: view.SetZoom(v.ViewZoom * std::exp2(-s / kStepsPerDoubling)); break;
    }
}

std::u16string AngleBoxText(Real degrees) { return FixedOneDecimal(degrees, 6); }

std::u16string DistanceBoxText(Real distance) { return FixedOneDecimal(distance, 7); }

// The leading space is added after the cut, so the text can be up to 7 characters.
std::u16string ViewAngleBoxText(Real degrees) { return u" " + FormatGeneral(degrees, 5).substr(0, 6); }

std::u16string AxisLengthBoxText(Real width) { return FormatGeneral(5 * width, 12); }

// Only the named field is written; nothing derived from it is recomputed here.
void SetViewQuantity(TViewSettings& view, ViewQuantity quantity, Real value) {
    switch (quantity) {
        case ViewQuantity::Horizontal: view.ViewH = value; break;
        case ViewQuantity::Vertical: view.ViewV = value; break;
        case ViewQuantity::Distance: view.ViewD = value; break;
        case ViewQuantity::ViewAngle: view.ViewA = value; break;
    }
}

}  // namespace vortan
