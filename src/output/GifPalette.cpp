/*
 * Builds the colour table of a GIF frame and maps colours onto a table. ChoosePalette sorts the
 * histogram's colours by pixel count, most first, with ties broken by the smaller colour value.
 * When they all fit it returns them unchanged. Otherwise it keeps the most frequent colours as
 * they are and fills the remaining slots with the pixel-weighted means of the median-cut boxes of
 * the rest. PaletteIndex answers exact lookups from a hash map and other colours by a linear
 * nearest search, which it caches per colour.
 */
#include "output/GifPalette.h"

#include <algorithm>
#include <array>

namespace vortan {

namespace {

using Counted = std::pair<std::uint32_t, std::uint32_t>;  // colour, pixels

// c = 0, 1, 2 picks red, green or blue by shifting 16, 8 or 0 bits; for 0x12AB34 and c = 1 this
// gives 0xAB.
int Channel(std::uint32_t colour, int c) { return static_cast<int>((colour >> (16 - 8 * c)) & 0xFF); }

// A box of the median cut: colours [begin, end) of the working list.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    int widest = 0;  // the channel with the largest range
    int range = 0;
};

Box Measure(const std::vector<Counted>& colours, std::size_t begin, std::size_t end) {
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i)
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], Channel(colours[i].first, c));
            high[c] = std::max(high[c], Channel(colours[i].first, c));
        }
    // The range starts at -1, so a box of one colour (all ranges 0) still gets range 0 and widest
    // 0, while an empty box keeps -1.
    Box box{begin, end, 0, -1};
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > box.range) {
            box.range = high[c] - low[c];
            box.widest = c;
        }
    return box;
}

// Splits the box at the pixel-weighted median of its widest channel.
std::pair<Box, Box> Split(std::vector<Counted>& colours, const Box& box) {
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
    std::sort(first, last, [c = box.widest](const Counted& a, const Counted& b) {
        return Channel(a.first, c) < Channel(b.first, c);
    });
    std::uint64_t total = 0;
    for (auto it = first; it != last; ++it) total += it->second;
    std::uint64_t seen = 0;
    // The cut comes after the first colour at which the pixels seen reach half the total. Because
    // i + 1 < end, it never reaches box.end, so both halves of a box of two or more colours are
    // non-empty. For counts 5, 1, 1, 1 the first step already has 10 >= 8, so the left half is the
    // one colour of 5 pixels.
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        seen += colours[i].second;
        cut = i + 1;
        if (seen * 2 >= total) break;
    }
    return {Measure(colours, box.begin, cut), Measure(colours, cut, box.end)};
}

std::uint32_t WeightedMean(const std::vector<Counted>& colours, const Box& box) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c) sum[c] += static_cast<std::uint64_t>(Channel(colours[i].first, c)) * colours[i].second;
        weight += colours[i].second;
    }
    std::uint32_t mean = 0;
    for (int c = 0; c < 3; ++c)
        mean = (mean << 8) | static_cast<std::uint32_t>(weight > 0 ? (sum[c] + weight / 2) / weight : 0);
    return mean;
}

std::vector<std::uint32_t> MedianCut(std::vector<Counted> colours, int slots) {
    std::vector<Box> boxes{Measure(colours, 0, colours.size())};
    while (static_cast<int>(boxes.size()) < slots) {
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b) { return a.range < b.range; });
        // Splitting stops early when even the widest box has no spread or holds a single colour,
        // so fewer than slots means can come back.
        if (widest->range <= 0 || widest->end - widest->begin < 2) break;
        const auto [left, right] = Split(colours, *widest);
        *widest = left;
        boxes.push_back(right);
    }
    std::vector<std::uint32_t> means;
    for (const Box& box : boxes) means.push_back(WeightedMean(colours, box));
    return means;
}

int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
        const int e = Channel(a, c) - Channel(b, c);
        d += e * e;
    }
    return d;
}

}  // namespace

std::vector<std::uint32_t> ChoosePalette(const ColourHistogram& histogram, int slots) {
    std::vector<Counted> colours(histogram.begin(), histogram.end());
    std::sort(colours.begin(), colours.end(), [](const Counted& a, const Counted& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::vector<std::uint32_t> palette;
    // When the colours fit, they are all kept exactly, most frequent first.
    if (static_cast<int>(colours.size()) <= slots) {
        for (const Counted& c : colours) palette.push_back(c.first);
        return palette;
    }
    // A quarter of the table stands for the rare colours.
    const int exact = slots - std::max(1, slots / 4);
    for (int i = 0; i < exact; ++i) palette.push_back(colours[static_cast<std::size_t>(i)].first);
    std::vector<Counted> rest(colours.begin() + exact, colours.end());
    for (std::uint32_t mean : MedianCut(std::move(rest), slots - exact))
        if (std::find(palette.begin(), palette.end(), mean) == palette.end()) palette.push_back(mean);
    return palette;
}

PaletteIndex::PaletteIndex(const std::vector<std::uint32_t>& colours) : colours_(colours) {
    // On a repeated colour, emplace keeps the first index.
    for (std::size_t i = 0; i < colours_.size(); ++i) exact_.emplace(colours_[i], static_cast<int>(i));
}

int PaletteIndex::Exact(std::uint32_t colour) const {
    const auto found = exact_.find(colour);
    return found == exact_.end() ? -1 : found->second;
}

int PaletteIndex::Nearest(std::uint32_t colour) {
    if (const int exact = Exact(colour); exact >= 0) return exact;
    if (const auto found = nearest_.find(colour); found != nearest_.end()) return found->second;
    int best = 0;
    // The start lies above the largest possible distance, 3 × 255² = 195075. With strict <, ties
    // go to the lowest index, and an empty table yields 0.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        const int d = Distance(colour, colours_[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    // Only colours without an exact entry are cached here, so the cache grows by one entry per
    // distinct unmatched colour.
    nearest_.emplace(colour, best);
    return best;
}

bool PaletteIndex::HasAll(const ColourHistogram& histogram) const {
    for (const auto& [colour, count] : histogram)
        if (!exact_.contains(colour)) return false;
    return true;
}

}  // namespace vortan
