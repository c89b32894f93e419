/*
 * Tests the options dialog, which edits a session's document options across three pages and stores
 * them only when accepted. Pressing OK checks the table size first, correcting out-of-range
 * fields, resetting unreadable ones and asking before shrinking over data; only then are all
 * options stored with one undo snapshot and the applied callback run. Cancel stores nothing, and
 * page resets change controls only, except on the view page, which applies at once. A fixture
 * subclass drives the base-point calculator through a queued timer, because editing the base point
 * waits on that calculator.
 */
#include "dialogs/OptionsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/CalcForm.h"
#include "dialogs/FigurePropertyWidgets.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"

namespace vortan {
namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Confirm records the question like any message and returns the preset answer, so a test decides
// whether a data-losing change is agreed to.
class AnsweringSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind kind) override {
        shown.push_back(text);
        kinds.push_back(kind);
    }
    bool Confirm(const std::u16string& text, MessageKind kind) override {
        ShowMessage(text, kind);
        return answer;
    }
    std::vector<std::u16string> shown;
    std::vector<MessageKind> kinds;
    bool answer = true;
};

class OptionsDialogTest : public ::testing::Test {
protected:
    // Every row of column 10 holds "7", so shrinking either dimension would lose data; clearing
    // the history makes CanUndo report only the dialog's own snapshot.
    OptionsDialogTest() {
        for (int row = 1; row <= 200; ++row) session.doc.table.SetCellText(row, 10, u"7");
        session.doc.table.SetCellText(1, 1, u"first");
        session.undo.ClearHistory();
        dialog.applied = [this] { ++applied; };
    }

