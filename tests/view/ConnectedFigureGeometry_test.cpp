/*
 * Tests the free geometry helpers used for connected figures: how many points an arc gets, where
 * those points lie, when two arms give a usable arc frame, how a plane is cut by a cube, and how a
 * polygon is clipped to what lies in front of the eye before it becomes pixels. Most cases are
 * rows in a table, and each failure is tagged with its row name.
 */
#include "view/ConnectedFigureGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ViewTestSupport.h"

namespace vortan {
namespace {

// Compares points by the length of their difference, so the tolerance is a Euclidean distance and
// not a limit per coordinate.
bool Near(const Vec3& a, const Vec3& b, Real tolerance = 1e-12L) { return Norm(a - b) <= tolerance; }

bool Contains(const std::vector<Vec3>& points, const Vec3& p) {
    // Uses a looser tolerance of 1e-9 than Near's default, because points found by intersection
    // carry more rounding than points given outright.
    return std::any_of(points.begin(), points.end(), [&](const Vec3& q) { return Near(p, q, 1e-9L); });
}

TEST(ConnectedFigureGeometry, ArcPointCounts) {
    struct Row {
        const char* name;
        Real angle;
        int minimum;
        int expected;
    };
    // The second column acts as a floor: thirty degrees with a minimum of 12 stays at 12, while
    // the same angle with a minimum of 3 gets 8. A zero angle and a NaN angle both give back just
    // the minimum.
    const Row rows[] = {
        {"right angle", kPi / 2, 12, 24}, {"thirty degrees stays at the minimum", kPi / 6, 12, 12},
        {"straight angle", kPi, 12, 47},  {"hit test minimum", kPi / 6, 3, 8},
        {"zero angle", 0, 3, 3},          {"not a number", std::nan(""), 12, 12},
    };
    for (const Row& row : rows) EXPECT_EQ(ArcPointCount(row.angle, row.minimum), row.expected) << row.name;
}

TEST(ConnectedFigureGeometry, ArcPointsTurnTheFirstArmTowardsTheSecond) {
    const Vec3 centre{1, 2, 3};
    const Vec3 a{2, 0, 0};
    const Vec3 b{0, 5, 0};
    // The first arm a has length 2 and the second arm b has length 5, yet the last point is centre
    // + (0, 2, 0). The radius therefore comes from the first arm alone, and b supplies only a
    // direction, through the cross product and the angle.
    const std::vector<Vec3> points = ArcPoints(centre, a, Cross(a, b), AngleBetween(a, b), 24, 23);
    ASSERT_EQ(points.size(), 24u);
    EXPECT_TRUE(Near(points.front(), centre + a));
    EXPECT_TRUE(Near(points.back(), centre + Vec3{0, 2, 0}));
    // Every point, not only the two ends, must lie at the first arm's length from the centre.
    for (const Vec3& p : points) EXPECT_NEAR(static_cast<double>(Norm(p - centre)), 2.0, 1e-12);
}

TEST(ConnectedFigureGeometry, ArcFrameRejectsDegenerateArms) {
    struct Row {
        const char* name;
        Vec3 V2;
        Vec3 V3;
        bool expected;
    };
    // Any arm that is zero, parallel to the other (even pointing the opposite way), infinite or so
    // large that the cross product overflows must give no frame. Only two perpendicular unit arms
    // give one.
    const Row rows[] = {
        {"proper angle", {1, 0, 0}, {0, 1, 0}, true},
        {"first arm zero", {0, 0, 0}, {0, 1, 0}, false},
        {"second arm zero", {1, 0, 0}, {0, 0, 0}, false},
        {"parallel arms", {1, 0, 0}, {-2, 0, 0}, false},
        {"infinite arm", {INFINITY, 0, 0}, {0, 1, 0}, false},
        {"overflowing cross product", {1e4000L, 0, 0}, {0, 1e4000L, 0}, false},
    };
    for (const Row& row : rows) EXPECT_EQ(ArcFrame({0, 0, 0}, row.V2, row.V3).has_value(), row.expected) << row.name;
}

TEST(ConnectedFigureGeometry, PlaneInBox) {
    struct Row {
        const char* name;
        Vec3 P;
        Vec3 n;
        Real lo;
        std::vector<Vec3> expected;  // in any order; empty when nothing is cut
    };
    // The cube runs from lo to 5 on every axis, so lo = 0 leaves the first octant. The normal's
    // length and sign do not matter, as the face row with (0, 0, -2) shows. A plane that touches
    // only the corner (5, 5, 5) yields nothing, because a single point is no polygon.
    const std::vector<Row> rows = {
        {"horizontal plane", {0, 0, 0}, {0, 0, 1}, -5, {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}},
        {"first octant", {0, 0, 0}, {0, 0, 1}, 0, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}},
        {"plane along a face", {0, 0, 5}, {0, 0, -2}, -5, {{-5, -5, 5}, {5, -5, 5}, {5, 5, 5}, {-5, 5, 5}}},
        {"diagonal hexagon",
         {0, 0, 0},
         {1, 1, 1},
         -5,
         {{5, -5, 0}, {5, 0, -5}, {0, 5, -5}, {-5, 5, 0}, {-5, 0, 5}, {0, -5, 5}}},
        {"touching a corner only", {5, 5, 5}, {1, 1, 1}, -5, {}},
        {"outside the box", {0, 0, 6}, {0, 0, 1}, -5, {}},
        {"zero normal", {0, 0, 0}, {0, 0, 0}, -5, {}},
        {"undefined point", {NAN, 0, 0}, {0, 0, 1}, -5, {}},
    };
    for (const Row& row : rows) {
        const std::vector<Vec3> polygon = PlaneInBox(row.P, row.n, row.lo, 5);
        // The sizes are checked before membership, so a repeated point in the result cannot hide a
        // missing one.
        ASSERT_EQ(polygon.size(), row.expected.size()) << row.name;
        for (const Vec3& p : row.expected) EXPECT_TRUE(Contains(polygon, p)) << row.name;
    }
}

// Consecutive points of the cut go round the polygon: no diagonal is taken as a side.
TEST(ConnectedFigureGeometry, PlaneInBoxOrdersThePointsRound) {
    // The plane x + 2y + 3z = 0 cuts the cube [-1, 1]^3 through its centre, which gives a polygon
    // whose order can be checked.
    const std::vector<Vec3> polygon = PlaneInBox({0, 0, 0}, {1, 2, 3}, -1, 1);
    ASSERT_GE(polygon.size(), 3u);
    const Vec3 n{1, 2, 3};
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[(i + 1) % polygon.size()];
        const Vec3& c = polygon[(i + 2) % polygon.size()];
        // A negative triple product at every vertex means that each turn goes the same way around
        // n. If a diagonal had been taken as a side, at least one turn would change sign.
        EXPECT_LT(static_cast<double>(Dot(Cross(b - a, c - b), n)), 0.0) << i;
    }
}

