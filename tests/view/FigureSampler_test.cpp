/*
 * Tests FigureSampler, which evaluates figure states, samples curves, sequences and surfaces over
 * their parameter ranges, projects the results, and tracks which names changed so that only
 * dependent figures are evaluated again. Figures are compiled and stored in the fixture's
 * document, and Redraw runs one pass in the same order every time: expand the changed names,
 * compute point states, sample loci, read the view, project the loci, then clear the changed
 * names. RedrawAll sets RecalcAll for just one pass to force everything to be rebuilt. Further
 * cases check point states as a memo for formulas and dragging a point along a sampled curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "document/DocumentEnvironment.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "view/FigureSampler.h"

namespace vortan {
namespace {

// Indices into doc.Params; elsewhere the tests also read slot 11 for s and slot 5 for k.
constexpr int kSlotT = 12;  // parameter t
constexpr int kSlotA = 1;   // parameter a

// Compiles in calculator mode with messages silenced; a formula that fails to compile is not
// reported here.
TVortanfunction Compiled(const std::u16string& text) {
    TVortanfunction f;
    SilentMessages silent;
    SetFormulaText(f, text, kModeCalculator, false, silent);
    return f;
}

struct Sampler : ::testing::Test, ViewFixture {
    DocumentEnvironment env{doc};
    FigureSampler sampler{view, env};

    TPointFunction Figure(std::uint8_t kind, const std::u16string& position) {
        // Starts from the document's default figure, so every field these tests leave alone keeps
        // its default.
        TPointFunction f = doc.DefaultFigure;
        f.kind = kind;
        f.EquationDimension = 1;
        f.pV.TextType = position;
        return f;
    }
    void Store(int slot, TPointFunction f) {
        // The figure is compiled into its slot first and only then moved into the document.
        doc.CompileFigure(slot, f);
        doc.SetFigure(slot, std::move(f));
    }
    void SetPoint(int slot, const std::u16string& position, std::uint8_t kind = KindPoint,
                  const std::u16string& radius = u"1") {
        TPointFunction f = Figure(kind, position);
        f.pr.TextType = radius;
        Store(slot, std::move(f));
    }
    void SetCurve(int slot, const std::u16string& position, const std::u16string& low, const std::u16string& high,
                  Real step, char16_t letter = u't', std::uint8_t kind = KindCurve) {
        TPointFunction f = Figure(kind, position);
        f.prmChar = letter;
        f.prmLowStr.TextType = low;
        f.PrmHighStr.TextType = high;
        f.prmD = step;
        Store(slot, std::move(f));
    }
    void SetSurface(int slot, const std::u16string& position, const std::u16string& high1, Real step1,
                    const std::u16string& high2, Real step2) {
        TPointFunction f = Figure(KindSurface, position);
        f.prmChar = u's';
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = high1;
        f.prmD = step1;
        f.prm2Char = u't';
        f.prm2LowStr.TextType = u"0";
        f.Prm2HighStr.TextType = high2;
        f.prm2D = step2;
        Store(slot, std::move(f));
    }
    void SetFunction(int number, const std::u16string& text) { doc.SetUserFunction(number, Compiled(text)); }

    // One evaluation pass as the redraw runs it.
    bool Redraw() {
        // Names must be expanded before any evaluation, so that figures which depend on a changed
        // name indirectly are evaluated too.
        sampler.ExpandChangedNames();
        sampler.GetPntValue();
        // getLocusValue clears pointonly when it samples any locus again, as
        // OnlyFiguresWhoseNamesChangedAreSampledAgain shows.
        bool pointonly = true;
        sampler.getLocusValue(pointonly);
        sampler.GetViewData();
        sampler.ProjectLoci(sampler.LocusValue);
        // Clearing at the end means the next pass sees only names marked after this one.
        sampler.ChangedNames.ClearSet();
        return pointonly;
    }
    bool RedrawAll() {
        // RecalcAll is reset after the pass, so later Redraw calls go back to sampling only
        // changed names.
        sampler.RecalcAll = true;
        const bool pointonly = Redraw();
        sampler.RecalcAll = false;
        return pointonly;
    }
    // Slots and samples are indexed from 1, matching how the sampler fills Pdata.
    const Tlocus& Locus(int slot) const { return sampler.LocusValue[static_cast<std::size_t>(slot)]; }
    const TLocusPoint& Sample(int slot, int k) const { return Locus(slot).Pdata[static_cast<std::size_t>(k)]; }
    const TPointValue& State(int slot) const { return sampler.Pntvalue[static_cast<std::size_t>(slot)]; }
    std::vector<Real> ParameterValues(int slot) const {
        std::vector<Real> v;
        for (int k = 1; k <= Locus(slot).lastPointNo; ++k) v.push_back(Sample(slot, k).Pvalue);
        return v;
    }
    bool Marked(int code) const { return sampler.ChangedNames.InSet(code); }
};

// Rows give each range with the samples expected and the last value; for example 0 to 1 in steps
// of 0.3 gives 0, 0.3, 0.6, 0.9 and then exactly 1, five samples. The 0 to 1000 row expects one
// sample more than the 10001 an exact step would give. A zero or negative step, a reversed, empty
// or undefined range, and a vector bound all give no samples.
TEST_F(Sampler, CurveRangesAreSampledToTheirEndExactly) {
    const struct {
        const char* name;
        std::u16string low, high;
        Real step;
        int samples;
        Real last;
    } rows[] = {
        {"tenths", u"0", u"1", 0.1L, 11, 1},
        {"a step that overshoots", u"0", u"1", 0.3L, 5, 1},
        {"several batches", u"0", u"1000", 0.1L, 10002, 1000},
        {"negative range", u"-2", u"-1", 0.25L, 5, -1},
        {"huge range (the end tolerance is absolute)", u"-10^300", u"10^300", 1e299L, 22, 1e300L},
        {"step zero", u"0", u"1", 0, 0, 0},
        {"negative step", u"0", u"1", -0.1L, 0, 0},
        {"reversed range", u"1", u"0", 0.1L, 0, 0},
        {"empty range", u"1", u"1", 0.1L, 0, 0},
        {"undefined range", u"Sqrt(-1)", u"1", 0.1L, 0, 0},
        {"vector range", u"(0,0,0)", u"1", 0.1L, 0, 0},
    };
    for (const auto& row : rows) {
        SetCurve(1, u"(t,t^2,1)", row.low, row.high, row.step);
        RedrawAll();
        ASSERT_EQ(Locus(1).lastPointNo, row.samples) << row.name;
        // Rows with no samples have no end to check.
        if (row.samples == 0) continue;
        const Real end = Locus(1).prmHigh.value;
        // The end is compared relative to its own size, so 1e300 gets as much room as 1.
        EXPECT_NEAR(static_cast<double>(end), static_cast<double>(row.last), 1e-15 * std::fabs(row.last)) << row.name;
        // The last parameter value, and the x the formula gives at it, must equal prmHigh.value
        // exactly rather than the accumulated sum.
        EXPECT_EQ(ParameterValues(1).back(), end) << row.name;
        EXPECT_TRUE(Sample(1, row.samples).effective) << row.name;
        EXPECT_EQ(Sample(1, row.samples).pxv, end) << row.name;
        EXPECT_EQ(Locus(1).dimension, 1);
        EXPECT_EQ(Locus(1).lastpointNo2, 0);
    }
}

TEST_F(Sampler, InteriorValuesAccumulateTheStep) {
    SetCurve(1, u"(t,0,0)", u"0", u"1", 0.3L);
    RedrawAll();
    Real c = 0;
    const std::vector<Real> t = ParameterValues(1);
    // Interior values must match repeated addition of 0.3 from 0, computed the same way, not k *
    // 0.3; the last value is skipped because it is set to the end.
    for (std::size_t k = 0; k + 1 < t.size(); ++k, c += 0.3L) EXPECT_EQ(t[k], c);
}

TEST_F(Sampler, TheSampleCapStopsHugeRequestsQuickly) {
    // Each of these would run far past the cap: a billion steps, a step too small to count against
    // values near 10^300, and a step that cannot move 10^30 at all.
    SetCurve(1, u"(t,t,t)", u"0", u"1", 1e-9L);  // 10^9 samples asked
    RedrawAll();
    EXPECT_EQ(Locus(1).lastPointNo, FigureSampler::kMaxSamples);
    SetCurve(1, u"(t,t,t)", u"0", u"10^300", 1);  // the step is lost against the values long before the end
    RedrawAll();
    EXPECT_EQ(Locus(1).lastPointNo, FigureSampler::kMaxSamples);
    SetCurve(1, u"(t,t,t)", u"10^30", u"10^30+10^20", 1);  // the step cannot move the value at all
    RedrawAll();
    // Even when the step cannot move the value, the last sample still takes the exact end of the
    // range.
    EXPECT_EQ(ParameterValues(1).back(), Real(1e30L) + Real(1e20L));
}

TEST_F(Sampler, SamplesGrowInStepsOfAHundred) {
    // Eleven samples leave 101 entries in Pdata, and 150 samples leave 200.
    SetCurve(1, u"(t,0,0)", u"1", u"11", 1);
    RedrawAll();
    EXPECT_EQ(Locus(1).Pdata.size(), 101u);
    SetCurve(1, u"(t,0,0)", u"1", u"150", 1);
    RedrawAll();
    EXPECT_EQ(Locus(1).Pdata.size(), 200u);
}

TEST_F(Sampler, SurfacesAreSampledRowAfterRow) {
    // s runs along each row and t picks the row; Pvalue holds the first parameter.
    SetSurface(1, u"(s,t,s·t)", u"1", 0.5L, u"1", 0.5L);
    RedrawAll();
    ASSERT_EQ(Locus(1).lastPointNo, 3);
    ASSERT_EQ(Locus(1).lastpointNo2, 3);
    EXPECT_EQ(Locus(1).dimension, 2);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const TLocusPoint& p = Sample(1, r * 3 + c + 1);
            EXPECT_EQ(p.pxv, c * 0.5L);
            EXPECT_EQ(p.pyv, r * 0.5L);
            EXPECT_EQ(p.Pvalue, c * 0.5L);
        }
    }
    // Entry 1 and entry 0 of datachanged are both set after the surface is sampled.
    EXPECT_TRUE(sampler.datachanged[1]);
    EXPECT_TRUE(sampler.datachanged[0]);
}

TEST_F(Sampler, ASurfaceBeyondTheCapKeepsItsCompleteRows) {
    // 0 to 1 in steps of 0.001 makes rows of 1001 samples and 0 to 100 in steps of 1 makes 101
    // rows; the cap keeps kMaxSamples / 1001 whole rows, in integer division, and never a partial
    // row.
    SetSurface(1, u"(s,t,0)", u"1", 0.001L, u"100", 1);  // 1001 by 101
    RedrawAll();
    EXPECT_EQ(Locus(1).lastPointNo, 1001);
    EXPECT_EQ(Locus(1).lastpointNo2, FigureSampler::kMaxSamples / 1001);
}

TEST_F(Sampler, ASurfaceWithoutSamplesIsNotMarkedChanged) {
    // A reversed first range leaves the surface with no samples and does not mark it changed.
    SetSurface(1, u"(s,t,0)", u"-1", 0.5L, u"1", 0.5L);  // the first range is reversed
    RedrawAll();
    EXPECT_EQ(Locus(1).lastPointNo, 0);
    EXPECT_EQ(Locus(1).lastpointNo2, 0);
    EXPECT_FALSE(sampler.datachanged[1]);
    // The first range is still reversed, so the endless second range is never sampled.
    SetSurface(1, u"(s,t,0)", u"-1", 0.5L, u"10^20", 1e-9L);  // and its rows could never end
    RedrawAll();
    EXPECT_EQ(Locus(1).lastPointNo, 0);
}

TEST_F(Sampler, SamplingLeavesParametersAndFigureStatesAsTheyWere) {
    // t is set to 7 before sampling; afterwards it must read 7 again, and the point state must
    // have been computed with it.
    doc.Params(kSlotT).value = 7;
    SetPoint(2, u"(t,0,0)");
    SetSurface(1, u"(s,t,0)", u"1", 0.5L, u"1", 0.5L);
    RedrawAll();
    EXPECT_EQ(doc.Params(kSlotT).value, 7);
    EXPECT_EQ(doc.Params(11).value, 1);  // s
    EXPECT_EQ(State(2).pxv, 7);
}

TEST_F(Sampler, APointFollowsTheCurveParameter) {
    SetPoint(1, u"(t,t,0)");
    // The curve evaluates P again at every t, so each sample lies at (t, t, 1).
    SetCurve(2, u"P+(0,0,1)", u"0", u"1", 0.25L);
    RedrawAll();
    ASSERT_EQ(Locus(2).lastPointNo, 5);
    for (int k = 1; k <= 5; ++k) {
        const TLocusPoint& p = Sample(2, k);
        EXPECT_EQ(p.pxv, p.Pvalue);
        EXPECT_EQ(p.pyv, p.Pvalue);
        EXPECT_EQ(p.pzv, 1);
    }
    // The point's own state stays at the current t, which is 1 here.
    EXPECT_EQ(State(1).pxv, 1);  // the point itself stays at the current t
}

TEST_F(Sampler, APointFollowsTheSecondParameterOfASurface) {
    SetPoint(1, u"(0,t,0)");
    // The point depends on t, the surface's second parameter, so the first sample of each row sits
    // at that row's t.
    SetSurface(2, u"P+(s,0,0)", u"1", 0.5L, u"1", 0.5L);
    RedrawAll();
    ASSERT_EQ(Locus(2).lastpointNo2, 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Sample(2, r * 3 + 1).pyv, r * 0.5L);
}

TEST_F(Sampler, LoopsAreSampledPointByPointWithoutTheEndTolerance) {
    // 30 steps of 0.1 end a hair below 3
    SetCurve(1, u"(Sum(k,1,1,t),0,0)", u"0", u"3", 0.1L);
    SetCurve(2, u"(t,0,0)", u"0", u"3", 0.1L);
    RedrawAll();
    ASSERT_EQ(Locus(1).lastPointNo, 32);
    EXPECT_LT(Sample(1, 31).Pvalue, 3);
    EXPECT_GT(Sample(1, 31).Pvalue, 3 - 1e-17L);
    EXPECT_EQ(Sample(1, 32).Pvalue, 3);
    EXPECT_EQ(Sample(1, 32).pxv, 3);
    EXPECT_EQ(Locus(2).lastPointNo, 31);
    // The loop variable k, slot 5, must be restored after sampling.
    EXPECT_EQ(doc.Params(5).value, 1);  // k is back
}

TEST_F(Sampler, UndefinedValuesAndDimensionErrorsGiveUndefinedSamples) {
    // At t = -1, -0.5 and 0 at least one of Sqrt t, ln t and 1/t is undefined, so only the samples
    // at 0.5 and 1 are defined.
    SetCurve(1, u"(Sqrt t,ln t,1/t)", u"-1", u"1", 0.5L);
    RedrawAll();
    ASSERT_EQ(Locus(1).lastPointNo, 5);
    const bool expected[] = {false, false, false, true, true};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Sample(1, k).effective, expected[k - 1]) << k;
    EXPECT_FALSE(sampler.DimensionError);
    // A scalar position still gives three samples, all undefined, and sets DimensionError.
    SetCurve(1, u"t", u"0", u"1", 0.5L);
    RedrawAll();
    EXPECT_EQ(Locus(1).lastPointNo, 3);
    EXPECT_FALSE(Sample(1, 2).effective);
    EXPECT_TRUE(sampler.DimensionError);
}

TEST_F(Sampler, PointSequencesAreSampledLikeCurves) {
    // A point sequence uses the same range sampling: 0, 0.5 and 1, so the third sample is at y =
    // 2.
    SetCurve(3, u"(t,2t,0)", u"0", u"1", 0.5L, u't', KindPointSequence);
    RedrawAll();
    EXPECT_EQ(Locus(3).lastPointNo, 3);
    EXPECT_EQ(Sample(3, 3).pyv, 2);
}

TEST_F(Sampler, OnlyFiguresWhoseNamesChangedAreSampledAgain) {
    SetCurve(1, u"(t,a,0)", u"0", u"1", 0.5L);      // its own letter is t
    SetCurve(2, u"(t,0,0)", u"0", u"t", 0.5L);      // its range uses t
    SetCurve(3, u"(s,0,0)", u"0", u"1", 0.5L, u's');
    SetCurve(4, u"(s,t,0)", u"0", u"1", 0.5L, u's');  // t is not its letter
    RedrawAll();
    // Maps the parameter slot to the token code that names t.
    const int t = Tokens().parameterCodes[kSlotT];
    sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(t)));
    sampler.ExpandChangedNames();
    // Curve 1 binds t as its own letter and so is not marked; curve 2 uses t in its range and
    // curve 4 uses t freely, so both are marked; curve 3 does not use t.
    EXPECT_FALSE(Marked(FigureSampler::SamplingCode(1)));
    EXPECT_TRUE(Marked(FigureSampler::SamplingCode(2)));
    EXPECT_FALSE(Marked(FigureSampler::SamplingCode(3)));
    EXPECT_TRUE(Marked(FigureSampler::SamplingCode(4)));
    EXPECT_TRUE(Marked(FigureSampler::PointNameCode(1)));  // its point moves with t
    EXPECT_FALSE(Marked(FigureSampler::PointNameCode(3)));
    bool pointonly = true;
    sampler.getLocusValue(pointonly);
    EXPECT_FALSE(pointonly);
    // Only the marked curve is sampled again, which is enough to clear pointonly.
    EXPECT_FALSE(sampler.datachanged[1]);
    EXPECT_TRUE(sampler.datachanged[2]);
}

TEST_F(Sampler, ChangesReachDependentsThroughFunctionsAndPoints) {
    // The chain runs a to f, f to P, and P to curve 2, while sphere 3 uses a directly in its
    // radius.
    SetFunction(1, u"x+a");                    // f uses a
    SetPoint(1, u"(f(1),0,0)");                // P uses a through f
    SetCurve(2, u"P+(t,0,0)", u"0", u"1", 0.5L);  // uses a through P
    SetPoint(3, u"(1,2,3)", KindSphere, u"a");  // a sphere whose radius uses a
    RedrawAll();
    sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tok::ParamA)));
    sampler.ExpandChangedNames();
    EXPECT_TRUE(Marked(tok::F));
    EXPECT_TRUE(Marked(FigureSampler::PointNameCode(1)));
    EXPECT_TRUE(Marked(FigureSampler::SamplingCode(2)));
    EXPECT_TRUE(Marked(FigureSampler::PointNameCode(3)));
    EXPECT_FALSE(Marked(FigureSampler::SamplingCode(1)));  // a point has no samples
    doc.Params(kSlotA).value = 5;
    Redraw();
    // With a = 5: P = (f(1), 0, 0) = (6, 0, 0), the curve's first sample at t = 0 is also at x =
    // 6, and the sphere's radius is 5.
    EXPECT_EQ(State(1).pxv, 6);
    EXPECT_EQ(Sample(2, 1).pxv, 6);
    EXPECT_EQ(State(3).prv, 5);
}

TEST_F(Sampler, TheExpansionIsCachedWhileTheChangedNamesRepeat) {
    SetFunction(1, u"x+a");
    RedrawAll();
    const std::u16string a(1, static_cast<char16_t>(tok::ParamA));
    sampler.MarkNamesChanged(a);
    sampler.ExpandChangedNames();
    const TTokenSet first = sampler.ChangedNames;
    // Function 2 now uses a as well, but the repeated input still returns the cached expansion,
    // which lacks it.
    SetFunction(2, u"x·a");  // the cache does not know; the same input gives the same output
    sampler.ChangedNames.ClearSet();
    sampler.MarkNamesChanged(a);
    sampler.ExpandChangedNames();
    EXPECT_TRUE(sampler.ChangedNames.SetEqual(first));
    sampler.RecalcAll = true;  // a rebuild always expands afresh
    sampler.ChangedNames.ClearSet();
    sampler.MarkNamesChanged(a);
    sampler.ExpandChangedNames();
    EXPECT_TRUE(Marked(tok::G));
    // The fresh expansion reaches g and marks every figure slot for sampling.
    for (int slot = 1; slot <= kFigureCount; ++slot) EXPECT_TRUE(Marked(FigureSampler::SamplingCode(slot)));
}

TEST_F(Sampler, FigureStates) {
    SetPoint(1, u"(1,2,3)");
    // Undefined positions, undefined radii and scalar positions leave states that are not
    // effective, and an undefined radius reads 1.
    SetPoint(2, u"(Sqrt(-1),0,0)");
    SetPoint(3, u"(1,2,3)", KindSphere, u"2");
    SetPoint(4, u"(1,2,3)", KindSphere, u"Sqrt(-1)");
    SetPoint(5, u"7");
    RedrawAll();
    EXPECT_TRUE(State(1).effective);
    EXPECT_EQ(State(1).Pzv, 3);
    EXPECT_FALSE(State(2).effective);
    EXPECT_EQ(State(2).Pzv, 1);
    EXPECT_EQ(State(3).prv, 2);
    EXPECT_TRUE(State(3).effective);
    EXPECT_EQ(State(4).prv, 1);
    EXPECT_FALSE(State(4).effective);
    EXPECT_FALSE(State(5).effective);
    // An empty slot is still marked calculated, and every slot is calculated after a pass.
    EXPECT_FALSE(State(6).effective);  // empty slot
    EXPECT_TRUE(State(6).calced);
    EXPECT_TRUE(State(kOriginSlot).effective);
    EXPECT_EQ(State(kOriginSlot).pxv, 0);
    for (int slot = 1; slot <= kFigureCount; ++slot) EXPECT_TRUE(State(slot).calced) << slot;
}

TEST_F(Sampler, TheFigureStatesAreThePointMemoOfFormulas) {
    SetPoint(1, u"(a,0,0)");
    RedrawAll();
    doc.Params(kSlotA).value = 9;
    const TVortanfunction F = Compiled(u"P");
    // The state computed while a was 1 is kept after a changes, so evaluating P returns 1.
    EXPECT_EQ(sampler.SingleEvaluator().EvaluateAt(F, Undefined()).value, 1);  // calculated: kept
    sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(FigureSampler::PointNameCode(1))));
    // Marking P's name lets GetPntValue compute its state again, now with a = 9.
    sampler.GetPntValue();
    EXPECT_EQ(sampler.SingleEvaluator().EvaluateAt(F, Undefined()).value, 9);
    // Clearing calced makes the next evaluation of P compute the state on demand and store it.
    sampler.Pntvalue[1].calced = false;
    sampler.Pntvalue[1].effective = false;
    doc.Params(kSlotA).value = 4;
    EXPECT_EQ(sampler.SingleEvaluator().EvaluateAt(F, Undefined()).value, 4);  // filled on demand
    EXPECT_TRUE(State(1).calced);
    EXPECT_EQ(State(1).pxv, 4);
}

TEST_F(Sampler, ProjectionOfStatesAndSamples) {
    SetPoint(1, u"(1,2,3)");
    SetPoint(2, u"(Sqrt(-1),0,0)");
    SetCurve(3, u"(t,Sqrt t,0)", u"-1", u"1", 1);
    RedrawAll();
    const TValue q = view.Project(1, 2, 3);
    // A defined state holds the three components of view.Project; an undefined state and an
    // undefined sample keep qeffective false with qxv 0.
    EXPECT_EQ(State(1).qxv, q.value);
    EXPECT_EQ(State(1).qyv, q.Ivalue);
    EXPECT_EQ(State(1).qzv, q.JValue);
    EXPECT_TRUE(State(1).qeffective);
    EXPECT_FALSE(State(2).qeffective);
    EXPECT_EQ(State(2).qxv, 0);
    EXPECT_FALSE(Sample(3, 1).qeffective);
    EXPECT_EQ(Sample(3, 1).qxv, 0);
    const TValue s = view.Project(1, 1, 0);
    // The third sample, at t = 1, lies at (1, 1, 0).
    EXPECT_EQ(Sample(3, 3).qxv, s.value);
    EXPECT_TRUE(Sample(3, 3).qeffective);
}

TEST_F(Sampler, APointDraggedAlongACurveTakesTheCurveParameter) {
    SetCurve(1, u"(t,0,0)", u"0", u"4", 1);
    RedrawAll();
    const PixelPoint between = view.ProjectToPixel(2.4L, 0, 0);
    int applied = 0;
    Real value = 0;
    // Records the parameter slot and value the sampler applies instead of changing the document.
    auto apply = [&](int parameter, Real v) {
        applied = parameter;
        value = v;
    };
    int sx = between.x, sy = between.y;
    TPointValue dragged;
    // The fifth and sixth arguments are Ctrl and Shift; with Shift alone the value falls between
    // the samples at 2 and 3 and the pointer stays where it is.
    sampler.SetPostoParam(1, sx, sy, dragged, false, true, apply);
    EXPECT_EQ(applied, kSlotT);
    EXPECT_GT(value, 2);
    EXPECT_LT(value, 3);
    EXPECT_EQ(sx, between.x);  // Shift keeps the pointer
    EXPECT_EQ(dragged.pxv, value);
    // With Ctrl the value snaps to the nearer sample, 2, and sx and sy move to that sample's
    // pixel.
    sampler.SetPostoParam(1, sx, sy, dragged, true, false, apply);
    EXPECT_EQ(value, 2);  // Ctrl snaps to the nearer sample
    const PixelPoint snapped = view.ProjectToPixel(2, 0, 0);
    EXPECT_EQ(sx, snapped.x);
    EXPECT_EQ(sy, snapped.y);
    const PixelPoint beyond = view.ProjectToPixel(9, 0, 0);
    sx = beyond.x;
    sy = beyond.y;
    sampler.SetPostoParam(1, sx, sy, dragged, false, false, apply);
    EXPECT_EQ(value, 4);  // past the last sample the point stays at the end
    applied = 0;
    // Slot 2 holds no curve, so apply is never called.
    sampler.SetPostoParam(2, sx, sy, dragged, false, false, apply);  // not a curve
    EXPECT_EQ(applied, 0);
}

}  // namespace
}  // namespace vortan