    void SetSize(const char* rows, const char* columns) {
        dialog.RowsField()->setText(QString::fromUtf8(rows));
        dialog.ColumnsField()->setText(QString::fromUtf8(columns));
    }
    void Press(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Order matters: the session refers to the sink, and the dialog refers to the session and the
    // window state.
    AnsweringSink sink;
    Session session{sink};
    TWindowState state;
    OptionsDialog dialog{session, nullptr, nullptr, &state};
    int applied = 0;
};

TEST_F(OptionsDialogTest, ShowsTheDocumentsOptions) {
    EXPECT_EQ(dialog.windowTitle(), Q(u"オプション"));
    ASSERT_EQ(dialog.Pages()->count(), 3);
    EXPECT_EQ(dialog.Pages()->tabText(0), Q(u"グラフ"));
    EXPECT_EQ(dialog.Pages()->tabText(1), Q(u"視点"));
    EXPECT_EQ(dialog.Pages()->tabText(2), Q(u"関数"));
    EXPECT_EQ(dialog.OkButton()->text(), Q(u" O K "));
    EXPECT_EQ(dialog.CancelButton()->text(), Q(u"ｷｬﾝｾﾙ"));
    EXPECT_TRUE(dialog.DensityButton(2)->isChecked());
    EXPECT_EQ(dialog.ArcSizeList()->currentText(), "30");
    EXPECT_TRUE(dialog.LimitVerticalBox()->isChecked());
    EXPECT_EQ(dialog.RowsField()->text(), "200");
    EXPECT_EQ(dialog.ColumnsField()->text(), "10");
    EXPECT_EQ(dialog.BasePointPicture()->Formula(), session.doc.view.BasePointFormula.DispType);
}

// The table size is checked before anything is stored: rows, then columns, then data that would be lost.
TEST_F(OptionsDialogTest, AcceptanceChecksTheTableSizeFirst) {
    // Each case gives the typed sizes, the answer to the shrink question, and the expected outcome
    // in fields, messages, table size and undo history.
    struct Case {
        const char* name;
        const char* rows;
        const char* columns;
        bool answer;  // to the question about lost cells
        bool closes;
        const char* rowsAfter;
        const char* columnsAfter;
        std::u16string message;
        int tableRows;
        int tableColumns;
    };
    // Worked cases: rows 20 become 50 and 2000 or 99999999 become 1000; columns 600 become 500 and
    // 5 becomes 10, all without a message; unreadable text resets the field to the table's current
    // size and shows a message; full-width digits with spaces are read as 300 and the field keeps
    // the typed text.
    const Case cases[] = {
        {"rows below the range", "20", "10", true, false, "50", "10", u"", 200, 10},
        {"columns above the range", "200", "600", true, false, "200", "500", u"", 200, 10},
        {"both out of range", "2000", "5", true, false, "1000", "10", u"", 200, 10},
        {"huge number", "99999999", "10", true, false, "1000", "10", u"", 200, 10},
        {"rows not a number", "abc", "12", true, false, "200", "12", kTableSizeNotNumberMessage, 200, 10},
        {"columns empty", "300", "", true, false, "300", "10", kTableSizeNotNumberMessage, 200, 10},
        {"growing keeps the data", "300", "12", true, true, "300", "12", u"", 300, 12},
        {"full-width digits", " ３００ ", "12", true, true, " ３００ ", "12", u"", 300, 12},
        {"shrinking over data, declined", "100", "10", false, false, "100", "10", kTableShrinkMessage, 200, 10},
        {"shrinking over data, agreed", "100", "10", true, true, "100", "10", kTableShrinkMessage, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweringSink messages;
        messages.answer = c.answer;
        // A fresh session per case keeps one case's table, messages and undo history out of the
        // next.
        Session fresh{messages};
        for (int row = 1; row <= 200; ++row) fresh.doc.table.SetCellText(row, 10, u"7");
        fresh.undo.ClearHistory();
        OptionsDialog options(fresh, nullptr);
        options.applied = [] {};
        // Shown so that isVisible tells whether OK closed the dialog.
        options.show();
        options.RowsField()->setText(QString::fromUtf8(c.rows));
        options.ColumnsField()->setText(QString::fromUtf8(c.columns));
        options.OkButton()->click();
        EXPECT_EQ(options.isVisible(), !c.closes);
        EXPECT_EQ(options.RowsField()->text(), QString::fromUtf8(c.rowsAfter));
        EXPECT_EQ(options.ColumnsField()->text(), QString::fromUtf8(c.columnsAfter));
        if (c.message.empty())
            EXPECT_TRUE(messages.shown.empty());
        else
            EXPECT_EQ(messages.shown, std::vector<std::u16string>{c.message});
        EXPECT_EQ(fresh.doc.table.Rows(), c.tableRows);
        EXPECT_EQ(fresh.doc.table.Columns(), c.tableColumns);
        // An undo snapshot exists only when the dialog closed, so every refused or corrected press
        // stores nothing.
        EXPECT_EQ(fresh.undo.CanUndo(), c.closes);
        // Row min(rows, 200) of column 10 survives both growth to 300 and shrinking to 100, so the
        // check holds in every case.
        EXPECT_EQ(fresh.doc.table.CellText(std::min(c.tableRows, 200), 10), u"7");
    }
}

TEST_F(OptionsDialogTest, CorrectedRowsAreAcceptedOnTheSecondPress) {
    dialog.show();
    SetSize("20", "10");
    dialog.OkButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.RowsField()->text(), "50");
    // After correcting the rows, the dialog switches to page 2, where the size fields are.
    EXPECT_EQ(dialog.Pages()->currentIndex(), 2);
    SetSize("50", "20");
    // Shrinking from 200 rows asks the shrink question once; the sink answers yes by default, so
    // the table becomes 50 by 20 and cell (1,1) survives.
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(session.doc.table.Rows(), 50);
    EXPECT_EQ(session.doc.table.Columns(), 20);
    EXPECT_EQ(session.doc.table.CellText(1, 1), u"first");
    EXPECT_EQ(sink.shown, std::vector<std::u16string>{kTableShrinkMessage});
}

TEST_F(OptionsDialogTest, AcceptingStoresEveryOptionWithOneSnapshot) {
    dialog.ShowSyncBox()->setChecked(true);
    dialog.ShowPropertyBox()->setChecked(false);
    dialog.GuideLineBox()->setChecked(false);
    dialog.LabelFixBox()->setChecked(true);
    dialog.AxisColourBox()->setChecked(false);
    dialog.ArcSizeList()->setCurrentText("40");
    dialog.DensityButton(4)->setChecked(true);
    dialog.LimitVerticalBox()->setChecked(false);
    dialog.MoveEyeButton()->setChecked(true);
    dialog.DegreeButton()->setChecked(true);
    dialog.CommonLogButton()->setChecked(true);
    // Emptied so that afterwards the set holds only the names the dialog marked as changed.
    session.sampler.ChangedNames = TTokenSet();
    dialog.OkButton()->click();

    const TDocumentOptions& o = session.doc.options;
    EXPECT_TRUE(o.ShowSync);
    EXPECT_FALSE(o.Showproperty);
    // The guide-line box stores ShowMeshOnDrag, unticking the vertical limit allows upside-down
    // views, choosing to move the eye sets DragReverse to -1, degrees store AngleMode 2 and common
    // logs store LogMode 1.
    EXPECT_FALSE(o.ShowMeshOnDrag);
    EXPECT_TRUE(o.LabelPosFix);
    EXPECT_FALSE(session.doc.view.AxisColorOn);
    EXPECT_EQ(o.ArcSize, 40);
    EXPECT_EQ(o.AfterImageColorNo, 4);
    EXPECT_TRUE(session.doc.view.UpsideDownAllowed);
    EXPECT_EQ(state.DragReverse, -1);
    EXPECT_EQ(o.AngleMode, 2);
    EXPECT_EQ(o.LogMode, 1);
    // Changing the angle mode marks angle functions such as Sin and Atan, and the base point is
    // marked too, so dependent values are recomputed.
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::Sin));
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::Atan));
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::BaseP));
    EXPECT_TRUE(session.picture.DataChanged);
    // Position 1 means all the options went into a single undo snapshot.
    EXPECT_EQ(session.undo.Backup().Position(), 1);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(sink.shown.empty());
}

