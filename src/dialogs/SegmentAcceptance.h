#pragma once

#include <string>

#include "document/Document.h"
#include "document/SegmentRecord.h"

namespace vortan {

// What the connected-figure dialog shows for a shape.
bool ShapeHasFill(int shape);
bool ShapeHasSecondFill(int shape);
bool ShapeHasCaption(int shape);
bool ShapeHasFrontBack(int shape);
// The caption of the shape's option box; empty when the shape has none.
std::u16string ShapeOptionCaption(int shape);

// The fewest vertices the shape needs.
int RequiredVertexCount(int shape);
// Whether the shape takes every vertex of the field rather than the first two.
bool ShapeTakesVertexList(int shape);

// The vertex field's text: the letters of the vertices in order, at most 25.
std::u16string VertexText(const Tvertex& vertex);

// The refusal of a vertex field whose length (blanks included) does not fit the shape; empty when it fits.
std::u16string VertexCountMessage(int shape, const std::u16string& field);
// Fills `vertex` with the figures the field's letters name (blanks removed, case ignored, only the first
// two for shapes without a vertex list). Returns the refusal, empty when every letter names a defined figure.
std::u16string ParseVertices(const TDocument& doc, int shape, const std::u16string& field, Tvertex& vertex);

// The dialog's controls that acceptance reads.
struct SegmentForm {
    int shape = ShapeSegment;
    std::u16string vertices;
    std::u16string caption;
    bool frontBack = false;
    bool option = false;
    int labelPos = 0;  // the pressed caption-position button, 0 for none
};

struct SegmentAcceptance {
    std::u16string message;  // empty when accepted
    Tsegment record;
};

// Checks the form and builds the record to store from the edited copy; shape 0 (deletion) is the caller's.
SegmentAcceptance AcceptSegment(const TDocument& doc, const Tsegment& edited, const SegmentForm& form);

}  // namespace vortan
