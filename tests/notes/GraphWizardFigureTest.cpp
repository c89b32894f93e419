/*
 * Checks the graph wizard, which turns a selection in the document's table into a point-sequence
 * figure that reads the selected columns. ProposeGraph derives the columns, row range, free slot
 * and check boxes from the selection, and the test may edit those choices. ApplyGraphWizard then
 * validates the rows and either builds the figure in the chosen slot or reports one message. The
 * last test samples the made figure to see that it yields the table's values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ColourTable.h"
#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "notes/GraphWizardFigure.h"
#include "view/FigureSampler.h"
#include "view/ScaleT.h"

namespace vortan {
namespace {

// Records every message instead of showing it, so the tests can count and compare them.
struct CapturingMessages final : MessageSink {
    std::vector<std::u16string> texts;
    void ShowMessage(const std::u16string& text, MessageKind) override { texts.push_back(text); }
};

// Truncates each UTF-16 unit to a char; it only labels failures for the ASCII formulas used here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class GraphWizardFigureTest : public ::testing::Test {
protected:
    const TPointFunction& Figure(int slot) const { return doc.PointFunctions[static_cast<std::size_t>(slot)]; }
    // Places a compiled point figure in the slot so that the slot no longer counts as free.
    void Occupy(int slot) {
        TPointFunction f = doc.EmptyFigure;
        f.kind = KindPoint;
        f.pV.TextType = u"(1,2,3)";
        doc.CompileFigure(slot, f);
        doc.SetFigure(slot, f);
    }
    // Proposes from the selection with the table's row count, which the single-row cases show to
    // be 200.
    GraphWizardChoices Choices(GridSelection selection) { return ProposeGraph(doc, selection, doc.table.Rows()); }

    TDocument doc;
    DocumentEnvironment env{doc};
    CapturingMessages messages;
};

// Columns fill x, y and z from the selection's left. A selection wider than three takes its right
// column as z, a narrower one continues past its edge, and every column is capped at 10. A single
// row runs to row 200, and reversed corners are sorted first.
TEST_F(GraphWizardFigureTest, ProposalFollowsTheSelection) {
    const struct {
        const char* name;
        GridSelection selection;  // top, left, bottom, right
        int x, y, z;
        std::u16string first, last;
    } rows[] = {
        {"three columns", {3, 2, 10, 4}, 2, 3, 4, u"3", u"10"},
        {"wider selection takes its right column as z", {1, 1, 5, 6}, 1, 2, 6, u"1", u"5"},
        {"one column", {2, 5, 7, 5}, 5, 6, 7, u"2", u"7"},
        {"single cell in column 9", {4, 9, 4, 9}, 9, 10, 10, u"4", u"200"},
        {"two columns from column 8", {1, 8, 3, 9}, 8, 9, 10, u"1", u"3"},
        {"single row runs to the table's end", {6, 1, 6, 3}, 1, 2, 3, u"6", u"200"},
        {"columns beyond 10 are offered as 10", {1, 12, 2, 14}, 10, 10, 10, u"1", u"2"},
        {"reversed corners", {10, 4, 3, 2}, 2, 3, 4, u"3", u"10"},
    };
    for (const auto& row : rows) {
        const GraphWizardChoices c = Choices(row.selection);
        EXPECT_EQ(c.xColumn, row.x) << row.name;
        EXPECT_EQ(c.yColumn, row.y) << row.name;
        EXPECT_EQ(c.zColumn, row.z) << row.name;
        EXPECT_EQ(c.firstRow, row.first) << row.name;
        EXPECT_EQ(c.lastRow, row.last) << row.name;
        EXPECT_TRUE(c.points && c.polyline) << row.name;
    }
}

// A new document has 21 free slots, numbered 1 to 21. The proposal takes the lowest free slot and
// gives 0 when none is left.
TEST_F(GraphWizardFigureTest, OffersTheFreeSlotsBeforeTheOrigin) {
    EXPECT_EQ(FreeFigureSlots(doc).size(), 21u);
    Occupy(1);
    Occupy(3);
    const std::vector<int> free = FreeFigureSlots(doc);
    EXPECT_EQ(free.front(), 2);
    EXPECT_EQ(free[1], 4);
    EXPECT_EQ(free.back(), 21);
    EXPECT_EQ(Choices({}).slot, 2);
    for (int slot = 1; slot <= 21; ++slot)
        if (Figure(slot).kind == KindEmpty) Occupy(slot);
    EXPECT_FALSE(HasFreeFigureSlot(doc));
    EXPECT_EQ(Choices({}).slot, 0);
}

// Each coordinate reads Cells(k, column), with k running from the first to the last row in steps
// of 1. Every formula, the row bounds included, is already compiled.
TEST_F(GraphWizardFigureTest, OkMakesAPointSequenceReadingTheColumns) {
    GraphWizardChoices c = Choices({3, 2, 10, 4});
    ASSERT_EQ(ApplyGraphWizard(doc, env, c, messages), GraphWizardResult::Made);
    const TPointFunction& f = Figure(c.slot);
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(f.kind, KindPointSequence);
    EXPECT_EQ(f.px.TextType, u"Cells(k,2)");
    EXPECT_EQ(f.Py.TextType, u"Cells(k,3)");
    EXPECT_EQ(f.pz.TextType, u"Cells(k,4)");
    EXPECT_EQ(f.pV.TextType, u"(Cells(k,2),Cells(k,3),Cells(k,4))");
    for (const TVortanfunction* formula : {&f.px, &f.Py, &f.pz, &f.pV, &f.prmLowStr, &f.PrmHighStr})
        EXPECT_FALSE(formula->ExecType.empty()) << Narrow(formula->TextType);
    EXPECT_EQ(f.prmChar, u'k');
    EXPECT_EQ(f.prmD, 1);
    EXPECT_EQ(f.prmLowStr.TextType, u"3");
    EXPECT_EQ(f.PrmHighStr.TextType, u"10");
    EXPECT_EQ(f.EquationDimension, doc.DefaultFigure.EquationDimension);
    EXPECT_TRUE(messages.texts.empty());
}

// A default colour of kNoColour becomes blue, and an unchecked part gets kNoColour. Widths and
// line style are copied from the default figure whichever boxes are ticked.
TEST_F(GraphWizardFigureTest, ColoursAndStylesComeFromTheDefaultFigure) {
    constexpr std::int32_t red = RGBColour(255, 0, 0);
    constexpr std::int32_t blue = RGBColour(0, 0, 255);
    doc.DefaultFigure.PWidth = 5;
    doc.DefaultFigure.RWidth = 2;
    doc.DefaultFigure.Lstyle = 3;
    const struct {
        const char* name;
        bool points, polyline;
        std::int32_t defaultPoint, defaultLine;
        std::int32_t point, line;
    } rows[] = {
        {"both drawn", true, true, red, red, red, red},
        {"no colour turns blue", true, true, kNoColour, kNoColour, blue, blue},
        {"polyline only: the points get no colour", false, true, red, red, kNoColour, red},
        {"points only: the line gets no colour", true, false, red, red, red, kNoColour},
    };
    for (const auto& row : rows) {
        doc.DefaultFigure.PColorNo = row.defaultPoint;
        doc.DefaultFigure.RcolorNo = row.defaultLine;
        const TPointFunction f = BuildGraphFigure(doc, 1, 1, 2, 3, 1, 5, row.points, row.polyline);
        EXPECT_EQ(f.PColorNo, row.point) << row.name;
        EXPECT_EQ(f.RcolorNo, row.line) << row.name;
        EXPECT_EQ(f.PWidth, 5) << row.name;
        EXPECT_EQ(f.RWidth, 2) << row.name;
        EXPECT_EQ(f.Lstyle, 3) << row.name;
    }
}

// Each bound must give one defined number using only names that have a value here. A vector, an
// empty text, 1/0 or x each produce one message and leave slot 1 empty.
TEST_F(GraphWizardFigureTest, WrongRowsAreRefusedWithTheMessage) {
    const struct {
        const char* name;
        std::u16string first, last;
        GraphWizardResult result;
    } rows[] = {
        {"first row not a formula", u"abc+", u"10", GraphWizardResult::BadFirstRow},
        {"first row a vector", u"(1,2,3)", u"10", GraphWizardResult::BadFirstRow},
        {"last row empty", u"1", u"", GraphWizardResult::BadLastRow},
        {"last row undefined", u"1", u"1/0", GraphWizardResult::BadLastRow},
        {"last row uses x, which has no value here", u"1", u"x", GraphWizardResult::BadLastRow},
    };
    for (const auto& row : rows) {
        messages.texts.clear();
        GraphWizardChoices c = Choices({1, 1, 5, 3});
        c.firstRow = row.first;
        c.lastRow = row.last;
        EXPECT_EQ(ApplyGraphWizard(doc, env, c, messages), row.result) << row.name;
        ASSERT_EQ(messages.texts.size(), 1u) << row.name;
        EXPECT_EQ(messages.texts[0], u"数値の形式が不正です") << row.name;
        EXPECT_EQ(Figure(1).kind, KindEmpty) << row.name;
    }
}

// Bounds are evaluated, a leading = is accepted, and the values are written back into the choices.
// The figure's upper bound uses the value 8.
TEST_F(GraphWizardFigureTest, RowFormulasAreReadAsTheirValues) {
    GraphWizardChoices c = Choices({1, 1, 5, 3});
    c.firstRow = u"=1+1";
    c.lastRow = u"2*4";
    ASSERT_EQ(ApplyGraphWizard(doc, env, c, messages), GraphWizardResult::Made);
    EXPECT_EQ(c.firstRow, u"2");
    EXPECT_EQ(c.lastRow, u"8");
    EXPECT_EQ(Figure(c.slot).PrmHighStr.TextType, u"8");
}

TEST_F(GraphWizardFigureTest, BothBoxesOffMakeNothing) {
    GraphWizardChoices c = Choices({1, 1, 5, 3});
    c.points = c.polyline = false;
    EXPECT_EQ(ApplyGraphWizard(doc, env, c, messages), GraphWizardResult::Nothing);
    EXPECT_EQ(FreeFigureSlots(doc).size(), 21u);
    EXPECT_TRUE(messages.texts.empty());
}

// Cell (row, column) holds row * 10 + column. Rows 2 to 4 therefore become points 1 to 3, whose
// parameter is the row and whose coordinates are its three cells.
TEST_F(GraphWizardFigureTest, TheFigureFollowsTheTable) {
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 3; ++column) doc.table.SetCellValue(row, column, row * 10 + column);
    GraphWizardChoices c = Choices({2, 1, 4, 3});
    ASSERT_EQ(ApplyGraphWizard(doc, env, c, messages), GraphWizardResult::Made);

    ScaleT view{doc};
    // The sampler runs a full recalculation, then point values, then locus values, and the locus
    // for the figure's slot is read from the result.
    FigureSampler sampler{view, env};
    sampler.RecalcAll = true;
    sampler.ExpandChangedNames();
    sampler.GetPntValue();
    bool pointonly = true;
    sampler.getLocusValue(pointonly);
    const Tlocus& locus = sampler.LocusValue[static_cast<std::size_t>(c.slot)];
    ASSERT_EQ(locus.lastPointNo, 3);
    for (int k = 1; k <= 3; ++k) {
        // Point numbers start at 1, so k indexes Pdata directly.
        const TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(k)];
        const int row = k + 1;
        EXPECT_TRUE(p.effective) << k;
        EXPECT_EQ(p.Pvalue, row);
        EXPECT_EQ(p.pxv, row * 10 + 1);
        EXPECT_EQ(p.pyv, row * 10 + 2);
        EXPECT_EQ(p.pzv, row * 10 + 3);
    }
}

}  // namespace
}  // namespace vortan
