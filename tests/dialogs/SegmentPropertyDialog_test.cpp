/*
 * Drives SegmentPropertyDialog against a Session through its exposed widgets. Buttons are clicked,
 * fields filled and keys sent, then the stored segment records, the undo history, DefaultSegment
 * and the observer counters are checked. AnsweringSink captures every message the dialog shows and
 * answers its confirmations. RowCounter counts the document notifications. The fixture defines
 * points P to T and creates five segments with an empty undo history. Each test can therefore
 * assume figure n's vertices, for example figure 5 is QR.
 */
#include "dialogs/SegmentPropertyDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

namespace vortan {
namespace {

// Converts expected UTF-16 captions so they can be compared with Qt widget text.
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Records every message and its kind in order. Confirm counts as a shown message too, and it
// returns the preset answer, true unless a test changes it.
class AnsweringSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        shown.push_back(text);
        kinds.push_back(kind);
    }
    bool Confirm(const std::u16string& text, MessageKind kind) override {
        ShowMessage(text, kind);
        ++questions;
        return answer;
    }
    std::vector<std::u16string> shown;
    std::vector<MessageKind> kinds;
    int questions = 0;
    bool answer = true;
};

// Counts how often the document reports changed segment rows or asks for a redraw.
class RowCounter final : public DocumentObserver {
public:
    void SegmentRowsChanged() override { ++segmentRows; }
    void RedrawRequested() override { ++redraws; }
    int segmentRows = 0;
    int redraws = 0;
};

QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

class SegmentDialogTest : public ::testing::Test {
protected:
    SegmentDialogTest() {
        // P, Q, R, S, T defined.
        for (int slot = 1; slot <= 5; ++slot)
            session.doc.PointFunctions[static_cast<std::size_t>(slot)].kind = KindPoint;
        session.observers.Add(&rows);
        // Creates the figures in this order: 1 is P–Q, 2 is P–R, 3 is P–S, 4 is P–T and 5 is Q–R.
        for (int end = 2; end <= 5; ++end) session.doc.AddSegment(1, end);
        session.doc.AddSegment(2, 3);
        // Creating the figures left undo steps behind. Clearing them lets tests use CanUndo to
        // tell whether the dialog itself recorded a change.
        session.undo.ClearHistory();
    }
    // The destructor body runs before the members are destroyed, so the observer is unregistered
    // while rows is still alive; rows is declared last and is destroyed first.
    ~SegmentDialogTest() override { session.observers.Remove(&rows); }

    // Reads the stored record of figure n straight from the segment table, using n as the index.
    const Tsegment& Stored(int n) const { return session.doc.Segments.Data[static_cast<std::size_t>(n)]; }

    AnsweringSink sink;
    Session session{sink};
    RowCounter rows;
};

TEST_F(SegmentDialogTest, OpensWithTheRecord) {
    SegmentPropertyDialog dialog(session, 5);
    EXPECT_EQ(dialog.windowTitle(), Q(u"連結図形のプロパティ"));
    EXPECT_EQ(dialog.VertexField()->text(), QString("QR"));
    EXPECT_TRUE(dialog.ShapeButton(ShapeSegment)->isChecked());
    // The vertex field accepts at most 25 characters.
    EXPECT_EQ(dialog.VertexField()->maxLength(), 25);
}

