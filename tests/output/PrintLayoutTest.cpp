/*
 * Checks PrintRectangle against a table of picture size a × b, page W × H, print size p and the
 * whole-multiple flag, then checks the pixel-size text and which codes count as print objects. In
 * the first row the expected rectangle is 4340 − 620 = 3720 by 3023 − 233 = 2790 pixels, the size
 * the text test expects.
 */
#include <gtest/gtest.h>

#include "output/PrintLayout.h"

namespace vortan {
namespace {

struct LayoutRow {
    const char* name;
    int a, b, W, H, p;
    bool whole;
    TPrintRect expected;
};

// With print size 0 the expected rectangle has no width or height and sits at x 2480, about half
// of 4961; an empty picture or page expects a default TPrintRect.
const LayoutRow kLayoutRows[] = {
    {"three quarters of A4 at 600 dpi", 800, 600, 4961, 7016, 75, false, {620, 233, 4340, 3023}},
    {"whole multiple takes k = w div a", 800, 600, 4961, 7016, 75, true, {880, 233, 4080, 2633}},
    {"tall picture is limited by the page height", 600, 900, 4961, 7016, 100, false, {142, 0, 4819, 7016}},
    {"height-limited whole multiple takes k = H div b", 600, 900, 4961, 7016, 100, true, {380, 233, 4580, 6533}},
    {"page smaller than the picture with whole multiple is empty", 800, 600, 700, 1000, 75, true,
     {350, 33, 350, 33}},
    {"print size 0 is empty", 800, 600, 4961, 7016, 0, false, {2480, 233, 2480, 233}},
    {"print size above 100 counts as 100", 100, 100, 1000, 3000, 250, false, {0, 100, 1000, 1100}},
    {"height exactly 29/30 of the page keeps the top margin", 30, 29, 300, 300, 100, false, {0, 10, 300, 300}},
    {"half rounds to even", 2, 1, 5, 100, 100, false, {0, 3, 5, 5}},
    {"empty picture", 0, 600, 4961, 7016, 75, false, {}},
    {"empty page", 800, 600, 4961, 0, 75, false, {}},
};

TEST(PrintLayout, RectangleTable) {
    for (const LayoutRow& row : kLayoutRows) {
        // Names the row in any failure message.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrintRectangle(row.a, row.b, row.W, row.H, row.p, row.whole), row.expected);
    }
}

TEST(PrintLayout, SizeTextMatchesTheDialog) {
    const TPrintRect r = PrintRectangle(800, 600, 4961, 7016, 75, false);
    EXPECT_EQ(PixelSizeText(r.Width(), r.Height()), u" 3720 × 2790 pixels");
    EXPECT_EQ(PixelSizeText(0, 0), u" 0 × 0 pixels");
}

TEST(PrintLayout, PrintObjects) {
    for (int code : {3, 10, 11}) EXPECT_TRUE(IsPrintObject(code)) << code;
    for (int code : {0, 1, 2, 12, -1}) EXPECT_FALSE(IsPrintObject(code)) << code;
}

}  // namespace
}  // namespace vortan
