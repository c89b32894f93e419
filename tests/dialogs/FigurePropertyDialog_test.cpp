/*
 * Tests the figure property dialog against a real Session, whose document and undo stack receive
 * what the dialog accepts. Each test opens the dialog on a slot through Open and drives its
 * widgets or public methods. It then reads back the stored figure through Stored, the messages
 * caught by the RecordingSink, and the session's undo and modified state. Define writes a figure
 * straight into the document, so a test can start from an existing figure without going through
 * the dialog.
 */
#include "dialogs/FigurePropertyDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/FigurePresets.h"
#include "dialogs/FigurePropertyWidgets.h"

namespace vortan {
namespace {

using Formula = FigurePropertyDialog::Formula;
using Check = FigurePropertyDialog::Check;

// Builds a QString from UTF-16 text so widget and menu texts can be compared with u"" literals.
QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Keeps every message text passed to it, in order, instead of showing it, and ignores the kind;
// tests read shown to count refusals and see which one came.
class RecordingSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { shown.push_back(text); }
    std::vector<std::u16string> shown;
};

// Searches depth-first and descends into submenus, returning the first action whose text matches
// exactly, or nullptr when none does.
QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
        if (action->menu())
            if (QAction* inner = FindAction(*action->menu(), text)) return inner;
    }
    return nullptr;
}

class FigurePropertyDialogTest : public ::testing::Test {
protected:
    // Constructs the dialog on the fixture's session for the given slot and row type, with both
    // trailing pointer arguments null; it is not shown, so visibility checks on it use
    // isVisibleTo.
    std::unique_ptr<FigurePropertyDialog> Open(int slot, FigureRowType rowType) {
        return std::make_unique<FigurePropertyDialog>(session, slot, rowType, nullptr, nullptr);
    }
    // Stores a figure as the dialog would, without the dialog.
    void Define(int slot, int kind, const std::u16string& position) {
        // Starts from the document's empty figure so that every field not set here keeps its
        // default; the bounds 0 and 1 differ from the dialog's default -1 and 1, which lets later
        // tests tell which range survived.
        TPointFunction f = session.doc.EmptyFigure;
        f.kind = static_cast<std::uint8_t>(kind);
        f.pV.TextType = position;
        f.prmChar = u't';
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = u"1";
        // CompileFigure is called on f before SetFigure, so whatever compilation fills into f is
        // part of the stored copy.
        session.doc.CompileFigure(slot, f);
        session.doc.SetFigure(slot, f);
    }
    // Returns a reference into the document, so each call sees what the dialog has written by
    // then.
    const TPointFunction& Stored(int slot) { return session.doc.PointFunctions[static_cast<std::size_t>(slot)]; }

    // Declared before session, which is built from it; members are initialised in declaration
    // order, so sink already exists when session's constructor receives it.
    RecordingSink sink;
    Session session{sink};
};

TEST_F(FigurePropertyDialogTest, NewPointIsStoredThroughTheDocument) {
    auto dialog = Open(1, FigureRowType::Point);
    EXPECT_EQ(dialog->windowTitle(), Q(u"図形P のプロパティ"));
    EXPECT_EQ(dialog->Working().kind, KindPoint);
    // A point row allows switching to a sphere but not to a curve or a surface.
    EXPECT_TRUE(dialog->KindButton(KindSphere)->isEnabled());
    EXPECT_FALSE(dialog->KindButton(KindCurve)->isEnabled());
    EXPECT_FALSE(dialog->KindButton(KindSurface)->isEnabled());

    dialog->SetFormulaText(Formula::Position, u"(1,2,3)");
    dialog->CaptionField()->setText(Q(u"P<B>1</B>"));
    dialog->LabelPositionButton(4)->click();
    dialog->OkButton()->click();

    // Accepting stores the position as px, Py and pz texts with a non-empty pV.ExecType, keeps the
    // caption markup verbatim and sets label position 4; the constant position leaves canDrag set.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(sink.shown.empty());
    const TPointFunction& p = Stored(1);
    EXPECT_EQ(p.kind, KindPoint);
    EXPECT_TRUE(p.px.TextType == u"1" && p.Py.TextType == u"2" && p.pz.TextType == u"3");
    EXPECT_FALSE(p.pV.ExecType.empty());
    EXPECT_TRUE(p.Caption == u"P<B>1</B>");
    EXPECT_EQ(p.LabelPos, 4);
    EXPECT_TRUE(p.canDrag);
    EXPECT_TRUE(session.undo.CanUndo());
    EXPECT_TRUE(session.doc.DocumentModified);
    // A placed figure gets a positive order in its row, while the delete test expects 0 after
    // deletion.
    EXPECT_GT(session.doc.figureRows[1].order, 0);
    // The accepted figure also becomes DefaultFigure, which the paste menu copies from in a later
    // test.
    EXPECT_EQ(session.doc.DefaultFigure.kind, KindPoint);
}