TEST_F(OptionsDialogTest, ArcSizeIsTakenOnlyAboveThreeUpToTwoHundred) {
    struct Case {
        const char* text;
        int stored;
    };
    // Only 4 to 200 is taken; 3, 250, words and an empty field leave the default 30, and the
    // dialog still closes as accepted.
    for (const Case& c : {Case{"250", 30}, Case{"40", 40}, Case{"3", 30}, Case{"4", 4}, Case{"200", 200},
                          Case{"ten", 30}, Case{"", 30}}) {
        SCOPED_TRACE(c.text);
        AnsweringSink messages;
        Session fresh{messages};
        OptionsDialog options(fresh, nullptr);
        options.applied = [] {};
        options.ArcSizeList()->setCurrentText(QString::fromUtf8(c.text));
        options.OkButton()->click();
        EXPECT_EQ(fresh.doc.options.ArcSize, c.stored);
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
    const TDocumentOptions before = session.doc.options;
    dialog.ShowSyncBox()->setChecked(true);
    dialog.DegreeButton()->setChecked(true);
    dialog.DensityButton(0)->setChecked(true);
    dialog.MoveEyeButton()->setChecked(true);
    dialog.LimitVerticalBox()->setChecked(false);
    SetSize("500", "40");
    // Resetting pages 0 and 2 changes only controls, so Cancel must still leave the document
    // untouched; page 1 is left out because its reset applies at once.
    dialog.ResetPage(0);
    dialog.ResetPage(2);
    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(session.doc.options.ShowSync, before.ShowSync);
    EXPECT_EQ(session.doc.options.AngleMode, before.AngleMode);
    EXPECT_EQ(session.doc.options.AfterImageColorNo, before.AfterImageColorNo);
    EXPECT_FALSE(session.doc.view.UpsideDownAllowed);
    // The fixture's state keeps DragReverse at 1 although the move-eye button was chosen.
    EXPECT_EQ(state.DragReverse, 1);
    EXPECT_EQ(session.doc.table.Rows(), 200);
    EXPECT_EQ(session.doc.table.Columns(), 10);
    EXPECT_FALSE(session.undo.CanUndo());
    EXPECT_EQ(applied, 0);
}

TEST_F(OptionsDialogTest, GraphAndFunctionPagesResetTheirControlsOnly) {
    dialog.ShowSyncBox()->setChecked(true);
    dialog.ShowPropertyBox()->setChecked(false);
    dialog.GuideLineBox()->setChecked(false);
    dialog.LabelFixBox()->setChecked(true);
    dialog.AxisColourBox()->setChecked(false);
    dialog.ArcSizeList()->setCurrentText("12");
    dialog.DensityButton(0)->setChecked(true);
    dialog.LimitVerticalBox()->setChecked(false);
    dialog.DegreeButton()->setChecked(true);
    dialog.CommonLogButton()->setChecked(true);
    SetSize("300", "20");

    // The graph page reset restores its own controls and also ticks the view page's vertical-limit
    // box, but leaves the axis colour and the function page's angle choice as they were.
    dialog.ResetButton(0)->click();
    EXPECT_FALSE(dialog.ShowSyncBox()->isChecked());
    EXPECT_TRUE(dialog.ShowPropertyBox()->isChecked());
    EXPECT_TRUE(dialog.GuideLineBox()->isChecked());
    EXPECT_FALSE(dialog.LabelFixBox()->isChecked());
    EXPECT_FALSE(dialog.AxisColourBox()->isChecked());  // not reset
    EXPECT_EQ(dialog.ArcSizeList()->currentText(), "30");
    EXPECT_TRUE(dialog.DensityButton(2)->isChecked());
    EXPECT_TRUE(dialog.LimitVerticalBox()->isChecked());  // the view page's box, ticked by this page
    EXPECT_TRUE(dialog.DegreeButton()->isChecked());

    // The function page reset restores radians and natural logs but keeps the typed table size.
    dialog.ResetButton(2)->click();
    EXPECT_TRUE(dialog.RadianButton()->isChecked());
    EXPECT_TRUE(dialog.NaturalLogButton()->isChecked());
    EXPECT_EQ(dialog.RowsField()->text(), "300");  // not reset
    EXPECT_EQ(dialog.ColumnsField()->text(), "20");
    EXPECT_FALSE(session.undo.CanUndo());
    EXPECT_EQ(applied, 0);
}

TEST_F(OptionsDialogTest, ViewPageResetAppliesAtOnce) {
    // SilentMessages keeps formula messages out of the fixture's sink.
    SilentMessages silent;
    SetFormulaText(session.doc.view.BasePointFormula, u"(1,2,3)", kModeCalculator, false, silent);
    session.view.SetBasePoint(Vector(1, 2, 3));
    state.DragReverse = -1;
    // A new dialog is built after DragReverse becomes -1, so it starts with the move-eye button
    // checked, unlike the fixture's dialog.
    OptionsDialog options(session, nullptr, nullptr, &state);
    options.applied = [this] { ++applied; };
    EXPECT_TRUE(options.MoveEyeButton()->isChecked());
    options.LimitVerticalBox()->setChecked(false);

    // Unlike the other resets, this one writes the base point of (0,0,0) and DragReverse 1 to the
    // document and state immediately, with a snapshot and one applied call.
    options.ResetButton(1)->click();
    EXPECT_TRUE(options.MoveObjectButton()->isChecked());
    EXPECT_FALSE(options.LimitVerticalBox()->isChecked());  // left as it was
    EXPECT_EQ(session.doc.view.BasePointFormula.TextType, u"(0,0,0)");
    EXPECT_EQ(session.doc.view.BasePoint.value, 0);
    EXPECT_EQ(session.doc.view.BasePoint.JValue, 0);
    EXPECT_EQ(state.DragReverse, 1);
    EXPECT_TRUE(session.undo.CanUndo());
    EXPECT_EQ(applied, 1);
}

// Adds a calculator wired to the options dialog so the base point can be edited through it.
class OptionsBasePointTest : public OptionsDialogTest {
protected:
    // Types `text` into the calculator and sends it while the base point is being edited.
    void EditBasePoint(const char* text) {
        // The queued call runs once an event loop is entered during options.EditBasePoint(); it
        // types and sends the formula, then rejects a calculator still open so that edit can
        // finish.
        QTimer::singleShot(0, &calculator, [this, text] {
            calculator.FormulaLine()->setText(QString::fromUtf8(text));
            calculator.SendButton()->click();
            if (calculator.isVisible()) calculator.done(QDialog::Rejected);
        });
        options.EditBasePoint();
    }

    // Declared before options, which keeps the calculator's address.
    TCalcForm calculator{session};
    OptionsDialog options{session, &calculator, nullptr, &state};
};

TEST_F(OptionsBasePointTest, AFormulaUsingBasePIsRefused) {
    const std::u16string before = options.BasePointPicture()->Formula();
    EditBasePoint("baseP+(1,0,0)");
    // A base point defined from baseP refers to itself, so it is refused with one error message
    // and neither the picture nor the dialog's working copy changes.
    EXPECT_EQ(sink.shown, std::vector<std::u16string>{u"関数の循環参照があります"});
    EXPECT_EQ(sink.kinds, std::vector<MessageKind>{MessageKind::Error});
    EXPECT_EQ(options.BasePointPicture()->Formula(), before);
    EXPECT_EQ(options.Form().BasePointFormula.TextType, u"(0,0,0)");
}

TEST_F(OptionsBasePointTest, ARefusalThroughAPointIsRefusedToo) {
    // The point's formula uses baseP, so naming that point in the base point closes the same cycle
    // indirectly.
    TPointFunction point = session.doc.EmptyFigure;
    point.kind = KindPoint;
    SilentMessages silent;
    SetFormulaText(point.pV, u"baseP+(1,1,1)", kModeCalculator, false, silent);
    session.doc.PointFunctions[1] = point;
    EditBasePoint("P");
    EXPECT_EQ(sink.shown, std::vector<std::u16string>{u"関数の循環参照があります"});
}

TEST_F(OptionsBasePointTest, TheEditedBasePointIsStoredOnlyOnAcceptance) {
    // The edit changes only the dialog's working copy; the document keeps (0,0,0) until OK stores
    // the formula and its three components 1, 2 and 3.
    EditBasePoint("(1,2,3)");
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(session.doc.view.BasePointFormula.TextType, u"(0,0,0)");
    options.OkButton()->click();
    EXPECT_EQ(session.doc.view.BasePointFormula.TextType, u"(1,2,3)");
    EXPECT_EQ(session.doc.view.BasePoint.value, 1);
    EXPECT_EQ(session.doc.view.BasePoint.Ivalue, 2);
    EXPECT_EQ(session.doc.view.BasePoint.JValue, 3);
}

TEST_F(OptionsDialogTest, EnterAcceptsAndEscapeCancels) {
    dialog.show();
    dialog.Pages()->setCurrentIndex(2);
    SetSize("300", "12");
    dialog.RowsField()->setFocus();
    // Return in the rows field accepts the dialog even though the focus is in a line edit on page
    // 2.
    Press(dialog.RowsField(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(session.doc.table.Rows(), 300);

    OptionsDialog second(session, nullptr, nullptr, &state);
    second.show();
    second.RowsField()->setText("500");
    // Escape rejects the second dialog, so its 500 rows never reach the table left at 300 by the
    // first.
    Press(second.RowsField(), Qt::Key_Escape);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.result(), QDialog::Rejected);
    EXPECT_EQ(session.doc.table.Rows(), 300);
}

TEST_F(OptionsDialogTest, EnterInTheArcSizeListAcceptsToo) {
    dialog.show();
    dialog.ArcSizeList()->setCurrentText("45");
    dialog.ArcSizeList()->setFocus();
    // The key goes to the combo box's line edit, which is where typing happens; Return there also
    // accepts and stores 45.
    Press(dialog.ArcSizeList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(session.doc.options.ArcSize, 45);
}

}  // namespace
}  // namespace vortan
