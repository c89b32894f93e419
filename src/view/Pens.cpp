/*
 * Holds the colour state of the drawing surface and the pen and brush helpers. ResetColours loads
 * the built-in palette and note colours, and SetColourOverlay replaces palette entries 0-15 and
 * every note pair while the overlay is on. OutColor maps each colour on its way to the surface,
 * and AfterimageColor lightens a colour first and then passes it through OutColor. Pen width and
 * style numbers become pixels and pen styles, and fill pattern numbers become brush styles with
 * 8x8 tiles that TilePixel reads bit by bit.
 */
#include "view/Pens.h"

#include <algorithm>
#include <cmath>

#include "document/ColourTable.h"

namespace vortan {

namespace {

// Nearest integer with halves to the even neighbour (the default rounding mode).
Real RoundEven(Real x) { return std::nearbyint(x); }

// Rounds a channel value into 0-255; NaN also gives 0, because !(v > 0) holds for it. Halves go to
// the even neighbour, so 127.5 gives 128 and 126.5 gives 126.
int ClampByte(Real v) {
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : static_cast<int>(RoundEven(v));
}

constexpr std::array<NoteColourPair, kNoteColourCount> kNoteColours = {{
    {MakeColour(255, 255, 255), MakeColour(0, 128, 0)},
    {MakeColour(255, 255, 232), MakeColour(0, 0, 0)},
    {MakeColour(240, 255, 255), MakeColour(0, 0, 128)},
    {MakeColour(255, 242, 242), MakeColour(127, 0, 0)},
}};

// Palette entries 0-15 under the overlay, before the overlay colour is OR-ed in.
Colour OverlayGrey(int entry) {
    // Entry 0 stays white, 1-7 black, 8-14 mid grey and 15 light grey; OR-ing the overlay colour
    // in then raises the channels set in it.
    if (entry == 0) return kWhite;
    if (entry <= 7) return kBlack;
    if (entry <= 14) return MakeColour(128, 128, 128);
    return MakeColour(192, 192, 192);
}

// Each row string is read left to right: column x sets bit 0x80 >> x, so column 0 is the top bit,
// which is the layout TilePixel reads back.
PatternTile TileFromRows(const char* const (&rows)[8]) {
    PatternTile tile{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (rows[y][x] == '#') tile[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        }
    }
    return tile;
}

// Index 0 is the empty tile; 1 (solid) is never used as a tile.
const std::array<PatternTile, 9>& PatternTiles() {
    // Built once, on the first call; index 1 stays empty because pattern 1 is drawn as a solid
    // brush.
    static const std::array<PatternTile, 9> tiles = {
        PatternTile{},
        PatternTile{},
        TileFromRows({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}),
        TileFromRows({"#.#.#.#.", "........", "#.#.#.#.", "........", "#.#.#.#.", "........", "#.#.#.#.", "........"}),
        TileFromRows({"........", "...#...#", "........", ".#...#..", "........", "...#...#", "........", ".#...#.."}),
        TileFromRows({"#...#...", ".#.#.#.#", "..#...#.", ".#.#.#.#", "#...#...", ".#.#.#.#", "..#...#.", ".#.#.#.#"}),
        TileFromRows({".#...#..", "#.###.##", ".#...#..", ".#...#..", ".#...#..", "#.###.##", ".#...#..", ".#...#.."}),
        TileFromRows({"#.......", ".#.....#", "..#...#.", "...#.#..", "....#...", "...#.#..", "..#...#.", ".#.....#"}),
        TileFromRows({".#......", "#.######", ".#......", ".#......", ".#......", ".#......", ".#......", ".#......"}),
    };
    return tiles;
}

// The lightening fraction f of an afterimage, a multiple of 1/32.
Real AfterimageFraction(Colour c, int level) {
    // lightness = (2R + 5G) / 1785 runs from 0 to 1, since 1785 = 7 x 255. The exponent
    // 2^(2·lightness − 1) runs from 0.5 to 2, so dark colours lighten faster. Example: black at
    // level 2 gives x = 0.5 and f = 0.5^0.5 ≈ 0.707, and 32f ≈ 22.6 rounds to 23, so f = 23/32.
    // Level 4 gives f = 1 (white), and level 0 gives 0 (unchanged).
    level = std::clamp(level, 0, 4);
    const Real lightness = (2.0L * RedOf(c) + 5.0L * GreenOf(c)) / 1785.0L;
    const Real x = level / 4.0L;
    const Real f = x > 0 ? std::pow(x, std::pow(2.0L, 2 * lightness - 1)) : 0;
    return RoundEven(32 * f) / 32;
}

// A linear mix: f = 0 keeps the component, f = 1 gives 255.
Real WhiteBlend(int component, Real f) { return 255 * f + (1 - f) * component; }

}  // namespace

void TColourState::ResetColours() {
    overlayOn_ = false;
    overlayColour_ = kBlack;
    std::copy(kColourTable.begin(), kColourTable.end(), colourTable_.begin());
    noteColours_ = kNoteColours;
}

void TColourState::SetColourOverlay(Colour c) {
    overlayOn_ = true;
    // Only the low 24 colour bits of c are kept.
    overlayColour_ = c & kWhite;
    for (int entry = 0; entry <= 15; ++entry) {
        colourTable_[static_cast<std::size_t>(entry)] = OverlayGrey(entry) | overlayColour_;
    }
    // Every note pair becomes white background and black frame, whatever its number.
    noteColours_.fill(NoteColourPair{kWhite, kBlack});
}

Colour TColourState::OutColor(Colour c) const {
    if (!overlayOn_) return c;
    // An integer weighted grey with weights 2:5:3. White gives (510 + 1275 + 765) / 10 = 255, and
    // black gives 0.
    const int g = (2 * RedOf(c) + 5 * GreenOf(c) + 3 * BlueOf(c)) / 10;
    return MakeColour(g, g, g) | overlayColour_;
}

Colour TColourState::AfterimageColor(Colour c, int afterImageColorNo) const {
    // The fraction comes from the colour before the overlay, so the overlay only affects the final
    // grey.
    const Real f = AfterimageFraction(c, afterImageColorNo);
    const Colour light = MakeColour(ClampByte(WhiteBlend(RedOf(c), f)), ClampByte(WhiteBlend(GreenOf(c), f)),
                                    ClampByte(WhiteBlend(BlueOf(c), f)));
    return OutColor(light);
}

Colour TColourState::TableColour(int n) const {
    return n >= 0 && n < kColourCount ? colourTable_[static_cast<std::size_t>(n)] : kBlack;
}

// Under the overlay the axes take the grey of their normal colour OR-ed with the
// overlay colour, as every other line does, so that each axis shows in both
// images of a two-colour stereo pair and prints grey in black and white.
AxisColourSet TColourState::AxisColours(bool axisColorOn) const {
    AxisColourSet axes{kColourTable[28], kColourTable[28], kColourTable[28]};
    if (axisColorOn) axes = {kColourTable[1], kColourTable[3], kColourTable[2]};
    return {OutColor(axes.x), OutColor(axes.y), OutColor(axes.z)};
}

NoteColourPair TColourState::NoteColours(int n) const {
    return n >= 0 && n < kNoteColourCount ? noteColours_[static_cast<std::size_t>(n)] : noteColours_[0];
}

// Example: at 144 dpi, s = 1.5, and 16·1.5 + 0.5 = 24.5 rounds to 24, so s = 23/16. At 96 dpi,
// 16.5 rounds to 16, so s = 15/16, which the floor lifts to 1. With Alt held and digit 4, s is
// first multiplied by 1.5.
Real ScreenScale(Real dpi, bool altHeld, int highestDigit) {
    Real s = std::isfinite(dpi) ? std::max<Real>(dpi / 96, 1) : 1;
    if (altHeld) s = highestDigit >= 1 && highestDigit <= 9 ? s * (1 + highestDigit / 8.0L) : 1;
    s = (RoundEven(16 * s + 0.5L) - 1) / 16;
    return std::max<Real>(s, 1);
}

int WidthPixels(Real n, Real s) {
    static constexpr int kRows[4][8] = {
        {1, 2, 3, 4, 5, 6, 7, 8},
        {1, 2, 4, 5, 6, 7, 9, 10},
        {1, 3, 5, 7, 8, 9, 11, 12},
        {2, 4, 6, 8, 10, 12, 14, 16},
    };
    // The range check comes before the cast, so non-finite or huge values never reach
    // static_cast<int>. Values above 8.5 round to 9 and also give 0.
    if (!std::isfinite(n) || n < 0 || n > 9) return 0;
    const int number = static_cast<int>(RoundEven(n));
    if (number < 1 || number > 8) return 0;
    // Row 0 is for s < 1.2 and row 3 for s ≥ 1.8. Example: s = 23/16 = 1.4375 picks row 2, so
    // width 3 gives 5 pixels.
    const int row = s < 1.2L ? 0 : s < 1.4L ? 1 : s < 1.8L ? 2 : 3;
    return kRows[row][number - 1];
}

PenStyle PenStyleOf(int n) {
    switch (n) {
    case 0:
        return PenStyle::None;
    case 2:
        return PenStyle::Dash;
    case 3:
        return PenStyle::Dot;
    case 4:
        return PenStyle::DashDot;
    default:
        return PenStyle::Solid;
    }
}

bool IsTilePattern(int n) { return n >= 2 && n <= 8; }

const PatternTile& FillPatternTile(int n) {
    return PatternTiles()[IsTilePattern(n) ? static_cast<std::size_t>(n) : 0];
}

bool TilePixel(const PatternTile& tile, int x, int y) {
    // Masking with 7 repeats the tile every 8 pixels in both directions, and negative coordinates
    // also land in 0-7.
    return (tile[static_cast<std::size_t>(y & 7)] & (0x80 >> (x & 7))) != 0;
}

void ApplyFillPattern(int n, Brush& brush) {
    // The pattern number is kept even when the brush ends up clear.
    brush.pattern = n;
    if (n == 1) {
        brush.style = BrushStyle::Solid;
    } else if (IsTilePattern(n)) {
        brush.style = BrushStyle::Pattern;
    } else {
        brush.style = BrushStyle::Clear;
    }
}

bool HasPatternTile(const Brush& brush) { return brush.style == BrushStyle::Pattern && IsTilePattern(brush.pattern); }

bool BrushPaints(const Brush& brush) {
    // A solid white brush counts as no fill, in line with white meaning "no colour" for figure
    // fills.
    return HasPatternTile(brush) || (brush.style == BrushStyle::Solid && brush.colour != kWhite);
}

}  // namespace vortan
