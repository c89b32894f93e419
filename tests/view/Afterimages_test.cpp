/*
 * Checks the store of afterimage snapshots and stored curve samples: how it packs numbers, when it
 * skips or adds rows, where it stops, how deleting and segment flags change the stored data, how
 * its read cursor moves, and how keep flags are worked out from a document. Small builders make
 * single-point state arrays, keep masks and sampled curves to feed AddItem and AddLocusSet. Each
 * test starts from a new, empty TBpnt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestSupport.h"
#include "document/DocumentEnvironment.h"
#include "formula/TokenTable.h"
#include "view/Afterimages.h"

namespace vortan {
namespace {

// Builds a defined state at (x, 0, 0); pointImage sets PAImage, which the keep-flag test varies.
TPointValue Point(Real x, bool pointImage = true) {
    TPointValue s;
    s.pxv = x;
    s.Pyv = 0;
    s.Pzv = 0;
    s.effective = true;
    s.PAImage = pointImage;
    return s;
}

// A keep mask with exactly one slot set and all other slots false.
TKeepFlags KeepOnly(int slot) {
    TKeepFlags keep{};
    keep[static_cast<std::size_t>(slot)] = true;
    return keep;
}

// Only slot 1 holds a point; all other slots stay value-initialised.
TPntValue StatesWith(Real x) {
    TPntValue states{};
    states[1] = Point(x);
    return states;
}

// Samples 1..samples lie at x = k; index 0 is allocated but unused, and sample 2 is undefined, so
// later tests can check that definedness survives storage.
Tlocus Curve(int samples) {
    Tlocus locus;
    locus.dimension = 1;
    locus.lastPointNo = samples;
    locus.Pdata.resize(static_cast<std::size_t>(samples) + 1);
    for (int k = 1; k <= samples; ++k) {
        locus.Pdata[static_cast<std::size_t>(k)].pxv = k;
        locus.Pdata[static_cast<std::size_t>(k)].effective = k != 2;
    }
    return locus;
}

// The round trip is compared exactly only where Real has a 64-bit significand; elsewhere only the
// NaN check below applies.
TEST(AfterimageStoreTest, StoredSamplesFitTheBudgetAndKeepTheirValuesExactly) {
    EXPECT_LE(sizeof(TStoredSample), 32u);
    for (Real v : {Real{0}, Real{-0.0L}, Real{1} / 3, Real{-1e-4000L}, Real{1e4000L}, std::numeric_limits<Real>::max(),
                   std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::infinity()}) {
        const Real back = TPackedReal(v).Get();
        if (std::numeric_limits<Real>::digits == 64) {
            EXPECT_EQ(back, v);
            // Compared separately because -0.0 equals 0.0 under ==, so only signbit shows whether
            // the sign was kept.
            EXPECT_EQ(std::signbit(back), std::signbit(v));
        }
    }
    EXPECT_TRUE(std::isnan(TPackedReal(std::nanl("")).Get()));
}

TEST(AfterimageStoreTest, IdenticalConsecutiveStatesStoreOneSnapshot) {
    TBpnt store;
    EXPECT_TRUE(store.empty());
    // AddItem returns whether a new row was written; the first write lands in row 2, so LastPoint
    // becomes 2.
    EXPECT_TRUE(store.AddItem(StatesWith(1), KeepOnly(1), {}));
    EXPECT_FALSE(store.AddItem(StatesWith(1), KeepOnly(1), {}));
    EXPECT_EQ(store.LastPoint, 2);
    EXPECT_TRUE(store.AddItem(StatesWith(2), KeepOnly(1), {}));
    EXPECT_EQ(store.LastPoint, 3);
    // two undefined states are equal whatever their positions
    TPntValue a = StatesWith(2);
    a[5].pxv = 7;
    EXPECT_FALSE(store.AddItem(a, KeepOnly(1), {}));
    // a change of colour alone is a new picture
    a[1].PColorNo = 255;
    EXPECT_TRUE(store.AddItem(a, KeepOnly(1), {}));
    EXPECT_FALSE(store.empty());
}

TEST(AfterimageStoreTest, NothingIsStoredWhenNoSlotIsKept) {
    TBpnt store;
    // An all-false keep mask stores nothing, so LastPoint stays at 1, its empty value.
    EXPECT_FALSE(store.AddItem(StatesWith(1), TKeepFlags{}, {}));
    EXPECT_EQ(store.LastPoint, 1);
}

TEST(AfterimageStoreTest, RowsAndStoredSetsStopAtTheirLimits) {
    TBpnt store;
    const Tlocus curve = Curve(3);
    TLocuses loci;
    loci[2] = curve;
    // 1200 rounds overrun both the row limit and the locus-set limit, so both caps are reached.
    for (int i = 0; i < 1200; ++i) {
        store.AddItem(StatesWith(i), KeepOnly(1), {});
        store.AddLocusSet(loci, KeepOnly(2));
    }
    EXPECT_EQ(store.LastPoint, kAfterimageRows);  // rows 2-1000: 999 snapshots
    EXPECT_EQ(store.LocusSetCount(), kMaxStoredLocusSets);
    EXPECT_EQ(store.LocusPOints, 3000);
    // Row r holds the state from round i = r - 2, so the last row, 1000, holds x = 998.
    EXPECT_EQ(store.Entry(1000, 1)->pxv, 998);
    // Once full, AddItem writes no row but still updates LastPntvalue, as the next line checks.
    EXPECT_FALSE(store.AddItem(StatesWith(5000), KeepOnly(1), {}));
    EXPECT_EQ(store.LastPntvalue[1].pxv, 5000);  // the states are still remembered
    store.Init();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.LocusPOints, 0);
}

TEST(AfterimageStoreTest, StoredSetsKeepPositionsDefinednessAndGridShape) {
    TBpnt store;
    TLocuses loci;
    loci[3] = Curve(4);
    loci[3].dimension = 2;
    loci[3].lastPointNo = 2;
    loci[3].lastpointNo2 = 2;
    // The grid shape is 2 x 2, so the expanded data has 5 entries (index 0 plus four samples), all
    // taken from Curve(4).
    store.AddLocusSet(loci, KeepOnly(3));
    Tlocus expanded;
    ExpandLocus(store.LocusSet(0)[3], expanded);
    EXPECT_EQ(expanded.dimension, 2);
    EXPECT_EQ(expanded.lastPointNo, 2);
    EXPECT_EQ(expanded.lastpointNo2, 2);
    ASSERT_EQ(expanded.Pdata.size(), 5u);
    EXPECT_EQ(expanded.Pdata[4].pxv, 4);
    EXPECT_FALSE(expanded.Pdata[2].effective);
    EXPECT_TRUE(expanded.Pdata[3].effective);
}

TEST(AfterimageStoreTest, DeletingAPointClearsItsEntriesAndSamples) {
    TBpnt store;
    TLocuses loci;
    loci[1] = Curve(5);
    loci[2] = Curve(2);
    TKeepFlags both = KeepOnly(1);
    both[2] = true;
    store.AddItem(StatesWith(1), KeepOnly(1), {});
    store.AddLocusSet(loci, both);
    // Deleting point 1 makes its snapshot entry undefined and empties slot 1's stored samples, so
    // only the 2 samples of slot 2 remain counted.
    store.DeletePnt(1);
    EXPECT_FALSE(store.Entry(2, 1)->effective);
    EXPECT_EQ(store.LocusSet(0)[1].Count(), 0);
    EXPECT_EQ(store.LocusPOints, 2);
    // Slot 0 and slot 23 hold nothing here; these calls only have to return without failing.
    store.DeletePnt(0);
    store.DeletePnt(23);
}

TEST(AfterimageStoreTest, ConnectedFigureFlagsAreClearedOrMovedDown) {
    TBpnt store;
    TSegmentFlags flags{};
    flags[2] = flags[3] = flags[60] = true;
    store.AddItem(StatesWith(1), KeepOnly(1), flags);
    // deleteSeg clears just flag 3 and leaves its neighbours.
    store.deleteSeg(3);
    EXPECT_TRUE(store.SegList(2)[2]);
    EXPECT_FALSE(store.SegList(2)[3]);
    // ClearSeg(1) shifts every higher flag down one place: flag 2 moves to 1, the cleared flag 3
    // leaves 2 false, and 60 moves to 59.
    store.ClearSeg(1);
    EXPECT_TRUE(store.SegList(2)[1]);
    EXPECT_FALSE(store.SegList(2)[2]);
    EXPECT_TRUE(store.SegList(2)[59]);
    EXPECT_FALSE(store.SegList(2)[60]);
    store.ClearSeg(61);
}

TEST(AfterimageStoreTest, ReadCursorWalksTheRowsAndWraps) {
    TBpnt store;
    store.AddItem(StatesWith(1), KeepOnly(1), {});
    store.AddItem(StatesWith(2), KeepOnly(1), {});
    // SetfirstItem puts the cursor on row 1; each readItem returns the current row and moves on.
    store.SetfirstItem();
    EXPECT_FALSE(store.readItem()[1].effective);  // row 1 is never written
    EXPECT_EQ(store.readItem()[1].pxv, 1);
    EXPECT_FALSE(store.EndOfData);
    EXPECT_EQ(store.readItem()[1].pxv, 2);
    // EndOfData turns true once the row just read is LastPoint (row 3 here).
    EXPECT_TRUE(store.EndOfData);
    EXPECT_EQ(store.ReadLastItem()[1].pxv, 2);
    EXPECT_FALSE(store.readItem()[2].effective);
    // Reading from the last row wraps the cursor back to row 1.
    store.NowPoint = kAfterimageRows;
    store.readItem();
    EXPECT_EQ(store.NowPoint, 1);
}

TEST(AfterimageStoreTest, ExistOnNoFindsAStoredPointOfAVisibleFigure) {
    ViewFixture f;
    TBpnt store;
    TPntValue states = StatesWith(1);
    states[1].qeffective = true;
    states[1].qxv = 0;
    states[1].qyv = 0;
    store.AddItem(states, KeepOnly(1), {});
    const PixelPoint centre = f.view.WtoV(0, 0);
    Vec3 position;
    // The hit test looks at the q-position (0, 0) but reports the stored p-position, x = 1. An
    // offset of 3 both ways counts as a hit with 4 as the last argument and 5 along x does not.
    EXPECT_EQ(store.ExistOnNo(f.view, f.doc, centre.x + 3, centre.y - 3, 4, position), 1);
    EXPECT_EQ(position.x, 1);
    EXPECT_EQ(store.ExistOnNo(f.view, f.doc, centre.x + 5, centre.y, 4, position), 0);
    f.doc.PointFunctions[1].visible = false;
    // A hidden figure is never found, even at its exact pixel.
    EXPECT_EQ(store.ExistOnNo(f.view, f.doc, centre.x, centre.y, 4, position), 0);
}

TEST(AfterimageStoreTest, KeepFlagsFollowAfterimageSettingsSegmentsAndDependencies) {
    TDocument doc;
    DocumentEnvironment env(doc);
    TPntValue states{};
    states[1] = Point(1, true);
    states[2] = Point(2, false);
    states[3] = Point(3, false);
    states[4] = Point(4, false);
    states[5] = Point(5, true);
    states[5].effective = false;
    for (int k = 1; k <= 4; ++k) doc.PointFunctions[static_cast<std::size_t>(k)].kind = KindPoint;
    doc.AddSegment(2, 1);
    doc.Segments.Data[1].AImage = true;
    TPointFunction curve = doc.EmptyFigure;
    curve.kind = KindCurve;
    curve.RAImage = true;
    curve.pV.TextType = u"R+(s,0,0)";
    curve.prmLowStr.TextType = u"0";
    curve.PrmHighStr.TextType = u"1";
    doc.CompileFigure(6, curve);
    doc.PointFunctions[6] = curve;
    const TKeepFlags keep = AfterimageKeepFlags(states, doc, env);
    EXPECT_TRUE(keep[1]);   // leaves its point
    EXPECT_TRUE(keep[2]);   // vertex of a connected figure with afterimages
    EXPECT_TRUE(keep[3]);   // R: the curve with afterimages depends on it
    EXPECT_FALSE(keep[4]);
    EXPECT_FALSE(keep[5]);  // undefined

    TBpnt store;
    TLocuses loci;
    loci[6] = Curve(3);
    loci[4] = Curve(2);
    TKeepFlags slots = KeepOnly(6);
    slots[4] = true;
    store.AddLocusSet(loci, slots);
    // Slot 6 holds the compiled curve and slot 4 holds no compiled figure; deleting this token
    // empties slot 6's samples and leaves slot 4's two.
    store.DeleteFnc(tok::PointP + 2, doc, env);
    EXPECT_EQ(store.LocusSet(0)[6].Count(), 0);
    EXPECT_EQ(store.LocusSet(0)[4].Count(), 2);
}

}  // namespace
}  // namespace vortan
