/*
 * Tests the colour and pen helpers: TColourState maps colours through an optional overlay,
 * lightens afterimages and supplies palette, note and axis colours, while free functions turn
 * screen DPI into a scale, line numbers into pixel widths, style numbers into pen styles and fill
 * patterns into 8 by 8 tiles on a brush. Each test builds a fresh state or brush, sets its inputs
 * and compares exact colours or numbers. SetColourOverlay changes what later lookups return until
 * ResetColours restores the table and leaves black as the overlay.
 */
#include "view/Pens.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "document/ColourTable.h"

namespace vortan {
namespace {

struct ColourRow {
    const char* name;
    Colour overlay;
    Colour input;
    Colour expected;
};

// The rows show an overlay turning the input into one grey level, 51 for red, 127 for green and 76
// for blue, placed in the channels the overlay leaves at 0, while channels the overlay sets to 255
// stay at 255; white gives 255 everywhere.
TEST(PensTest, OutColorGreysUnderTheOverlay) {
    const std::vector<ColourRow> rows = {
        {"red under cyan", MakeColour(0, 255, 255), MakeColour(255, 0, 0), MakeColour(51, 255, 255)},
        {"red under red", MakeColour(255, 0, 0), MakeColour(255, 0, 0), MakeColour(255, 51, 51)},
        {"red under black", kBlack, MakeColour(255, 0, 0), MakeColour(51, 51, 51)},
        {"green under black", kBlack, MakeColour(0, 255, 0), MakeColour(127, 127, 127)},
        {"blue under black", kBlack, MakeColour(0, 0, 255), MakeColour(76, 76, 76)},
        {"white under red", MakeColour(255, 0, 0), kWhite, kWhite},
    };
    for (const ColourRow& row : rows) {
        TColourState colours;
        colours.SetColourOverlay(row.overlay);
        EXPECT_EQ(colours.OutColor(row.input), row.expected) << row.name;
    }
}

// A fresh state has no overlay and passes colours through; ResetColours turns an overlay off again
// and leaves black as the overlay colour.
TEST(PensTest, OutColorIsIdentityWithoutOverlay) {
    TColourState colours;
    EXPECT_FALSE(colours.OverlayOn());
    EXPECT_EQ(colours.OutColor(MakeColour(12, 200, 99)), MakeColour(12, 200, 99));
    colours.SetColourOverlay(MakeColour(0, 255, 255));
    colours.ResetColours();
    EXPECT_EQ(colours.OutColor(MakeColour(12, 200, 99)), MakeColour(12, 200, 99));
    EXPECT_EQ(colours.OverlayColour(), kBlack);
}

TEST(PensTest, AfterimageOfWhiteStaysWhiteAtEveryLevel) {
    const TColourState colours;
    // Levels 0 through 4 all leave white unchanged.
    for (int level = 0; level <= 4; ++level) EXPECT_EQ(colours.AfterimageColor(kWhite, level), kWhite) << level;
}

TEST(PensTest, AfterimageLightensDarkColoursMore) {
    const TColourState colours;
    // Level 2: black moves 23/32 of the way to white, yellow 8/32 (blue 255/4 = 63.75).
    EXPECT_EQ(colours.AfterimageColor(kBlack, 2), MakeColour(183, 183, 183));
    EXPECT_EQ(colours.AfterimageColor(MakeColour(255, 255, 0), 2), MakeColour(255, 255, 64));
    EXPECT_EQ(colours.AfterimageColor(MakeColour(10, 20, 30), 0), MakeColour(10, 20, 30));
    // Level 4 and above reach white, while a negative level changes nothing.
    EXPECT_EQ(colours.AfterimageColor(kBlack, 4), kWhite);
    EXPECT_EQ(colours.AfterimageColor(kBlack, 200), kWhite);
    EXPECT_EQ(colours.AfterimageColor(kBlack, -3), kBlack);
}

TEST(PensTest, AfterimageGoesThroughTheOverlay) {
    TColourState colours;
    colours.SetColourOverlay(kBlack);
    // The lightened colour then passes through the overlay: red at level 0 under black becomes the
    // same grey 51 that OutColor gives.
    EXPECT_EQ(colours.AfterimageColor(kBlack, 2), MakeColour(183, 183, 183));
    EXPECT_EQ(colours.AfterimageColor(MakeColour(255, 0, 0), 0), MakeColour(51, 51, 51));
}

struct ScaleRow {
    const char* name;
    Real dpi;
    bool alt;
    int digit;
    Real expected;
};

// Expected values are multiples of 1/16 strictly below dpi / 96, e.g. 120 / 96 = 1.25 = 20/16
// gives 19/16 = 1.1875 and 192 gives 31/16; below 96 and for NaN the scale stays 1. Alt with digit
// 0 forces 1, alt with a digit changes the scale, and a digit without alt is ignored.
TEST(PensTest, ScreenScaleSnapsToSixteenthsBelowTheRatio) {
    const std::vector<ScaleRow> rows = {
        {"96 dpi", 96, false, 0, 1},
        {"120 dpi", 120, false, 0, 1.1875L},
        {"144 dpi", 144, false, 0, 1.4375L},
        {"192 dpi", 192, false, 0, 1.9375L},
        {"72 dpi is never below 1", 72, false, 0, 1},
        {"alt alone forces 1", 144, true, 0, 1},
        {"alt and 4 at 96 dpi", 96, true, 4, 1.4375L},
        {"alt and 8 at 120 dpi", 120, true, 8, 2.4375L},
        {"digit without alt ignored", 96, false, 8, 1},
        {"no reading", std::numeric_limits<Real>::quiet_NaN(), false, 0, 1},
    };
    for (const ScaleRow& row : rows) EXPECT_EQ(ScreenScale(row.dpi, row.alt, row.digit), row.expected) << row.name;
}

struct WidthRow {
    const char* name;
    Real number;
    Real scale;
    int expected;
};

// After rounding, widths outside 0..8, negative numbers and NaN give 0 pixels; in range the pixel
// count depends on the scale, e.g. 3 becomes 5 at 1.4375 but 3 at 1.1875.
TEST(PensTest, WidthPixelsFollowsTheRowOfTheScreenScale) {
    const std::vector<WidthRow> rows = {
        {"3 at 144 dpi", 3, 1.4375L, 5},
        {"3 at 120 dpi", 3, 1.1875L, 3},
        {"3 at 1.2", 3, 1.2L, 4},
        {"7 at 1.3", 7, 1.3L, 9},
        {"8 at 1.4", 8, 1.4L, 12},
        {"1 at 1.8", 1, 1.8L, 2},
        {"8 at 1.9375", 8, 1.9375L, 16},
        {"0 draws nothing", 0, 1, 0},
        {"rounds to 0", 0.4L, 1, 0},
        {"rounds to 8", 8.4L, 1, 8},
        {"9 draws nothing", 9, 1, 0},
        {"negative", -2, 1, 0},
        {"not a number", std::numeric_limits<Real>::quiet_NaN(), 1, 0},
    };
    for (const WidthRow& row : rows) EXPECT_EQ(WidthPixels(row.number, row.scale), row.expected) << row.name;
    // Sixteen times the 5 pixels of width 3 at 1.4375 gives 80.
    EXPECT_EQ(16 * WidthPixels(3, 1.4375L), 80);
}

// Numbers 0 to 4 map to None, Solid, Dash, Dot and DashDot; any other number, above or below,
// falls back to Solid.
TEST(PensTest, PenStyleNumbers) {
    EXPECT_EQ(PenStyleOf(0), PenStyle::None);
    EXPECT_EQ(PenStyleOf(1), PenStyle::Solid);
    EXPECT_EQ(PenStyleOf(2), PenStyle::Dash);
    EXPECT_EQ(PenStyleOf(3), PenStyle::Dot);
    EXPECT_EQ(PenStyleOf(4), PenStyle::DashDot);
    EXPECT_EQ(PenStyleOf(5), PenStyle::Solid);
    EXPECT_EQ(PenStyleOf(-1), PenStyle::Solid);
}

// Renders one tile row of a pattern as eight characters, # for a set pixel, so whole rows can be
// compared at once.
std::string TileRow(int pattern, int y) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += TilePixel(FillPatternTile(pattern), x, y) ? '#' : '.';
    return row;
}

TEST(PensTest, FillPatternTilesMatchTheirPictures) {
    // Pattern 2 alternates every pixel and shifts by one on the next row; pattern 9 lies outside
    // the set and yields an empty row.
    EXPECT_EQ(TileRow(2, 0), "#.#.#.#.");
    EXPECT_EQ(TileRow(2, 1), ".#.#.#.#");
    EXPECT_EQ(TileRow(3, 1), "........");
    EXPECT_EQ(TileRow(4, 3), ".#...#..");
    EXPECT_EQ(TileRow(5, 2), "..#...#.");
    EXPECT_EQ(TileRow(6, 5), "#.###.##");
    EXPECT_EQ(TileRow(7, 3), "...#.#..");
    EXPECT_EQ(TileRow(7, 7), ".#.....#");
    EXPECT_EQ(TileRow(8, 1), "#.######");
    EXPECT_EQ(TileRow(8, 7), ".#......");
    // Tiles repeat every 8 pixels in both directions.
    EXPECT_EQ(TilePixel(FillPatternTile(8), 9, 8), TilePixel(FillPatternTile(8), 1, 0));
    EXPECT_EQ(TileRow(9, 0), "........");
}

// Pattern 1 makes the brush solid, 2 through 8 give it a tile, and 0, 9 and -1 clear it; the
// colour is never changed, and only the cleared brushes paint nothing.
TEST(PensTest, ApplyFillPatternChoosesSolidTileOrNothing) {
    struct Row {
        int pattern;
        BrushStyle style;
        bool paints;
    };
    const std::vector<Row> rows = {{1, BrushStyle::Solid, true},   {0, BrushStyle::Clear, false},
                                   {9, BrushStyle::Clear, false},  {2, BrushStyle::Pattern, true},
                                   {8, BrushStyle::Pattern, true}, {-1, BrushStyle::Clear, false}};
    for (const Row& row : rows) {
        Brush brush{MakeColour(255, 0, 0), BrushStyle::Solid, 1};
        ApplyFillPattern(row.pattern, brush);
        EXPECT_EQ(brush.style, row.style) << row.pattern;
        EXPECT_EQ(brush.colour, MakeColour(255, 0, 0)) << row.pattern;
        EXPECT_EQ(BrushPaints(brush), row.paints) << row.pattern;
    }
}

// A plain white solid brush counts as painting nothing, but once it carries a tile it paints.
TEST(PensTest, WhiteFillPaintsOnlyAsATile) {
    Brush brush{kWhite, BrushStyle::Solid, 1};
    EXPECT_FALSE(BrushPaints(brush));
    ApplyFillPattern(5, brush);
    EXPECT_TRUE(HasPatternTile(brush));
    EXPECT_TRUE(BrushPaints(brush));
}

TEST(PensTest, OverlayReplacesPaletteAndNotesUntilReset) {
    const Colour cyan = MakeColour(0, 255, 255);
    TColourState colours;
    // With an overlay, entry 0 is white, 1 to 7 the overlay itself, 8 to 15 lighter tints of it,
    // 16 unchanged and 28 black, and every note colour becomes white on a black frame.
    colours.SetColourOverlay(cyan);
    EXPECT_EQ(colours.TableColour(0), kWhite);
    for (int entry = 1; entry <= 7; ++entry) EXPECT_EQ(colours.TableColour(entry), cyan) << entry;
    for (int entry = 8; entry <= 14; ++entry) EXPECT_EQ(colours.TableColour(entry), MakeColour(128, 255, 255));
    EXPECT_EQ(colours.TableColour(15), MakeColour(192, 255, 255));
    EXPECT_EQ(colours.TableColour(16), kColourTable[16]);
    EXPECT_EQ(colours.TableColour(28), kBlack);
    for (int n = 0; n < kNoteColourCount; ++n) {
        EXPECT_EQ(colours.NoteColours(n).background, kWhite);
        EXPECT_EQ(colours.NoteColours(n).frame, kBlack);
    }

    // After a reset every entry matches kColourTable again, notes regain their own colours, and
    // entry 29 reads as black.
    colours.ResetColours();
    for (int entry = 0; entry < kColourCount; ++entry) EXPECT_EQ(colours.TableColour(entry), kColourTable[entry]);
    EXPECT_EQ(colours.NoteColours(1).background, MakeColour(255, 255, 232));
    EXPECT_EQ(colours.NoteColours(3).frame, MakeColour(127, 0, 0));
    EXPECT_EQ(colours.NoteColours(7).frame, MakeColour(0, 128, 0));
    EXPECT_EQ(colours.TableColour(29), kBlack);
}

TEST(PensTest, AxisColoursFollowTheOptionAndTheOverlay) {
    TColourState colours;
    const AxisColourSet coloured = colours.AxisColours(true);
    EXPECT_EQ(coloured.x, MakeColour(0, 0, 255));
    EXPECT_EQ(coloured.y, MakeColour(0, 207, 0));
    EXPECT_EQ(coloured.z, MakeColour(255, 0, 0));
    EXPECT_EQ(colours.AxisColours(false).z, kBlack);

    // Every axis keeps a dark component in the cyan image of a two-colour pair.
    colours.SetColourOverlay(MakeColour(0, 255, 255));
    const AxisColourSet stereo = colours.AxisColours(true);
    EXPECT_EQ(stereo.z, MakeColour(51, 255, 255));
    EXPECT_EQ(stereo.x, MakeColour(76, 255, 255));
    EXPECT_EQ(colours.AxisColours(false).y, MakeColour(0, 255, 255));
}

}  // namespace
}  // namespace vortan