TEST_F(SegmentDialogTest, AcceptingWritesTheRecord) {
    SegmentPropertyDialog dialog(session, 2);
    dialog.ShapeButton(ShapePolygon)->click();
    // Blanks and lowercase are allowed; p, q and s become slots 1, 2 and 4.
    dialog.VertexField()->setText("p q s");
    dialog.FrontBackBox()->setChecked(true);
    dialog.AfterimageBox()->setChecked(true);
    dialog.OkButton()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.shown.empty());
    const Tsegment& s = Stored(2);
    EXPECT_EQ(s.SegType, ShapePolygon);
    EXPECT_EQ(CountVertices(s.vertex), 3);
    EXPECT_EQ(s.vertex[1], 1);
    EXPECT_EQ(s.vertex[2], 2);
    EXPECT_EQ(s.vertex[3], 4);
    EXPECT_TRUE(s.frontBackOn);
    EXPECT_TRUE(s.AImage);
    // An accepted dialog also stores its shape in DefaultSegment, which later dialogs use as the
    // source for pasting a look.
    EXPECT_EQ(session.doc.DefaultSegment.SegType, ShapePolygon);
    EXPECT_TRUE(session.undo.CanUndo());
    EXPECT_GT(rows.redraws, 0);
    EXPECT_GT(rows.segmentRows, 0);
    // Editing a figure does not change the number of figures.
    EXPECT_EQ(session.doc.Segments.LastNo, 5);
}

TEST_F(SegmentDialogTest, RefusalKeepsTheDialogAndTheRecord) {
    SegmentPropertyDialog dialog(session, 1);
    dialog.ShapeButton(ShapePolygon)->click();
    // Figure 1 still has only P and Q, which is too few for a polygon. The dialog warns, stays
    // open and changes nothing.
    dialog.OkButton()->click();
    ASSERT_EQ(sink.shown, std::vector<std::u16string>{u"頂点の数が足りません"});
    EXPECT_EQ(sink.kinds[0], MessageKind::Warning);
    EXPECT_EQ(Stored(1).SegType, ShapeSegment);
    EXPECT_FALSE(session.undo.CanUndo());
    // DefaultSegment stays at ShapeNone after a refusal.
    EXPECT_EQ(session.doc.DefaultSegment.SegType, ShapeNone);

    // H is not among the defined slots 1 to 5.
    dialog.VertexField()->setText("PQH");
    dialog.OkButton()->click();
    EXPECT_EQ(sink.shown.back(), u"頂点の指定が不正です");
    EXPECT_EQ(Stored(1).SegType, ShapeSegment);

    dialog.VertexField()->setText("PQR");
    dialog.OkButton()->click();
    // No new message appears, so the third OK is accepted without any warning.
    EXPECT_EQ(sink.shown.size(), 2u);
    EXPECT_EQ(Stored(1).SegType, ShapePolygon);
}

TEST_F(SegmentDialogTest, DeleteThenOkRemovesTheFigure) {
    const Tsegment fourth = Stored(4);
    const Tsegment fifth = Stored(5);
    SegmentPropertyDialog dialog(session, 3);
    // Delete only marks the figure: no shape stays checked and the table is untouched until OK.
    dialog.DeleteButton()->click();
    EXPECT_FALSE(dialog.ShapeButton(ShapeSegment)->isChecked());
    EXPECT_EQ(session.doc.Segments.LastNo, 5);
    dialog.OkButton()->click();

    // No confirmation is asked before deleting.
    EXPECT_EQ(sink.questions, 0);
    EXPECT_EQ(session.doc.Segments.LastNo, 4);
    // The later figures move down one place, so figure 3 now holds what figure 4 held.
    EXPECT_EQ(Stored(3).vertex, fourth.vertex);
    EXPECT_EQ(Stored(4).vertex, fifth.vertex);
    EXPECT_TRUE(session.undo.CanUndo());
    // A deletion does not update DefaultSegment.
    EXPECT_EQ(session.doc.DefaultSegment.SegType, ShapeNone);
}

TEST_F(SegmentDialogTest, DeleteThenCancelChangesNothing) {
    SegmentPropertyDialog dialog(session, 3);
    dialog.DeleteButton()->click();
    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(session.doc.Segments.LastNo, 5);
    EXPECT_EQ(Stored(3).SegType, ShapeSegment);
    EXPECT_FALSE(session.undo.CanUndo());
}

