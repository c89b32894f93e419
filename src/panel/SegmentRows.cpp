/*
 * Names, describes, places and edits the rows of connected figures. A segment number is in use
 * from 1 up to the document's LastNo, capped at kMaxSegments. The shown flags live in the caller's
 * array, not in the document; PlaceSegmentRows turns them into row positions. Deleting a row
 * shifts those flags so that each one stays with its segment.
 */
#include "panel/SegmentRows.h"

#include "panel/FigureRows.h"

namespace vortan {

namespace {

// Loops that count up with InUse stop at the first number past LastNo.
bool InUse(const TDocument& doc, int n) { return n >= 1 && n <= doc.Segments.LastNo && n <= kMaxSegments; }

const Tsegment& Segment(const TDocument& doc, int n) { return doc.Segments.Data[static_cast<std::size_t>(n)]; }

}  // namespace

std::u16string SegmentLetter(int n) {
    std::u16string letter = u"L";
    // Digits from std::to_string are ASCII, so widening each char gives the UTF-16 digit; 12 gives
    // "L12".
    for (char c : std::to_string(n)) letter.push_back(static_cast<char16_t>(c));
    return letter;
}

int SegmentByLetter(const TDocument& doc, const std::u16string& letter) {
    // Two or three characters allow one or two digits. "l7" gives 7 when in use; "L05" parses as
    // 5; "L0" gives 0 because InUse rejects 0.
    if (letter.size() < 2 || letter.size() > 3 || (letter[0] != u'L' && letter[0] != u'l')) return 0;
    int n = 0;
    for (std::size_t i = 1; i < letter.size(); ++i) {
        if (letter[i] < u'0' || letter[i] > u'9') return 0;
        n = n * 10 + (letter[i] - u'0');
    }
    return InUse(doc, n) ? n : 0;
}

std::u16string ShapeCaption(int segType) {
    switch (segType) {
        case ShapeSegment: return u"線分";
        case ShapeLine: return u"直線";
        case ShapeArrow: return u"矢線";
        case ShapeRectangle: return u"矩形";
        case ShapePolyline: return u"折れ線";
        case ShapePolygon: return u"多角形";
        case ShapeAngle: return u"角";
        case ShapeRay: return u"半直線";
        case ShapeArc: return u"円弧";
        case ShapePyramid: return u"角錐";
        case ShapePrism: return u"角柱";
        case ShapeSphere: return u"球";
        case ShapeCircle: return u"円";
        case ShapePlane: return u"平面";
        // ShapeRightAngle shares its caption with ShapeAngle.
        case ShapeRightAngle: return u"角";
        default: return u"";
    }
}

std::u16string SegmentRowText(const TDocument& doc, int n) {
    if (!InUse(doc, n)) return u"";
    const Tsegment& s = Segment(doc, n);
    std::u16string text = ShapeCaption(s.SegType) + u" ";
    // Vertices are read from index 1 up to the first 0 or kMaxVertices, and each is a figure slot
    // shown by its letter.
    for (int i = 1; i <= kMaxVertices && s.vertex[static_cast<std::size_t>(i)] != 0; ++i)
        text.push_back(TDocument::LetterOfFigure(s.vertex[static_cast<std::size_t>(i)]));
    // The caption, when present, follows two spaces.
    if (!s.caption.empty()) text += u"  " + s.caption;
    return text;
}

std::array<int, kMaxSegments + 1> PlaceSegmentRows(const TDocument& doc, const SegmentShownFlags& shown) {
    std::array<int, kMaxSegments + 1> positions{};
    int next = 0;
    // Hidden rows take no position: flags true, false, true for segments 1-3 give positions 1, 0,
    // 2.
    for (int n = 1; InUse(doc, n); ++n)
        if (shown[static_cast<std::size_t>(n)]) positions[static_cast<std::size_t>(n)] = ++next;
    return positions;
}

void SegmentLetterClick(Session& session, int n) {
    if (!InUse(session.doc, n)) return;
    Tsegment& s = session.doc.Segments.Data[static_cast<std::size_t>(n)];
    // Toggling visibility takes no snapshot and sets no modified flag.
    s.visible = !s.visible;
    session.doc.Observer().RedrawRequested();
}

bool DeleteSegmentRow(Session& session, int n, SegmentShownFlags& shown) {
    if (!InUse(session.doc, n)) return false;
    if (!session.messages.Confirm(kDeleteQuestion, MessageKind::Warning)) return false;
    session.doc.DeleteSegment(n, true);
    // The afterimage store's entry for n is cleared along with the segment.
    session.picture.Bpnt.ClearSeg(n);
    // Flag i takes flag i+1 from n on, and the freed last flag is set to shown.
    for (int i = n; i < kMaxSegments; ++i) shown[static_cast<std::size_t>(i)] = shown[static_cast<std::size_t>(i + 1)];
    shown[kMaxSegments] = true;
    session.doc.Observer().SegmentRowsChanged();
    session.doc.Observer().RedrawRequested();
    return true;
}

void ClearSegmentAfterimages(Session& session, int n) {
    // An n outside 1..kMaxSegments is ignored.
    if (n >= 1 && n <= kMaxSegments) session.picture.Bpnt.deleteSeg(n);
}

}  // namespace vortan
