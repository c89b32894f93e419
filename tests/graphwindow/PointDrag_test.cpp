/*
 * Unit tests for the point-drag helpers the graph window uses. They cover the text of dragged
 * coordinates, grid snapping, mapping a pointer pixel back into the scene for horizontal or
 * vertical moves, writing a dragged position into a figure, and making new points. A fixed view on
 * a 400 x 300 pixel area spanning -5..5 gives exact pixels without a window. The compiled-position
 * test evaluates the written formulas to show the text reads back as the same numbers.
 */
#include "graphwindow/PointDrag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentEnvironment.h"
#include "formula/Evaluator.h"

namespace vortan {
namespace {

struct DragView {
    // Declared before view, which is built from it, so the document exists when the scale is
    // constructed.
    TDocument doc;
    ScaleT view{doc};
    DragView() {
        view.x.VHigh = 400;
        view.y.VHigh = 300;
        view.SetAreasub(-5, -5, 5, 5);
        // Applies the document's view angles to the scale; tests that change the angles call this
        // again.
        view.ApplyView(false);
    }
    // The pixel where the view shows p, unrounded.
    std::pair<Real, Real> PixelOf(const Vec3& p) const {
        const TValue q = view.Project(p.x, p.y, p.z);
        return {view.x.WtoVE(q.value), view.y.WtoVE(q.Ivalue)};
    }
};

TEST(PointDrag, CoordinateTexts) {
    struct Row {
        std::string name;
        Real value;
        int decimals;
        std::u16string want;
    };
    const std::vector<Row> rows = {
        {"fixed with the axis decimals", 1.23456L, 2, u" 1.23"},
        {"negative has no space", -2.5L, 2, u"-2.50"},
        {"no decimals", 3.4L, 0, u" 3"},
        {"at most nine decimals", 0.123456789012L, 12, u" 0.123456789"},
        {"tiny counts as zero", 1e-18L, 2, u" 0"},
        {"rounds to zero without a minus sign", -0.001L, 2, u" 0.00"},
        {"just above 1e-7 is still fixed", 2e-7L, 2, u" 0.00"},
        {"1e-7 and below in general format", -1.5e-8L, 2, u"-1.5*10^(-8)"},
        {"1e10 is still fixed", 1e10L, 1, u" 10000000000.0"},
        {"above 1e10 in general format", 1.234567e11L, 2, u" 1.23457*10^(11)"},
    };
    // Non-negative values get a leading space in the sign's place, and decimals stop at nine. A
    // value too small to matter prints as a bare 0. Magnitudes from there up to 1e-7, and those
    // above 1e10, use mantissa*10^(exponent) with six significant digits; the rest are fixed.
    for (const Row& r : rows) EXPECT_EQ(DragCoordinateText(r.value, r.decimals), r.want) << r.name;
}

TEST(PointDrag, GridSnapWithinAQuarterStepOrAlwaysWithCtrl) {
    struct Row {
        std::string name;
        int meshmode;
        bool ctrl;
        Real step;
        Real c;
        Real want;
    };
    const std::vector<Row> rows = {
        {"mesh shown, near a grid line", 2, false, 1, 2.8L, 3},
        {"mesh shown, a quarter step away stays", 3, false, 1, 2.75L, 2.75L},
        {"mesh shown, between lines stays", 2, false, 1, 2.6L, 2.6L},
        {"negative side", 2, false, 0.5L, -1.1L, -1.0L},
        {"Ctrl always snaps", 1, true, 1, 2.6L, 3},
        {"no mesh, no Ctrl", 1, false, 1, 2.9L, 2.9L},
        {"mesh mode 4 does not snap", 4, false, 1, 2.9L, 2.9L},
        {"mesh mode 0 does not snap", 0, false, 1, 2.9L, 2.9L},
    };
    // A coordinate snaps to the nearest multiple of the step only when strictly closer than a
    // quarter step. 2.8 is 0.2 from 3 and snaps, 2.75 is exactly 0.25 away and stays, and -1.1
    // with step 0.5 goes to -1.0. Mesh modes 2 and 3 snap on their own; modes 0, 1 and 4 need
    // Ctrl.
    for (const Row& r : rows)
        EXPECT_NEAR(double(SnapToGrid(r.c, GridSnapFor(r.meshmode, r.ctrl, r.step))), double(r.want), 1e-15) << r.name;
    EXPECT_EQ(SnapToGrid(2.9L, GridSnapFor(2, true, 0)), 2.9L) << "a zero step never snaps";
}

TEST(PointDrag, ThePointerIsProjectedBackOntoThePlaneThroughThePoint) {
    DragView v;
    const Vec3 from{1, 2, 1.5L};
    const Vec3 target{-2, 0.5L, 1.5L};
    const auto [X, Y] = v.PixelOf(target);
    // The target is rounded to whole pixels as a real pointer position would be, which is why x
    // and y are only checked to 0.05.
    const auto p = DraggedPosition(v.view, int(std::nearbyint(X)), int(std::nearbyint(Y)), from, false);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->z, 1.5L) << "the height is kept";
    EXPECT_NEAR(double(p->x), -2.0, 0.05);
    EXPECT_NEAR(double(p->y), 0.5, 0.05);