TEST_F(SegmentDialogTest, ChangingShapeKeepsVerticesAndSwitchesPanels) {
    SegmentPropertyDialog dialog(session, 1);
    dialog.VertexField()->setText("PQR");
    dialog.ShapeButton(ShapePrism)->click();
    EXPECT_EQ(dialog.VertexField()->text(), QString("PQR"));
    EXPECT_TRUE(dialog.CaptionPanel()->isHidden());
    EXPECT_FALSE(dialog.OptionBox()->isHidden());
    EXPECT_EQ(dialog.OptionBox()->text(), Q(u"側面だけ表示"));
    EXPECT_TRUE(dialog.FillButton(false)->isEnabled());
    // For a prism the first pattern button is hidden, and the second style panel appears only once
    // front/back is turned on.
    EXPECT_TRUE(dialog.PatternButton(false)->isHidden());
    EXPECT_TRUE(dialog.SecondStylePanel()->isHidden());
    dialog.FrontBackBox()->setChecked(true);
    EXPECT_FALSE(dialog.SecondStylePanel()->isHidden());

    dialog.ShapeButton(ShapeSphere)->click();
    EXPECT_TRUE(dialog.FillButton(false)->isEnabled());
    // A sphere enables fill but not the second fill, matching ShapeHasSecondFill.
    EXPECT_FALSE(dialog.FillButton(true)->isEnabled());

    dialog.ShapeButton(ShapeAngle)->click();
    EXPECT_EQ(dialog.VertexField()->text(), QString("PQR"));
    EXPECT_FALSE(dialog.CaptionPanel()->isHidden());
    EXPECT_EQ(dialog.OptionBox()->text(), Q(u"動径を表示"));

    dialog.ShapeButton(ShapeSegment)->click();
    EXPECT_TRUE(dialog.OptionBox()->isHidden());
    EXPECT_TRUE(dialog.FrontBackBox()->isHidden());
    EXPECT_TRUE(dialog.SecondStylePanel()->isHidden());
    EXPECT_FALSE(dialog.FillButton(false)->isEnabled());
}

TEST_F(SegmentDialogTest, OptionAndCaptionAreStored) {
    SegmentPropertyDialog dialog(session, 1);
    dialog.ShapeButton(ShapeAngle)->click();
    dialog.VertexField()->setText("PQR");
    dialog.OptionBox()->setChecked(true);
    QComboBox* caption = dialog.CaptionField();
    ASSERT_EQ(caption->count(), 1);
    // Built from the field PQR, with P as the apex of the angle.
    EXPECT_EQ(caption->itemText(0), Q(u"!{arg(PQ,PR)|3}//角度"));
    caption->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as a user
    // pick. Picking a preset also selects position button 1.
    emit caption->activated(0);
    EXPECT_TRUE(dialog.PositionButton(1)->isChecked());
    dialog.OkButton()->click();
    EXPECT_TRUE(Stored(1).option1);
    EXPECT_EQ(Stored(1).caption, u"!{arg(PQ,PR)|3}//角度");
    EXPECT_EQ(Stored(1).labelpos, 1);
}

TEST_F(SegmentDialogTest, PositionButtonPressedAgainReleases) {
    SegmentPropertyDialog dialog(session, 1);
    dialog.PositionButton(6)->click();
    EXPECT_TRUE(dialog.PositionButton(6)->isChecked());
    // Clicking a checked position button unchecks it, and no checked button is stored as labelpos
    // 0.
    dialog.PositionButton(6)->click();
    EXPECT_FALSE(dialog.PositionButton(6)->isChecked());
    dialog.CaptionField()->setEditText("PQ");
    dialog.OkButton()->click();
    EXPECT_EQ(Stored(1).labelpos, 0);
    EXPECT_EQ(Stored(1).caption, u"PQ");
}