TEST_F(FigurePropertyDialogTest, RefusalKeepsTheDialogAndTheDocument) {
    auto dialog = Open(8, FigureRowType::Curve);
    EXPECT_EQ(dialog->Working().kind, KindCurve);
    // OK with no position formula is refused with kIncompleteInput, and nothing is stored.
    dialog->OkButton()->click();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_TRUE(sink.shown[0] == kIncompleteInput);

    // The formula uses t while the first parameter letter is s, so the second refusal is
    // kParameterNotUsed; the dialog stays open, slot 8 stays empty, no undo step exists and the
    // typed letter stays.
    dialog->SetFormulaText(Formula::Position, u"(t,t^2,0)");
    dialog->LetterField(1)->setText(Q(u"s"));
    dialog->OkButton()->click();
    ASSERT_EQ(sink.shown.size(), 2u);
    EXPECT_TRUE(sink.shown[1] == kParameterNotUsed);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(8).kind, KindEmpty);
    EXPECT_FALSE(session.undo.CanUndo());
    EXPECT_EQ(dialog->LetterField(1)->text(), Q(u"s")) << "the user's input stays";

    // With the letter matching the formula, OK succeeds; no bounds were typed, so the curve gets
    // the default range -1 to 1.
    dialog->LetterField(1)->setText(Q(u"t"));
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(8).kind, KindCurve);
    EXPECT_EQ(Stored(8).prmChar, u't');
    EXPECT_TRUE(Stored(8).prmLowStr.TextType == u"-1" && Stored(8).PrmHighStr.TextType == u"1");
}

TEST_F(FigurePropertyDialogTest, CurveBecomesASurface) {
    Define(8, KindCurve, u"(t,t^2,0)");
    auto dialog = Open(8, FigureRowType::Any);
    EXPECT_TRUE(dialog->KindButton(KindCurve)->isChecked());
    // The second step field is hidden while the figure is a curve.
    EXPECT_FALSE(dialog->StepField(2)->isVisibleTo(dialog.get()));
    // Switching to a surface shows the second step field and fills the second range with -1 and 1,
    // while the first range stays at 0 to 1 from Define.
    dialog->KindButton(KindSurface)->click();
    EXPECT_EQ(dialog->Working().kind, KindSurface);
    EXPECT_TRUE(dialog->StepField(2)->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->Working().prm2LowStr.TextType == u"-1");
    EXPECT_TRUE(dialog->Working().Prm2HighStr.TextType == u"1");
    EXPECT_TRUE(dialog->Working().prmLowStr.TextType == u"0") << "the first range is kept";

    dialog->SetFormulaText(Formula::Position, u"(s,t,s*t)");
    // Letter s joins the existing t, so both letters in (s,t,s*t) are declared.
    dialog->LetterField(2)->setText(Q(u"s"));
    dialog->CheckBox(Check::LineOff2)->setChecked(true);
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const TPointFunction& f = Stored(8);
    EXPECT_EQ(f.kind, KindSurface);
    EXPECT_EQ(f.prmChar, u't');
    EXPECT_EQ(f.prm2Char, u's');
    EXPECT_TRUE(f.Lineoff2);
    // Unlike the constant point in the first test, the surface is stored with canDrag false.
    EXPECT_FALSE(f.canDrag);
}

TEST_F(FigurePropertyDialogTest, DeleteStoresAnEmptyFigureOnlyOnOk) {
    Define(2, KindPoint, u"(1,1,1)");
    // After deletion the working caption "Q!{Q}" becomes "Q", and that reduced caption is what a
    // later OK stores.
    session.doc.PointFunctions[2].Caption = u"Q!{Q}";
    {
        auto dialog = Open(2, FigureRowType::Point);
        // Delete only changes the dialog's working copy; reject discards it, so the stored point
        // is untouched.
        dialog->DeleteButton()->click();
        EXPECT_EQ(dialog->Working().kind, KindEmpty);
        EXPECT_TRUE(dialog->Working().Caption == u"Q");
        dialog->reject();
        EXPECT_EQ(Stored(2).kind, KindPoint) << "cancel after delete keeps the figure";
    }
    auto dialog = Open(2, FigureRowType::Point);
    dialog->DeleteButton()->click();
    // Delete followed by OK stores the empty figure with the reduced caption and resets the row
    // order to 0.
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(2).kind, KindEmpty);
    EXPECT_TRUE(Stored(2).Caption == u"Q");
    EXPECT_EQ(session.doc.figureRows[2].order, 0);
}

