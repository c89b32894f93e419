/*
 * Counts the entries of a Tvertex over indices 1 to kMaxVertices: either the non-zero entries, or
 * those equal to one given point.
 */
#include "document/SegmentRecord.h"

namespace vortan {

int CountVertices(const Tvertex& vertex) {
    int n = 0;
    for (int i = 1; i <= kMaxVertices; ++i)
        if (vertex[static_cast<std::size_t>(i)] != 0) ++n;
    return n;
}

int CountOccurrences(int point, const Tvertex& vertex) {
    // Zero marks an empty entry, so asking for point 0 gives 0 instead of counting blanks.
    if (point == 0) return 0;
    int n = 0;
    for (int i = 1; i <= kMaxVertices; ++i)
        if (vertex[static_cast<std::size_t>(i)] == point) ++n;
    return n;
}

}  // namespace vortan
