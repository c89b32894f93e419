/*
 * Tests the runner's assignments and the statements for views, step sizes, colours, visibility,
 * afterimages and On ... Change blocks. Each test prepares figures or parameters in the fixture's
 * session and runs a one-block script. It then reads the document, the sampler's ChangedNames set,
 * the picture flags and the fake host's records. The runner rewrites point formulas, so expected
 * texts are passed through the tokenizer before they are compared.
 */
#include "ScriptRunTestSupport.h"

#include "script/ScriptRunAssignments.h"

namespace vortan {
namespace {

struct PointCase {
    const char* name;
    std::u16string statement;
    std::u16string x, y, z;  // the texts afterwards; P starts as (7,8,9)
};

// Joins the parameterised interface with the shared fixture, so each PointCase runs against a
// fresh session.
class ScriptRunPoints : public ::testing::WithParamInterface<PointCase>, public ScriptRunFixture {
protected:
    // A formula text as the tokenizer stores it.
    static std::u16string Normalised(const std::u16string& text) {
        // Puts the expected text into the same stored form the tokenizer gives the rewritten
        // formula, so both sides of the comparison match in form.
        TVortanfunction f;
        f.TextType = text;
        TokenizeFormula(f);
        return f.TextType;
    }
};

TEST_P(ScriptRunPoints, RewriteTheFormulas) {
    DefinePoint(1, u"(7,8,9)");
    Run({u"// Points", GetParam().statement});
    const TPointFunction& p = session.doc.PointFunctions[1];
    EXPECT_EQ(p.px.TextType, Normalised(GetParam().x));
    EXPECT_EQ(p.Py.TextType, Normalised(GetParam().y));
    EXPECT_EQ(p.pz.TextType, Normalised(GetParam().z));
    // A point counts as changed only when some coordinate differs from 7, 8, 9. Refused statements
    // must leave the point's name out of ChangedNames.
    const bool changed = GetParam().x != u"7" || GetParam().y != u"8" || GetParam().z != u"9";
    EXPECT_EQ(session.sampler.ChangedNames.InSet(FigureSampler::PointNameCode(1)), changed);
}

// The rows address P in these ways: as a whole, by .x/.y/.z, by a letter suffix, and by number as
// P(1, k). P(23, 1) changes nothing. A scalar for the whole point, a vector for one coordinate and
// an undefined value are all refused. 0.00001 is written as 0, and 10^20 as 1*10^(20).
INSTANTIATE_TEST_SUITE_P(
    Statements, ScriptRunPoints,
    ::testing::Values(PointCase{"Whole", u"P := (1,2,3)", u"1", u"2", u"3"},
                      PointCase{"Coordinate", u"P.y := -1.5", u"7", u"-1.5", u"9"},
                      PointCase{"LetterSuffix", u"Px := 2", u"2", u"8", u"9"},
                      PointCase{"ByNumber", u"P(1, 3) := 4", u"7", u"8", u"4"},
                      PointCase{"ByNumberWhole", u"P(1) := (0,0,1)", u"0", u"0", u"1"},
                      PointCase{"NumberOutOfRange", u"P(23, 1) := 4", u"7", u"8", u"9"},
                      PointCase{"TinyBecomesZero", u"P.x := 0.00001", u"0", u"8", u"9"},
                      PointCase{"SmallStaysFixed", u"P.x := 0.0001", u"0.0001", u"8", u"9"},
                      PointCase{"HugeIsAPowerOfTen", u"P.x := 10^20", u"1*10^(20)", u"8", u"9"},
                      PointCase{"ScalarForTheWholePoint", u"P := 5", u"7", u"8", u"9"},
                      PointCase{"VectorForACoordinate", u"P.x := (1,2,3)", u"7", u"8", u"9"},
                      PointCase{"Undefined", u"P.z := 1/0", u"7", u"8", u"9"},
                      PointCase{"Inc", u"Inc(P.z, 0.5)", u"7", u"8", u"9.5"},
                      PointCase{"IncWhole", u"Dec(P, (1,1,1))", u"6", u"7", u"8"}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// Values are written the way formulas read them back: large magnitudes as mantissa*10^(exponent),
// tiny magnitudes as 0, and others in fixed notation with up to 15 significant digits, as 1/3
// shows.
TEST(ScriptRunPointText, WritesNumbersAsFormulasRead) {
    EXPECT_EQ(PointCoordinateText(0.5L), u"0.5");
    EXPECT_EQ(PointCoordinateText(1e20L), u"1*10^(20)");
    EXPECT_EQ(PointCoordinateText(-2.5e30L), u"-2.5*10^(30)");
    EXPECT_EQ(PointCoordinateText(1.5e-20L), u"0");
    EXPECT_EQ(PointCoordinateText(-0.00001L), u"0");
    EXPECT_EQ(PointCoordinateText(1.0L / 3), u"0.333333333333333");
}

// The picture's figure states still hold P from the last redraw; the script must see its new position.
TEST_F(ScriptRunFixture, APointIsEvaluatedAfreshAfterItWasRewritten) {
    DefinePoint(1, u"(7,8,9)");
    DefinePoint(2, u"P + (1,0,0)");
    // Evaluates all figures once, so Q (slot 2, built from P) holds a cached value that the script
    // must not reuse.
    session.sampler.GetPntValue();
    ASSERT_TRUE(session.sampler.Pntvalue[2].calced);
    Run({u"// Fresh", u"P := (1,2,3)", u"a := Q.x", u"R := Q"});
    // Q.x is 1 + 1 = 2 from the new P. The stale cached value would give 8.
    EXPECT_EQ(Param(u'a'), 2);
    EXPECT_EQ(session.doc.PointFunctions[3].pV.TextType, u"(2,2,3)");
}

TEST_F(ScriptRunFixture, DrawRepaintsTheRowsOfRewrittenFigures) {
    DefinePoint(1, u"(7,8,9)");
    DefinePoint(2, u"(7,8,9)");
    // Rewriting Q marks only its row. The first Draw repaints row 2 and the second finds nothing
    // left to repaint, so exactly one entry is recorded.
    Run({u"// Rows", u"Q := (1,1,1)", u"Draw", u"Draw"});
    EXPECT_EQ(host.repaintedRows, std::vector<int>{2});
}

TEST_F(ScriptRunFixture, CellsTakeValuesAndVectorsSpill) {
    // The vector fills columns 3 to 5 of row 2. Cells(1) reaches row 1, column 1. An undefined
    // value empties a cell, so Cells(2,1) ends blank after holding 7.
    Run({u"// Cells", u"Cells(2,3) := (1,2,3)", u"Cells(0,0) := 9", u"Cells(1) := 4", u"Cells(300,1) := 5",
         u"Cells(2,1) := 7", u"Cells(2,1) := 1/0"});
    const TCellTable& table = session.doc.table;
    Real v = 0;
    for (int column = 3; column <= 5; ++column) {
        ASSERT_TRUE(table.CellValue(2, column, v));
        EXPECT_EQ(v, column - 2);
    }
    ASSERT_TRUE(table.CellValue(0, 0, v));
    EXPECT_EQ(v, 9);
    ASSERT_TRUE(table.CellValue(1, 1, v));
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(table.CellValue(2, 1, v));
    EXPECT_TRUE(table.CellText(2, 1).empty());
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::Cells));
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::CellsP));
    EXPECT_EQ(host.gridCells.front(), (std::vector<int>{2, 3, 3}));
}

