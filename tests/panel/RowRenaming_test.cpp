/*
 * Exercises RenameFigure, RenameParameter and RenameUserFunction against a test Session. A
 * successful move must carry a slot's definition, caption, order and sampled value to the new
 * slot. It must also rewrite every reference in formulas, segments and captions. A refused move
 * must leave the document untouched and take no snapshot. The fixture counts snapshots through the
 * document's hook and collects every message shown.
 */
#include "panel/RowRenaming.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"

namespace vortan {
namespace {

using test::Define;
using test::kP;
using test::kQ;
using test::kR;
using test::kS;

class RowRenaming : public ::testing::Test {
protected:
    // The hook bumps the counter on each document snapshot, so a test zeroes it after setup and
    // then expects one snapshot for an accepted rename and none for a refused one.
    RowRenaming() { s.doc.SetSnapshotHook([this] { ++snapshots; }); }

    test::ScriptedMessages messages;
    // Session holds the message sink; messages is declared before s, so it is constructed first.
    Session s{messages};
    int snapshots = 0;
};

TEST_F(RowRenaming, FigureMovesWithItsOrderStateSegmentsAndEveryReference) {
    Define(s.doc, kP, KindPoint, u"(1,2,3)");
    Define(s.doc, kR, KindPoint, u"P+(1,0,0)");
    test::DefineFunction(s.doc, 1, u"x+P.x");
    ASSERT_TRUE(s.doc.AddSegment(kP, kR));
    s.doc.Segments.Data[1].caption = u"PR";
    s.doc.PointFunctions[kP].Caption = u"P1";
    // Saved before the rename because the order must follow the figure to kQ while kP's order
    // drops to 0.
    const int order = s.doc.figureRows[kP].order;
    // A computed sample value at kP lets the test see the cache move to kQ (pxv 7) and the old
    // slot's calced flag cleared.
    s.sampler.Pntvalue[kP].pxv = 7;
    s.sampler.Pntvalue[kP].calced = true;
    // Setup calls may take snapshots of their own; only the rename's are counted.
    snapshots = 0;

    ASSERT_TRUE(RenameFigure(s, kP, kQ));

    const TDocument& doc = s.doc;
    EXPECT_EQ(doc.PointFunctions[kP].kind, KindEmpty);
    EXPECT_EQ(doc.PointFunctions[kP].Caption, u"P");
    EXPECT_EQ(doc.PointFunctions[kQ].kind, KindPoint);
    // Captions are rewritten with the letter: P1 becomes Q1 and the segment's PR becomes QR, while
    // the emptied slot falls back to its bare letter P.
    EXPECT_EQ(doc.PointFunctions[kQ].Caption, u"Q1");
    EXPECT_EQ(doc.PointFunctions[kR].pV.TextType, u"Q+(1,0,0)");
    EXPECT_EQ(doc.UserFunctions[1].TextType, u"x+Q.x");
    EXPECT_EQ(doc.Segments.Data[1].vertex[1], kQ);
    EXPECT_EQ(doc.Segments.Data[1].vertex[2], kR);
    EXPECT_EQ(doc.Segments.Data[1].caption, u"QR");
    EXPECT_EQ(doc.figureRows[kQ].order, order);
    EXPECT_EQ(doc.figureRows[kP].order, 0);
    EXPECT_EQ(s.sampler.Pntvalue[kQ].pxv, 7);
    EXPECT_FALSE(s.sampler.Pntvalue[kP].calced);
    // Both the old and the new point name are marked as changed in the sampler.
    EXPECT_TRUE(s.sampler.ChangedNames.InSet(FigureSampler::PointNameCode(kP)));
    EXPECT_TRUE(s.sampler.ChangedNames.InSet(FigureSampler::PointNameCode(kQ)));
    EXPECT_EQ(snapshots, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RowRenaming, FigureThatWouldReferToItselfStays) {
    // P's formula names Q, so moving P into Q would make Q refer to itself; the move is refused
    // with exactly one message and no snapshot.
    Define(s.doc, kP, KindPoint, u"Q+(1,0,0)");
    snapshots = 0;
    EXPECT_FALSE(RenameFigure(s, kP, kQ));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], u"関数の循環参照があります");
    EXPECT_EQ(s.doc.PointFunctions[kP].kind, KindPoint);
    EXPECT_EQ(s.doc.PointFunctions[kQ].kind, KindEmpty);
    EXPECT_EQ(snapshots, 0);
}

TEST_F(RowRenaming, RefusedMovesChangeNothing) {
    Define(s.doc, kP, KindPoint, u"(0,0,0)");
    Define(s.doc, kR, KindPoint, u"(1,0,0)");
    const struct {
        const char* name;
        int from;
        int to;
    } rows[] = {{"from an empty slot", kS, kQ}, {"onto a defined figure", kP, kR}, {"onto the origin", kP, kOriginSlot},
                {"onto itself", kP, kP},        {"outside the table", 0, 23}};
    snapshots = 0;
    // All refusals run against the same document, so a partial change by any row shows up in the
    // final check of P's formula.
    for (const auto& row : rows) EXPECT_FALSE(RenameFigure(s, row.from, row.to)) << row.name;
    EXPECT_EQ(snapshots, 0);
    EXPECT_EQ(s.doc.PointFunctions[kP].pV.TextType, u"(0,0,0)");
}

TEST_F(RowRenaming, ParameterTakesItsValueStepAndCurves) {
    Define(s.doc, kP, KindPoint, u"(a,0,0)");
    TPointFunction curve = test::MakeFigure(s.doc, kQ, KindCurve, u"(a,a^2,0)");
    // The curve's parameter letter is stored apart from its formula text and must be renamed as
    // well.
    curve.prmChar = u'a';
    s.doc.SetFigure(kQ, curve);
    // By the expected text, Params(1) is a and Params(3) is c; value 5 and step 0.5 move to c,
    // while a's row resets to value 1.
    s.doc.Params(1).value = 5;
    s.doc.Params(1).Delta = 0.5L;
    snapshots = 0;

    ASSERT_TRUE(RenameParameter(s, 1, 3));

    EXPECT_EQ(s.doc.PointFunctions[kP].pV.TextType, u"(c,0,0)");
    EXPECT_EQ(s.doc.PointFunctions[kQ].pV.TextType, u"(c,c^2,0)");
    EXPECT_EQ(s.doc.PointFunctions[kQ].prmChar, u'c');
    EXPECT_EQ(s.doc.Params(3).value, 5);
    EXPECT_EQ(s.doc.Params(3).Delta, 0.5L);
    EXPECT_EQ(s.doc.Params(1).value, 1);
    EXPECT_EQ(snapshots, 1);
}

TEST_F(RowRenaming, ParameterDoesNotMergeIntoOneInUse) {
    Define(s.doc, kP, KindPoint, u"(a,b,0)");
    // b is already used in P's formula, so renaming a onto b would merge two parameters and is
    // refused.
    EXPECT_FALSE(RenameParameter(s, 1, 2));
    EXPECT_EQ(s.doc.PointFunctions[kP].pV.TextType, u"(a,b,0)");
}

TEST_F(RowRenaming, UserFunctionMovesToAnEmptyName) {
    test::DefineFunction(s.doc, 1, u"x^2");
    test::DefineFunction(s.doc, 3, u"x+1");
    Define(s.doc, kP, KindPoint, u"(f(1),h(2),0)");
    // Slot 3 (h) already holds a function, so the move is refused; slot 2 (g) is empty and is
    // accepted next.
    EXPECT_FALSE(RenameUserFunction(s, 1, 3));
    ASSERT_TRUE(RenameUserFunction(s, 1, 2));
    EXPECT_TRUE(s.doc.UserFunctions[1].TextType.empty());
    EXPECT_EQ(s.doc.UserFunctions[2].TextType, u"x^2");
    EXPECT_EQ(s.doc.PointFunctions[kP].pV.TextType, u"(g(1),h(2),0)");
    // The row order moves with the function: 1 at the new slot and 0 at the old one.
    EXPECT_EQ(s.doc.userFunctionRows[2].order, 1);
    EXPECT_EQ(s.doc.userFunctionRows[1].order, 0);
}

}  // namespace
}  // namespace vortan
