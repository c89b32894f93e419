/*
 * Tests undo at two levels. TBackUp is a bounded list of text snapshots with a cursor and a flag
 * per snapshot. UndoHistory stores a TDocument as such snapshots, restores them on undo and redo,
 * and reports undo and redo availability to the observer. An unchanged document is stored only
 * once, a new snapshot after an undo discards the redo branch, and only the newest fifty are kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DocumentTestSupport.h"
#include "document/UndoHistory.h"

namespace vortan {
namespace {

using testing::RecordingObserver;
using testing::WrittenLines;

// A one-line snapshot, so snapshots can be told apart by that line.
TstringData Text(std::u16string line) { return testing::Buffer({std::move(line)}); }

// (none) marks an empty buffer, so a missing restore shows in the failure message.
std::u16string Line(const TstringData& data) { return data.Count() > 0 ? data.Lines()[0] : u"(none)"; }

// Pushing a, a, b, c leaves three snapshots. Pop returns the newest c first, then b, then a with
// its true flag. GetNextData moves forward to b but returns a's flag, and pushing d behind the
// cursor drops b and c, leaving a and d.
TEST(TBackUp, CursorAndFlags) {
    TBackUp backup;
    TstringData out;
    bool flag = false;
    EXPECT_TRUE(backup.empty());
    EXPECT_FALSE(backup.Pop(out, flag));
    backup.push(Text(u"a"), true);
    backup.push(Text(u"a"), false);
    EXPECT_EQ(backup.Count(), 1) << "an identical snapshot is stored once";
    backup.push(Text(u"b"), false);
    backup.push(Text(u"c"), false);
    EXPECT_FALSE(backup.CanGoFward());
    ASSERT_TRUE(backup.Pop(out, flag));
    EXPECT_EQ(Line(out), u"c");
    ASSERT_TRUE(backup.Pop(out, flag));
    ASSERT_TRUE(backup.Pop(out, flag));
    EXPECT_EQ(Line(out), u"a");
    EXPECT_TRUE(flag);
    EXPECT_TRUE(backup.CanGoFward());
    ASSERT_TRUE(backup.GetNextData(out, flag));
    EXPECT_EQ(Line(out), u"b");
    EXPECT_TRUE(flag) << "the flag comes from the snapshot before";
    backup.push(Text(u"d"), false);
    EXPECT_EQ(backup.Count(), 2) << "a new snapshot cuts off the redo branch";
    EXPECT_FALSE(backup.GetNextData(out, flag));
}

// Sixty pushes against a capacity of fifty drop the ten oldest, so the last of fifty pops returns
// the eleventh snapshot, 'A' + 11.
TEST(TBackUp, KeepsTheNewestFifty) {
    TBackUp backup;
    for (int i = 1; i <= 60; ++i) backup.push(Text(std::u16string(1, static_cast<char16_t>(u'A' + i))), false);
    EXPECT_EQ(backup.Count(), TBackUp::kCapacity);
    TstringData out;
    bool flag = false;
    int steps = 0;
    while (backup.Pop(out, flag)) ++steps;
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(Line(out), std::u16string(1, static_cast<char16_t>(u'A' + 11)));
}

// Members are built in declaration order, so doc and observer exist before history is given doc
// and work. The observer is attached in the constructor, so every notification is recorded.
class UndoHistoryTest : public ::testing::Test {
protected:
    UndoHistoryTest() { doc.SetObserver(&observer); }

    // Params(1).value starts at 1 in a fresh document, which the undo traces below rely on.
    void SetValue(int value) { doc.Params(1).value = value; }
    Real Value() const { return doc.Params(1).value; }

    TDocument doc;
    RecordingObserver observer;
    TstringData work;
    UndoHistory history{doc, work};
};

// Two snapshots of an unchanged document count once. A change makes the next snapshot new, which
// enables undo but not redo.
TEST_F(UndoHistoryTest, IdenticalConsecutiveSnapshotsAreStoredOnce) {
    history.TakeSnapshot();
    history.TakeSnapshot();
    EXPECT_EQ(history.Backup().Count(), 1);
    SetValue(5);
    history.TakeSnapshot();
    EXPECT_EQ(history.Backup().Count(), 2);
    EXPECT_TRUE(observer.canUndo);
    EXPECT_FALSE(observer.canRedo);
}

// Snapshot 1 holds 1 and snapshot i holds 10·(i − 1) after that. The first undo also pushes the
// present 600, so the fifty kept are 110 through 590 plus 600. Thus 49 undos reach 110, and one
// more does nothing.
TEST_F(UndoHistoryTest, OnlyTheLastFiftyStatesCanBeReached) {
    for (int i = 1; i <= 60; ++i) {
        history.TakeSnapshot();
        SetValue(10 * i);
    }
    int undos = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, 49);
    EXPECT_EQ(Value(), 110) << "with the present, 50 states: 600 down to 110";
    history.Undo();
    EXPECT_EQ(Value(), 110);
    while (history.CanRedo()) history.Redo();
    EXPECT_EQ(Value(), 600);
}

// Undo from the newest state stores the present first, which lets Redo return to it. The restored
// document counts as modified and is reported through one load.
TEST_F(UndoHistoryTest, UndoFromTheNewestStateSavesThePresent) {
    testing::Populate(doc);
    history.TakeSnapshot();
    doc.PointFunctions[1].Caption = u"changed";
    doc.note.lines = {u"new note"};
    const auto present = WrittenLines(doc);
    history.Undo();
    EXPECT_EQ(doc.PointFunctions[1].Caption, u"らせん");
    EXPECT_EQ(doc.note.lines.size(), 3u);
    EXPECT_TRUE(observer.canRedo);
    EXPECT_FALSE(observer.canUndo);
    EXPECT_EQ(observer.loaded, 1);
    EXPECT_TRUE(doc.DocumentModified) << "the restored state is not what was saved";
    history.Redo();
    EXPECT_EQ(WrittenLines(doc), present);
    EXPECT_FALSE(observer.canRedo);
    EXPECT_TRUE(observer.canUndo);
}

// Starting from 1, two undos return to 1. The snapshot taken there cuts off the states holding 2
// and 3, so Redo does nothing and 7 stays, while Undo still reaches 1.
TEST_F(UndoHistoryTest, AChangeAfterUndoCutsOffRedo) {
    history.TakeSnapshot();
    SetValue(2);
    history.TakeSnapshot();
    SetValue(3);
    history.Undo();
    history.Undo();
    EXPECT_EQ(Value(), 1);
    history.TakeSnapshot();
    SetValue(7);
    EXPECT_FALSE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(Value(), 7);
    history.Undo();
    EXPECT_EQ(Value(), 1);
}

// Undo with nothing stored leaves the document alone but still sends one undo-state update, with
// both flags false.
TEST_F(UndoHistoryTest, UndoWithAnEmptyHistoryDoesNothing) {
    SetValue(4);
    history.Undo();
    EXPECT_EQ(Value(), 4);
    EXPECT_EQ(observer.undoStateUpdates, 1);
    EXPECT_FALSE(observer.canUndo);
    EXPECT_FALSE(observer.canRedo);
    EXPECT_EQ(observer.loaded, 0);
    history.Redo();
    EXPECT_EQ(Value(), 4);
}

// SetFigure takes a snapshot by itself. During a drag only the step whose second flag is true is
// recorded, here after the value became 2. So the first undo restores 2, and the second restores
// the document before the figure, with the slot empty and order 0.
TEST_F(UndoHistoryTest, DocumentChangesTakeSnapshotsExceptDuringADrag) {
    TPointFunction point = doc.EmptyFigure;
    point.kind = KindPoint;
    point.pV.TextType = u"(1,1,1)";
    doc.SetFigure(1, point);
    EXPECT_EQ(history.Backup().Count(), 1);

    history.SetDragState(true, true);
    SetValue(2);
    doc.TakeSnapshot();
    history.SetDragState(true, false);
    SetValue(3);
    doc.TakeSnapshot();
    EXPECT_EQ(history.Backup().Count(), 2) << "only the drag's first step is recorded";
    history.SetDragState(false, false);

    history.Undo();
    EXPECT_EQ(Value(), 2);
    history.Undo();
    EXPECT_EQ(doc.PointFunctions[1].kind, KindEmpty);
    EXPECT_EQ(doc.figureRows[1].order, 0);
}

// A view-only snapshot restores the view through viewAreaRestored without a full load, so the note
// keeps its later text.
TEST_F(UndoHistoryTest, AViewOnlySnapshotRestoresOnlyTheView) {
    doc.view.ViewH = 10;
    doc.note.lines = {u"before"};
    history.TakeSnapshot(true);
    doc.view.ViewH = 99;
    doc.note.lines = {u"after"};
    history.Undo();
    EXPECT_EQ(doc.view.ViewH, 10);
    EXPECT_EQ(doc.note.lines, std::vector<std::u16string>{u"after"});
    EXPECT_EQ(observer.viewAreaRestored, 1);
    EXPECT_EQ(observer.loaded, 0);
}

// ClearHistory drops every snapshot and tells the observer; after it, Undo keeps the current
// value.
TEST_F(UndoHistoryTest, ClearHistory) {
    history.TakeSnapshot();
    SetValue(2);
    history.ClearHistory();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(observer.canUndo);
    history.Undo();
    EXPECT_EQ(Value(), 2);
}

// Once the history is destroyed, the document's own snapshot call and figure changes still run
// without it.
TEST(UndoHistory, LeavesTheDocumentWhenDestroyed) {
    TDocument doc;
    TstringData work;
    auto history = std::make_unique<UndoHistory>(doc, work);
    history.reset();
    doc.TakeSnapshot();
    TPointFunction point = doc.EmptyFigure;
    point.kind = KindPoint;
    doc.SetFigure(2, point);
    EXPECT_EQ(doc.PointFunctions[2].kind, KindPoint);
}

}  // namespace
}  // namespace vortan