TEST_F(ScriptRunFixture, ParameterAssignmentsMarkTheName) {
    session.sampler.ChangedNames.ClearSet();
    Run({u"// P", u"k := 2.5", u"m := (4,5,6)"});
    EXPECT_EQ(Param(u'k'), 2.5L);
    // A vector assigned to a parameter keeps its first component, 4.
    EXPECT_EQ(Param(u'm'), 4);
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(ParamCode(u'k')));
    EXPECT_FALSE(session.sampler.ChangedNames.InSet(ParamCode(u'n')));
}

TEST_F(ScriptRunFixture, ViewStatementsSetTheViewValues) {
    Run({u"// View", u"viewH := 45", u"SetViewPoint(10, 20, 1/0, 40)", u"viewD := 1/0"});
    EXPECT_EQ(session.doc.view.ViewH, 45);
    EXPECT_EQ(session.doc.view.ViewV, 20);
    Run({u"// View", u"SetViewPoint(10, 200, 30, 40)", u"SetbasePoint((1,2.5,-3))"});
    const TViewSettings& view = session.doc.view;
    EXPECT_EQ(view.ViewH, 10);
    EXPECT_EQ(view.ViewV, -90);  // 200 is -160, beyond the lowest vertical angle
    EXPECT_EQ(view.ViewD, 30);
    EXPECT_EQ(view.ViewA, 40);
    EXPECT_EQ(view.BasePointFormula.TextType, u"(1,2.5,-3)");
    // Ivalue holds the evaluated y component of the base point.
    EXPECT_EQ(view.BasePoint.Ivalue, 2.5L);
    EXPECT_TRUE(session.picture.ViewChanged);
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(tok::BaseP));
}

