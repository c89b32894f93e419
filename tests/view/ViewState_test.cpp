/*
 * Tests the ScaleT view state against a document's view settings through the shared ViewFixture,
 * whose 400 by 300 area shows -5..5 across at 40 pixels per unit. Covers clamping of the viewing
 * angles, distance and view angle, the changed names ApplyView reports to the observer, how the
 * base point moves the eye, the link between zoom and view angle, and keeping pixels square when
 * the area is set. Also covers fallback on degenerate areas, initialisation and reset, resizing,
 * panning and the output scale with its coordinate limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestSupport.h"
#include "formula/TokenTable.h"

namespace vortan {
namespace {

class ViewStateTest : public ::testing::Test, public ViewFixture {};

TEST_F(ViewStateTest, ClampTable) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    struct Row {
        const char* name;
        TViewPreset in;
        bool upsideDown, timer;
        TViewPreset out;
    };
    // Horizontal angles wrap into (-180, 180]; vertical angles wrap and are then held to -90..90
    // unless upside-down viewing is allowed or a timer is turning the view; distance is held to
    // 0.1..10000 and the view angle to 0.01..135.
    const Row rows[] = {
        {"in range", {30, 20, 25, 30}, false, false, {30, 20, 25, 30}},
        {"horizontal past 180", {190, 20, 25, 30}, false, false, {-170, 20, 25, 30}},
        {"-180 becomes 180", {-180, 20, 25, 30}, false, false, {180, 20, 25, 30}},
        {"one and a half turns", {540, 20, 25, 30}, false, false, {180, 20, 25, 30}},
        {"two turns and a bit", {720.5L, 20, 25, 30}, false, false, {0.5L, 20, 25, 30}},
        {"vertical above 90", {0, 100, 25, 30}, false, false, {0, 90, 25, 30}},
        {"vertical below -90", {0, -100, 25, 30}, false, false, {0, -90, 25, 30}},
        {"vertical 270 is -90", {0, 270, 25, 30}, false, false, {0, -90, 25, 30}},
        {"upside down allowed", {0, 100, 25, 30}, true, false, {0, 100, 25, 30}},
        {"turning by inertia", {0, 200, 25, 30}, false, true, {0, -160, 25, 30}},
        {"distance too small", {0, 0, 0.01L, 30}, false, false, {0, 0, 0.1L, 30}},
        {"distance too large", {0, 0, 20000, 30}, false, false, {0, 0, 10000, 30}},
        {"infinite distance", {0, 0, inf, 30}, false, false, {0, 0, 10000, 30}},
        {"view angle 0", {0, 0, 25, 0}, false, false, {0, 0, 25, 0.01L}},
        {"view angle 180", {0, 0, 25, 180}, false, false, {0, 0, 25, 135}},
        {"not a number takes the default", {nan, nan, nan, nan}, false, false, {30, 20, 25, 30}},
        {"infinite angle takes the default", {inf, -inf, 25, 30}, false, false, {30, 20, 25, 30}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc.view.ViewH = row.in.ViewH;
        doc.view.ViewV = row.in.ViewV;
        doc.view.ViewD = row.in.ViewD;
        doc.view.ViewA = row.in.ViewA;
        doc.view.UpsideDownAllowed = row.upsideDown;
        // The argument tells ClampView the change comes from a timer, which lets the vertical
        // angle wrap past 90 without clamping.
        view.ClampView(row.timer);
        EXPECT_EQ(doc.view.ViewH, row.out.ViewH);
        EXPECT_EQ(doc.view.ViewV, row.out.ViewV);
        EXPECT_EQ(doc.view.ViewD, row.out.ViewD);
        EXPECT_EQ(doc.view.ViewA, row.out.ViewA);
    }
}

TEST_F(ViewStateTest, ApplyViewReportsChangedNames) {
    struct Row {
        const char* name;
        void (*change)(TViewSettings&);
        std::u16string codes;
    };
    // A change to either angle or to the distance also reports ViewP, while a view angle change
    // alone does not.
    const Row rows[] = {
        {"nothing", [](TViewSettings&) {}, u""},
        {"horizontal angle", [](TViewSettings& v) { v.ViewH = 40; }, Codes({tok::ViewH, tok::ViewP})},
        {"both angles", [](TViewSettings& v) { v.ViewH = 40, v.ViewV = 10; },
         Codes({tok::ViewH, tok::ViewV, tok::ViewP})},
        {"distance", [](TViewSettings& v) { v.ViewD = 12; }, Codes({tok::ViewD, tok::ViewP})},
        {"view angle", [](TViewSettings& v) { v.ViewA = 45; }, Codes({tok::ViewA})},
        {"clamped back to the same value", [](TViewSettings& v) { v.ViewA = 500, v.ViewD = 10000; },
         Codes({tok::ViewD, tok::ViewA, tok::ViewP})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh document per row, so one row's changes cannot carry over.
        TDocument document;
        ScaleT v(document);
        // The first ApplyView sets the baseline before the observer is attached, so only the row's
        // own change is seen.
        v.ApplyView(false);
        RecordingViewObserver seen;
        v.SetObserver(&seen);
        row.change(document.view);
        EXPECT_EQ(v.ApplyView(false), row.codes);
        EXPECT_EQ(seen.names, row.codes);
        EXPECT_EQ(seen.viewChanges, 1);
        // A second call with nothing changed reports no names.
        EXPECT_EQ(v.ApplyView(false), u"");
    }
}

TEST_F(ViewStateTest, BasePointMovesTheEye) {
    // With both angles 0 the eye lies at the distance, 25, along x from the base point.
    SetView(0, 0, 25, 30);
    EXPECT_EQ(ToVec3(view.EyePoint).x, 25);
    observer.names.clear();
    EXPECT_TRUE(view.SetBasePoint(Vector(1, 2, 3)));
    EXPECT_EQ(observer.names, Codes({tok::BaseP, tok::ViewP}));
    // The base point (1, 2, 3) moves the eye by the same offset to (26, 2, 3).
    EXPECT_EQ(view.EyePoint.value, 26);
    EXPECT_EQ(view.EyePoint.Ivalue, 2);
    EXPECT_EQ(view.EyePoint.JValue, 3);
    // Setting the same point again changes nothing and returns false.
    EXPECT_FALSE(view.SetBasePoint(Vector(1, 2, 3)));
    // An undefined vector resets the base point to a defined zero vector; a scalar is rejected.
    EXPECT_TRUE(view.SetBasePoint(Undefined(DimVector)));
    EXPECT_TRUE(IsDefinedVector(doc.view.BasePoint));
    EXPECT_EQ(doc.view.BasePoint.value, 0);
    EXPECT_FALSE(view.SetBasePoint(Scalar(7)));

    // Checked with exact equality, so the eye must land on (0, 0, 25) with no rounding residue.
    SetView(-90, 90, 25, 30);  // straight from above, exactly
    EXPECT_EQ(view.EyePoint.value, 0);
    EXPECT_EQ(view.EyePoint.Ivalue, 0);
    EXPECT_EQ(view.EyePoint.JValue, 25);
}

TEST_F(ViewStateTest, ZoomAndViewAngleAreOneSetting) {
    view.SetZoom(40);
    // 5 is half the visible x range, so zoom 40 gives a view angle of 2 * atan(5 / 40) in degrees.
    EXPECT_NEAR(doc.view.ViewA, 2 * std::atan(5.0L / 40) * 180 / kPi, 1e-15);
    EXPECT_EQ(view.ApplyView(false), Codes({tok::ViewA}));
    EXPECT_NEAR(doc.view.ViewZoom, 40, 1e-12);

    // The angle is clamped to 0.01 degrees and the zoom is then derived back from that angle.
    view.SetZoom(1e9L);  // beyond the narrowest view angle
    view.ApplyView(false);
    EXPECT_EQ(doc.view.ViewA, 0.01L);
    EXPECT_NEAR(doc.view.ViewZoom, 5 / std::tan(0.005L * kPi / 180), 1e-6);

    const Real before = doc.view.ViewZoom;
    // Zero, negative and not-a-number zooms are ignored and leave the setting as it was.
    view.SetZoom(0);
    view.SetZoom(-3);
    view.SetZoom(std::numeric_limits<Real>::quiet_NaN());
    EXPECT_EQ(doc.view.ViewZoom, before);
}

TEST_F(ViewStateTest, AreaKeepsPixelsSquare) {
    // x from 0 to 10 over 400 pixels gives 40 per unit; the 300 pixels of y then span 7.5 units
    // centred on 3, giving -0.75..6.75.
    view.SetAreasub(0, 2, 10, 4);
    EXPECT_EQ(doc.view.x.Low, 0);
    EXPECT_EQ(doc.view.x.High, 10);
    EXPECT_EQ(doc.view.y.Low, -0.75L);
    EXPECT_EQ(doc.view.y.High, 6.75L);
    EXPECT_EQ(view.x.Ratio, view.y.Ratio);
    // SetAreasub notifies a view change but asks for no redraw, whereas SetArea does.
    EXPECT_EQ(observer.viewChanges, 1);
    EXPECT_EQ(observer.redraws, 0);
    view.SetArea(-5, -5, 5, 5);
    EXPECT_EQ(observer.redraws, 1);
    EXPECT_EQ(doc.view.y.High, 3.75L);
}

TEST_F(ViewStateTest, DegenerateAreaShowsTheDefault) {
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    // Empty, reversed, not-a-number and overflowing ranges all fall back to -5..5 at 40 pixels per
    // unit.
    for (const TAxisRange& r :
         {TAxisRange{3, 3}, TAxisRange{4, -4}, TAxisRange{nan, 1}, TAxisRange{-1e4932L, 1e4932L}}) {
        view.SetAreasub(r.Low, 0, r.High, 1);
        EXPECT_EQ(doc.view.x.Low, -5);
        EXPECT_EQ(doc.view.x.High, 5);
        EXPECT_EQ(view.x.Ratio, 40);
    }
    // x -1..1 gives 200 pixels per unit, so y spans 1.5 and a not-a-number low end centres it on
    // 0.
    view.SetAreasub(-1, nan, 1, 1);
    EXPECT_EQ(doc.view.y.Low, -0.75L);
}

TEST_F(ViewStateTest, InitCentresTheVerticalRange) {
    view.x.VHigh = 400;
    view.y.VHigh = 200;
    doc.view.y.Low = 0;
    doc.view.y.High = 4;
    doc.view.width = 3;
    // With x at 40 pixels per unit, 200 pixels of y span 5 units centred on 2, giving -0.5..4.5;
    // Init also resets width to 1 and asks for one figure reset and one redraw.
    view.Init();
    EXPECT_EQ(doc.view.y.Low, -0.5L);
    EXPECT_EQ(doc.view.y.High, 4.5L);
    EXPECT_EQ(doc.view.width, 1);
    EXPECT_EQ(observer.figureResets, 1);
    EXPECT_EQ(observer.redraws, 1);
}

TEST_F(ViewStateTest, SetInitResetsTheAxesAndDisplayModes) {
    view.Window = TGraphWindowExtents{700, 900, 1920, 300, false, false};
    doc.view.meshmode = 3;
    doc.view.AxisMode = 0;
    doc.view.x.Low = 2;
    // Without the second argument display modes are kept; the axes get pixel extents from the
    // window and x returns to -5..5.
    view.SetInit(50, false);
    EXPECT_EQ(doc.view.meshmode, 3);
    EXPECT_EQ(view.Window.InitialWidth, 650);
    EXPECT_EQ(view.x.VHigh, 650);
    EXPECT_EQ(view.y.VHigh, 650);
    EXPECT_EQ(view.y.Identity, 'y');
    EXPECT_EQ(doc.view.x.Low, -5);
    // Passing true resets the mesh and axis modes to 1.
    view.SetInit(50, true);
    EXPECT_EQ(doc.view.meshmode, 1);
    EXPECT_EQ(doc.view.AxisMode, 1);
}

TEST_F(ViewStateTest, ResizeKeepsCentreAndScale) {
    // x 0..10 is centre 5 at 40 per unit, and y 0..1 is centre 0.5 with 300 / 40 = 7.5 units.
    view.SetAreasub(0, 0, 10, 1);  // y: 0.5 +- 3.75
    // 800 / 40 = 20 units around 5 gives -5..15; 150 / 40 = 3.75 units around 0.5 gives 0.5 plus
    // or minus 1.875.
    view.ResizeDrawingArea(800, 150);
    EXPECT_EQ(doc.view.x.Low, -5);
    EXPECT_EQ(doc.view.x.High, 15);
    EXPECT_EQ(doc.view.y.Low, 0.5L - 1.875L);
    EXPECT_EQ(view.x.Ratio, 40);
    // Zoom is kept, and the view angle is recomputed from the new half-width of 10.
    EXPECT_NEAR(doc.view.ViewZoom, 5 / std::tan(kPi / 12), 1e-15);  // same zoom, wider angle
    EXPECT_NEAR(doc.view.ViewA, 2 * std::atan(10 / doc.view.ViewZoom) * 180 / kPi, 1e-12);
}

TEST_F(ViewStateTest, PanMovesTheAreaWithThePointer) {
    // 40 pixels is 1 unit across and -80 pixels is 2 units, so both ranges shift down: x to -6..4
    // and y from -3.75 to -5.75.
    view.Pan(40, -80);
    EXPECT_EQ(doc.view.x.Low, -6);
    EXPECT_EQ(doc.view.x.High, 4);
    EXPECT_EQ(doc.view.y.Low, -5.75L);
}

TEST_F(ViewStateTest, OutputScaleAndLimit) {
    EXPECT_EQ(view.CoordLimit(), 10000);
    view.SetOutputScale(16);
    EXPECT_EQ(view.CoordLimit(), 30000);
    EXPECT_EQ(view.x.CoordLimit(), 30000);
    // A scale of 0 is treated as 1 and restores the screen limit.
    view.SetOutputScale(0);
    EXPECT_EQ(view.OutputScale(), 1);
    EXPECT_EQ(view.CoordLimit(), 10000);
}

}  // namespace
}  // namespace vortan
