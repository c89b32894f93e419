/*
 * Formats the preset menu entries and copies the four view quantities between the view settings
 * and its numbered presets.
 */
#include "graphwindow/ViewPresets.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "formula/NumberFormat.h"

namespace vortan {

namespace {

// The preset number is used directly as the array index.
std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

}  // namespace

std::u16string FormatOneDecimal(Real value, bool leadingZero) {
    if (!std::isfinite(value)) return FormatGeneral(value);
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.1Lf", value);
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) return FormatGeneral(value);
    std::string text(buffer);
    // A value that rounds to zero from below would print as "-0.0"; it is shown as "0.0" instead.
    if (text == "-0.0") text = "0.0";
    const bool negative = text[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    // Without the leading zero, 0.5 becomes ".5" and -0.5 becomes "-.5"; 1.5 is untouched.
    if (!leadingZero && text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return std::u16string(text.begin(), text.end());
}

std::u16string PresetItemText(const TViewPreset& preset) {
    return FormatOneDecimal(preset.ViewH, false) + u" :" + FormatOneDecimal(preset.ViewV, true) + u" :" +
           FormatOneDecimal(preset.ViewD, false) + u" :" + FormatOneDecimal(preset.ViewA, true);
}

// A NaN distance compares false, so such a preset is still shown.
bool PresetVisible(const TViewPreset& preset) { return !(preset.ViewD < 0); }

bool IsPresetIndex(int index) { return index >= kFirstViewPreset && index <= kLastViewPreset; }

void StorePreset(TViewSettings& view, int index) {
    if (!IsPresetIndex(index)) return;
    view.presets[Slot(index)] = {view.ViewH, view.ViewV, view.ViewD, view.ViewA};
}

bool LoadPreset(TViewSettings& view, int index, bool keepDistanceAndAngle) {
    if (!IsPresetIndex(index)) return false;
    const TViewPreset& preset = view.presets[Slot(index)];
    view.ViewH = preset.ViewH;
    view.ViewV = preset.ViewV;
    // Keeping the distance and view angle leaves ViewD and ViewA as they are, and the call still
    // succeeds.
    if (keepDistanceAndAngle) return true;
    view.ViewD = preset.ViewD;
    view.ViewA = preset.ViewA;
    return true;
}

}  // namespace vortan
