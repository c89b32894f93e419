#pragma once

#include <array>
#include <cstdint>

#include "formula/Value.h"
#include "view/Canvas.h"

namespace vortan {

inline constexpr Colour kWhite = 16777215;  // also "no colour" for figure pens and fills
inline constexpr Colour kBlack = 0;
inline constexpr int kColourCount = 29;
inline constexpr int kNoteColourCount = 4;

inline constexpr int RedOf(Colour c) { return c & 0xFF; }
inline constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
inline constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }
inline constexpr Colour MakeColour(int r, int g, int b) { return r | (g << 8) | (b << 16); }

struct NoteColourPair {
    Colour background = kWhite;
    Colour frame = kBlack;
};

struct AxisColourSet {
    Colour x = kBlack;
    Colour y = kBlack;
    Colour z = kBlack;
};

// The palette and the colour transforms of the drawing surface. The view owns one:
// the grey overlay (two-colour stereo, monochrome printing) changes the palette
// entries, the axis colours and the note colours for as long as it is on.
class TColourState {
public:
    TColourState() { ResetColours(); }

    // Overlay off; palette, axis colours and note colours back to their normal values.
    void ResetColours();
    // Overlay on with colour c: palette entries 0-15 become greys OR-ed with c.
    void SetColourOverlay(Colour c);

    bool OverlayOn() const { return overlayOn_; }
    Colour OverlayColour() const { return overlayColour_; }

    // The colour as it reaches the drawing surface.
    Colour OutColor(Colour c) const;
    // A colour lightened towards white for an afterimage; afterImageColorNo is the
    // document's level 0 (unchanged) to 4 (white).
    Colour AfterimageColor(Colour c, int afterImageColorNo) const;

    const std::array<Colour, kColourCount>& ColourTable() const { return colourTable_; }
    // Entry n of the palette; black outside 0-28.
    Colour TableColour(int n) const;
    AxisColourSet AxisColours(bool axisColorOn) const;
    // The pair of note colour number n; numbers outside 0-3 give pair 0.
    NoteColourPair NoteColours(int n) const;

private:
    bool overlayOn_ = false;
    Colour overlayColour_ = kBlack;
    std::array<Colour, kColourCount> colourTable_{};
    std::array<NoteColourPair, kNoteColourCount> noteColours_{};
};

// The screen scale s from the screen's pixels per inch and the keys held at start-up:
// with Alt held, s is 1 (no digit) or s·(1 + n/8) for the highest digit n held; then
// s := (R(16s + 0.5) − 1)/16, at least 1. highestDigit is 0 when no digit 1-9 is held.
Real ScreenScale(Real dpi, bool altHeld, int highestDigit);

// Pixels of pen width number n (1-8) at screen scale s; 0 for numbers rounding
// outside 1-8.
int WidthPixels(Real n, Real s);

// Line style number: 0 none, 1 solid, 2 dashed, 3 dotted, 4 dash-dot, others solid.
PenStyle PenStyleOf(int n);

// One 8x8 fill tile: row y, bit (7 - x) set where the pixel takes the fill colour.
using PatternTile = std::array<std::uint8_t, 8>;

// True for the fill patterns drawn as tiles (2-8).
bool IsTilePattern(int n);
// The tile of pattern n; the empty tile when n is not 2-8.
const PatternTile& FillPatternTile(int n);
bool TilePixel(const PatternTile& tile, int x, int y);

// Pattern 1 solid, 2-8 the tile in the brush's colour, anything else no fill.
void ApplyFillPattern(int n, Brush& brush);

bool HasPatternTile(const Brush& brush);
// Whether filling with the brush paints anything: a tile, or a solid non-white colour.
bool BrushPaints(const Brush& brush);

}  // namespace vortan
