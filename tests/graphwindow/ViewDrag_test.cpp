/*
 * Checks the helpers that turn pointer drags, wheel turns, flicks and two-finger gestures into
 * changes of the view settings. Most tests build a fresh DragView, pass pixel deltas and a
 * DragReverse sign of 1 or -1 to ApplyViewDrag or ApplyWheel, and read the angles, distance, zoom
 * and area back from the document. TRotationSamples, TInertia and TGestureTracker are driven call
 * by call with explicit times, speeds and spreads.
 */
#include "graphwindow/ViewDrag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vortan {
namespace {

// A document and its view on a 400 x 300 drawing area showing -5..5 across.
struct DragView {
    TDocument doc;
    ScaleT view{doc};
    DragView() {
        // Pixel extents of the drawing area. With -5..5 spread across 400 pixels, one pixel is 10
        // / 400 = 0.025 units, the scale the pan checks rely on.
        view.x.VHigh = 400;
        view.y.VHigh = 300;
        view.SetAreasub(-5, -5, 5, 5);
        view.ApplyView(false);
    }
};

// The smaller component is dropped unless both reach 50 or the two are equal. So 80 by 49 loses
// its 49, while 50 by 70 and 5 by 5 keep both.
TEST(ViewDrag, SmallStepsFollowTheDominantDirection) {
    struct Row {
        std::string name;
        int dx, dy, wantDx, wantDy;
    };
    const std::vector<Row> rows = {
        {"mostly horizontal", 10, 3, 10, 0},
        {"mostly vertical", -2, -9, 0, -9},
        {"large diagonal keeps both", 60, 60, 60, 60},
        {"large side keeps a small one beside it only below 50", 80, 49, 80, 0},
        {"both at least 50", 50, 70, 50, 70},
        {"equal small steps keep both", 5, 5, 5, 5},
        {"no move", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const TDragDelta d = DominantDirection(r.dx, r.dy);
        EXPECT_EQ(d.dx, r.wantDx) << r.name;
        EXPECT_EQ(d.dy, r.wantDy) << r.name;
    }
}

// Alt pans even with Shift and Ctrl held, and locked angles turn a left drag into no drag. The
// right button or Ctrl gives Distance, except that the right button zooms in parallel projection.
TEST(ViewDrag, ButtonsAndKeysChooseWhatTheDragDoes) {
    struct Row {
        std::string name;
        TViewDragInput in;
        ViewDragKind want;
    };
    // Argument order is left, right, middle, Shift, Ctrl, Alt, parallel projection, angle lock.
    auto input = [](bool left, bool right, bool middle, bool shift, bool ctrl, bool alt, bool parallel, bool lock) {
        return TViewDragInput{left, right, middle, shift, ctrl, alt, parallel, lock};
    };
    const std::vector<Row> rows = {
        {"left rotates", input(true, false, false, false, false, false, false, false), ViewDragKind::Rotate},
        {"left with the angles locked", input(true, false, false, false, false, false, false, true),
         ViewDragKind::None},
        {"right changes the distance", input(false, true, false, false, false, false, false, false),
         ViewDragKind::Distance},
        {"right in parallel projection zooms", input(false, true, false, false, false, false, true, false),
         ViewDragKind::Zoom},
        {"Ctrl with left changes the distance", input(true, false, false, false, true, false, false, false),
         ViewDragKind::Distance},
        {"Shift zooms", input(true, false, false, true, false, false, false, false), ViewDragKind::Zoom},
        {"Alt pans", input(true, false, false, true, true, true, false, false), ViewDragKind::Pan},
        {"middle pans", input(false, false, true, false, false, false, false, false), ViewDragKind::Pan},
    };
    for (const Row& r : rows) EXPECT_EQ(ChooseViewDrag(r.in), r.want) << r.name;
}

// The view starts at ViewH 30 and ViewV 20, and each pixel turns it half a degree. A rightward
// drag lowers ViewH and a downward one raises ViewV, so 10 by 3 reduces to 10 by 0 and gives 25,
// while 60 by 60 keeps both and gives 0 and 50.
TEST(ViewDrag, RotationFollowsTheDominantDirectionAtHalfADegreePerPixel) {
    struct Row {
        std::string name;
        int dx, dy;
        Real wantH, wantV;
    };
    const std::vector<Row> rows = {
        {"10 by 3 turns only horizontally", 10, 3, 30 - 5, 20},
        {"a 60-pixel diagonal turns both ways", 60, 60, 30 - 30, 20 + 30},
    };
    for (const Row& r : rows) {
        DragView v;
        EXPECT_TRUE(ApplyViewDrag(v.view, ViewDragKind::Rotate, r.dx, r.dy, 1)) << r.name;
        EXPECT_DOUBLE_EQ(double(v.doc.view.ViewH), double(r.wantH)) << r.name;
        EXPECT_DOUBLE_EQ(double(v.doc.view.ViewV), double(r.wantV)) << r.name;
    }
}

TEST(ViewDrag, DragReverseTurnsEveryDirectionAround) {
    struct Row {
        std::string name;
        ViewDragKind kind;
        int dx, dy;
    };
    const std::vector<Row> rows = {
        {"rotate", ViewDragKind::Rotate, 60, -60},
        {"zoom", ViewDragKind::Zoom, 0, 40},
        {"distance", ViewDragKind::Distance, 0, 40},
    };
    for (const Row& r : rows) {
        DragView forward;
        DragView reversed;
        const TViewSettings before = forward.doc.view;
        ApplyViewDrag(forward.view, r.kind, r.dx, r.dy, 1);
        ApplyViewDrag(reversed.view, r.kind, r.dx, r.dy, -1);
        // Angles are compared as differences, but distance and zoom as log ratios, so a doubling
        // one way must be a halving the other way.
        const auto change = [&](const TViewSettings& after) {
            return std::vector<Real>{after.ViewH - before.ViewH, after.ViewV - before.ViewV,
                                     std::log(after.ViewD / before.ViewD), std::log(after.ViewZoom / before.ViewZoom)};
        };
        const std::vector<Real> a = change(forward.doc.view);
        const std::vector<Real> b = change(reversed.doc.view);
        bool changed = false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(double(a[i]), double(-b[i]), 1e-12) << r.name << " component " << i;
            changed = changed || a[i] != 0;
        }
        EXPECT_TRUE(changed) << r.name;
    }
}

TEST(ViewDrag, ZoomDistanceAndPanSteps) {
    DragView v;
    const Real zoom = v.doc.view.ViewZoom;
    ApplyViewDrag(v.view, ViewDragKind::Zoom, 0, 200, 1);
    EXPECT_NEAR(double(v.doc.view.ViewZoom), double(zoom * 2), 1e-12);
    // A 200-pixel drag doubles ViewZoom. ViewA follows as twice the angle, in degrees, whose
    // tangent is the half-width 5 over the new zoom.
    EXPECT_NEAR(double(v.doc.view.ViewA), double(2 * std::atan(5 / (zoom * 2)) * 180 / std::acos(-1.0L)), 1e-9);

    ApplyViewDrag(v.view, ViewDragKind::Distance, 0, 200, 1);
    EXPECT_NEAR(double(v.doc.view.ViewD), 12.5, 1e-12);

    // the pan keeps the pixel distances whatever DragReverse says
    ApplyViewDrag(v.view, ViewDragKind::Pan, 40, 3, -1);
    // Forty pixels right at 0.025 units per pixel move the x range one unit to the left, from
    // -5..5 to -6..4.
    EXPECT_NEAR(double(v.doc.view.x.Low), -6.0, 1e-12);
    EXPECT_NEAR(double(v.doc.view.x.High), 4.0, 1e-12);
    // The 3 pixels down move the y centre by 3 * 0.025 = 0.075, using the same units per pixel as
    // x.
    EXPECT_NEAR(double((v.doc.view.y.Low + v.doc.view.y.High) / 2), 3 * 10.0 / 400, 1e-12);

    EXPECT_FALSE(ApplyViewDrag(v.view, ViewDragKind::Rotate, 0, 0, 1));
    EXPECT_FALSE(ApplyViewDrag(v.view, ViewDragKind::None, 30, 0, 1));
}

// Here 2000 wheel units double ViewZoom. With the third argument true they instead halve ViewD to
// 12.5, unless the fourth, parallel projection, is also true; in that case -2000 zooms back and
// ViewD stays.
TEST(ViewDrag, WheelZoomsOrChangesTheDistance) {
    DragView v;
    const Real zoom = v.doc.view.ViewZoom;
    ApplyWheel(v.view, 2000, false, false);
    EXPECT_NEAR(double(v.doc.view.ViewZoom), double(2 * zoom), 1e-12);
    ApplyWheel(v.view, 2000, true, false);
    EXPECT_NEAR(double(v.doc.view.ViewD), 12.5, 1e-12);
    // Shift in parallel projection still zooms
    ApplyWheel(v.view, -2000, true, true);
    EXPECT_NEAR(double(v.doc.view.ViewZoom), double(zoom), 1e-12);
    EXPECT_NEAR(double(v.doc.view.ViewD), 12.5, 1e-12);
}

// Speed is pixels times 4 over the milliseconds since the oldest kept sample. So 40 pixels in 40
// ms gives -1 for h, and 100 by 60 pixels in 80 ms gives 5 and -3 once DragReverse -1 flips both
// signs.
TEST(ViewDrag, AFlickIsMeasuredFromTheOldestSample) {
    TRotationSamples s;
    Real h = 0;
    Real v = 0;
    s.Start(100, 100, 1000);
    EXPECT_FALSE(s.Sample(110, 100, 1020, 1, h, v)) << "within 30 ms of the newest sample";
    EXPECT_TRUE(s.Sample(140, 100, 1040, 1, h, v));
    EXPECT_DOUBLE_EQ(double(h), -40.0 * 4 / 40);
    EXPECT_DOUBLE_EQ(double(v), 0.0);
    EXPECT_EQ(s.TimertimeA(), 30);
    EXPECT_TRUE(s.Sample(200, 160, 1080, -1, h, v));
    EXPECT_DOUBLE_EQ(double(h), 100.0 * 4 / 80);
    EXPECT_DOUBLE_EQ(double(v), -60.0 * 4 / 80);

    // The newest sample is at 1080, and release counts as paused only after more than 200 ms, so
    // 1280 is not yet paused and 1281 is.
    EXPECT_FALSE(s.PausedBeforeRelease(1280));
    EXPECT_TRUE(s.PausedBeforeRelease(1281));
}

// A tick adds the speeds to a default view's ViewH 30 and ViewV 20 and then decays them. One 30 ms
// tick takes RotateH from 1 to 0.99979.
TEST(ViewDrag, InertiaTurnsAndDecaysUntilBelowTheStopSpeed) {
    TViewSettings view;
    TInertia inertia;
    inertia.RotateH = 1;
    inertia.rotateV = -0.5L;
    EXPECT_TRUE(inertia.Tick(view, 30));
    EXPECT_DOUBLE_EQ(double(view.ViewH), 31.0);
    EXPECT_DOUBLE_EQ(double(view.ViewV), 19.5);
    EXPECT_NEAR(double(inertia.RotateH), 0.99979, 1e-15);

    inertia.RotateH = 0.049L;
    inertia.rotateV = -0.049L;
    EXPECT_FALSE(inertia.Tick(view, 30)) << "the last tick still turns, then the timer stops";
    EXPECT_NEAR(double(view.ViewH), 31.049, 1e-12);

    inertia.Clear();
    EXPECT_TRUE(inertia.BelowStop());
}

// Begin takes a spread of 100 and a start of 50, and each factor is relative to the previous call.
// Growing the spread by 200 doubles the zoom, sliding from 50 to -350 doubles the distance, and
// sliding 400 back halves it.
TEST(ViewDrag, GesturesZoomBySpreadAndChangeTheDistanceBySliding) {
    TGestureTracker g;
    g.Begin(100, 50, 50);
    EXPECT_DOUBLE_EQ(double(g.ZoomFactor(300)), 2.0);
    EXPECT_DOUBLE_EQ(double(g.ZoomFactor(300)), 1.0) << "the last distance was remembered";
    EXPECT_DOUBLE_EQ(double(g.DistanceFactor(-350)), 2.0);
    EXPECT_DOUBLE_EQ(double(g.DistanceFactor(50)), 0.5);
}

}  // namespace
}  // namespace vortan
