/*
 * Keeps one document's stickers: TStickers owns the TMemoStr divided from the note text and ties
 * it to the document's note settings, stored positions, colours and formula environment. Place
 * reads the first lines that Parse stores, so it must come after Parse. Measure gives the size at
 * output scale 1 that Render paints into and Fit places. MarkStickers sets ReWriteon from each
 * sticker's formula token codes, and Refresh reads those marks, calls the render callback and
 * clears them. DrawOnto draws the floating stickers straight onto a scaled graph picture.
 */
#include "notes/Stickers.h"

#include <algorithm>

#include "document/FigureRecord.h"
#include "formula/TokenTable.h"
#include "notes/LabelLayout.h"

namespace vortan {

namespace {

// Positions far outside any picture are kept there without overflowing when scaled.
constexpr Real kFarAway = 1e6L;

bool NamesRedrawnFigure(char16_t code, const TDocument& doc) {
    // Codes that map outside 1..kFigureCount never count as naming a curve or surface.
    const int slot = PointNumber(code);
    if (slot < 1 || slot > kFigureCount) return false;
    const std::uint8_t kind = doc.PointFunctions[static_cast<std::size_t>(slot)].kind;
    return kind == KindCurve || kind == KindSurface;
}

// P(n) may name any figure, since n is known only when the value is computed.
bool NamesAnyRedrawnFigure(const TTokenSet& changed, const TDocument& doc) {
    // True as soon as any point code is in the changed set or any figure slot holds a curve or
    // surface.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const int code = tok::PointP + slot - 1;
        if (changed.InSet(code) || NamesRedrawnFigure(static_cast<char16_t>(code), doc)) return true;
    }
    return false;
}

bool NeedsRedraw(const std::u16string& codes, const TTokenSet& changed, const TDocument& doc) {
    return std::any_of(codes.begin(), codes.end(), [&](char16_t c) {
        // A P(n) code cannot tell which figure it names, so every figure is checked.
        if (c == tok::PointFn) return NamesAnyRedrawnFigure(changed, doc);
        return changed.InSet(c) || NamesRedrawnFigure(c, doc);
    });
}

// Positions are clamped to plus or minus 1e6 before scaling: 5e7 at scale 2 becomes 2e6, not an
// int overflow.
int ScaledPosition(int v, Real scale) { return labels::Rounded(std::clamp<Real>(v, -kFarAway, kFarAway) * scale); }

}  // namespace

void MarkStickers(TMemoStr& memo, const TTokenSet& changed, const TDocument& doc) {
    if (changed.SetIsEmpty()) return;
    for (std::size_t k = 1; k < memo.memofunction.size(); ++k)
        if (NeedsRedraw(memo.memofunction[k], changed, doc)) memo.ReWriteon[k] = true;
}

bool TStickers::Showing(int k) const { return doc_.note.style != StickerHidden && Lines(k) != nullptr; }

const std::vector<std::u16string>* TStickers::Lines(int k) const {
    if (k < 1 || k > kStickerCount) return nullptr;
    const std::vector<std::u16string>& lines = memo_.block[static_cast<std::size_t>(k)];
    return lines.empty() ? nullptr : &lines;
}

StickerPlacement TStickers::PlaceFromDocument() {
    const StickerPlacement placement = Place(SpotsOf(doc_));
    StoreSpots(doc_, placement.spots);
    // The visibility PlaceStickers decided is kept with each stored position.
    for (std::size_t k = 1; k < placement.visible.size(); ++k) doc_.stickers[k].shown = placement.visible[k];
    return placement;
}

void TStickers::Refresh(bool force, const TTokenSet& changed, const std::function<void(int)>& render) {
    MarkStickers(memo_, changed, doc_);
    for (int k = 1; k <= kStickerCount; ++k) {
        bool& marked = memo_.ReWriteon[static_cast<std::size_t>(k)];
        // The mark is cleared even when no callback is given, so a pending redraw is then dropped.
        if ((force || marked) && render) render(k);
        marked = false;
    }
}

StickerSize TStickers::Measure(Canvas& canvas, int k, Real screenScale) {
    const std::vector<std::u16string>* lines = Lines(k);
    if (lines == nullptr) return {};
    // Measuring uses output scale 1 and origin (0, 0), without drawing.
    return LayOutSticker(canvas, *lines, LookOf(doc_.note, colours_, screenScale, 1), {0, 0}, false, env_);
}

void TStickers::Render(Canvas& picture, int k, StickerSize size, Real screenScale) {
    const std::vector<std::u16string>* lines = Lines(k);
    // Measure ignores the display style; in style 0 the picture here is left untouched.
    if (lines == nullptr || doc_.note.style == StickerHidden) return;
    PaintStickerPicture(picture, *lines, LookOf(doc_.note, colours_, screenScale, 1), size, env_);
}

StickerRect TStickers::Fit(int k, StickerSize size, int graphWidth, int graphHeight) const {
    if (k < 1 || k > kStickerCount) return {};
    return FitSticker(SpotsOf(doc_)[static_cast<std::size_t>(k)], size.width, size.height, graphWidth, graphHeight);
}

void TStickers::DrawOnto(Canvas& canvas, Real scale, Real screenScale) {
    if (memo_.count == 0 || doc_.note.style == StickerHidden) return;
    const StickerLook look = LookOf(doc_.note, colours_, screenScale, scale);
    for (int k = 1; k <= kStickerCount; ++k) {
        const std::vector<std::u16string>* lines = Lines(k);
        const TStickerPlace& place = doc_.stickers[static_cast<std::size_t>(k)];
        // Stickers docked on the note panel are not part of the graph picture.
        if (lines == nullptr || place.onPanel) continue;
        // The stored positions are in screen pixels and are multiplied by the output scale.
        const PixelPoint origin{ScaledPosition(place.left, look.scale), ScaledPosition(place.top, look.scale)};
        DrawStickerAt(canvas, *lines, look, origin, env_);
    }
}

}  // namespace vortan
