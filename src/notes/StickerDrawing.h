#pragma once

#include <string>
#include <vector>

#include "document/Document.h"
#include "formula/Environment.h"
#include "formula/Value.h"
#include "view/Canvas.h"
#include "view/Pens.h"

namespace vortan {

// A sticker picture is filled with this colour first; the window shows it as transparent.
inline constexpr Colour kStickerKeyColour = MakeColour(0xF0, 0xF0, 0xF0);
// Corner size of the rounded frame at output scale 1.
inline constexpr int kStickerCorner = 14;
// Font sizes beyond this many pixels are taken as this many, so that a huge text
// size cannot ask the canvas for absurd fonts.
inline constexpr int kMaxStickerFontPixels = 1000;

// Display styles of the stickers.
enum StickerStyle : int {
    StickerHidden = 0,
    StickerTextOnly = 1,
    StickerFrameOnly = 2,
    StickerFramed = 3,
    StickerBackground = 4,
};

// How the stickers look at one output scale.
struct StickerLook {
    int style = StickerFramed;
    Colour text = 0;          // as it reaches the drawing surface
    NoteColourPair box;       // fill and frame, likewise
    int fontPixels = 12;      // text size x display scale x output scale, rounded
    Real scale = 1;           // output scale: 1 on screen
    const TColourState* colours = nullptr;  // for colours named in the text
};

// The look of the document's note settings; `screenScale` is the display scale and
// `scale` the output scale.
StickerLook LookOf(const TNoteSettings& note, const TColourState& colours, Real screenScale, Real scale);

struct StickerSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const StickerSize&, const StickerSize&) = default;
};

// Lays out the lines of one sticker with its top-left corner at `origin`: measures
// only, or draws the text as well. Returns the size of the whole sticker. The canvas
// font, pen and brush are as before afterwards.
StickerSize LayOutSticker(Canvas& canvas, const std::vector<std::u16string>& lines, const StickerLook& look,
                          PixelPoint origin, bool draw, FormulaEnvironment& env);

// A sticker picture of `size` (as measured) at (0, 0): the key colour, the frame
// or background of the style, and the text.
void PaintStickerPicture(Canvas& canvas, const std::vector<std::u16string>& lines, const StickerLook& look,
                         StickerSize size, FormulaEnvironment& env);

// A sticker drawn straight onto a picture of the graph at `origin` (already scaled),
// frame and text, with no key colour around it. Returns its size.
StickerSize DrawStickerAt(Canvas& canvas, const std::vector<std::u16string>& lines, const StickerLook& look,
                          PixelPoint origin, FormulaEnvironment& env);

}  // namespace vortan