TEST_F(FigurePropertyDialogTest, OriginCannotBecomeACurveNorBeDeleted) {
    auto dialog = Open(kOriginSlot, FigureRowType::Any);
    EXPECT_EQ(dialog->windowTitle(), Q(u"図形O のプロパティ"));
    EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
    // For the origin, curve, surface and point-sequence kinds are disabled and sphere is not;
    // delete, drag and the position picture are disabled too.
    for (int kind : {KindCurve, KindSurface, KindPointSequence}) EXPECT_FALSE(dialog->KindButton(kind)->isEnabled());
    EXPECT_TRUE(dialog->KindButton(KindSphere)->isEnabled());
    EXPECT_FALSE(dialog->CheckBox(Check::Drag)->isEnabled());
    EXPECT_FALSE(dialog->Picture(Formula::Position)->isEnabled());
    // Calling SetKind and DeleteFigure directly, past the disabled buttons, still leaves a point,
    // so the guard sits in these methods and not only in the widgets.
    dialog->SetKind(KindCurve);
    dialog->DeleteFigure();
    EXPECT_EQ(dialog->Working().kind, KindPoint);
    dialog->OkButton()->click();
    EXPECT_EQ(Stored(kOriginSlot).kind, KindPoint);
}

TEST_F(FigurePropertyDialogTest, DragFollowsThePositionFormula) {
    auto dialog = Open(1, FigureRowType::Point);
    // A constant position enables the drag box; changing the formula to one containing a disables
    // it and also clears the check, so a stale checked drag cannot be stored.
    dialog->SetFormulaText(Formula::Position, u"(1,2,3)");
    EXPECT_TRUE(dialog->CheckBox(Check::Drag)->isEnabled());
    dialog->CheckBox(Check::Drag)->setChecked(true);
    dialog->SetFormulaText(Formula::Position, u"(a,0,0)");
    EXPECT_FALSE(dialog->CheckBox(Check::Drag)->isEnabled());
    EXPECT_FALSE(dialog->CheckBox(Check::Drag)->isChecked());
}

TEST_F(FigurePropertyDialogTest, StepsBoundsAndCaptionPresets) {
    auto dialog = Open(8, FigureRowType::Curve);
    // Stepping up from 0.3 gives 0.5 and stepping down from 0.3 gives 0.2, so a step is not a
    // fixed increment; at 1000 stepping up leaves the text unchanged.
    dialog->StepField(1)->setText(Q(u"0.3"));
    dialog->StepUp(1);
    EXPECT_EQ(dialog->StepField(1)->text(), Q(u"0.5"));
    dialog->StepField(1)->setText(Q(u"0.3"));
    dialog->StepDown(1);
    EXPECT_EQ(dialog->StepField(1)->text(), Q(u"0.2"));
    dialog->StepField(1)->setText(Q(u"1000"));
    dialog->StepUp(1);
    EXPECT_EQ(dialog->StepField(1)->text(), Q(u"1000"));

    // The upper-bound menu offers 2Pi, found through its submenus, and choosing it writes that
    // text into PrmHighStr; the lower-bound menu has no such entry.
    auto menu = dialog->BoundMenu(Formula::High);
    QAction* twoPi = FindAction(*menu, Q(u"2Pi"));
    ASSERT_NE(twoPi, nullptr);
    twoPi->trigger();
    EXPECT_TRUE(dialog->Working().PrmHighStr.TextType == u"2Pi");
    EXPECT_EQ(FindAction(*dialog->BoundMenu(Formula::Low), Q(u"2Pi")), nullptr);

    // There are five caption presets, and LabelPos starts at 0. Choosing preset 1 sets the caption
    // text and also moves the label position to 1, checking that button.
    EXPECT_EQ(dialog->CaptionList()->count(), 5);
    EXPECT_EQ(dialog->Working().LabelPos, 0);
    dialog->ChooseCaptionPreset(1);
    EXPECT_EQ(dialog->CaptionField()->text(), Q(u"!{A}//座標"));
    EXPECT_EQ(dialog->Working().LabelPos, 1);
    EXPECT_TRUE(dialog->LabelPositionButton(1)->isChecked());
    // Clicking the already checked label button clears the position back to 0 and unchecks it, so
    // these buttons toggle rather than act as a strict radio group.
    dialog->LabelPositionButton(1)->click();
    EXPECT_EQ(dialog->Working().LabelPos, 0);
    EXPECT_FALSE(dialog->LabelPositionButton(1)->isChecked());
}

