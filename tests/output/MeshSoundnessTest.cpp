// The checks a reader of a solid makes, on triangle soups built by hand.
#include <gtest/gtest.h>

#include "output/MeshSoundness.h"

namespace vortan {
namespace {

using Corner = std::array<float, 3>;

// The origin and the three unit points, which are the corners of a tetrahedron of volume 1/6.
constexpr Corner O{0, 0, 0}, X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// A tetrahedron facing outwards.
TriangleSoup Tetrahedron(float shift = 0) {
    // Shifts only x, so Tetrahedron(3) lies apart from Tetrahedron().
    auto s = [shift](Corner c) { return Corner{c[0] + shift, c[1], c[2]}; };
    // Each edge shared by two faces appears once in each direction, as consistent winding needs.
    return {s(O), s(Y), s(X), s(O), s(X), s(Z), s(O), s(Z), s(Y), s(X), s(Y), s(Z)};
}

struct SoupCase {
    const char* name;
    TriangleSoup soup;
    bool closedSolid;
    // The expected counts, each compared separately below.
    std::size_t openEdges, overusedEdges, misoriented, degenerate, shells, invertedShells;
};

// Removes the three corners of the triangle at the given index. Index 3 is the X, Y, Z face, so
// its three edges are left open.
TriangleSoup Without(TriangleSoup soup, std::size_t triangle) {
    soup.erase(soup.begin() + static_cast<std::ptrdiff_t>(3 * triangle),
               soup.begin() + static_cast<std::ptrdiff_t>(3 * triangle + 3));
    return soup;
}

TriangleSoup Flipped(TriangleSoup soup) {
    // Swapping the second and third corners reverses every triangle.
    for (std::size_t i = 0; i < soup.size(); i += 3) std::swap(soup[i + 1], soup[i + 2]);
    return soup;
}

TriangleSoup Joined(TriangleSoup a, const TriangleSoup& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TriangleSoup OneFaceTurned() {
    TriangleSoup soup = Tetrahedron();
    // Reverses only the first face, so its three edges run the same way as those of their
    // neighbours.
    std::swap(soup[1], soup[2]);
    return soup;
}

TEST(MeshSoundness, FindsWhatAReaderOfASolidWouldFind) {
    // A reversed copy of the base face uses each of its edges a third time. The sliver's corners
    // lie on one line, and the last soup repeats a corner.
    const SoupCase cases[] = {
        {"closed tetrahedron", Tetrahedron(), true, 0, 0, 0, 0, 1, 0},
        {"two apart", Joined(Tetrahedron(), Tetrahedron(3)), true, 0, 0, 0, 0, 2, 0},
        {"inside out", Flipped(Tetrahedron()), false, 0, 0, 0, 0, 1, 1},
        {"one face missing", Without(Tetrahedron(), 3), false, 3, 0, 0, 0, 1, 1},
        {"one face turned", OneFaceTurned(), false, 0, 0, 3, 0, 1, 0},
        {"a face twice", Joined(Tetrahedron(), Flipped({O, Y, X})), false, 0, 3, 0, 0, 1, 0},
        {"a sliver", Joined(Tetrahedron(), {O, X, Corner{2, 0, 0}}), false, 2, 1, 0, 1, 1, 0},
        {"two corners one point", Joined(Tetrahedron(), {O, O, X}), false, 1, 1, 0, 1, 1, 0},
    };
    for (const SoupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshSoundness s = CheckSoundness(c.soup);
        EXPECT_EQ(s.ClosedSolid(), c.closedSolid);
        EXPECT_EQ(s.openEdges, c.openEdges);
        EXPECT_EQ(s.overusedEdges, c.overusedEdges);
        EXPECT_EQ(s.misoriented, c.misoriented);
        EXPECT_EQ(s.degenerate, c.degenerate);
        EXPECT_EQ(s.shells, c.shells);
        EXPECT_EQ(s.invertedShells, c.invertedShells);
    }
    // The unit tetrahedron holds 1/6.
    EXPECT_NEAR(CheckSoundness(Tetrahedron()).volume, 1.0 / 6, 1e-9);
    // An empty soup is never a closed solid.
    EXPECT_FALSE(CheckSoundness(TriangleSoup{}).ClosedSolid());
}

}  // namespace
}  // namespace vortan