    const auto up = v.PixelOf({1, 2, 3});
    // For a vertical move only the pixel row counts, so the column 0 passed here changes nothing
    // and x and y stay exactly as they were.
    const auto q = DraggedPosition(v.view, 0, int(std::nearbyint(up.second)), from, true);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->x, 1);
    EXPECT_EQ(q->y, 2);
    EXPECT_NEAR(double(q->z), 3.0, 0.05);

    const auto ground = PointOnGround(v.view, int(std::nearbyint(X)), int(std::nearbyint(Y)));
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->z, 0);
}

TEST(PointDrag, AVerticalMoveIsUndefinedWhenLookingStraightDown) {
    DragView v;
    v.doc.view.ViewV = 90;
    v.view.ApplyView(false);
    // Looking straight down, moving a point up or down does not change its pixel, so no height can
    // be read from the pointer.
    EXPECT_FALSE(DraggedPosition(v.view, 200, 100, {1, 2, 0}, true).has_value());
}

TEST(PointDrag, TheDraggedPositionIsCompiledAsNumbers) {
    TDocument doc;
    DocumentEnvironment env(doc);
    TPointFunction f = doc.DefaultFigure;
    f.kind = KindPoint;
    f.EquationDimension = 3;
    // Written with two decimals; the 1e-20 height falls under the zero rule and is written as 0.
    SetDraggedPosition(f, {1.25L, -3, 1e-20L}, 2);
    EXPECT_EQ(f.EquationDimension, 1);
    Evaluator evaluator(env);
    const Real want[] = {1.25L, -3, 0};
    const TVortanfunction* coordinates[] = {&f.px, &f.Py, &f.pz};
    for (int i = 0; i < 3; ++i) {
        const TValue c = evaluator.EvaluateAt(*coordinates[i], Undefined());
        ASSERT_TRUE(c.effective && c.dimension == DimScalar) << i;
        EXPECT_DOUBLE_EQ(double(c.value), double(want[i])) << i;
    }
    // The vector formula pV is written too and must agree with the three components.
    const TValue p = evaluator.EvaluateAt(f.pV, Undefined());
    ASSERT_TRUE(IsDefinedVector(p));
    EXPECT_DOUBLE_EQ(double(p.value), 1.25);
    EXPECT_DOUBLE_EQ(double(p.Ivalue), -3.0);
    EXPECT_DOUBLE_EQ(double(p.JValue), 0.0);

    // Below 1e-7 the text takes the *10^(...) form, which must still evaluate back to 2.5e-9.
    SetDraggedPosition(f, {2.5e-9L, 0, 0}, 2);
    const TValue q = evaluator.EvaluateAt(f.pV, Undefined());
    ASSERT_TRUE(IsDefinedVector(q)) << "an exponent must not read as the point E";
    EXPECT_NEAR(double(q.value), 2.5e-9, 1e-20);
}

TEST(PointDrag, ANewPointSitsOnTheGroundInTheDefaultLook) {
    TDocument doc;
    doc.DefaultFigure.PColorNo = 255;
    // The height 7 is dropped, so the new point sits at z = 0; x and y are written with one
    // decimal.
    const TPointFunction f = NewPointAt(doc.DefaultFigure, {1.5L, -2, 7}, 1);
    EXPECT_EQ(f.kind, KindPoint);
    EXPECT_EQ(f.EquationDimension, 3);
    EXPECT_EQ(f.px.TextType, u" 1.5");
    EXPECT_EQ(f.Py.TextType, u"-2.0");
    EXPECT_EQ(f.pz.TextType, u" 0");
    EXPECT_EQ(f.LabelPos, 3);
    EXPECT_TRUE(f.canDrag);
    // The default figure's colour carries over to the new point.
    EXPECT_EQ(f.PColorNo, 255);
}

TEST(PointDrag, StatusTextShowsTheCoordinatesAndTheHint) {
    // The coordinates are written in drag text format with one decimal, comma-separated in
    // parentheses, followed by three spaces and the hint.
    EXPECT_EQ(DragStatusText({1, -2, 0}, 1, u"hint"), u"( 1.0,-2.0, 0)   hint");
}

}  // namespace
}  // namespace vortan
