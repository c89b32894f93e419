#pragma once

#include <string>
#include <vector>

#include "document/SegmentRecord.h"
#include "output/SceneMesh.h"
#include "output/TriangleMesh.h"

namespace vortan {

// Why a shown figure has no triangles.
inline constexpr char16_t kNoSizeReason[] = u"長さも面積も体積もない";
inline constexpr char16_t kNotSolidReason[] = u"閉じた立体にできない";

// One connected figure as triangles, or why it has none.
struct SegmentMesh {
    MeshPart mesh;
    std::u16string reason;  // empty when the figure has triangles
    bool tooLarge = false;  // a size beyond kCoordinateLimit
};

// Connected figure seg with its vertices v in millimetres: segments, arrows, polylines,
// arcs and circles as tubes (a filled arc or circle with its sector or disc as a
// plate), straight lines and rays cut to the box of the picture's axes (half its
// side boxHalf), polygons, planes and flat rectangles as plates, pyramids, prisms,
// boxes and spheres as closed solids. Angle and right-angle marks, drawn at a size
// on the screen, have none.
SegmentMesh BuildSegmentMesh(const Tsegment& seg, const std::vector<MeshPoint>& v, const MeshOptions& options,
                             double boxHalf);

}  // namespace vortan
