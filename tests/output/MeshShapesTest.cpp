// Round solids and polyhedra: closed, facing outwards, and of the volume they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "output/MeshSoundness.h"
#include "output/Polyhedra.h"
#include "output/RoundSolids.h"
#include "output/ShellThickening.h"

namespace vortan {
namespace {

constexpr double kPi = std::numbers::pi;

// Returns count + 1 points around the z axis at height z. The last point repeats the first up to
// rounding, which closes the loop for a ring tube.
std::vector<MeshPoint> Circle(double radius, int count, double z = 0) {
    std::vector<MeshPoint> points;
    for (int i = 0; i <= count; ++i)
        points.push_back({radius * std::cos(2 * kPi * i / count), radius * std::sin(2 * kPi * i / count), z});
    return points;
}

// A zero volume skips the volume check and keeps only the closedness checks.
struct SolidCase {
    const char* name;
    MeshPart mesh;
    double volume;     // what the shape stands for
    double tolerance;  // relative: facets cut a little off round things
};

TEST(MeshShapes, SolidsAreClosedAndHoldTheirVolume) {
    // a and b are 30 apart along x.
    const MeshPoint a{1, 2, 3}, b{31, 2, 3};
    const std::vector<MeshPoint> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    std::vector<MeshPoint> squareTop = square;
    // The top square is shifted by (2, 1, 5). The slant keeps the height at 5, so the volume stays
    // 100 × 5.
    for (MeshPoint& p : squareTop) p = p + MeshPoint{2, 1, 5};
    // An L made of 20 by 20 minus a 10 by 10 corner, with area 300.
    const std::vector<MeshPoint> ell{{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}};
    std::vector<MeshPoint> ellTop = ell;
    for (MeshPoint& p : ellTop) p.z = 4;
    // The arrow's expected volume reads as a cylinder of length 23 plus a cone of radius 2.5 and
    // length 7 (π × 6.25 × 7 / 3). At a length of 4 the split is 2 plus 2. The ring is a torus, 2π
    // × 20 times π × 2². Either pyramid gives 100 × 12 / 3 = 400.
    const SolidCase cases[] = {
        {"sphere", SphereMesh(a, 10), 4.0 / 3 * kPi * 1000, 0.01},
        {"small sphere", SphereMesh(a, 0.01), 4.0 / 3 * kPi * 1e-6, 0.2},
        {"rod", RodMesh(a, b, 1, false), kPi * 30, 0.04},
        {"arrow", RodMesh(a, b, 1, true), kPi * 23 + kPi * 6.25 * 7 / 3, 0.04},
        {"arrow shorter than its head", RodMesh(a, a + MeshPoint{0, 0, 4}, 1, true), kPi * 2 + kPi * 6.25 * 2 / 3,
         0.04},
        {"tube along a bend", TubeMesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 10, 10}}, 0.5), 0, 0},
        {"ring-shaped tube", TubeMesh(Circle(20, 200), 2), 2 * kPi * 20 * kPi * 4, 0.03},
        {"helix tube",
         TubeMesh(
             [] {
                 std::vector<MeshPoint> p;
                 for (int i = 0; i <= 400; ++i)
                     p.push_back({10 * std::cos(i * 0.05), 10 * std::sin(i * 0.05), 0.2 * i});
                 return p;
             }(),
             1),
         0, 0},
        {"pyramid", PyramidMesh({3, 4, 12}, square), 100 * 12 / 3.0, 1e-9},
        {"pyramid given the other way round", PyramidMesh({3, 4, -12}, square), 100 * 12 / 3.0, 1e-9},
        {"slanted prism", PrismMesh(square, squareTop), 100 * 5, 1e-9},
        {"L-shaped prism", PrismMesh(ell, ellTop), 300 * 4, 1e-9},
        {"box", BoxMesh({-1, -2, -3}, {1, 2, 3}), 48, 1e-9},
        {"plate", ThickenSheet(PolygonSheet(ell), 1.5).shell, 300 * 1.5, 1e-9},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshSoundness s = CheckSoundness(ToSoup(c.mesh));
        EXPECT_TRUE(s.ClosedSolid()) << s.openEdges << " open, " << s.overusedEdges << " overused, " << s.misoriented
                                     << " misoriented, " << s.degenerate << " degenerate, " << s.invertedShells
                                     << " inverted";
        // Every case must be one connected shell.
        EXPECT_EQ(s.shells, 1u);
        if (c.volume > 0) {
            // The tolerance is relative, plus an absolute floor of 1e-9.
            EXPECT_NEAR(s.volume, c.volume, c.volume * c.tolerance + 1e-9);
        }
    }
}

// Each flat or broken input gives an empty mesh instead of a flat or broken solid.
TEST(MeshShapes, FlatOrBrokenSolidsGiveNothing) {
    const std::vector<MeshPoint> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const std::vector<MeshPoint> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The vertex order makes two edges cross at (5, 5).
    const std::vector<MeshPoint> bowTie{{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}};
    EXPECT_TRUE(PyramidMesh({5, 5, 0}, square).triangles.empty()) << "apex in the base's plane";
    EXPECT_TRUE(PyramidMesh({5, 5, 3}, line).triangles.empty()) << "base without area";
    EXPECT_TRUE(PrismMesh(square, square).triangles.empty()) << "no height";
    EXPECT_TRUE(TriangulatePolygon(bowTie).empty()) << "a polygon crossing itself";
    EXPECT_TRUE(RodMesh({1, 1, 1}, {1, 1, 1}, 1, false).triangles.empty());
    EXPECT_TRUE(TubeMesh({{1, 1, 1}, {1, 1, 1}}, 1).triangles.empty());
}

TEST(MeshShapes, PolygonsFaceTheWayTheirVerticesRun) {
    const std::vector<MeshPoint> ell{{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}};
    const MeshPart sheet = PolygonSheet(ell);
    // Six vertices give 6 − 2 = 4 triangles.
    ASSERT_EQ(sheet.triangles.size(), 4u);
    double area = 0;
    for (const MeshTriangle& t : sheet.triangles) {
        // The z of the cross product is twice the triangle's signed area in the xy plane. It is
        // positive when the corners run counter-clockwise seen from +z, as the L's vertices do.
        const MeshPoint n =
            Cross(sheet.vertices[t.v[1]] - sheet.vertices[t.v[0]], sheet.vertices[t.v[2]] - sheet.vertices[t.v[0]]);
        EXPECT_GT(n.z, 0);
        area += n.z / 2;
    }
    // The four areas add up to the L's 300.
    EXPECT_NEAR(area, 300, 1e-9);
}

TEST(MeshShapes, RoundnessFollowsTheSize) {
    // The count is clamped between the two bounds: a tiny radius gets 12 sides, a huge one 96.
    EXPECT_EQ(RoundSides(0.01, 12, 96), 12);
    EXPECT_EQ(RoundSides(1e9, 12, 96), 96);
    const int sides = RoundSides(10, 12, 96);
    // For radius 10 the chosen count is the smallest whose gap between arc and chord, r(1 −
    // cos(π/n)), stays within kRoundness. One side fewer must exceed it.
    EXPECT_LE(10 * (1 - std::cos(kPi / sides)), kRoundness);
    EXPECT_GT(10 * (1 - std::cos(kPi / (sides - 1))), kRoundness);
}

}  // namespace
}  // namespace vortan
