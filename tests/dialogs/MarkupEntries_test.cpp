/*
 * Checks the formula texts offered for insertion into mark-up. Each figure is written as its slot
 * letter and formula, in a form chosen by its kind; user functions are written with a row label.
 * Item lists keep only defined slots, in slot order. The bare flag of each function makes it
 * return the formula text alone.
 */
#include "dialogs/MarkupEntries.h"

#include <gtest/gtest.h>

#include <string>

namespace vortan {
namespace {

// Sets only kind, position text and EquationDimension; the dimension defaults to 1, and in these
// rows it changes the output only for curves.
TPointFunction Figure(std::uint8_t kind, const std::u16string& formula, std::uint8_t equationDimension = 1) {
    TPointFunction figure;
    figure.kind = kind;
    figure.pV.TextType = formula;
    figure.EquationDimension = equationDimension;
    return figure;
}

struct FigureRow {
    const char* name;
    int slot;
    TPointFunction figure;
    std::u16string expected;
};

TEST(MarkupEntriesTest, FigureTextByKind) {
    // Slots 1 to 6 take letters P to U, slot 8 takes A and the origin slot 22 takes O. A curve
    // with EquationDimension 2 is written with = before the braces, while dimensions 1 and 3 use a
    // colon; other kinds put the braces right after the letter.
    const FigureRow rows[] = {
        {"Point", 1, Figure(KindPoint, u"(1,2,3)"), u"P{(1,2,3)}"},
        {"Sphere", 2, Figure(KindSphere, u"(0,0,1)"), u"Q{(0,0,1)}"},
        {"CurveAsEquation", 3, Figure(KindCurve, u"(s,s^2,0)", 2), u"R={(s,s^2,0)}"},
        {"CurveAsVector", 4, Figure(KindCurve, u"(cos(s),sin(s),0)"), u"S:{(cos(s),sin(s),0)}"},
        {"CurveAsComponents", 5, Figure(KindCurve, u"(s,0,0)", 3), u"T:{(s,0,0)}"},
        {"PointSequence", 6, Figure(KindPointSequence, u"(s,s,s)"), u"U{(s,s,s)}"},
        {"Surface", 8, Figure(KindSurface, u"(s,t,s*t)"), u"A{(s,t,s*t)}"},
        {"Origin", 22, Figure(KindPoint, u"(0,0,0)", 3), u"O{(0,0,0)}"},
    };
    for (const FigureRow& row : rows) {
        EXPECT_TRUE(FigureFormulaText(row.figure, row.slot, false) == row.expected) << row.name;
        // Whatever the kind, the bare text equals the formula exactly.
        EXPECT_TRUE(FigureFormulaText(row.figure, row.slot, true) == row.figure.pV.TextType) << row.name;
    }
}

TEST(MarkupEntriesTest, UserFunctionTextUsesRowLabel) {
    TVortanfunction formula;
    formula.TextType = u"x^2+1";
    // Row 1 is labelled f and row 5 is labelled f2; rows 0 and 9 get an empty label.
    EXPECT_TRUE(UserFunctionFormulaText(formula, 1, false) == u"f(x)={x^2+1}");
    EXPECT_TRUE(UserFunctionFormulaText(formula, 5, false) == u"f2(x)={x^2+1}");
    EXPECT_TRUE(UserFunctionFormulaText(formula, 5, true) == u"x^2+1");
    EXPECT_TRUE(UserFunctionRowLabel(0).empty());
    EXPECT_TRUE(UserFunctionRowLabel(9).empty());
}

TEST(MarkupEntriesTest, ItemsListOnlyDefinedSlotsInOrder) {
    TDocument document;
    // Slots are filled out of order to show that the list is sorted by slot; the origin comes last
    // at kOriginSlot although it is never set here.
    document.PointFunctions[8] = Figure(KindSurface, u"(s,t,0)");
    document.PointFunctions[1] = Figure(KindPoint, u"(1,1,1)");
    document.UserFunctions[3].TextType = u"sin(x)";
    const std::vector<FormulaItem> figures = FigureFormulaItems(document, false);
    ASSERT_EQ(figures.size(), 3u);  // the origin is always defined
    EXPECT_EQ(figures[0].slot, 1);
    EXPECT_EQ(figures[1].slot, 8);
    EXPECT_EQ(figures[2].slot, kOriginSlot);
    const std::vector<FormulaItem> bare = FigureFormulaItems(document, true);
    ASSERT_EQ(bare.size(), 3u);
    // Even with the bare flag, the caption keeps its lettered form; only text is bare.
    EXPECT_TRUE(bare[1].caption == u"A{(s,t,0)}");
    EXPECT_TRUE(bare[1].text == u"(s,t,0)");
    const std::vector<FormulaItem> functions = UserFunctionFormulaItems(document, false);
    ASSERT_EQ(functions.size(), 1u);
    // User-function row 3 is labelled h.
    EXPECT_TRUE(functions[0].text == u"h(x)={sin(x)}");
}

TEST(MarkupEntriesTest, DocumentWithoutFiguresGivesNoItems) {
    TDocument document;
    // Clearing every slot, the origin's included, leaves no figure items.
    for (TPointFunction& figure : document.PointFunctions) figure.kind = KindEmpty;
    EXPECT_TRUE(FigureFormulaItems(document, false).empty());
    EXPECT_TRUE(UserFunctionFormulaItems(document, false).empty());
}

}  // namespace
}  // namespace vortan