TEST_F(SegmentDialogTest, VertexMenuInsertsAtTheCaret) {
    SegmentPropertyDialog dialog(session, 1);
    dialog.VertexField()->setText("PQ");
    dialog.VertexField()->setCursorPosition(1);
    // The field already contains P and Q, so neither is offered.
    std::unique_ptr<QMenu> menu = dialog.BuildVertexMenu();
    EXPECT_EQ(FindAction(*menu, "P"), nullptr);
    QAction* origin = FindAction(*menu, Q(u"O（原点）"));
    ASSERT_NE(origin, nullptr);
    // The origin is inserted at caret position 1, between P and Q.
    origin->trigger();
    EXPECT_EQ(dialog.VertexField()->text(), QString("POQ"));
    menu = dialog.BuildVertexMenu();
    // After the insertion the rebuilt menu drops the origin, but undefined use is not implied: T
    // is still offered because it is defined and not in the field.
    EXPECT_EQ(FindAction(*menu, Q(u"O（原点）")), nullptr);
    ASSERT_NE(FindAction(*menu, "T"), nullptr);
}

TEST_F(SegmentDialogTest, PasteTakesTheLastAcceptedLook) {
    {
        SegmentPropertyDialog dialog(session, 1);
        std::unique_ptr<QMenu> menu = dialog.BuildStyleMenu();
        QAction* paste = FindAction(*menu, Q(u"設定内容の貼り付け"));
        ASSERT_TRUE(paste && paste->menu());
        // Nothing has been accepted yet and DefaultSegment's shape is ShapeNone, so pasting the
        // look is disabled.
        EXPECT_FALSE(FindAction(*paste->menu(), Q(u"色・太さ・線種"))->isEnabled());
    }
    Tsegment look = Stored(1);
    look.SegType = ShapePolygon;
    look.colorno = 255;
    look.AImage = true;
    look.frontBackOn = true;
    // Writing DefaultSegment directly stands in for an earlier accepted dialog.
    session.doc.DefaultSegment = look;
    SegmentPropertyDialog dialog(session, 2);
    std::unique_ptr<QMenu> menu = dialog.BuildStyleMenu();
    QAction* style = FindAction(*FindAction(*menu, Q(u"設定内容の貼り付け"))->menu(), Q(u"色・太さ・線種"));
    ASSERT_TRUE(style->isEnabled());
    style->trigger();
    EXPECT_TRUE(dialog.AfterimageBox()->isChecked());
    EXPECT_TRUE(dialog.FrontBackBox()->isChecked());
    dialog.OkButton()->click();
    EXPECT_EQ(Stored(2).colorno, 255);
    // Pasting takes the look but keeps figure 2's own shape, even though the source is a polygon.
    EXPECT_EQ(Stored(2).SegType, ShapeSegment);
    EXPECT_TRUE(Stored(2).AImage);
}

TEST_F(SegmentDialogTest, EnterAcceptsAndEscapeLeavesTheRecord) {
    {
        SegmentPropertyDialog dialog(session, 1);
        dialog.show();
        dialog.VertexField()->setText("QR");
        // The key goes to the vertex field, so these checks cover keys reaching the dialog from
        // inside the field.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.VertexField(), &escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // After Escape figure 1 still starts at P (slot 1).
        EXPECT_EQ(Stored(1).vertex[1], 1);
    }
    SegmentPropertyDialog dialog(session, 1);
    dialog.show();
    dialog.VertexField()->setText("QR");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.VertexField(), &enter);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Return accepted the field: Q and R are slots 2 and 3.
    EXPECT_EQ(Stored(1).vertex[1], 2);
    EXPECT_EQ(Stored(1).vertex[2], 3);
}

TEST_F(SegmentDialogTest, FigureMissingFromTheTableClosesWithoutChange) {
    // Figure 40 is beyond LastNo 5. OK then closes the dialog as rejected, with no message and no
    // new figure.
    SegmentPropertyDialog dialog(session, 40);
    dialog.VertexField()->setText("PQ");
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(session.doc.Segments.LastNo, 5);
    EXPECT_TRUE(sink.shown.empty());
}

}  // namespace
}  // namespace vortan
