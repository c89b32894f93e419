#pragma once

#include <array>

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

struct TViewPreset {
    Real ViewH = 30;
    Real ViewV = 20;
    Real ViewD = 25;
    Real ViewA = 30;
};

// The interval of one screen axis in view-plane units.
struct TAxisRange {
    Real Low = -5;
    Real High = 5;
};

// The view and axis settings that travel with a project and with the option
// defaults; the view works from them.
struct TViewSettings {
    Real ViewH = 30;
    Real ViewV = 20;
    Real ViewD = 25;
    Real ViewA = 30;
    Real ViewZoom = 1;
    TValue BasePoint = Vector(0, 0, 0);
    TVortanfunction BasePointFormula;  // "(0,0,0)" after a reset
    bool UpsideDownAllowed = false;
    bool AngleLocked = false;  // the graph window's "角度の固定" button
    bool AxisColorOn = true;
    std::array<TViewPreset, 6> presets{};  // 1-5

    TAxisRange x;  // horizontal screen axis
    TAxisRange y;  // vertical screen axis

    int AxisMode = 1;
    int meshmode = 1;
    int LetterMode = 0;
    std::uint8_t AxisWidth = 1;
    int LabelFontSize = 12;
    Real width = 1;  // scale unit of axes and mesh
};

// The built-in presets: (30,20), (-70,20), (60,20), (-90,90), (-90,0), distance 25, angle 30.
std::array<TViewPreset, 6> BuiltinViewPresets();

}  // namespace vortan
