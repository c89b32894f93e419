#pragma once

#include <array>
#include <cstdint>

#include "document/Document.h"
#include "notes/NoteText.h"

namespace vortan {

// Where a sticker picture lives: floating over the graph, docked on the data
// panel's note panel, or nowhere yet.
enum class StickerParent : std::uint8_t { None, Graph, Panel };

struct StickerSpot {
    int left = 0;
    int top = 0;
    StickerParent parent = StickerParent::None;
    friend bool operator==(const StickerSpot&, const StickerSpot&) = default;
};

using StickerSpots = std::array<StickerSpot, kStickerCount + 1>;  // slots 1-11

struct StickerPlacement {
    StickerSpots spots{};
    std::array<bool, kStickerCount + 1> visible{};
    // Some sticker shows a view value and must be drawn again when the view changes.
    bool usesView = false;
};

// The positions of the pictures after a division of the note text, given where the
// pictures are now: a sticker keeps the place of the old sticker with its first line;
// otherwise it takes its own slot's place, or the note panel when that slot had none.
// With no stickers or display style 0 every picture is hidden and stays where it is.
StickerPlacement PlaceStickers(const TMemoStr& memo, const StickerSpots& current, int style);

// The stored positions of the document, and back.
StickerSpots SpotsOf(const TDocument& doc);
void StoreSpots(TDocument& doc, const StickerSpots& spots);

// A picture's rectangle on its parent.
struct StickerRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const StickerRect&, const StickerRect&) = default;
};

// Margin kept between a sticker pushed back into the graph and the graph's edges.
inline constexpr int kStickerEdgeGap = 7;

// Where a rendered picture of width x height goes: never left of or above its parent;
// one passing the graph's right end is moved left to end kStickerEdgeGap before it;
// on the graph it is also moved up from below the bottom and kept kStickerEdgeGap
// inside the left and top edges (so a sticker wider than the graph starts at the gap).
StickerRect FitSticker(const StickerSpot& spot, int width, int height, int graphWidth, int graphHeight);

}  // namespace vortan
