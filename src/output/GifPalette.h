#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vortan {

// Colours as 0xRRGGBB with how many pixels have each.
using ColourHistogram = std::unordered_map<std::uint32_t, std::uint32_t>;

// At most `slots` colours for the pictures the histogram counts: all of them when they
// fit, so that a picture of few colours keeps them exactly. Otherwise the most frequent
// colours (the background, the axes, the figures' own colours) are kept exactly and the
// rare ones (the edges of smoothed text) are merged by median cut into the remaining
// slots. Most frequent first.
std::vector<std::uint32_t> ChoosePalette(const ColourHistogram& histogram, int slots);

// Maps colours to the entries of a colour table: the entry itself when the table has
// the colour, otherwise the nearest one (no dithering, so that white stays white).
class PaletteIndex {
public:
    explicit PaletteIndex(const std::vector<std::uint32_t>& colours);

    // The entry of exactly this colour, or -1.
    int Exact(std::uint32_t colour) const;
    int Nearest(std::uint32_t colour);
    // Whether every colour of the histogram is in the table.
    bool HasAll(const ColourHistogram& histogram) const;

private:
    std::vector<std::uint32_t> colours_;
    std::unordered_map<std::uint32_t, int> exact_;
    std::unordered_map<std::uint32_t, int> nearest_;
};

}  // namespace vortan
