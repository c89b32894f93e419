/*
 * Tests the helpers behind the segment dialog's menus: caption presets built from the vertex
 * field, vertex letters still available to insert, and pasting one figure's look onto another.
 * Each test feeds plain values in and compares the returned lists or the changed record.
 */
#include "dialogs/SegmentPresets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortan {
namespace {

using Entries = std::vector<std::u16string>;

struct PresetRow {
    const char* name;
    int shape;
    std::u16string field;
    Entries presets;
};

TEST(SegmentPresets, CaptionPresetsByShapeAndVertices) {
    // Presets exist only for a two-vertex segment or arrow and a three-vertex angle. The arrow
    // adds a displacement entry after the length entry. For an angle the first letter is the apex:
    // ABC gives arg(AB,AC).
    const PresetRow rows[] = {
        {"SegmentLength", ShapeSegment, u"PQ", {u"!{len(P,Q)|3}//長さ"}},
        {"ArrowLengthAndDisplacement", ShapeArrow, u"AB", {u"!{len(A,B)|3}//長さ", u"!{AB|3}//変位"}},
        {"AngleArg", ShapeAngle, u"ABC", {u"!{arg(AB,AC)|3}//角度"}},
        {"LowerCaseBecomesFigureLetters", ShapeSegment, u"pq", {u"!{len(P,Q)|3}//長さ"}},
        {"BlanksIgnored", ShapeSegment, u"P Q", {u"!{len(P,Q)|3}//長さ"}},
        {"LineHasNone", ShapeLine, u"PQ", {}},
        {"ThreeVertexSegmentHasNone", ShapeSegment, u"PQR", {}},
        {"AngleWithFourVertices", ShapeAngle, u"ABCD", {}},
        {"AngleNamingX", ShapeAngle, u"xAB", {}},
        {"ArcHasNone", ShapeArc, u"ABC", {}},
    };
    for (const PresetRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SegmentCaptionPresets(row.shape, row.field), row.presets);
    }
}

TEST(SegmentPresets, VertexMenuListsDefinedFiguresNotInTheField) {
    TDocument doc;
    // Slots 1, 2, 3 and 9 are defined and show up as P, Q, R and B. The origin entry is always
    // listed last.
    for (int slot : {1, 2, 3, 9}) doc.PointFunctions[static_cast<std::size_t>(slot)].kind = KindPoint;
    EXPECT_EQ(VertexMenuEntries(doc, u""), (Entries{u"P", u"Q", u"R", u"B", u"O（原点）"}));
    // Letters already in the field are left out, and the comparison ignores case: "qb" removes Q
    // and B.
    EXPECT_EQ(VertexMenuEntries(doc, u"qb"), (Entries{u"P", u"R", u"O（原点）"}));
    // A lowercase o in the field also removes the origin entry.
    EXPECT_EQ(VertexMenuEntries(doc, u"Po"), (Entries{u"Q", u"R", u"B"}));
}

TEST(SegmentPresets, PasteCopiesTheLookOnly) {
    Tsegment from;
    from.SegType = ShapePolygon;
    from.AImage = true;
    from.colorno = 1;
    from.Lstyle = 2;
    from.LWidth = 3;
    from.DcolorNO = 4;
    from.PtnNo = 5;
    from.color2no = 6;
    from.Lstyle2 = 7;
    from.Lwidth2 = 8;
    from.Dcolor2no = 9;
    from.ptn2No = 2;
    from.frontBackOn = true;
    from.caption = u"x";
    from.labelpos = 3;
    // The target's vertices and other fields start at their defaults. After pasting, vertex,
    // shape, caption and label position must not come from the source.
    Tsegment to;
    to.vertex[1] = 1;
    to.vertex[2] = 2;
    PasteSegmentStyle(from, to);
    // The source is a polygon with caption "x" and labelpos 3, yet the target ends up as a segment
    // with an empty caption and labelpos -1.
    EXPECT_EQ(to.SegType, ShapeSegment);
    EXPECT_EQ(to.vertex[1], 1);
    EXPECT_EQ(to.caption, u"");
    EXPECT_EQ(to.labelpos, -1);
    EXPECT_TRUE(to.AImage);
    EXPECT_TRUE(to.frontBackOn);
    // All ten colour, line and pattern fields are copied one for one.
    EXPECT_EQ(std::vector<int>({to.colorno, to.Lstyle, to.LWidth, to.DcolorNO, to.PtnNo, to.color2no, to.Lstyle2,
                                to.Lwidth2, to.Dcolor2no, to.ptn2No}),
              std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 2}));
}

}  // namespace
}  // namespace vortan
