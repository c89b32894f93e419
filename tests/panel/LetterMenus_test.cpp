/*
 * Checks the functions behind the letter menus and add strips without building any widgets. They
 * decide which figure, parameter and user function names are offered and which of them are
 * enabled, where a long menu's second column starts, which slots an add strip offers, and how a
 * strip scrolls under the pointer. Each test builds its own TDocument.
 */
#include "panel/LetterMenus.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "panel/FigureRowsStrip.h"
#include "panel/RowLayout.h"

namespace vortan {
namespace {

using test::Define;

// Joins the captions in order, optionally only the enabled ones, so that one string compares a
// whole menu.
std::u16string Captions(const std::vector<LetterChoice>& choices, bool enabledOnly) {
    std::u16string text;
    for (const LetterChoice& c : choices)
        if (!enabledOnly || c.enabled) text += c.caption;
    return text;
}

TEST(LetterMenus, FigureMenuListsEmptySlotsWithoutTheOrigin) {
    TDocument doc;
    // An empty document offers all 21 names but not the origin; once slots 2 to 21 are defined,
    // only P, slot 1, remains.
    EXPECT_EQ(Captions(FigureNameChoices(doc), false), u"PQRSTUVABCDEFGHIJKLMN");
    for (int slot = 2; slot <= 21; ++slot) Define(doc, slot, KindPoint, u"(0,0,0)");
    EXPECT_EQ(Captions(FigureNameChoices(doc), false), u"P");
}

TEST(LetterMenus, SecondColumnStartsHalfWayFromSeven) {
    const int rows[][2] = {{0, 0}, {1, 1}, {6, 6}, {7, 4}, {8, 4}, {21, 11}};
    // Below 7 letters the start equals the count; from 7 on the second column starts at half the
    // count, rounded up: 7 gives 4, 8 gives 4 and 21 gives 11.
    for (const auto& row : rows) EXPECT_EQ(SecondColumnStart(row[0]), row[1]) << row[0] << " letters";
}

TEST(LetterMenus, ParameterMenuOffersLettersNoFormulaUses) {
    TDocument doc;
    Define(doc, 1, KindPoint, u"(a,b,0)");
    test::DefineFunction(doc, 1, u"k x");
    const auto choices = ParameterNameChoices(doc, 1);
    // All 14 letters are listed, but a and b, used by P, and k, used by function 1, are disabled.
    // ParameterInUse takes a 1-based index into this list, so 5 is k, which is in use, and 3 is c,
    // which is free.
    ASSERT_EQ(choices.size(), 14u);
    EXPECT_EQ(Captions(choices, false), u"abcdkmnpqrstuv");
    EXPECT_EQ(Captions(choices, true), u"cdmnpqrstuv");
    EXPECT_TRUE(ParameterInUse(doc, 5));
    EXPECT_FALSE(ParameterInUse(doc, 3));
}

TEST(LetterMenus, UnrecognisedTextDoesNotCountAsAParameter) {
    TDocument doc;
    // The raw "v" after the unrecognised "$" has the code of the parameter a.
    Define(doc, 1, KindPoint, u"(1,2,3)$v");
    EXPECT_FALSE(ParameterInUse(doc, 1));
}

TEST(LetterMenus, UserFunctionMenuOffersEmptyNames) {
    TDocument doc;
    test::DefineFunction(doc, 1, u"x^2");
    test::DefineFunction(doc, 3, u"x+1");
    const auto choices = UserFunctionNameChoices(doc, 1);
    // f and h are listed but disabled, matching the two defined functions.
    EXPECT_EQ(Captions(choices, false), u"fghf1f2f3f4f5");
    EXPECT_EQ(Captions(choices, true), u"gf1f2f3f4f5");
}

TEST(AddStrip, OffersEmptySlotsAndTheRowlessOriginToPoints) {
    TDocument doc;
    Define(doc, 2, KindPoint, u"(0,0,0)");
    const auto points = AddStripSlots(doc, GroupPoints);
    const auto curves = AddStripSlots(doc, GroupCurves);
    // Points offer the 20 empty slots plus the origin last while it has no row; setting its
    // PColorNo to 0 removes it, leaving 20. Curves offer just the 20 empty slots, starting at 1.
    EXPECT_EQ(points.size(), 21u);
    EXPECT_EQ(points.back(), kOriginSlot);
    EXPECT_EQ(curves.size(), 20u);
    EXPECT_EQ(curves.front(), 1);
    doc.PointFunctions[kOriginSlot].PColorNo = 0;
    EXPECT_EQ(AddStripSlots(doc, GroupPoints).size(), 20u);
}

TEST(AddStrip, ScrollSteps) {
    struct Row {
        const char* name;
        StripPointer pointer;
        int scroll;
        int pause;
        bool restart;
    };
    // x, view width, scroll, row end, over a letter, left of the row, ms since the hover time
    const Row rows[] = {
        {"near the right edge", {295, 300, 0, 500, true, false, 400}, 3, 100, false},
        {"at the right edge", {300, 300, 0, 500, true, false, 400}, 3, 100, false},
        {"19 pixels from the right edge", {281, 300, 0, 500, true, false, 400}, 1, 100, false},
        {"row end in view", {295, 300, 200, 500, true, false, 400}, 200, 0, false},
        {"before the hover delay", {295, 300, 0, 500, true, false, 299}, 0, 0, false},
        {"stale hover time", {295, 300, 0, 500, true, false, 30001}, 0, 0, true},
        {"hover time in the future", {295, 300, 0, 500, true, false, -5}, 0, 0, true},
        {"near the left edge", {5, 300, 50, 500, true, false, 400}, 47, 100, false},
        {"29 pixels from the left edge", {29, 300, 50, 500, true, false, 400}, 49, 100, false},
        {"left edge, not below 0", {0, 300, 2, 500, true, false, 400}, 0, 100, false},
        {"middle of the row", {150, 300, 50, 500, true, false, 400}, 50, 0, false},
        {"left of the row", {20, 300, 10, 500, false, true, 0}, 7, 50, false},
        {"left of the row at 0", {20, 300, 0, 500, false, true, 0}, 0, 0, false},
    };
    // At 0 to 5 pixels from the right edge the scroll rises by 3, and at 19 pixels by 1, each with
    // a 100 ms pause. With the row end already in view, 200 stays unchanged. At 299 ms nothing
    // moves, and a hover time of 30001 or -5 asks for a hover restart. On the left the scroll
    // falls by 3 or by 1 and never goes below 0. Left of the row it falls by 3 with a 50 ms pause.
    for (const Row& row : rows) {
        const StripScroll step = StripScrollStep(row.pointer);
        EXPECT_EQ(step.scroll, row.scroll) << row.name;
        EXPECT_EQ(step.pauseMs, row.pause) << row.name;
        EXPECT_EQ(step.restartHover, row.restart) << row.name;
    }
}

}  // namespace
}  // namespace vortan