// Slot 4 is a curve over s, which the test reads as parameter 11. A negative step is stored by
// magnitude, 0.5, in both the parameter and the curve's prmD, and a zero step for a is refused.
// With Dsum cleared, the value is stored as its reciprocal, so 0.25 gives 4.
TEST_F(ScriptRunFixture, StepSizesFollowTheParameterMode) {
    TPointFunction curve = session.doc.EmptyFigure;
    curve.kind = KindCurve;
    curve.prmChar = u's';
    session.doc.PointFunctions[4] = curve;
    Run({u"// Step", u"SetStepSize(s, -0.5)", u"SetStepSize(a, 0)"});
    EXPECT_EQ(session.doc.Params(11).Delta, 0.5L);
    EXPECT_EQ(session.doc.PointFunctions[4].prmD, 0.5L);
    EXPECT_EQ(session.doc.Params(1).Delta, Tparam{}.Delta);
    session.doc.Params(11).Dsum = false;
    Run({u"// Step", u"SetStepSize(s, 0.25)"});
    EXPECT_EQ(session.doc.Params(11).Delta, 4);
}

TEST_F(ScriptRunFixture, ColoursGoIntoTheFigureRecords) {
    DefinePoint(1, u"(0,0,0)");
    session.doc.Segments.LastNo = 1;
    // Colours must lie in 0..16777215, so -1 and 16777216 leave Q at the empty figure's colour. L1
    // lies within Segments.LastNo = 1 and takes its colours; L2 lies beyond it and is left
    // unchanged.
    Run({u"// Colours", u"SetColor(P, 255)", u"SetLineColor(P, 65280)", u"SetBackLineColor(P, 16777215)",
         u"SetColor(L1, 7)", u"SetBackLineColor(L1, 8)", u"SetColor(Q, -1)", u"SetColor(Q, 16777216)",
         u"SetColor(L2, 9)"});
    const TPointFunction& p = session.doc.PointFunctions[1];
    EXPECT_EQ(p.PColorNo, 255);
    EXPECT_EQ(p.RcolorNo, 65280);
    EXPECT_EQ(p.R2Colorno, 16777215);
    EXPECT_EQ(session.doc.PointFunctions[2].PColorNo, session.doc.EmptyFigure.PColorNo);
    EXPECT_EQ(session.doc.Segments.Data[1].colorno, 7);
    EXPECT_EQ(session.doc.Segments.Data[1].color2no, 8);
    EXPECT_NE(session.doc.Segments.Data[2].colorno, 9);
}

TEST_F(ScriptRunFixture, ObjectStatementsShowAndHideFigures) {
    DefinePoint(1, u"(0,0,0)");
    session.doc.Segments.LastNo = 3;
    Run({u"// Objects", u"HideObj(P, L3)", u"HideObj(P)"});
    EXPECT_FALSE(session.doc.PointFunctions[1].visible);
    EXPECT_FALSE(session.doc.Segments.Data[3].visible);
    session.sampler.ChangedNames.ClearSet();
    Run({u"// Objects", u"ShowObj(P)", u"ShowToggleObj(L3)"});
    EXPECT_TRUE(session.doc.PointFunctions[1].visible);
    EXPECT_TRUE(session.doc.Segments.Data[3].visible);
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(FigureSampler::PointNameCode(1)));
}

