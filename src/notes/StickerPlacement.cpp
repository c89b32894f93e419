/*
 * Decides where each sticker picture goes after the note text is divided again, and converts
 * positions between the document and StickerSpots. PlaceStickers matches each new sticker's first
 * line (memo.table) against the first lines before the division (memo.btable) and takes over the
 * place of a matching old sticker, falling back to its own slot or the note panel. FitSticker then
 * turns a spot and a measured size into a rectangle kept inside the graph, working in long long
 * and clamping back to int.
 */
#include "notes/StickerPlacement.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "formula/TokenTable.h"

namespace vortan {

namespace {

constexpr std::size_t kSlots = kStickerCount + 1;

bool UsesView(const std::u16string& codes) {
    // Any token code from tok::ViewH to tok::ViewA counts as a view value.
    return std::any_of(codes.begin(), codes.end(), [](char16_t c) { return c >= tok::ViewH && c <= tok::ViewA; });
}

int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

StickerPlacement PlaceStickers(const TMemoStr& memo, const StickerSpots& current, int style) {
    StickerPlacement placement;
    placement.spots = current;
    const int count = std::clamp(memo.count, 0, kStickerCount);
    // Here the spots are returned unchanged and `visible` stays all false.
    if (count == 0 || style == 0) return placement;

    // Each old first line can be claimed once: after a match it is reset, so if old stickers 2 and
    // 5 both began "x", the new stickers starting "x" take the places of 2 and 5 in turn.
    std::array<std::optional<std::u16string>, kSlots> oldFirst;
    for (std::size_t i = 1; i < kSlots; ++i) oldFirst[i] = memo.btable[i];
    // The slots are emptied so that a parent other than None marks a sticker that has already
    // found its place.
    for (int k = 1; k <= count; ++k) placement.spots[static_cast<std::size_t>(k)] = StickerSpot{};

    for (int k = 1; k <= count; ++k) {
        StickerSpot& spot = placement.spots[static_cast<std::size_t>(k)];
        for (std::size_t i = 1; i < kSlots && spot.parent == StickerParent::None; ++i) {
            if (!oldFirst[i] || *oldFirst[i] != memo.table[static_cast<std::size_t>(k)]) continue;
            spot = current[i];
            oldFirst[i].reset();
        }
    }
    for (int k = 1; k <= count; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        StickerSpot& spot = placement.spots[slot];
        if (spot.parent != StickerParent::None) continue;
        // An unmatched sticker keeps its own slot's place if that had a parent, otherwise it goes
        // to the note panel at (0, 0).
        spot = current[slot].parent != StickerParent::None ? current[slot] : StickerSpot{0, 0, StickerParent::Panel};
    }
    for (int k = 1; k <= count; ++k) {
        placement.visible[static_cast<std::size_t>(k)] = true;
        placement.usesView = placement.usesView || UsesView(memo.memofunction[static_cast<std::size_t>(k)]);
    }
    return placement;
}

StickerSpots SpotsOf(const TDocument& doc) {
    StickerSpots spots{};
    for (std::size_t k = 1; k < kSlots; ++k) {
        const TStickerPlace& place = doc.stickers[k];
        spots[k] = {place.left, place.top, place.onPanel ? StickerParent::Panel : StickerParent::Graph};
    }
    return spots;
}

void StoreSpots(TDocument& doc, const StickerSpots& spots) {
    for (std::size_t k = 1; k < kSlots; ++k) {
        TStickerPlace& place = doc.stickers[k];
        place.left = spots[k].left;
        place.top = spots[k].top;
        place.onPanel = spots[k].parent == StickerParent::Panel;
    }
}

StickerRect FitSticker(const StickerSpot& spot, int width, int height, int graphWidth, int graphHeight) {
    const long long w = std::max(width, 0);
    const long long h = std::max(height, 0);
    // Negative sizes and positions count as 0; the sums below are done in long long so they cannot
    // overflow int.
    long long left = std::max(spot.left, 0);
    long long top = std::max(spot.top, 0);
    // For example, on a graph 400 wide a sticker 100 wide at left 350 moves to 400 - 100 - 7 =
    // 293.
    if (left + w > graphWidth) left = graphWidth - w - kStickerEdgeGap;
    if (spot.parent != StickerParent::Panel) {
        if (top + h > graphHeight) top = graphHeight - h - kStickerEdgeGap;
        top = std::max<long long>(top, kStickerEdgeGap);
        // These run last, so a sticker wider than the graph ends up at left 7, not at a negative
        // position.
        left = std::max<long long>(left, kStickerEdgeGap);
    } else {
        // On the panel the pull-back can go negative; it is raised to 0 again.
        left = std::max<long long>(left, 0);
    }
    return {ClampToInt(left), ClampToInt(top), ClampToInt(w), ClampToInt(h)};
}

}  // namespace vortan
