/*
 * Decides which controls the connected-figure dialog shows for each shape, and checks the dialog's
 * form before the record is stored. AcceptSegment starts from the edited record and sets the shape
 * and the front/back flag. It then refuses a vertex count that does not fit the shape before
 * parsing any letter. After that, ParseVertices fills the vertex slots and may return a refusal,
 * while the record still receives the caption, option and label position. An empty message means
 * the record was accepted.
 */
#include "dialogs/SegmentAcceptance.h"

#include <algorithm>

namespace vortan {

namespace {

constexpr char16_t kTooFewVertices[] = u"頂点の数が足りません";
constexpr char16_t kTooManyVertices[] = u"頂点が多すぎます";
constexpr char16_t kOddPrismVertices[] = u"頂点の数は偶数でなければなりません";
constexpr char16_t kNeedTwoVertices[] = u"２つ以上の頂点を指定してください";
constexpr char16_t kBadVertex[] = u"頂点の指定が不正です";

// Label positions 1-13 are kept; anything else, including 0 for no pressed button, stores 0.
constexpr int kSegmentLabelPositions = 13;

bool OneOf(int shape, std::initializer_list<int> shapes) {
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

// Blanks are the space, the tab and the ideographic space U+3000.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }

std::u16string WithoutBlanks(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text)
        if (!IsBlank(c)) out.push_back(c);
    return out;
}

}  // namespace

bool ShapeHasFill(int shape) {
    return OneOf(shape, {ShapePolygon, ShapeAngle, ShapeArc, ShapePyramid, ShapePrism, ShapeSphere, ShapeCircle,
                         ShapePlane});
}

bool ShapeHasSecondFill(int shape) { return ShapeHasFill(shape) && shape != ShapeSphere; }

bool ShapeHasCaption(int shape) {
    return !OneOf(shape, {ShapeRectangle, ShapePolyline, ShapePolygon, ShapePyramid, ShapePrism, ShapeSphere});
}

// Relies on the numeric order of the shape codes: the range from Rectangle to Angle, plus every
// code from Arc upward.
bool ShapeHasFrontBack(int shape) { return (shape >= ShapeRectangle && shape <= ShapeAngle) || shape >= ShapeArc; }

std::u16string ShapeOptionCaption(int shape) {
    switch (shape) {
        case ShapeAngle:
        case ShapeArc:
        case ShapeRightAngle: return u"動径を表示";
        case ShapePyramid:
        case ShapePrism: return u"側面だけ表示";
        case ShapeSphere: return u"輪郭だけ表示";
        case ShapePlane: return u"正領域表示";
        default: return u"";
    }
}

int RequiredVertexCount(int shape) {
    if (OneOf(shape, {ShapePolyline, ShapePolygon, ShapeAngle, ShapeArc, ShapeCircle, ShapePlane, ShapeRightAngle}))
        return 3;
    if (shape == ShapePyramid) return 4;
    if (shape == ShapePrism) return 6;
    // Every remaining shape needs two vertices.
    return 2;
}

bool ShapeTakesVertexList(int shape) {
    return OneOf(shape, {ShapePolyline, ShapePolygon, ShapeAngle, ShapeArc, ShapePyramid, ShapePrism, ShapeCircle,
                         ShapePlane, ShapeRightAngle});
}

std::u16string VertexText(const Tvertex& vertex) {
    std::u16string text;
    // Slots are read from index 1, and the list ends at the first 0.
    for (int i = 1; i <= kMaxVertices && vertex[static_cast<std::size_t>(i)] != 0; ++i)
        text.push_back(TDocument::LetterOfFigure(vertex[static_cast<std::size_t>(i)]));
    return text;
}

std::u16string VertexCountMessage(int shape, const std::u16string& field) {
    const int n = RequiredVertexCount(shape);
    // Length counts blanks, unlike ParseVertices. "AB C" is 4 long: a polygon accepts it, while an
    // angle refuses it as too many, although only three letters remain once the blank is dropped.
    const auto k = static_cast<long long>(field.size());
    if (k < n) return kTooFewVertices;
    if (k > n && !OneOf(shape, {ShapePolyline, ShapePolygon, ShapePyramid, ShapePrism})) return kTooManyVertices;
    // A prism also needs an even count, so 7 characters are refused and 8 are accepted.
    if (shape == ShapePrism && k % 2 != 0) return kOddPrismVertices;
    return u"";
}

std::u16string ParseVertices(const TDocument& doc, int shape, const std::u16string& field, Tvertex& vertex) {
    std::u16string letters = WithoutBlanks(field);
    // Shapes without a vertex list keep only their first two letters, and every list is cut to
    // kMaxVertices.
    if (!ShapeTakesVertexList(shape) && letters.size() > 2) letters.resize(2);
    if (letters.size() > static_cast<std::size_t>(kMaxVertices)) letters.resize(kMaxVertices);
    // Slots are cleared first, so none of the edited record's old vertices survive, even when the
    // field is refused.
    vertex.fill(0);
    if (letters.size() < 2) return kNeedTwoVertices;
    std::u16string message;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const int slot = doc.FigureByLetter(letters[i]);
        // A letter that names no figure stores 0, which also ends the list as VertexText reads it.
        // The refusal is set, but the remaining letters are still parsed.
        if (slot == 0) message = kBadVertex;
        vertex[i + 1] = static_cast<std::uint8_t>(slot);
    }
    return message;
}

SegmentAcceptance AcceptSegment(const TDocument& doc, const Tsegment& edited, const SegmentForm& form) {
    SegmentAcceptance result{u"", edited};
    Tsegment& seg = result.record;
    seg.SegType = static_cast<std::uint8_t>(form.shape);
    seg.frontBackOn = form.frontBack;
    result.message = VertexCountMessage(form.shape, form.vertices);
    // A count refusal returns before parsing, so the record keeps the edited vertex slots.
    if (!result.message.empty()) return result;
    result.message = ParseVertices(doc, form.shape, form.vertices, seg.vertex);
    // Shapes without a caption store an empty one, whatever the field held.
    seg.caption = ShapeHasCaption(form.shape) ? form.caption : u"";
    seg.option1 = form.option;
    seg.labelpos = form.labelPos >= 1 && form.labelPos <= kSegmentLabelPositions ? form.labelPos : 0;
    return result;
}

}  // namespace vortan
