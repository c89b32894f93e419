#pragma once

#include <string>
#include <string_view>

#include "document/ViewSettings.h"
#include "formula/Value.h"

namespace vortan {

inline constexpr int kFirstViewPreset = 1;
inline constexpr int kLastViewPreset = 5;

inline constexpr std::u16string_view kPresetMenuTitle = u"水平角：鉛直角：距離：視野角";
inline constexpr std::u16string_view kPresetItemHint = u"視点の移動：click　記録：Ctrl+click";

// A number in a picture of the form "####.0" or "###0.0": one decimal, no padding,
// and with '#' before the point the integer part of a number below 1 is left out.
std::u16string FormatOneDecimal(Real value, bool leadingZero);

// The menu text of a preset: horizontal angle, vertical angle, distance and view
// angle formatted "####.0", "###0.0", "####.0", "###0.0" joined by " :".
std::u16string PresetItemText(const TViewPreset& preset);
// A preset whose distance is negative is not offered.
bool PresetVisible(const TViewPreset& preset);

bool IsPresetIndex(int index);
// Stores the present four view quantities into preset `index` (1-5).
void StorePreset(TViewSettings& view, int index);
// Loads the two angles of preset `index` and, unless keepDistanceAndAngle, also
// its distance and view angle. False (nothing changed) for an invalid index.
bool LoadPreset(TViewSettings& view, int index, bool keepDistanceAndAngle);

}  // namespace vortan
