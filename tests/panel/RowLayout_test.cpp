/*
 * Tests how the panel sorts figure and user-function rows into groups, numbers and sizes them. The
 * cases cover which group each figure kind joins, when the origin slot gets a row, when the add
 * strips disappear, per-group numbering that skips hidden rows, reordering with MoveOrder, group
 * heights, and showing all rows of one kind.
 */
#include "panel/RowLayout.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"

namespace vortan {
namespace {

using test::Define;
using test::kP;
using test::kQ;
using test::kR;
using test::kS;

// Points and spheres share the point group, sequences and curves share the curve group, surfaces
// have their own, and an empty slot has no group.
TEST(RowLayout, FigureGroupFollowsKind) {
    struct Row {
        const char* name;
        std::uint8_t kind;
        int group;
    };
    const Row rows[] = {{"point", KindPoint, GroupPoints},      {"sphere", KindSphere, GroupPoints},
                        {"sequence", KindPointSequence, GroupCurves}, {"curve", KindCurve, GroupCurves},
                        {"surface", KindSurface, GroupSurfaces}, {"empty", KindEmpty, GroupNone}};
    for (const Row& row : rows) {
        TDocument doc;
        doc.PointFunctions[kP].kind = row.kind;
        EXPECT_EQ(FigureRowGroup(doc, kP), row.group) << row.name;
    }
}

// The origin slot gets a row only when its colour number or its label position is set. While any
// slot lacks a row, the add strips stay visible.
TEST(RowLayout, OriginHasARowOnlyOnceItsLookChanged) {
    TDocument doc;
    EXPECT_EQ(FigureRowGroup(doc, kOriginSlot), GroupNone);
    EXPECT_EQ(FigureRowCount(doc), 0);
    EXPECT_TRUE(AddStripsVisible(doc));
    doc.PointFunctions[kOriginSlot].PColorNo = 0;
    EXPECT_EQ(FigureRowGroup(doc, kOriginSlot), GroupPoints);
    doc.PointFunctions[kOriginSlot].PColorNo = kNoColour;
    doc.PointFunctions[kOriginSlot].LabelPos = 3;
    EXPECT_EQ(FigureRowGroup(doc, kOriginSlot), GroupPoints);
}

// Even with every slot below the origin defined, the strips stay until the origin also has a row.
TEST(RowLayout, StripsGoWhenEverySlotHasARow) {
    TDocument doc;
    for (int slot = 1; slot < kOriginSlot; ++slot) Define(doc, slot, KindPoint, u"(1,2,3)");
    EXPECT_TRUE(AddStripsVisible(doc));
    doc.PointFunctions[kOriginSlot].PColorNo = 0;
    EXPECT_FALSE(AddStripsVisible(doc));
}

// Rows are numbered in the order the figures were defined, S then P then R. Hidden P gets position
// 0, leaving S at 1 and R at 2, while Q is first in the curve group.
TEST(RowLayout, RowsAreNumberedPerGroupInOrderSkippingHiddenOnes) {
    TDocument doc;
    Define(doc, kS, KindPoint, u"(1,0,0)");
    Define(doc, kQ, KindCurve, u"(s,s^2,0)");
    Define(doc, kP, KindPoint, u"(0,1,0)");
    Define(doc, kR, KindPoint, u"(0,0,1)");
    doc.figureRows[kP].shown = false;
    const auto places = PlaceFigureRows(doc);
    EXPECT_EQ(places[kS].group, GroupPoints);
    EXPECT_EQ(places[kS].position, 1);
    EXPECT_EQ(places[kP].position, 0);
    EXPECT_EQ(places[kR].position, 2);
    EXPECT_EQ(places[kQ].group, GroupCurves);
    EXPECT_EQ(places[kQ].position, 1);
    EXPECT_EQ(RowsInGroup(places, GroupPoints), 2);
}

// Slot 4 dropped onto slot 1 takes order 1 and pushes the others down. Slot 1 dropped onto slot 4
// goes last and pulls the others up. The other rows leave every order unchanged, and slot 5 always
// keeps order 0.
TEST(RowLayout, MoveOrder) {
    struct Row {
        const char* name;
        int from;
        int to;
        std::array<int, 5> expected;  // orders of slots 1-4
    };
    const Row rows[] = {
        {"fourth onto first", 4, 1, {0, 2, 3, 4, 1}},
        {"first onto fourth", 1, 4, {0, 3, 1, 2, 4}},
        {"second onto third", 2, 3, {0, 1, 2, 3, 4}},
        {"onto itself", 2, 2, {0, 1, 2, 3, 4}},
        {"onto an empty slot", 2, 5, {0, 1, 2, 3, 4}},
        {"outside the table", 0, 9, {0, 1, 2, 3, 4}},
    };
    for (const Row& row : rows) {
        std::array<TRowOrder, 6> orders{};
        for (int i = 1; i <= 4; ++i) orders[static_cast<std::size_t>(i)].order = i;
        MoveOrder(orders, row.from, row.to);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(orders[static_cast<std::size_t>(i)].order, row.expected[static_cast<std::size_t>(i)])
                << row.name << ", slot " << i;
        EXPECT_EQ(orders[5].order, 0) << row.name;
    }
}

// User function 3 was defined first but is hidden, so it gets position 0 and functions 1 and 2
// take positions 1 and 2. The hidden function still counts, so the first free number is 4.
TEST(RowLayout, UserFunctionPositionsSkipHiddenRows) {
    TDocument doc;
    test::DefineFunction(doc, 3, u"x^2");
    test::DefineFunction(doc, 1, u"x+1");
    test::DefineFunction(doc, 2, u"2x");
    doc.userFunctionRows[3].shown = false;
    const auto positions = PlaceUserRows(doc);
    EXPECT_EQ(positions[3], 0);
    EXPECT_EQ(positions[1], 1);
    EXPECT_EQ(positions[2], 2);
    EXPECT_EQ(FirstEmptyUserFunction(doc), 4);
    EXPECT_EQ(UserFunctionCount(doc), 3);
}

// A group is a 22 header, its rows or, when empty, the add strip, and a 4 bottom margin. The row
// pitch is 36, or 60 in presentation mode, and row 2 starts one pitch below the header.
TEST(RowLayout, GroupHeights) {
    const RowUnits normal = UnitsFor(false);
    EXPECT_EQ(RowGroupHeight(0, true, normal), 22 + normal.stripHeight + 4);
    EXPECT_EQ(RowGroupHeight(3, false, normal), 22 + 3 * 36 + 4);
    EXPECT_EQ(RowTop(2, normal), 22 + 36);
    EXPECT_EQ(RowTop(2, UnitsFor(true)), 22 + 60);
}

// Kind codes used here: 0 shows every row, 1 surfaces, 2 curves, 3 points but not spheres, 5 user
// functions and 7 connected figures, which are held in the segments array.
TEST(RowLayout, ShowAllByKind) {
    struct Row {
        const char* name;
        int kind;
        bool point, sphere, curve, surface, function, segment;
    };
    const Row rows[] = {
        {"all", 0, true, true, true, true, true, true},
        {"surfaces", 1, false, false, false, true, false, false},
        {"curves", 2, false, false, true, false, false, false},
        {"points only", 3, true, false, false, false, false, false},
        {"functions", 5, false, false, false, false, true, false},
        {"connected figures", 7, false, false, false, false, false, true},
    };
    for (const Row& row : rows) {
        TDocument doc;
        Define(doc, kP, KindPoint, u"(0,0,0)");
        Define(doc, kQ, KindSphere, u"(0,0,0)");
        Define(doc, kR, KindCurve, u"(s,0,0)");
        Define(doc, kS, KindSurface, u"(s,t,0)");
        test::DefineFunction(doc, 1, u"x");
        for (int slot : {kP, kQ, kR, kS}) doc.figureRows[static_cast<std::size_t>(slot)].shown = false;
        doc.userFunctionRows[1].shown = false;
        std::array<bool, kMaxSegments + 1> segments{};
        ShowAllRows(doc, segments, row.kind);
        EXPECT_EQ(doc.figureRows[kP].shown, row.point) << row.name;
        EXPECT_EQ(doc.figureRows[kQ].shown, row.sphere) << row.name;
        EXPECT_EQ(doc.figureRows[kR].shown, row.curve) << row.name;
        EXPECT_EQ(doc.figureRows[kS].shown, row.surface) << row.name;
        EXPECT_EQ(doc.userFunctionRows[1].shown, row.function) << row.name;
        EXPECT_EQ(segments[1], row.segment) << row.name;
    }
}

}  // namespace
}  // namespace vortan