// Joins the view fixture, which supplies view, with a gtest test so that TEST_F can be used.
struct VisiblePolygonTest : ViewFixture, ::testing::Test {};

TEST_F(VisiblePolygonTest, KeepsAPolygonInFrontOfTheEyeAndCutsTheRest) {
    const std::vector<Vec3> square{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // The square lies near the origin in front of the eye, so nothing is clipped and each pixel
    // must equal the plain projection of the same vertex, in the same order.
    const std::vector<PixelPoint> pixels = VisiblePolygonPixels(view, square);
    ASSERT_EQ(pixels.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(pixels[i], view.ProjectToPixel(square[i].x, square[i].y, square[i].z)) << i;

    const Vec3 eye = ToVec3(view.EyePoint);
    // The point lies on the far side of the eye from the origin, so a triangle that uses it passes
    // through the eye's position and has to be cut.
    const Vec3 away = eye + (eye - Vec3{0, 0, 0});
    const std::vector<Vec3> throughEye{{-1, -1, 0}, {1, -1, 0}, away};
    const std::vector<PixelPoint> cut = VisiblePolygonPixels(view, throughEye);
    // Cutting may add vertices but must leave at least a triangle, and every pixel must stay
    // within the view's coordinate limit.
    EXPECT_GE(cut.size(), 3u);
    const Real limit = view.CoordLimit();
    for (const PixelPoint& p : cut) {
        EXPECT_LE(std::abs(p.x), limit);
        EXPECT_LE(std::abs(p.y), limit);
    }

    const std::vector<Vec3> behind{away, away + Vec3{1, 0, 0}, away + Vec3{0, 1, 0}};
    // A triangle whose three corners all lie past the eye has nothing visible and gives no pixels.
    EXPECT_TRUE(VisiblePolygonPixels(view, behind).empty());
    const std::vector<Vec3> undefined{{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}};
    // A single NaN coordinate makes the whole polygon give no pixels.
    EXPECT_TRUE(VisiblePolygonPixels(view, undefined).empty());
}

}  // namespace
}  // namespace vortan
