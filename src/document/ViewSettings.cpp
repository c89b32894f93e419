/*
 * Supplies the six built-in view presets; the first is the default (30, 20, 25, 30).
 */
#include "document/ViewSettings.h"

namespace vortan {

std::array<TViewPreset, 6> BuiltinViewPresets() {
    return {TViewPreset{},           TViewPreset{30, 20, 25, 30}, TViewPreset{-70, 20, 25, 30},
            TViewPreset{60, 20, 25, 30}, TViewPreset{-90, 90, 25, 30}, TViewPreset{-90, 0, 25, 30}};
}

}  // namespace vortan
