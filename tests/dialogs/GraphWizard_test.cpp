/*
 * Tests the graph wizard, which proposes columns, a row range and a free figure letter from a
 * table selection, and on OK writes a point-sequence figure into the document. Open builds the
 * wizard over the fixture's document, environment and sink, then shows it so that visibility and
 * key handling act as in use. Occupy fills a slot beforehand to test which letters are offered.
 * MadeFigures counts point-sequence figures in slots 1 to 21 to check how many the wizard created.
 */
#include "dialogs/GraphWizard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentEnvironment.h"

namespace vortan {
namespace {

// Keeps each shown message text and drops the kind, so tests can check which refusal appeared.
class RecordingSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string& text, MessageKind) override { shown.push_back(text); }
    std::vector<std::u16string> shown;
};

// Delivers a single key press synchronously to target, with no release event.
void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class GraphWizardTest : public ::testing::Test {
protected:
    std::unique_ptr<TGwizard1> Open(GridSelection selection) {
        // The last argument is the table's row count, taken from doc.
        auto wizard = std::make_unique<TGwizard1>(doc, env, sink, selection, doc.table.Rows());
        wizard->show();
        return wizard;
    }
    void Occupy(int slot) {
        TPointFunction f = doc.EmptyFigure;
        f.kind = KindPoint;
        f.pV.TextType = u"(0,0,0)";
        doc.CompileFigure(slot, f);
        doc.SetFigure(slot, f);
    }
    const TPointFunction& Figure(int slot) const { return doc.PointFunctions[static_cast<std::size_t>(slot)]; }
    int MadeFigures() const {
        int made = 0;
        // Each comparison adds as 0 or 1, so the sum is the number of point-sequence slots.
        for (int slot = 1; slot <= 21; ++slot) made += Figure(slot).kind == KindPointSequence;
        return made;
    }

    RecordingSink sink;
    TDocument doc;
    // Declared after doc because env is built from it, and members are initialised in declaration
    // order.
    DocumentEnvironment env{doc};
};

