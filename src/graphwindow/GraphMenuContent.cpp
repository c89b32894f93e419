/*
 * Decides which entries the graph window's pop-up menu shows, based on what was found under the
 * pointer and on the document's empty point slots. The empty slots for the new-point entry are
 * laid out as one column, or as two halves when the list is long.
 */
#include "graphwindow/GraphMenuContent.h"

namespace vortan {

namespace {

constexpr int kLastNewPointSlot = 21;
constexpr std::size_t kTwoColumnsFrom = 7;

}  // namespace

std::vector<int> EmptyPointSlots(const TDocument& document) {
    std::vector<int> empty;
    // Slots are scanned in ascending order, so the list, and each column cut from it, stays
    // sorted.
    for (int slot = 1; slot <= kLastNewPointSlot; ++slot)
        if (document.PointFunctions[static_cast<std::size_t>(slot)].kind == KindEmpty) empty.push_back(slot);
    return empty;
}

std::vector<std::vector<int>> LetterColumns(const std::vector<int>& empty) {
    if (empty.empty()) return {};
    if (empty.size() < kTwoColumnsFrom) return {empty};
    // The first column takes the larger half. For example, 9 empty slots split at (9 + 1) / 2 = 5,
    // giving columns of five and four; 7 slots give four and three.
    const auto split = empty.begin() + static_cast<std::ptrdiff_t>((empty.size() + 1) / 2);
    return {std::vector<int>(empty.begin(), split), std::vector<int>(split, empty.end())};
}

TGraphMenuContent BuildGraphMenuContent(const TDocument& document, const TGraphMenuFound& found, bool connectMode) {
    TGraphMenuContent c;
    // The point entry is offered only when the found point is a different slot from the found
    // curve and the found surface. A curve or surface that the point search also hit then appears
    // only under its own entry.
    c.pointProperty = found.SnoMn != 0 && found.SnoMn != found.CrvnoMn && found.SnoMn != found.Sfcnomn;
    c.segmentProperty = found.SegNoMn != 0;
    c.curveProperty = found.CrvnoMn != 0;
    c.surfaceProperty = found.Sfcnomn != 0;
    c.newPointColumns = LetterColumns(EmptyPointSlots(document));
    c.connectChecked = connectMode;
    return c;
}

}  // namespace vortan
