#pragma once

#include "output/TriangleMesh.h"
#include "view/PointValue.h"

namespace vortan {

// A sampled surface as an open sheet of triangles.
struct GridSheet {
    MeshPart sheet;
    bool tooLarge = false;  // a defined sample lies beyond kCoordinateLimit millimetres
    // One grid edge meets the opposite one with front and back exchanged (as in a
    // Moebius strip): the sheet has no outside, so it cannot be thickened.
    bool twisted = false;
};

// Two triangles for every grid cell whose four corners are defined, each facing the
// front side of the drawing (towards d/d(first parameter) x d/d(second parameter)).
// Samples that the parametrisation makes one point are joined: opposite grid edges
// that meet (a surface of revolution's seam) and rows or columns that shrink to a
// point (a pole). Other samples that merely coincide are kept apart, so a surface
// that touches itself stays as it was drawn. Positions are scaled to millimetres.
GridSheet BuildGridSheet(const Tlocus& locus, double millimetresPerUnit);

// A position in millimetres; false when it lies beyond kCoordinateLimit (or is not finite).
bool ToMillimetres(Real x, Real y, Real z, double millimetresPerUnit, MeshPoint& out);

// Whether a triangle has an area worth drawing: its height is not below a small
// fraction of its longest edge (a stricter bound than the checks of written files).
bool HasArea(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c);

// Drops the vertices no triangle uses and renumbers the rest.
void DropUnusedVertices(MeshPart& part);

}  // namespace vortan