// Calc recomputes the figure values, so px becomes the new a = 3. It then clears ChangedNames and
// leaves DataChanged false, so no redraw follows.
TEST_F(ScriptRunFixture, CalcEvaluatesWithoutDrawingAndClearsTheMarks) {
    DefinePoint(1, u"(a,0,0)");
    session.sampler.GetPntValue();
    Run({u"// Calc", u"a := 3", u"Calc"});
    EXPECT_EQ(session.sampler.Pntvalue[1].pxv, 3);
    EXPECT_TRUE(session.sampler.ChangedNames.SetIsEmpty());
    EXPECT_FALSE(session.picture.DataChanged);
}

// Unlike Calc, the afterimage statements keep the change mark and DataChanged. AImgOff clears
// CanAImg and AImgOn sets it again.
TEST_F(ScriptRunFixture, AfterimageStatementsKeepTheChangeMarks) {
    DefinePoint(1, u"(a,0,0)");
    session.picture.ClearRedrawFlags();
    Run({u"// Clear", u"a := 3", u"ClrAImg", u"ClrAImg(P, L2)", u"AImgOff"});
    EXPECT_TRUE(session.sampler.ChangedNames.InSet(ParamCode(u'a')));
    EXPECT_TRUE(session.picture.DataChanged);
    EXPECT_FALSE(session.doc.options.CanAImg);
    Run({u"// On", u"AImgOn", u"SetAImg"});
    EXPECT_TRUE(session.doc.options.CanAImg);
}

// The picture's redraw starts the On ... Change blocks, as the program wires it.
class ChangeScriptsHost final : public PictureHost {
public:
    explicit ChangeScriptsHost(ScriptRunner& runner) : runner_(runner) {}
    bool RecordingSuppressed() const override { return runner_.Depth() > 0; }
    void StartChangeScripts() override { runner_.CheckMacro(); }

private:
    ScriptRunner& runner_;
};

// A change to k, which no block watches, runs nothing. Changing a starts Watch once, so b becomes
// 1 and a becomes 6. The next redraw starts nothing even though the block itself changed a. Other
// watches nothing and never runs.
TEST_F(ScriptRunFixture, ChangeBlocksStartForChangedNamesButNotForTheirOwnChanges) {
    ChangeScriptsHost pictureHost(runner);
    session.picture.SetHost(&pictureHost);
    Load({u"// Watch", u"On a, c Change", u"Inc(b)", u"a := a + 1", u"Draw", u"", u"// Other", u"Inc(d)"});
    session.picture.ClearRedrawFlags();
    session.doc.Observer().NameChanged(ParamCode(u'k'));
    session.picture.SetScales(true);
    EXPECT_EQ(Param(u'b'), 0);
    session.doc.Params(1).value = 5;
    session.doc.Observer().NameChanged(ParamCode(u'a'));
    session.picture.SetScales(true);
    EXPECT_EQ(Param(u'b'), 1);
    EXPECT_EQ(Param(u'a'), 6);
    EXPECT_EQ(runner.Bparameter()[2].value, 5);
    session.picture.SetScales(true);
    EXPECT_EQ(Param(u'b'), 1);
    EXPECT_EQ(Param(u'd'), 0);
    session.picture.SetHost(nullptr);
}

// WatchesViewNames becomes true once some block lists a view name such as viewH in its change
// list.
TEST_F(ScriptRunFixture, ViewNamesInAChangeListAreWatched) {
    Load({u"// A", u"On a Change", u"Draw"});
    EXPECT_FALSE(runner.WatchesViewNames());
    Load({u"// A", u"On a Change", u"Draw", u"", u"// B", u"On viewH Change", u"Draw"});
    EXPECT_TRUE(runner.WatchesViewNames());
}

}  // namespace
}  // namespace vortan
