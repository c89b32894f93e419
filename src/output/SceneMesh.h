#pragma once

#include <string>

#include "document/ViewSettings.h"
#include "output/TriangleMesh.h"

namespace vortan {

class Session;

// How the picture becomes a model. Lengths are in millimetres.
struct MeshOptions {
    double millimetresPerUnit = 0;  // 0: the picture's axes (11.2 of its scale units) become 100 mm long
    double thickness = 0;           // surfaces are open sheets when 0, closed shells this thick otherwise
    double tubeRadius = 1;          // curves, segments, lines, arrows, arcs and circles
    double pointRadius = 0;         // points as small spheres; 0 leaves them out
};

// Planes and polygons are plates this thick when no thickness is given.
inline constexpr double kDefaultPlateThickness = 1;
// The length the axes of the picture get in the model unless a scale is given.
inline constexpr double kDefaultAxisLength = 100;

// The scale at which the axes of the picture (from -5.6 to 5.6 scale units) are 100 mm long.
double DefaultMillimetresPerUnit(const TViewSettings& view);

struct SceneMeshResult {
    MeshModel model;
    std::u16string error;  // empty when the model could be built
};

// The figures the picture shows, with the current values of every name, as
// triangles: surfaces as sheets (or closed shells with a thickness), spheres,
// curves and segments as tubes, the solids among the connected figures as closed
// solids and planes and polygons as plates; points as small spheres when asked.
// The session's figure states and samples must be up to date (a drawn picture, or
// TPicture::EvaluateFigures). Every closed figure is checked as a reader of the
// written file would check it; a surface that cannot be made a solid, and a
// coordinate out of range, make the whole model fail with a message.
SceneMeshResult BuildSceneMesh(const Session& session, const MeshOptions& options);

}  // namespace vortan
