#pragma once

#include <string>
#include <vector>

#include "document/Document.h"
#include "document/SegmentRecord.h"

namespace vortan {

// The caption field's list for a shape and the vertex field's text: live lengths, displacements
// and angles of the first vertices. The text after "//" labels the entry and is not drawn.
std::vector<std::u16string> SegmentCaptionPresets(int shape, const std::u16string& vertexField);

// The vertex field's menu: the letters of the defined figures not yet in the field (case ignored),
// then "O（原点）" while O is not in it. Choosing an entry inserts its first character.
std::vector<std::u16string> VertexMenuEntries(const TDocument& doc, const std::u16string& vertexField);

// "色・太さ・線種": the look of `from` (afterimage, both pens, fills and patterns, front/back) onto `to`.
void PasteSegmentStyle(const Tsegment& from, Tsegment& to);

}  // namespace vortan
