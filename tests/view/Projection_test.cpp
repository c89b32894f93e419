/*
 * Checks the view's perspective projection: Project maps a world point to screen coordinates value
 * and Ivalue, scaled by ViewZoom and divided by the distance in front of the eye, keeps the depth
 * coordinate in JValue and marks the result effective only in front of the eye. InverseOnPlane and
 * InverseOnVertical undo it given a known z, or a known x and y. FarPointToward,
 * VisibleSegmentEnds and LineEndToward handle lines that reach the eye or run off to a vanishing
 * point. Most tests rely on the fixture's default distance of 25.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestSupport.h"

namespace vortan {
namespace {

// Inherits ViewFixture's doc and view, so each test starts from the fixture's default view.
class ProjectionTest : public ::testing::Test, public ViewFixture {};

TEST_F(ProjectionTest, DefaultZoomMatchesTheViewAngle) {
    // 5 / tan(π/12) ≈ 18.660254, checked both in closed form and as a decimal.
    EXPECT_NEAR(doc.view.ViewZoom, 5 / std::tan(kPi / 12), 1e-15);
    EXPECT_NEAR(doc.view.ViewZoom, 18.660254L, 1e-6);
}

TEST_F(ProjectionTest, FrontAtAndBehindTheEye) {
    SetView(0, 0, 25, 30);  // eye at (25, 0, 0) looking down the x axis
    // G is the zoom factor that scales every screen coordinate below.
    const Real G = doc.view.ViewZoom;

    // Point (0,1,2) lies 25 - 0 = 25 in front of the eye, so value = G·1/25 and Ivalue = G·2/25,
    // and JValue keeps the depth coordinate x = 0.
    const TValue front = view.Project(0, 1, 2);
    EXPECT_TRUE(front.effective);
    EXPECT_EQ(front.dimension, DimVector);
    EXPECT_NEAR(front.value, G / 25, 1e-15);
    EXPECT_NEAR(front.Ivalue, 2 * G / 25, 1e-15);
    EXPECT_EQ(front.JValue, 0);

    // at the eye's depth: divided as if 1e-11 in front, but not visible
    const TValue atEye = view.Project(25, 1, 0);
    EXPECT_FALSE(atEye.effective);
    EXPECT_NEAR(atEye.value / (G * 1e11L), 1, 1e-9);
    EXPECT_EQ(atEye.JValue, 25);

    // behind the eye: mirrored through it
    const TValue behind = view.Project(35, 1, 2);
    EXPECT_FALSE(behind.effective);
    // Depth 25 - 35 = -10 flips the signs: -G/10 and -2G/10.
    EXPECT_NEAR(behind.value, -G / 10, 1e-15);
    EXPECT_NEAR(behind.Ivalue, -2 * G / 10, 1e-15);
    EXPECT_EQ(behind.JValue, 35);
}

TEST_F(ProjectionTest, LargestDistanceIsStillPerspective) {
    // At the largest distance IsParallel reports true, yet values still divide by the distance: x
    // = 100 gives G/9900, x = 0 gives G/10000.
    SetView(0, 0, 10000, 30);
    const Real G = doc.view.ViewZoom;
    const TValue nearer = view.Project(100, 1, 0);
    const TValue base = view.Project(0, 1, 0);
    EXPECT_TRUE(view.IsParallel());
    EXPECT_NEAR(base.value, G / 10000, 1e-18);
    EXPECT_NEAR(nearer.value, G / 9900, 1e-18);
}

TEST_F(ProjectionTest, BasePointAndEyeShift) {
    SetView(0, 0, 25, 30);
    const Real G = doc.view.ViewZoom;
    // The base point is subtracted first: (1,3,3) - (1,2,3) = (0,1,0) projects to (G/25, 0).
    view.SetBasePoint(Vector(1, 2, 3));
    const TValue p = view.Project(1, 3, 3);
    EXPECT_NEAR(p.value, G / 25, 1e-15);
    EXPECT_NEAR(p.Ivalue, 0, 1e-15);
    // EyeShift 0.5 moves the horizontal coordinate before the divide: (1 + 0.5)·G/25.
    view.EyeShift = 0.5L;
    EXPECT_NEAR(view.Project(1, 3, 3).value, 1.5L * G / 25, 1e-15);
}

TEST_F(ProjectionTest, RotationsByTheViewAngles) {
    // RotateView takes degrees: h = 90 turns (1,0,0) into (0,-1,0).
    const Vec3 a = view.RotateView(1, 0, 0, 90, 0);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, -1);
    EXPECT_EQ(a.z, 0);
    const Vec3 b = view.RotateView(0, 0, 1, 0, 90);  // looking straight down, up becomes depth
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.z, 0);
    const Vec3 c = view.RotateView(1, 0, 0, 0, 0);  // a new pair of angles is not served from the cache
    EXPECT_EQ(c.x, 1);
    // RotateRad takes radians, and this quarter turn gives +1 on y, where RotateView at 90 gave
    // -1.
    const Vec3 d = ScaleT::RotateRad(1, 0, 0, kPi / 2, 0);
    EXPECT_NEAR(d.x, 0, 1e-18);
    EXPECT_NEAR(d.y, 1, 1e-18);
    // Clearing the cache leaves the rotation's result unchanged.
    view.ResetRotationCache();
    EXPECT_EQ(view.RotateView(1, 0, 0, 90, 0).y, -1);
}

// One view to test: SetView's four arguments, the base point and whether upside-down views are
// allowed.
struct ViewRow {
    const char* name;
    Real h, v, d, a;
    Vec3 base;
    bool upsideDown;
};

const ViewRow kViews[] = {
    {"default", 30, 20, 25, 30, {0, 0, 0}, false},
    {"preset 2 with base point", -70, 20, 25, 30, {1, 2, 3}, false},
    {"close and wide from below", 60, -45, 8, 60, {0, 0, -1}, false},
    {"from the side", -90, 0, 25, 30, {0, 0, 0}, false},
    {"from the top", -90, 90, 25, 30, {0, 0, 0}, false},
    {"from below", 150, -90, 40, 20, {0.5L, 0, 0}, false},
    {"upside down", 10, 135, 30, 45, {0, 0, 0}, true},
    {"parallel button", 0, 30, 10000, 0.05L, {0, 0, 0}, false},
};

// Test points, each asserted to project as effective in every row.
const Vec3 kPoints[] = {{1, 2, 3}, {-2.5L, 0.25L, 1}, {4, -3, -2}, {0.1L, 0.2L, 0.7L}};

TEST_F(ProjectionTest, InverseOnPlaneUndoesProject) {
    for (const ViewRow& row : kViews) {
        doc.view.UpsideDownAllowed = row.upsideDown;
        SetView(row.h, row.v, row.d, row.a);
        view.SetBasePoint(ToValue(row.base));
        for (const Vec3& p : kPoints) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(static_cast<double>(p.x)));
            const TValue s = view.Project(p.x, p.y, p.z);
            ASSERT_TRUE(s.effective);
            // Feeding the screen coordinates back with the known z recovers x and y within 1e-9,
            // and z comes back exactly.
            const TValue back = view.InverseOnPlane(s.value, s.Ivalue, p.z);
            ASSERT_TRUE(back.effective);
            EXPECT_NEAR(back.value, p.x, 1e-9);
            EXPECT_NEAR(back.Ivalue, p.y, 1e-9);
            EXPECT_EQ(back.JValue, p.z);
        }
    }
}

TEST_F(ProjectionTest, InverseOnVerticalUndoesProject) {
    for (const ViewRow& row : kViews) {
        // Views straight up or down are skipped, since there the height does not show on screen.
        if (row.v == 90 || row.v == -90) continue;
        doc.view.UpsideDownAllowed = row.upsideDown;
        SetView(row.h, row.v, row.d, row.a);
        view.SetBasePoint(ToValue(row.base));
        for (const Vec3& p : kPoints) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(static_cast<double>(p.x)));
            const TValue s = view.Project(p.x, p.y, p.z);
            // Given x, y and the vertical screen coordinate, the inverse returns x unchanged and
            // recovers z within 1e-9.
            const TValue back = view.InverseOnVertical(p.x, p.y, s.Ivalue);
            ASSERT_TRUE(back.effective);
            EXPECT_EQ(back.value, p.x);
            EXPECT_NEAR(back.JValue, p.z, 1e-9);
        }
    }
}

TEST_F(ProjectionTest, DegenerateInversesAreUndefined) {
    SetView(-90, 90, 25, 30);
    EXPECT_FALSE(view.InverseOnVertical(1, 2, 0.5L).effective);  // straight down: height does not show
    SetView(0, 0, 25, 30);
    EXPECT_FALSE(view.InverseOnPlane(1, 0, 0).effective);  // the horizon of the base plane
    // A zoom of 0 leaves both inverses undefined.
    doc.view.ViewZoom = 0;
    EXPECT_FALSE(view.InverseOnPlane(1, 1, 0).effective);
    EXPECT_FALSE(view.InverseOnVertical(1, 1, 1).effective);
}

TEST_F(ProjectionTest, FarPointAndVisibleSegmentEnds) {
    const Real D = doc.view.ViewD;
    const TValue P = Vector(1, 1, 0);
    const TValue Q{DimVector, -3, 4, 30, false};
    // Q lies behind the eye (JValue 30 > ViewD 25); the far point sits just in front of the eye,
    // its offset from P keeping Q - P's 4:3 ratio with the sign flipped: +4000/7 and -3000/7.
    const TValue far = view.FarPointToward(P, Q);
    EXPECT_TRUE(far.effective);
    EXPECT_NEAR(far.value, 1 + 4000.0L / 7, 1e-12);
    EXPECT_NEAR(far.Ivalue, 1 - 3000.0L / 7, 1e-12);
    EXPECT_EQ(far.JValue, D - 1e-11L);
    // If Q has P's screen coordinates the far point is P itself.
    const TValue same = view.FarPointToward(P, TValue{DimVector, 1, 1, 30, false});
    EXPECT_EQ(same.value, 1);
    EXPECT_EQ(same.Ivalue, 1);

    TValue a = P, b = Q;
    // VisibleSegmentEnds replaces whichever end lies behind the eye with the far point, returns
    // false when both do, and leaves two visible ends alone.
    EXPECT_TRUE(view.VisibleSegmentEnds(a, b));
    EXPECT_EQ(b.value, far.value);
    EXPECT_EQ(a.value, 1);
    a = Q, b = P;
    EXPECT_TRUE(view.VisibleSegmentEnds(a, b));
    EXPECT_EQ(a.value, far.value);
    a = Q, b = Q;
    EXPECT_FALSE(view.VisibleSegmentEnds(a, b));
    a = P, b = Vector(2, 2, 0);
    EXPECT_TRUE(view.VisibleSegmentEnds(a, b));
    EXPECT_EQ(b.value, 2);
}

TEST_F(ProjectionTest, LineEndTowardTheThreeCases) {
    const Real D = doc.view.ViewD;  // 25
    const TValue A = Vector(1, 2, 0);
    // Both ends in front and the line running away: the vanishing point is (dB·B - dA·A)/(dB - dA)
    // with distances dA = 25, dB = 30, giving (60 - 25)/5 = 7 and (30 - 50)/5 = -4, at depth
    // -1e11.
    const TValue vanishing = view.LineEndToward(A, Vector(2, 1, -5));
    EXPECT_TRUE(vanishing.effective);
    EXPECT_NEAR(vanishing.value, 7, 1e-15);
    EXPECT_NEAR(vanishing.Ivalue, -4, 1e-15);
    EXPECT_EQ(vanishing.JValue, -1e11L);

    // A line heading toward the eye ends just in front of it, at depth D - 1e-11.
    const TValue towards = view.LineEndToward(A, Vector(3, 2, 10));
    EXPECT_TRUE(towards.effective);
    EXPECT_EQ(towards.value, 1001);
    EXPECT_EQ(towards.Ivalue, 2);
    EXPECT_EQ(towards.JValue, D - 1e-11L);

    // An end exactly at the eye's depth gives no usable end: the result is not effective and
    // carries B's value.
    const TValue atEye = view.LineEndToward(A, Vector(3, 2, 25));
    EXPECT_FALSE(atEye.effective);
    EXPECT_EQ(atEye.value, 3);
}

TEST_F(ProjectionTest, VanishingPointIsWhereTheLineRunsTo) {
    const Vec3 start{1, 2, 0.5L};
    const Vec3 direction{-1, -0.3L, 0.2L};  // away from the eye of the default view
    const TValue A = view.Project(start.x, start.y, start.z);
    const Vec3 next = start + direction;
    const TValue B = view.Project(next.x, next.y, next.z);
    const Vec3 distant = start + Real{1e9} * direction;
    const TValue limit = view.Project(distant.x, distant.y, distant.z);
    // LineEndToward on two projected points must match projecting a point 1e9 steps along the
    // line.
    const TValue end = view.LineEndToward(A, B);
    EXPECT_NEAR(end.value, limit.value, 1e-6);
    EXPECT_NEAR(end.Ivalue, limit.Ivalue, 1e-6);
}

TEST_F(ProjectionTest, HostileCoordinatesStayDefinedOrUndefined) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    doc.view.ViewD = 0.1L;
    // ApplyView is called after changing ViewD so the projections below use the distance 0.1.
    view.ApplyView(false);
    // Coordinates of 1e300 close to the eye still yield finite screen values.
    const TValue huge = view.Project(1e300L, -1e300L, 1e300L);
    EXPECT_TRUE(std::isfinite(huge.value) && std::isfinite(huge.Ivalue));
    // NaN, infinities and 1e4900 all project as not effective, non-finite input also gives value
    // 0, and pixel results stay within ±10000.
    for (Real c : {nan, inf, -inf, Real{1e4900L}}) {
        const TValue p = view.Project(c, 1, 1);
        EXPECT_FALSE(p.effective);
        if (!std::isfinite(c)) {
            EXPECT_EQ(p.value, 0);
        }
        const PixelPoint pixel = view.ProjectToPixel(c, c, c);
        EXPECT_LE(std::abs(pixel.x), 10000);
        EXPECT_LE(std::abs(pixel.y), 10000);
    }
    // An undefined vector and a scalar are both rejected.
    EXPECT_FALSE(view.Project(Undefined(DimVector)).effective);
    EXPECT_FALSE(view.Project(Scalar(1)).effective);
    doc.view.ViewD = -1;  // never produced by the view controls
    EXPECT_FALSE(view.Project(0, 0, 0).effective);
    // A far point toward an infinite end is not effective.
    EXPECT_FALSE(view.FarPointToward(Vector(0, 0, 0), TValue{DimVector, inf, 0, 30, false}).effective);
}

}  // namespace
}  // namespace vortan
