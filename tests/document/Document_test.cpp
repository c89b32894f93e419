/*
 * Exercises TDocument's editing rules through its public calls: reset state, figure lookup by
 * letter, the modified flag, sample invalidation, cascading deletes of connected figures, the
 * segment limit, renaming, order bookkeeping, position text splitting and evaluation through
 * DocumentEnvironment. Each test gets a document that is already reset, with a local observer and
 * message sink attached, so the test can assert on its own callbacks and messages. Figures are
 * built from DefaultFigure and compiled into slot 1 before being stored with SetFigure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/TokenTable.h"

namespace vortan {
namespace {

struct RecordingObserver : DocumentObserver {
    std::vector<int> invalidatedFigures;
    std::vector<int> changedNames;
    int redraws = 0;
    void FigureSamplesInvalidated(int slot) override { invalidatedFigures.push_back(slot); }
    void NameChanged(int code) override { changedNames.push_back(code); }
    void RedrawRequested() override { ++redraws; }
};

struct RecordingMessages : MessageSink {
    std::vector<std::u16string> texts;
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
};

class DocumentTest : public ::testing::Test {
protected:
    // The observer and sink are attached before ResetDocument so that the reset reaches them. The
    // observer is then replaced with a blank one, so tests see only their own callbacks.
    void SetUp() override {
        doc.SetObserver(&observer);
        doc.SetMessages(&messages);
        doc.ResetDocument();
        observer = RecordingObserver{};
    }

    // Always compiles against slot 1, whatever slot the caller later stores the figure in.
    // CompileFigure fills the per-axis texts that later tests inspect.
    TPointFunction Curve(const std::u16string& position) {
        TPointFunction f = doc.DefaultFigure;
        f.kind = KindCurve;
        f.pV.TextType = position;
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = u"2Pi";
        doc.CompileFigure(1, f);
        return f;
    }

    TPointFunction Point(const std::u16string& position) {
        TPointFunction f = doc.DefaultFigure;
        f.kind = KindPoint;
        f.pV.TextType = position;
        doc.CompileFigure(1, f);
        return f;
    }

    TDocument doc;
    RecordingObserver observer;
    RecordingMessages messages;
};

// After reset, every slot from 1 to kFigureCount is empty except the origin, yet each still
// carries its letter as caption. The origin is an undraggable, colourless point at (0,0,0).
TEST_F(DocumentTest, ResetLeavesOnlyTheOrigin) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(slot)];
        EXPECT_EQ(f.kind, slot == kOriginSlot ? KindPoint : KindEmpty) << slot;
        EXPECT_EQ(f.Caption, std::u16string(1, TDocument::LetterOfFigure(slot)));
    }
    const TPointFunction& origin = doc.PointFunctions[kOriginSlot];
    EXPECT_EQ(origin.PColorNo, kNoColour);
    EXPECT_FALSE(origin.canDrag);
    EXPECT_EQ(origin.pV.TextType, u"(0,0,0)");
    EXPECT_EQ(doc.Params(0).value, 0);
    EXPECT_EQ(doc.Params(14).value, 1);
    EXPECT_EQ(doc.Segments.LastNo, 0);
    EXPECT_FALSE(doc.DocumentModified);
    EXPECT_EQ(doc.view.presets[2].ViewH, -70);
    EXPECT_EQ(doc.table.Rows(), 200);
    EXPECT_EQ(doc.table.Columns(), 10);
}

// Lookup ignores case and finds only defined figures, so P gives 0 until slot 1 holds a point,
// while the origin is found at once. Slots 0 and 23 lie outside the lettered range and give a
// space.
TEST_F(DocumentTest, LookupByLetterNeedsADefinedFigure) {
    EXPECT_EQ(doc.FigureByLetter(u'p'), 0);
    doc.SetFigure(1, Point(u"(1,2,3)"));
    EXPECT_EQ(doc.FigureByLetter(u'p'), 1);
    EXPECT_EQ(doc.FigureByLetter(u'P'), 1);
    EXPECT_EQ(doc.FigureByLetter(u'o'), kOriginSlot);
    EXPECT_EQ(doc.FigureByLetter(u'Z'), 0);
    EXPECT_EQ(TDocument::LetterOfFigure(0), u' ');
    EXPECT_EQ(TDocument::LetterOfFigure(23), u' ');
}

// Changing a parameter or the view leaves DocumentModified false; only SetFigure sets it. After
// that, CanDiscard refuses unless forced with true. SetFigure also reports the figure's token
// through NameChanged.
TEST_F(DocumentTest, ModifiedBySetFigureOnly) {
    doc.Params(1).value = 5;
    doc.view.ViewH = 45;
    EXPECT_FALSE(doc.DocumentModified);
    EXPECT_TRUE(doc.CanDiscard(false));
    doc.SetFigure(1, Point(u"(1,2,3)"));
    EXPECT_TRUE(doc.DocumentModified);
    EXPECT_FALSE(doc.CanDiscard(false));
    EXPECT_TRUE(doc.CanDiscard(true));
    EXPECT_EQ(observer.changedNames.back(), tok::PointP);
}

// Storing an identical definition again raises no FigureSamplesInvalidated, while changing prmD
// raises it once, for slot 1.
TEST_F(DocumentTest, SamplesKeptOnlyForAnUnchangedDefinition) {
    TPointFunction curve = Curve(u"(cos s,sin s,s/5)");
    curve.canDrag = false;
    doc.SetFigure(1, curve);
    observer.invalidatedFigures.clear();
    doc.SetFigure(1, curve);
    EXPECT_TRUE(observer.invalidatedFigures.empty());
    curve.prmD = 0.05L;
    doc.SetFigure(1, curve);
    EXPECT_EQ(observer.invalidatedFigures, std::vector<int>{1});
}

// Segments 1-2, 2-O and 1-O exist, and emptying slot 1 removes the two that use it. Only 2-O
// remains and moves to index 1. The cleared slot gets its letter back as caption despite the
// caption passed in, and slot 2's order drops from 2 to 1.
TEST_F(DocumentTest, DeletingAFigureDeletesItsConnectedFigures) {
    doc.SetFigure(1, Point(u"(1,0,0)"));
    doc.SetFigure(2, Point(u"(0,1,0)"));
    ASSERT_TRUE(doc.AddSegment(1, 2));
    ASSERT_TRUE(doc.AddSegment(2, kOriginSlot));
    ASSERT_TRUE(doc.AddSegment(1, kOriginSlot));
    TPointFunction empty = doc.EmptyFigure;
    empty.Caption = u"whatever";
    doc.SetFigure(1, empty);
    ASSERT_EQ(doc.Segments.LastNo, 1);
    EXPECT_EQ(doc.Segments.Data[1].vertex[1], 2);
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"P");
    EXPECT_EQ(doc.figureRows[1].order, 0);
    EXPECT_EQ(doc.figureRows[2].order, 1);
}

// Adds kMaxSegments segments, then one more, which is refused with exactly one message and leaves
// LastNo unchanged.
TEST_F(DocumentTest, SixtyFirstSegmentIsRefused) {
    for (int i = 0; i < kMaxSegments; ++i) ASSERT_TRUE(doc.AddSegment(kOriginSlot, kOriginSlot));
    EXPECT_FALSE(doc.AddSegment(kOriginSlot, kOriginSlot));
    EXPECT_EQ(doc.Segments.LastNo, kMaxSegments);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"これ以上，線分を追加することはできません");
}

// A new segment copies its colour and width from DefaultSegment. It gets ShapeSegment, pattern 1,
// label position -1 and exactly its two vertices.
TEST_F(DocumentTest, NewSegmentTakesTheDefaultPen) {
    doc.DefaultSegment.colorno = 255;
    doc.DefaultSegment.LWidth = 4;
    ASSERT_TRUE(doc.AddSegment(3, 4));
    const Tsegment& s = doc.Segments.Data[1];
    EXPECT_EQ(s.SegType, ShapeSegment);
    EXPECT_EQ(s.colorno, 255);
    EXPECT_EQ(s.LWidth, 4);
    EXPECT_EQ(s.PtnNo, 1);
    EXPECT_EQ(s.labelpos, -1);
    EXPECT_EQ(CountVertices(s.vertex), 2);
}

// Renaming slot 1 to 3 rewrites the vertex and each P in the caption, so "PQ=P" becomes "RQ=R".
// Slot 0 matches no vertex and leaves Q's vertex alone.
TEST_F(DocumentTest, RenamePointInSegments) {
    doc.AddSegment(1, 2);
    doc.Segments.Data[1].caption = u"PQ=P";
    doc.RenamePointInSegments(1, 3);
    EXPECT_EQ(doc.Segments.Data[1].vertex[1], 3);
    EXPECT_EQ(doc.Segments.Data[1].caption, u"RQ=R");
    doc.RenamePointInSegments(0, 3);
    EXPECT_EQ(doc.Segments.Data[1].vertex[2], 2);
}

// Orders follow the sequence of SetFigure calls, not slot numbers. Emptying slot 3, which has
// order 1, shifts slots 1 and 5 down, so the orders stay 1..n.
TEST_F(DocumentTest, OrdersStayWithoutGaps) {
    for (int slot : {3, 1, 5}) doc.SetFigure(slot, Point(u"(1,1,1)"));
    EXPECT_EQ(doc.figureRows[3].order, 1);
    EXPECT_EQ(doc.figureRows[1].order, 2);
    EXPECT_EQ(doc.figureRows[5].order, 3);
    doc.SetFigure(3, doc.EmptyFigure);
    EXPECT_EQ(doc.figureRows[1].order, 1);
    EXPECT_EQ(doc.figureRows[5].order, 2);
}

// A bracketed triple is split and trimmed into per-axis texts, while any other form is wrapped in
// brackets and given .x, .y or .z. With EquationDimension 3, the combined pV text is kept as
// entered.
TEST_F(DocumentTest, PositionTextsFollowTheEntryForm) {
    TPointFunction f = Point(u" (s, t, s+t) ");
    EXPECT_EQ(f.px.TextType, u"s");
    EXPECT_EQ(f.Py.TextType, u"t");
    EXPECT_EQ(f.pz.TextType, u"s+t");
    f = Point(u"rot(P,(0,0,1),s)");
    EXPECT_EQ(f.px.TextType, u"(rot(P,(0,0,1),s)).x");
    EXPECT_EQ(f.pz.TextType, u"(rot(P,(0,0,1),s)).z");
    f.EquationDimension = 3;
    doc.CompileFigure(1, f);
    EXPECT_EQ(f.pV.TextType, u"rot(P,(0,0,1),s)");
}

// With P at (3,4,a) and parameter 1 set to 12 as a, abs(P) is sqrt(9+16+144)=13. f(2) evaluates
// the user function x^2 to 4 and O.z is 0, giving 17.
TEST_F(DocumentTest, EnvironmentReadsTheDocument) {
    doc.SetFigure(1, Point(u"(3,4,a)"));
    doc.Params(1).value = 12;
    TVortanfunction f3;
    SilentMessages silent;
    ASSERT_TRUE(SetFormulaText(f3, u"x^2", kModeCondition, true, silent));
    doc.SetUserFunction(1, f3);
    DocumentEnvironment env(doc);
    Evaluator evaluator(env);
    TVortanfunction f;
    ASSERT_TRUE(SetFormulaText(f, u"abs(P)+f(2)+O.z", kModeCalculator, true, silent));
    const TValue v = evaluator.EvaluateAt(f, Undefined());
    ASSERT_TRUE(v.effective);
    EXPECT_NEAR(static_cast<double>(v.value), 13 + 4, 1e-12);
}

}  // namespace
}  // namespace vortan
