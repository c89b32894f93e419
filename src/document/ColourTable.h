#pragma once

#include <array>
#include <cstdint>

namespace vortan {

inline constexpr std::int32_t RGBColour(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The palette's 29 colours; entry 1 is the default colour of new figures and old
// project files stored colours as numbers into this table.
inline constexpr std::array<std::int32_t, 29> kColourTable = {
    RGBColour(255, 255, 255), RGBColour(0, 0, 255),     RGBColour(255, 0, 0),     RGBColour(0, 207, 0),
    RGBColour(255, 0, 255),   RGBColour(0, 255, 255),   RGBColour(255, 255, 0),   RGBColour(128, 128, 128),
    RGBColour(128, 128, 255), RGBColour(255, 128, 128), RGBColour(128, 207, 128), RGBColour(255, 128, 255),
    RGBColour(128, 255, 255), RGBColour(255, 255, 128), RGBColour(192, 192, 192), RGBColour(192, 192, 255),
    RGBColour(255, 192, 192), RGBColour(192, 255, 192), RGBColour(255, 192, 255), RGBColour(192, 255, 255),
    RGBColour(255, 255, 192), RGBColour(255, 255, 255), RGBColour(0, 0, 175),     RGBColour(175, 0, 0),
    RGBColour(0, 143, 0),     RGBColour(175, 0, 175),   RGBColour(0, 175, 175),   RGBColour(175, 175, 0),
    RGBColour(0, 0, 0),
};

inline constexpr std::int32_t kDefaultColour = kColourTable[1];

// An old file's colour number as a colour value (numbers outside the table give black).
inline std::int32_t ColourFromNumber(std::int32_t number) {
    return number >= 0 && number < static_cast<std::int32_t>(kColourTable.size())
               ? kColourTable[static_cast<std::size_t>(number)]
               : kColourTable[28];
}

}  // namespace vortan
