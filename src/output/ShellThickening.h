#pragma once

#include "output/TriangleMesh.h"

namespace vortan {

enum class ThickeningProblem {
    None,
    Folded,           // the sheet folds back onto itself, or three sheets meet at an edge
    TooThick,         // the inner offset turns inside out where the sheet bends
    LargerThanSheet,  // the thickness exceeds the sheet's whole size
    Empty,            // nothing to thicken
};

struct ThickenedShell {
    MeshPart shell;
    ThickeningProblem problem = ThickeningProblem::None;
};

// An open sheet as a closed solid: its copies moved half the thickness to the
// front and to the back along the vertex normals, joined by side walls along the
// sheet's outer boundary and along every hole. Triangles of the back copy are
// marked back. A vertex where parts of the sheet meet only at a point is split
// (and its copies moved a hair apart), so that the solid has no pinched corner.
ThickenedShell ThickenSheet(const MeshPart& sheet, double thickness);

}  // namespace vortan
