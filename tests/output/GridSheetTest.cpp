// Sampled surfaces as sheets, and sheets thickened into closed solids.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MeshTestSupport.h"
#include "output/GridSheet.h"
#include "output/ShellThickening.h"

namespace vortan {
namespace {

using meshtest::GridOf;

// Pi at the precision of Real.
constexpr Real kPi = std::numbers::pi_v<Real>;

// A surface P(s, t) sampled on [s0, s1] x [t0, t1] with n x m samples, the way the
// sampler lays it out: one row per t, samples along s.
Tlocus Sampled(int n, int m, Real s0, Real s1, Real t0, Real t1,
               const std::function<std::optional<Vec3>(Real s, Real t)>& P) {
    // Produces m rows of n samples. Column c maps linearly from s0 (c = 0) to s1 (c = n - 1), so n
    // and m must be at least 2. For example, 9 samples on [-3, 3] are 0.75 apart.
    return GridOf(m, n, [&](int r, int c) { return P(s0 + (s1 - s0) * c / (n - 1), t0 + (t1 - t0) * r / (m - 1)); });
}

std::optional<Vec3> Saddle(Real s, Real t) { return Vec3{s, t, (s * s - t * t) / 4}; }

// A surface of revolution around the z axis; the profile meets the axis at both ends
// when closed, like a sphere.
std::optional<Vec3> Revolution(Real s, Real t, bool closed) {
    // When closed, r = sin s and z = -cos s on [0, π] give the unit sphere, with r = 0 at both
    // poles. When open, r stays between 0.5 and 1.5 while z = s.
    const Real r = closed ? std::sin(s) : 1 + std::sin(2 * s) / 2;
    return Vec3{r * std::cos(t), r * std::sin(t), closed ? -std::cos(s) : s};
}

// Checks the part after converting it to a triangle soup.
MeshSoundness Checked(const MeshPart& part) { return CheckSoundness(ToSoup(part)); }

TEST(GridSheet, TwoTrianglesPerCellFacingTheFront) {
    // 9 × 7 samples make 8 × 6 cells of two triangles each. The 28 border edges stay open, and s =
    // 3 scales to x = 30 mm.
    const GridSheet grid = BuildGridSheet(Sampled(9, 7, -3, 3, -3, 3, Saddle), 10);
    EXPECT_EQ(grid.sheet.triangles.size(), 2u * 8 * 6);
    EXPECT_EQ(grid.sheet.vertices.size(), 9u * 7);
    // The front is where dP/ds x dP/dt points: (-s/2, t/2, 1) for the saddle.
    for (const MeshTriangle& t : grid.sheet.triangles) {
        const MeshPoint& a = grid.sheet.vertices[t.v[0]];
        // The front normal (-s/2, t/2, 1) always has z = 1, so every triangle's cross product
        // points up.
        EXPECT_GT(Cross(grid.sheet.vertices[t.v[1]] - a, grid.sheet.vertices[t.v[2]] - a).z, 0);
    }
    // Millimetres: 10 per unit.
    EXPECT_NEAR(grid.sheet.vertices.back().x, 30, 1e-9);
    const MeshSoundness s = Checked(grid.sheet);
    EXPECT_EQ(s.degenerate, 0u);
    EXPECT_EQ(s.misoriented, 0u);
    EXPECT_EQ(s.openEdges, 2u * (8 + 6));
}

TEST(GridSheet, CellsWithAnUndefinedCornerAreLeftOut) {
    const Tlocus locus = GridOf(5, 5, [](int r, int c) -> std::optional<Vec3> {
        if (r == 2 && c == 2) return std::nullopt;
        return Vec3{Real(c), Real(r), 0};
    });
    // The undefined sample at (2,2) is a corner of 4 of the 16 cells, leaving 12 cells. A
    // coordinate of 1e400 marks the sheet as too large.
    EXPECT_EQ(BuildGridSheet(locus, 1).sheet.triangles.size(), 2u * (16 - 4));
    const Tlocus nothing = GridOf(3, 3, [](int, int) -> std::optional<Vec3> { return std::nullopt; });
    EXPECT_TRUE(BuildGridSheet(nothing, 1).sheet.triangles.empty());
    const Tlocus huge = GridOf(3, 3, [](int r, int c) -> std::optional<Vec3> { return Vec3{1e400L * r, Real(c), 0}; });
    EXPECT_TRUE(BuildGridSheet(huge, 1).tooLarge);
}

TEST(GridSheet, SeamsAndPolesAreJoined) {
    // 13 samples around, 9 along: the last column of angles is the first again.
    const GridSheet tube =
        BuildGridSheet(Sampled(9, 13, -2, 2, 0, 2 * kPi, [](Real s, Real t) { return Revolution(s, t, false); }), 10);
    // t = 2π repeats t = 0, so only 12 columns of angles are distinct: 9 × 12 vertices.
    EXPECT_EQ(tube.sheet.vertices.size(), 9u * 12);
    EXPECT_EQ(Checked(tube.sheet).openEdges, 2u * 12) << "only the two end circles are open";
    const GridSheet ball =
        BuildGridSheet(Sampled(9, 13, 0, kPi, 0, 2 * kPi, [](Real s, Real t) { return Revolution(s, t, true); }), 10);
    // The rows at s = 0 and s = π each collapse into one pole vertex, leaving 7 rows of 12 in
    // between.
    EXPECT_EQ(ball.sheet.vertices.size(), 2u + 7 * 12);
    EXPECT_EQ(Checked(ball.sheet).openEdges, 0u);
    EXPECT_FALSE(ball.twisted);
    // A Moebius strip meets itself with front and back exchanged.
    const GridSheet strip = BuildGridSheet(
        Sampled(5, 25, -0.3L, 0.3L, 0, 2 * kPi,
                [](Real s, Real t) {
                    // Because of t/2, the s direction has reversed by t = 2π, so the seam joins
                    // the front to the back.
                    const Real r = 1 + s * std::cos(t / 2);
                    return std::optional<Vec3>(Vec3{r * std::cos(t), r * std::sin(t), s * std::sin(t / 2)});
                }),
        10);
    EXPECT_TRUE(strip.twisted);
}

struct ThickCase {
    const char* name;
    Tlocus locus;
    double thickness;  // millimetres; the grids are scaled 10 mm to the unit
    ThickeningProblem problem;
    // The number of separate solids expected when thickening succeeds.
    std::size_t shells;
};

TEST(ShellThickening, SheetsBecomeClosedSolidsOrSayWhyNot) {
    const ThickCase cases[] = {
        {"saddle", Sampled(25, 25, -3, 3, -3, 3, Saddle), 2, ThickeningProblem::None, 1},
        {"open surface of revolution",
         Sampled(41, 25, -2, 2, 0, 2 * kPi, [](Real s, Real t) { return Revolution(s, t, false); }), 2,
         ThickeningProblem::None, 1},
        {"closed surface: a hollow ball",
         Sampled(25, 37, 0, kPi, 0, 2 * kPi, [](Real s, Real t) { return Revolution(s, t, true); }), 2,
         ThickeningProblem::None, 2},
        {"a hole where the surface is undefined",
         Sampled(21, 21, -2, 2, -2, 2,
                 [](Real s, Real t) -> std::optional<Vec3> {
                     if (s * s + t * t < 1) return std::nullopt;
                     return Vec3{s, t, s * t / 4};
                 }),
         1, ThickeningProblem::None, 1},
        {"two cells that meet only at a corner",
         GridOf(3, 3,
                [](int r, int c) -> std::optional<Vec3> {
                    // This removes (0,2) and (2,0). The two remaining cells share only the centre
                    // sample, so they thicken into 2 solids.
                    if (r + c == 2 && r != 1) return std::nullopt;
                    return Vec3{Real(c), Real(r), 0};
                }),
         1, ThickeningProblem::None, 2},
        {"folded back: x = s^2",
         Sampled(22, 5, -1, 1.1L, 0, 1,
                 [](Real s, Real t) {
                     // x = s² turns back at s = 0, so the sheet lies over itself.
                     return std::optional<Vec3>(Vec3{s * s, t, 0});
                 }),
         0.5, ThickeningProblem::Folded, 0},
        {"thicker than the bend: a thin tube",
         Sampled(9, 25, 0, 1, 0, 2 * kPi,
                 [](Real s, Real t) {
                     // A tube of radius 0.2 units, 2 mm, cannot be made 5 mm thick.
                     return std::optional<Vec3>(Vec3{0.2L * std::cos(t), 0.2L * std::sin(t), s});
                 }),
         5, ThickeningProblem::TooThick, 0},
        {"thicker than the whole surface", Sampled(5, 5, 0, 0.1L, 0, 0.1L, Saddle), 3,
         ThickeningProblem::LargerThanSheet, 0},
    };
    for (const ThickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GridSheet grid = BuildGridSheet(c.locus, 10);
        // Every case must yield a sheet, so any problem comes from the thickening itself.
        ASSERT_FALSE(grid.sheet.triangles.empty());
        const ThickenedShell shell = ThickenSheet(grid.sheet, c.thickness);
        EXPECT_EQ(shell.problem, c.problem);
        // A refused thickening has no solid whose soundness could be checked.
        if (c.problem != ThickeningProblem::None) continue;
        const MeshSoundness s = Checked(shell.shell);
        EXPECT_TRUE(s.ClosedSolid()) << s.openEdges << " open, " << s.overusedEdges << " overused, " << s.misoriented
                                     << " misoriented, " << s.degenerate << " degenerate, " << s.invertedShells
                                     << " inverted";
        if (c.shells > 0) {
            EXPECT_EQ(s.shells, c.shells);
        }
    }
}

TEST(ShellThickening, TheSolidIsAsThickAsAskedAndKeepsItsSides) {
    // A flat square 60 mm wide, 2 mm thick: front at z = +1, back at z = -1.
    const Tlocus square = GridOf(7, 7, [](int r, int c) { return std::optional<Vec3>(Vec3{Real(c), Real(r), 0}); });
    const ThickenedShell shell = ThickenSheet(BuildGridSheet(square, 10).sheet, 2);
    ASSERT_EQ(shell.problem, ThickeningProblem::None);
    EXPECT_NEAR(Checked(shell.shell).volume, 60 * 60 * 2, 1e-6);
    for (const MeshTriangle& t : shell.shell.triangles) {
        const MeshPoint& a = shell.shell.vertices[t.v[0]];
        const MeshPoint n = Cross(shell.shell.vertices[t.v[1]] - a, shell.shell.vertices[t.v[2]] - a);
        if (std::fabs(n.z) < 1e-9) continue;  // side walls
        // Half the thickness goes to each side: faces marked back point down and lie at -1 mm,
        // while front faces lie at +1 mm.
        EXPECT_EQ(t.back, n.z < 0);
        EXPECT_NEAR(a.z, t.back ? -1 : 1, 1e-9);
    }
}

}  // namespace
}  // namespace vortan
