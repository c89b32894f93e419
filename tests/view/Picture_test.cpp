/*
 * Drives TPicture through a fixture whose host repaints onto a fresh RecordingCanvas on every
 * Repaint, so each test inspects the drawing calls of the latest repaint. The fixture links the
 * view, document environment, FigureSampler, colour state and draw context to the picture, and a
 * PictureViewObserver passes view changes on to it. Define compiles a figure into a slot, marks
 * its names changed for the sampler and sets DataChanged, and only then does SetScales resample
 * and repaint it. The tests cover the afterimage store Bpnt, drawing order, coordinate limits,
 * stereo, export scaling, base-point evaluation and picking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "document/DocumentEnvironment.h"
#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "view/FigureSampler.h"
#include "view/Picture.h"

namespace vortan {
namespace {

using test::CallKind;
using test::RecordedCall;
using test::RecordingCanvas;

constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kBlue = MakeColour(0, 0, 255);
// Parameter index that formulas read as a; StepParameterA uses it together with the tok::ParamA
// name mark.
constexpr int kParamA = 1;

// Repaints onto a fresh recording canvas, as the graph window's paint handler would.
struct RepaintingHost : PictureHost {
    // Must be set before the first Repaint, which the fixture constructor does right after
    // SetHost.
    TPicture* picture = nullptr;
    std::unique_ptr<RecordingCanvas> canvas;
    int repaints = 0;
    int stickerDrawings = 0;
    void Repaint() override {
        // Each repaint replaces the canvas, so Calls and PolylinesIn see only the calls of the
        // latest repaint.
        canvas = std::make_unique<RecordingCanvas>(400, 300);
        picture->SetScalesSub(*canvas);
        ++repaints;
    }
    // Counts sticker passes so the export test can check that GetMetaData draws the stickers
    // exactly once.
    void DrawStickers(Canvas&) override { ++stickerDrawings; }
};

// Stub renderer for connected figures: AImageFlags returns the flags a snapshot copies, and every
// row handed to BShowAll is kept in drawnRows.
struct RecordingSegments : ConnectedFigureRenderer {
    TSegmentFlags flags{};
    int setPvalues = 0;
    int showAlls = 0;
    std::vector<TSegmentFlags> drawnRows;
    void SetPvalue(const TPntValue&) override { ++setPvalues; }
    void ShowAll(Canvas&) override { ++showAlls; }
    TSegmentFlags AImageFlags() const override { return flags; }
    void BShowAll(Canvas&, const TPntValue&, const TSegmentFlags& row) override { drawnRows.push_back(row); }
};

// Members initialise in declaration order, so env exists before sampler, ctx before picture, and
// pictureObserver wraps an already built picture.
struct PictureTest : ViewFixture, ::testing::Test {
    DocumentEnvironment env{doc};
    FigureSampler sampler{view, env};
    TColourState colours;
    TDrawContext ctx{view, colours, 1, doc};
    TPicture picture{ctx, sampler};
    PictureViewObserver pictureObserver{picture};
    RepaintingHost host;

    PictureTest() {
        // The observer carries SetView's changes to the picture, which the view-change test reads
        // back as ViewChanged and ChangedNames.
        view.SetObserver(&pictureObserver);
        host.picture = &picture;
        picture.SetHost(&host);
        doc.view.AxisMode = 0;  // the axes' colours would mix with the figures'
        doc.view.meshmode = 0;
        sampler.RecalcAll = true;
    }

    // Compiles the figure, stores it, then marks the slot's sampling and point-name codes as
    // changed and sets DataChanged, so the next SetScales resamples this slot.
    void Define(int slot, TPointFunction figure) {
        doc.CompileFigure(slot, figure);
        doc.PointFunctions[static_cast<std::size_t>(slot)] = figure;
        sampler.MarkNamesChanged(std::u16string{static_cast<char16_t>(FigureSampler::SamplingCode(slot)),
                                                static_cast<char16_t>(FigureSampler::PointNameCode(slot))});
        picture.DataChanged = true;
    }
    // Every colour field gets the same colour so colour filters find all of the figure's calls;
    // parameter s runs from 0 to 1 in steps of 0.5, giving a curve three samples (s = 0, 0.5, 1).
    static TPointFunction Figure(std::uint8_t kind, const char16_t* position, Colour colour) {
        TPointFunction f;
        f.kind = kind;
        f.pV.TextType = position;
        f.PColorNo = colour;
        f.RcolorNo = colour;
        f.R2Colorno = colour;
        f.prmChar = u's';
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = u"1";
        f.prmD = 0.5L;
        return f;
    }
    void SetBasePointFormula(const std::u16string& text) {
        SetFormulaText(doc.view.BasePointFormula, text, kModeCalculator, false, doc.Messages());
    }
    // Plays a user change of a: bump the value, mark tok::ParamA changed, flag the data, then
    // SetScales(true), the call under which the tests see afterimage snapshots recorded.
    void StepParameterA(Real delta) {
        doc.Params(kParamA).value += delta;
        sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tok::ParamA)));
        picture.DataChanged = true;
        picture.SetScales(true);
    }
    // Reads host.canvas, so at least one repaint must have happened first.
    std::vector<RecordedCall> Calls(CallKind kind) const {
        std::vector<RecordedCall> result;
        std::copy_if(host.canvas->calls.begin(), host.canvas->calls.end(), std::back_inserter(result),
                     [kind](const RecordedCall& c) { return c.kind == kind; });
        return result;
    }
    std::vector<RecordedCall> PolylinesIn(Colour colour) const {
        std::vector<RecordedCall> result;
        for (const RecordedCall& c : Calls(CallKind::Polyline))
            if (c.pen.colour == colour) result.push_back(c);
        return result;
    }
};

TEST_F(PictureTest, ParameterChangesRecordAfterimagesUntilTheStoreIsFull) {
    TPointFunction point = Figure(KindPoint, u"(a,0,0)", kRed);
    point.PAImage = true;
    Define(1, point);
    TPointFunction curve = Figure(KindCurve, u"(s,a,0)", kBlue);
    curve.RAImage = true;
    Define(2, curve);
    picture.SetScales(true);
    // 1200 steps run past the store's capacity.
    for (int i = 0; i < 1200; ++i) StepParameterA(0.001L);
    EXPECT_EQ(picture.Bpnt.LastPoint, 1000);  // 999 snapshots in rows 2-1000
    EXPECT_EQ(picture.Bpnt.LocusSetCount(), 1000);
    // 1000 locus sets of the three-sample curve give 3000 locus points.
    EXPECT_EQ(picture.Bpnt.LocusPOints, 3000);
    // Once full, a further step leaves both counts where they are instead of growing.
    StepParameterA(0.001L);
    EXPECT_EQ(picture.Bpnt.LastPoint, 1000);
    EXPECT_EQ(picture.Bpnt.LocusSetCount(), 1000);

    // the traces are drawn lightened, beneath the current curve
    const Colour trace = colours.AfterimageColor(kBlue, doc.options.AfterImageColorNo);
    // One lightened polyline per stored locus set.
    EXPECT_EQ(PolylinesIn(trace).size(), 1000u);
    const auto lines = Calls(CallKind::Polyline);
    // The last polyline is the live curve in its own colour, so every trace is painted before it.
    EXPECT_EQ(lines.back().pen.colour, kBlue);

    // ClrAImage(true) empties the store and repaints, so the new canvas holds no trace polylines.
    picture.ClrAImage(true);
    EXPECT_TRUE(picture.Bpnt.empty());
    EXPECT_TRUE(PolylinesIn(trace).empty());
}

TEST_F(PictureTest, IdenticalRedrawsStoreOneSnapshotAndViewChangesNone) {
    TPointFunction point = Figure(KindPoint, u"(a,0,0)", kRed);
    point.PAImage = true;
    Define(1, point);
    picture.SetScales(true);
    // Redrawing with unchanged data adds no row beyond the first snapshot, leaving LastPoint at 2.
    for (int i = 0; i < 3; ++i) {
        picture.DataChanged = true;
        picture.SetScales(true);
    }
    EXPECT_EQ(picture.Bpnt.LastPoint, 2);
    picture.DataChanged = true;
    doc.Params(kParamA).value = 5;
    sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tok::ParamA)));
    // SetScales(false) records no snapshot even though a has changed.
    picture.SetScales(false);
    picture.DataChanged = true;
    picture.SetScales(false);
    EXPECT_EQ(picture.Bpnt.LastPoint, 2);
    // With CanAImg off, even SetScales(true) after a parameter step records nothing.
    doc.options.CanAImg = false;
    StepParameterA(1);
    EXPECT_EQ(picture.Bpnt.LastPoint, 2);
}

TEST_F(PictureTest, AfterimageButtonKeepsEveryPointAndEverySampledFigure) {
    Define(1, Figure(KindPoint, u"(a,0,0)", kRed));
    Define(2, Figure(KindCurve, u"(s,a,0)", kBlue));
    picture.SetScales(true);
    // ToAImage stores a snapshot although no figure has an afterimage flag set; the stored point
    // entry is marked PAImage.
    picture.ToAImage();
    ASSERT_EQ(picture.Bpnt.LastPoint, 2);
    const TPointValue* kept = picture.Bpnt.Entry(2, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->PAImage);
    EXPECT_TRUE(picture.Bpnt.SegList(2)[60]);
    ASSERT_EQ(picture.Bpnt.LocusSetCount(), 1);
    // The curve in slot 2 is kept as one locus set holding its three samples.
    EXPECT_EQ(picture.Bpnt.LocusSet(0)[2].Count(), 3);
    // A second press with nothing changed adds no row.
    picture.ToAImage();
    EXPECT_EQ(picture.Bpnt.LastPoint, 2);
    picture.SetScales(false);
    const Colour trace = colours.AfterimageColor(kRed, doc.options.AfterImageColorNo);
    std::vector<Colour> markers;
    for (const RecordedCall& c : Calls(CallKind::Ellipse))
        if (c.brush.colour == trace || c.brush.colour == kRed) markers.push_back(c.brush.colour);
    // The stored marker is painted in the lightened colour before the live red one.
    EXPECT_EQ(markers, (std::vector<Colour>{trace, kRed}));
}

TEST_F(PictureTest, ViewChangesMarkTheViewNamesAndTheFlags) {
    picture.SetScales(true);
    EXPECT_FALSE(picture.ViewChanged);
    // Turning the view sets ViewChanged and marks the ViewH name.
    SetView(50, 20, 25, 30);
    EXPECT_TRUE(picture.ViewChanged);
    EXPECT_FALSE(picture.DataChanged) << "no formula reads the view, so turning it changes no figure";
    EXPECT_TRUE(sampler.ChangedNames.InSet(tok::ViewH));
    // A SetScales(false) repaint clears both the flag and the changed names.
    picture.SetScales(false);
    EXPECT_FALSE(picture.ViewChanged);
    EXPECT_TRUE(sampler.ChangedNames.SetIsEmpty());

    Define(1, Figure(KindPoint, u"(viewH,0,0)", kRed));
    picture.SetScales(true);
    SetView(60, 20, 25, 30);
    // Once a formula reads viewH, the same kind of view change also sets DataChanged.
    EXPECT_TRUE(picture.DataChanged);
}

TEST_F(PictureTest, SnapshotsTakeConnectedFigureFlagsUnlessOnlyTheDisplayChanged) {
    RecordingSegments segments;
    segments.flags[3] = true;
    // With a renderer attached, each snapshot copies the renderer's AImageFlags.
    picture.SetConnectedFigures(&segments);
    TPointFunction point = Figure(KindPoint, u"(a,0,0)", kRed);
    point.PAImage = true;
    Define(1, point);
    picture.SetScales(true);
    // One repaint calls ShowAll once and hands the renderer point values.
    EXPECT_EQ(segments.showAlls, 1);
    EXPECT_GE(segments.setPvalues, 1);
    StepParameterA(1);
    // DisplayOnlyChange makes the next snapshot skip the renderer's flags, and the picture clears
    // it afterwards.
    picture.DisplayOnlyChange = true;
    StepParameterA(1);
    ASSERT_EQ(picture.Bpnt.LastPoint, 3);
    EXPECT_TRUE(picture.Bpnt.SegList(2)[3]);
    EXPECT_FALSE(picture.Bpnt.SegList(3)[3]);
    EXPECT_FALSE(picture.DisplayOnlyChange);
    segments.drawnRows.clear();
    picture.SetScales(false);
    EXPECT_EQ(segments.drawnRows.size(), 3u);  // rows 1-3, row 1 empty
}

TEST_F(PictureTest, CurveUndefinedOnPartOfItsRangeIsDrawnInPieces) {
    // Sqrt(s^2-1) is undefined for |s| < 1; with s from -2 to 2 in steps of 0.25 the defined
    // samples are -2 to -1 and 1 to 2, so two polylines result, the first ending at s = -1 and the
    // second starting at s = 1.
    TPointFunction curve = Figure(KindCurve, u"(s,Sqrt(s^2-1),0)", kBlue);
    curve.prmLowStr.TextType = u"-2";
    curve.PrmHighStr.TextType = u"2";
    curve.prmD = 0.25L;
    Define(1, curve);
    picture.SetScales(true);
    const auto lines = PolylinesIn(kBlue);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points.back(), view.ProjectToPixel(-1, 0, 0));
    EXPECT_EQ(lines[1].points.front(), view.ProjectToPixel(1, 0, 0));
}

TEST_F(PictureTest, PointsSpheresAndLabelsAreDrawnOverTheCurves) {
    TPointFunction sphere = Figure(KindSphere, u"(1,1,1)", kRed);
    sphere.pr.TextType = u"0.5";
    sphere.Caption = u"S";
    sphere.LabelPos = 1;
    Define(1, sphere);
    Define(2, Figure(KindCurve, u"(s,0,0)", kBlue));
    TPointFunction hidden = Figure(KindPoint, u"(2,2,2)", kRed);
    // A hidden figure draws nothing, which is why only two ellipses are expected below.
    hidden.visible = false;
    Define(3, hidden);
    picture.SetScales(true);
    const auto& calls = host.canvas->calls;
    const auto curve = std::find_if(calls.begin(), calls.end(),
                                    [](const RecordedCall& c) { return c.pen.colour == kBlue; });
    const auto marker = std::find_if(calls.begin(), calls.end(),
                                     [](const RecordedCall& c) { return c.kind == CallKind::Ellipse; });
    ASSERT_NE(curve, calls.end());
    ASSERT_NE(marker, calls.end());
    // The first curve call comes before the first ellipse, so markers paint over curves.
    EXPECT_LT(curve - calls.begin(), marker - calls.begin());
    EXPECT_EQ(Calls(CallKind::Ellipse).size(), 2u);  // the sphere's centre and the curve's point
    EXPECT_GT(PolylinesIn(kRed).size(), 3u);  // outline and great circles
    const auto texts = Calls(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"S");
    // The background fill is the very first call of the repaint.
    EXPECT_EQ(host.canvas->calls.front().kind, CallKind::FillRect);
}

// Puts a sphere at the eye, a curve and a surface through it and points at 10^300, then checks at
// near, normal and far distances that no recorded pixel exceeds 10000 in either axis.
TEST_F(PictureTest, FiguresAtTheEyeOrFarAwayStayWithinTheCoordinateLimit) {
    TPointFunction sphere = Figure(KindSphere, u"viewP", kRed);
    sphere.pr.TextType = u"1";
    sphere.FrontBackOn = true;
    Define(1, sphere);
    Define(2, Figure(KindCurve, u"viewP+(2*s-1,0,0)", kBlue));
    TPointFunction surface = Figure(KindSurface, u"viewP+(s-0.5,t-0.5,0)", kBlue);
    surface.prm2LowStr.TextType = u"0";
    surface.Prm2HighStr.TextType = u"1";
    surface.prm2D = 0.5L;
    surface.FrontBackOn = true;
    Define(3, surface);
    Define(4, Figure(KindPoint, u"(10^300,0,0)", kRed));
    TPointFunction label = Figure(KindPoint, u"(0,-10^300,1)", kRed);
    label.Caption = u"far";
    label.LabelPos = 2;
    Define(5, label);
    for (const Real distance : {Real{25}, Real{0.1L}, Real{10000}}) {
        SetView(30, 20, distance, 30);
        picture.SetScales(true);
        for (const RecordedCall& c : host.canvas->calls) {
            for (const PixelPoint& p : c.points) {
                EXPECT_LE(std::abs(p.x), 10000);
                EXPECT_LE(std::abs(p.y), 10000);
            }
        }
    }
}

TEST_F(PictureTest, TwoColourStereoDrawsTwoOverlaidImagesInAnAndLayer) {
    Define(1, Figure(KindCurve, u"(s,0,0)", kRed));
    picture.SetScales(true);
    const std::vector<PixelPoint> normal = PolylinesIn(kRed).at(0).points;
    // In this mode one repaint draws the curve twice, in two tinted colours at different
    // positions, both inside an AND layer.
    view.StereoMode = StereoTwoColourHalf;
    picture.SetScales(false);
    const auto cyanPass = PolylinesIn(MakeColour(51, 255, 255));
    const auto redPass = PolylinesIn(MakeColour(255, 51, 51));
    ASSERT_EQ(cyanPass.size(), 1u);
    ASSERT_EQ(redPass.size(), 1u);
    EXPECT_TRUE(cyanPass[0].inAndLayer);
    EXPECT_TRUE(redPass[0].inAndLayer);
    EXPECT_NE(cyanPass[0].points, redPass[0].points);
    // After the repaint the layer is closed, EyeShift is back to 0 and no overlay is left on.
    EXPECT_EQ(host.canvas->layerDepth, 0);
    EXPECT_EQ(view.EyeShift, 0);
    EXPECT_FALSE(colours.OverlayOn());

    // back in the normal mode the samples are projected without the eye shift again
    view.StereoMode = StereoNormal;
    picture.SetScales(false);
    EXPECT_EQ(PolylinesIn(kRed).at(0).points, normal);
}

TEST_F(PictureTest, ExportDrawsAtTheCopyScaleAndRestoresTheScreenScale) {
    TPointFunction point = Figure(KindPoint, u"(1,0,0)", kRed);
    Define(1, point);
    picture.SetScales(true);
    const RecordedCall screenMarker = Calls(CallKind::Ellipse).at(0);
    const int stickerDrawings = host.stickerDrawings;
    // For the 400 by 300 view at scale 16 the export size is expected to be 401·16 by 301·16.
    const TPictureSize size = TPicture::MetaDataSize(view, 16);
    EXPECT_EQ(size.width, 401 * 16);
    EXPECT_EQ(size.height, 301 * 16);
    RecordingCanvas exported(size.width, size.height);
    // GetMetaData draws at scale 16, draws the stickers once and leaves OutputScale back at 1.
    picture.GetMetaData(exported, 16);
    EXPECT_EQ(view.OutputScale(), 1);
    EXPECT_EQ(host.stickerDrawings, stickerDrawings + 1);
    const auto marker = std::find_if(exported.calls.begin(), exported.calls.end(),
                                     [](const RecordedCall& c) { return c.kind == CallKind::Ellipse; });
    ASSERT_NE(marker, exported.calls.end());
    const int cx = (screenMarker.points[0].x + screenMarker.points[1].x) / 2;
    const int ex = (marker->points[0].x + marker->points[1].x) / 2;
    // The exported centre must lie within 16 pixels of 16 times the screen centre, while the
    // marker's width must scale exactly by 16.
    EXPECT_NEAR(ex, 16 * cx, 16);
    EXPECT_EQ(marker->points[1].x - marker->points[0].x, 16 * (screenMarker.points[1].x - screenMarker.points[0].x));
}

TEST_F(PictureTest, BasePointFollowsItsFormula) {
    SetBasePointFormula(u"(a,0,0)");
    doc.Params(kParamA).value = 2;
    picture.ViewChanged = false;
    // Evaluating the formula with a = 2 moves the base point to 2 and flags a view change.
    picture.EvaluateBasePoint();
    EXPECT_TRUE(picture.ViewChanged);
    EXPECT_EQ(doc.view.BasePoint.value, 2);
    SetBasePointFormula(u"(1/0,0,0)");
    // An undefined result, here a division by zero, sets the base point value to 0.
    picture.EvaluateBasePoint();
    EXPECT_EQ(doc.view.BasePoint.value, 0);
    picture.BasePointDragging = true;
    doc.Params(kParamA).value = 3;
    SetBasePointFormula(u"(a,0,0)");
    // While the base point is being dragged the formula is not applied, so the value stays 0.
    picture.EvaluateBasePoint();
    EXPECT_EQ(doc.view.BasePoint.value, 0);
}

TEST_F(PictureTest, PickingCurvesAndMarkingPoints) {
    Define(1, Figure(KindCurve, u"(s,0,0)", kBlue));
    Define(2, Figure(KindPoint, u"(0,1,0)", kRed));
    picture.SetScales(true);
    const PixelPoint end = view.ProjectToPixel(1, 0, 0);
    // A click 3 pixels off the curve's end picks slot 1; asking for surfaces, or clicking 40
    // pixels away, picks none (slot 0).
    const TPickedSample picked = picture.OnCrvOrSfcNo(end.x + 3, end.y - 3, KindCurve);
    EXPECT_EQ(picked.slot, 1);
    EXPECT_EQ(picture.OnCrvOrSfcNo(end.x, end.y, KindSurface).slot, 0);
    EXPECT_EQ(picture.OnCrvOrSfcNo(end.x + 40, end.y, KindCurve).slot, 0);

    RecordingCanvas image;
    image.SetPen(Pen{kBlack, 1, PenStyle::Solid, PenMode::Xor});
    // Slot 2 holds a point and draws one marker; slot 5 is empty and draws nothing.
    picture.ShowPoint(image, 2);
    picture.ShowPoint(image, 5);
    ASSERT_EQ(image.calls.size(), 1u);
    const PixelPoint at = view.ProjectToPixel(0, 1, 0);
    // The marker box starts 4 pixels up and left of the projected point and is drawn with a
    // width-5 pen in xor mode, after which the canvas's own width-1 pen is back.
    EXPECT_EQ(image.calls[0].points[0], (PixelPoint{at.x - 4, at.y - 4}));
    EXPECT_EQ(image.calls[0].pen.width, 5);
    EXPECT_EQ(image.calls[0].pen.mode, PenMode::Xor);
    EXPECT_EQ(image.CurrentPen().width, 1);
}

}  // namespace
}  // namespace vortan