TEST_F(GraphWizardTest, ShowsTheProposalOfTheSelection) {
    Occupy(1);
    // Selection {3,2,10,4} yields columns 2, 3 and 4 and rows 3 to 10. Slot 1 is occupied, so its
    // letter P is left out, and the 20 offered names start at Q and end at N.
    auto wizard = Open({3, 2, 10, 4});
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Gwizard1"));
    EXPECT_TRUE(wizard->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(wizard->XColumn()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(wizard->YColumn()->currentText(), QStringLiteral("3"));
    EXPECT_EQ(wizard->ZColumn()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(wizard->XColumn()->count(), 11);
    EXPECT_EQ(wizard->FirstRow()->text(), QStringLiteral("3"));
    EXPECT_EQ(wizard->LastRow()->text(), QStringLiteral("10"));
    EXPECT_TRUE(wizard->Points()->isChecked());
    EXPECT_TRUE(wizard->Polyline()->isChecked());
    EXPECT_EQ(wizard->Points()->text(), QString::fromStdU16String(u"点列"));
    EXPECT_EQ(wizard->Polyline()->text(), QString::fromStdU16String(u"折れ線"));
    EXPECT_EQ(wizard->OkButton()->text(), QStringLiteral(" O K "));
    EXPECT_EQ(wizard->CancelButton()->text(), QString::fromStdU16String(u"ｷｬﾝｾﾙ"));
    EXPECT_EQ(wizard->FigureName()->count(), 20);  // Q ... N; P is taken
    EXPECT_EQ(wizard->FigureName()->currentText(), QStringLiteral("Q"));
    EXPECT_EQ(wizard->FigureName()->itemText(19), QStringLiteral("N"));
}

TEST_F(GraphWizardTest, OkMakesTheFigureInTheChosenSlot) {
    auto wizard = Open({1, 1, 5, 1});
    // Letter A maps to slot 8; with Points unchecked, the point colour stays kNoColour while the
    // polyline colour is set.
    wizard->FigureName()->setCurrentIndex(wizard->FigureName()->findText(QStringLiteral("A")));
    wizard->Points()->setChecked(false);
    wizard->OkButton()->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    const int slot = doc.FigureByLetter(u'A');
    ASSERT_EQ(wizard->MadeSlot(), 8);
    EXPECT_EQ(slot, 8);
    EXPECT_EQ(Figure(slot).kind, KindPointSequence);
    EXPECT_EQ(Figure(slot).px.TextType, u"Cells(k,1)");
    EXPECT_EQ(Figure(slot).PColorNo, kNoColour);
    EXPECT_NE(Figure(slot).RcolorNo, kNoColour);
    // Exactly one figure results, so OK wrote nothing into any other slot.
    EXPECT_EQ(MadeFigures(), 1);
}

TEST_F(GraphWizardTest, EnterIsOkAndEscapeCancels) {
    auto wizard = Open({1, 1, 5, 3});
    // Return in a row field acts as OK and fills slot 1, the first free letter. Escape in the
    // second wizard closes it without a figure, so the count stays 1.
    PressKey(wizard->FirstRow(), Qt::Key_Return);
    EXPECT_EQ(wizard->MadeSlot(), 1);

    auto second = Open({1, 1, 5, 3});
    PressKey(second->FirstRow(), Qt::Key_Escape);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->MadeSlot(), 0);
    EXPECT_EQ(MadeFigures(), 1);
}

TEST_F(GraphWizardTest, TabWalksTheControlsInReadingOrder) {
    auto wizard = Open({1, 1, 5, 3});
    // The expected Tab order runs through the three column boxes, the two row fields, both check
    // boxes and the name box, then OK and Cancel.
    const std::vector<QWidget*> expected = {wizard->XColumn(), wizard->YColumn(),    wizard->ZColumn(),
                                            wizard->FirstRow(), wizard->LastRow(),   wizard->Points(),
                                            wizard->Polyline(), wizard->FigureName(), wizard->OkButton(),
                                            wizard->CancelButton()};
    std::vector<QWidget*> walked;
    // Walking starts at XColumn and stops once as many Tab-focusable widgets as expected are
    // collected, or when the chain returns to the start.
    QWidget* w = wizard->XColumn();
    do {
        if (w->focusPolicy() & Qt::TabFocus) walked.push_back(w);
        w = w->nextInFocusChain();
    } while (w != wizard->XColumn() && walked.size() < expected.size());
    EXPECT_EQ(walked, expected);
}

TEST_F(GraphWizardTest, AWrongRowKeepsTheWindowOpen) {
    auto wizard = Open({1, 1, 5, 3});
    // The text abc+ is refused with exactly one message, the window stays open and no figure is
    // made.
    wizard->FirstRow()->setText(QStringLiteral("abc+"));
    wizard->OkButton()->click();
    EXPECT_TRUE(wizard->isVisible());
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0], u"数値の形式が不正です");
    EXPECT_EQ(MadeFigures(), 0);

    wizard->FirstRow()->setText(QStringLiteral("=1+1"));  // a formula shows its value
    wizard->OkButton()->click();
    // After a successful OK the field shows the evaluated 2, and that value becomes the stored
    // lower parameter bound.
    EXPECT_EQ(wizard->FirstRow()->text(), QStringLiteral("2"));
    EXPECT_EQ(wizard->MadeSlot(), 1);
    EXPECT_EQ(Figure(1).prmLowStr.TextType, u"2");
}

TEST_F(GraphWizardTest, CancelAndEmptyChoicesMakeNothing) {
    auto cancelled = Open({1, 1, 5, 3});
    cancelled->CancelButton()->click();
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);

    auto empty = Open({1, 1, 5, 3});
    // With neither Points nor Polyline checked, OK closes the wizard quietly: no slot, no figure
    // and no message.
    empty->Points()->setChecked(false);
    empty->Polyline()->setChecked(false);
    empty->OkButton()->click();
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(empty->MadeSlot(), 0);
    EXPECT_EQ(MadeFigures(), 0);
    EXPECT_TRUE(sink.shown.empty());
}

}  // namespace
}  // namespace vortan