TEST_F(FigurePropertyDialogTest, FormulaPicturesAreTypeset) {
    auto dialog = Open(1, FigureRowType::Point);
    FormulaPictureBox* picture = dialog->Picture(Formula::Position);
    // Counts pixels with grey level below 128 in the grabbed picture, skipping 2 pixels at each
    // edge.
    auto inkPixels = [picture] {
        const QImage image = picture->grab().toImage();
        int ink = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (qGray(image.pixel(x, y)) < 128) ++ink;
        return ink;
    };
    // An empty formula leaves no dark pixels inside that margin; after (1,2,3), more than 20 dark
    // pixels show the text was rendered.
    EXPECT_EQ(inkPixels(), 0);
    dialog->SetFormulaText(Formula::Position, u"(1,2,3)");
    EXPECT_GT(inkPixels(), 20);
}

TEST_F(FigurePropertyDialogTest, PasteTakesSettingsFromTheLastAcceptedFigure) {
    TPointFunction model = session.doc.EmptyFigure;
    auto dialog = Open(8, FigureRowType::Curve);
    auto menu = dialog->PasteMenu();
    // In a fresh session, before any figure is accepted, the parameters entry of the paste menu is
    // disabled.
    EXPECT_FALSE(FindAction(*menu, Q(u"パラメータ情報"))->isEnabled());

    model.kind = KindSurface;
    model.prmChar = u'u';
    model.prmD = 0.25L;
    model.prmLowStr.TextType = u"-Pi";
    model.PrmHighStr.TextType = u"Pi";
    model.RcolorNo = 255;
    model.RWidth = 4;
    session.doc.DefaultFigure = model;
    // The menu is rebuilt after DefaultFigure changes, so its entries reflect the new model.
    menu = dialog->PasteMenu();
    QAction* parameters = FindAction(*menu, Q(u"パラメータ情報"));
    QAction* styles = FindAction(*menu, Q(u"色・太さ・線種"));
    ASSERT_TRUE(parameters && styles);
    EXPECT_TRUE(parameters->isEnabled() && styles->isEnabled());
    // The parameters entry copies letter u, step 0.25 and the bounds; the styles entry copies
    // colour 255 and width 4.
    parameters->trigger();
    styles->trigger();
    EXPECT_EQ(dialog->LetterField(1)->text(), Q(u"u"));
    EXPECT_EQ(dialog->StepField(1)->text(), Q(u"0.25"));
    EXPECT_TRUE(dialog->Working().prmLowStr.TextType == u"-Pi");
    EXPECT_EQ(dialog->Working().RcolorNo, 255);
    EXPECT_EQ(dialog->Working().RWidth, 4);
}

}  // namespace
}  // namespace vortan

namespace vortan {
namespace {

// Tab reaches the formula picture before the buttons, and Enter on the picture opens it
// for editing instead of accepting the dialog.
TEST_F(FigurePropertyDialogTest, WorksFromTheKeyboard) {
    auto dialog = Open(9, FigureRowType::Curve);
    // Shown so that isVisible reflects real visibility while the focus chain is walked.
    dialog->show();
    FormulaPictureBox* picture = dialog->Picture(Formula::Position);
    std::vector<QWidget*> chain;
    QWidget* w = dialog.get();
    // Goes once round the focus chain from the dialog, keeping only visible, enabled widgets that
    // Tab can land on; the cap of 200 ends the loop if the chain never returns to the dialog.
    do {
        w = w->nextInFocusChain();
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
    } while (w != dialog.get() && chain.size() < 200);
    // Gives the widget's index in the collected chain, or chain.size() when it is absent, which
    // the two ASSERT_LT lines rule out.
    auto at = [&chain](QWidget* target) { return std::find(chain.begin(), chain.end(), target) - chain.begin(); };
    ASSERT_LT(at(picture), static_cast<long>(chain.size()));
    ASSERT_LT(at(dialog->OkButton()), static_cast<long>(chain.size()));
    EXPECT_LT(at(picture), at(dialog->OkButton()));

    int opened = 0;
    QObject::connect(picture, &FormulaPictureBox::clicked, [&opened] { ++opened; });
    // Return, Space and F2 each emit clicked once, so opened reaches 3; the dialog stays visible
    // because Return did not accept it.
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_F2}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
    }
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace vortan
