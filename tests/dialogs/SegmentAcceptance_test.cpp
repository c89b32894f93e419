/*
 * Table-driven tests of AcceptSegment and ParseVertices. They check how a vertex field is
 * validated and stored for each shape, against a document whose point slots 1 to 14 are defined.
 * Each row gives a shape and a field and expects either one of the message constants or, on
 * success, the stored letters read back through VertexText. Further tests check how far the parsed
 * vertices may reach, which form values reach the record, and which dialog panels each shape
 * shows.
 */
#include "dialogs/SegmentAcceptance.h"

#include <gtest/gtest.h>

#include <string>

namespace vortan {
namespace {

// The expected messages are compared verbatim against AcceptSegment's result, so these must match
// its text character for character.
constexpr char16_t kTooFew[] = u"頂点の数が足りません";
constexpr char16_t kTooMany[] = u"頂点が多すぎます";
constexpr char16_t kOdd[] = u"頂点の数は偶数でなければなりません";
constexpr char16_t kNeedTwo[] = u"２つ以上の頂点を指定してください";
constexpr char16_t kBad[] = u"頂点の指定が不正です";

// P, Q, R, S, T, U, V, A, B, C, D, E, F, G defined; H and the rest empty except O.
TDocument DocumentWithPoints() {
    TDocument doc;
    // Only the kind field is set. Slot 0 and every slot above 14 keep the default kind of a fresh
    // TDocument.
    for (int slot = 1; slot <= 14; ++slot) doc.PointFunctions[static_cast<std::size_t>(slot)].kind = KindPoint;
    return doc;
}

// message is empty when the row is expected to be accepted. Only then are vertices and the stored
// shape checked.
struct AcceptRow {
    const char* name;
    int shape;
    std::u16string field;
    std::u16string message;
    std::u16string vertices;  // the stored letters when accepted
};

class SegmentAcceptanceTable : public ::testing::TestWithParam<AcceptRow> {};

TEST_P(SegmentAcceptanceTable, ChecksCountAndLetters) {
    const AcceptRow& row = GetParam();
    const TDocument doc = DocumentWithPoints();
    SegmentForm form;
    form.shape = row.shape;
    form.vertices = row.field;
    // A default Tsegment stands for the record being edited, so every field not taken from the
    // form keeps its default.
    const SegmentAcceptance result = AcceptSegment(doc, Tsegment{}, form);
    EXPECT_EQ(result.message, row.message);
    // On a refusal the returned record is not inspected.
    if (row.message.empty()) {
        EXPECT_EQ(VertexText(result.record.vertex), row.vertices);
        EXPECT_EQ(result.record.SegType, row.shape);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SegmentAcceptanceTable,
    ::testing::Values(AcceptRow{"PolygonTwoLetters", ShapePolygon, u"PQ", kTooFew, u""},
                      AcceptRow{"PolygonFourLetters", ShapePolygon, u"PQRS", u"", u"PQRS"},
                      AcceptRow{"SegmentThreeLetters", ShapeSegment, u"PQR", kTooMany, u""},
                      AcceptRow{"SegmentTwoLetters", ShapeSegment, u"PQ", u"", u"PQ"},
                      AcceptRow{"PrismFive", ShapePrism, u"ABCDE", kTooFew, u""},
                      AcceptRow{"PrismSeven", ShapePrism, u"ABCDEFG", kOdd, u""},
                      AcceptRow{"PrismSix", ShapePrism, u"ABCDEF", u"", u"ABCDEF"},
                      AcceptRow{"PrismEight", ShapePrism, u"PQRSABCD", u"", u"PQRSABCD"},
                      AcceptRow{"SegmentBlankCounts", ShapeSegment, u"P Q", kTooMany, u""},
                      AcceptRow{"PolygonBlanksRemoved", ShapePolygon, u"P Q R", u"", u"PQR"},
                      AcceptRow{"UndefinedFigure", ShapeSegment, u"PH", kBad, u""},
                      AcceptRow{"NotALetter", ShapeArrow, u"P1", kBad, u""},
                      AcceptRow{"LowerCase", ShapeSegment, u"pq", u"", u"PQ"},
                      AcceptRow{"OriginAlwaysDefined", ShapeRay, u"OP", u"", u"OP"},
                      AcceptRow{"OneLetterAndBlank", ShapeSegment, u"P ", kNeedTwo, u""},
                      AcceptRow{"PyramidThree", ShapePyramid, u"PQR", kTooFew, u""},
                      AcceptRow{"PyramidFive", ShapePyramid, u"PQRST", u"", u"PQRST"},
                      AcceptRow{"AngleFour", ShapeAngle, u"PQRS", kTooMany, u""},
                      AcceptRow{"CircleThree", ShapeCircle, u"PQR", u"", u"PQR"},
                      AcceptRow{"PolylineLong", ShapePolyline, u"PQRSTUVABCDEFG", u"", u"PQRSTUVABCDEFG"},
                      AcceptRow{"SphereTwoAfterBlank", ShapeSphere, u" PQ", kTooMany, u""},
                      AcceptRow{"EmptyField", ShapeLine, u"", kTooFew, u""}),
    [](const ::testing::TestParamInfo<AcceptRow>& info) { return std::string(info.param.name); });

// ParseVertices itself returns no message for "P QR" on a segment and keeps only the first two
// letters. The kTooMany for "P Q" in the table therefore comes from AcceptSegment's own count of
// the field.
TEST(SegmentAcceptance, ShapesWithoutListKeepTwoLetters) {
    const TDocument doc = DocumentWithPoints();
    Tvertex vertex{};
    EXPECT_EQ(ParseVertices(doc, ShapeSegment, u"P QR", vertex), u"");
    EXPECT_EQ(VertexText(vertex), u"PQ");
    EXPECT_EQ(ParseVertices(doc, ShapePolygon, u"P QR", vertex), u"");
    EXPECT_EQ(VertexText(vertex), u"PQR");
}

TEST(SegmentAcceptance, ParsingNeverWritesPastTheVertexBytes) {
    const TDocument doc = DocumentWithPoints();
    Tvertex vertex{};
    // Forty copies of P, far more than one record can hold.
    const std::u16string field(40, u'P');
    EXPECT_EQ(ParseVertices(doc, ShapePolyline, field, vertex), u"");
    // The parse stops at kMaxVertices without reporting an error.
    EXPECT_EQ(CountVertices(vertex), kMaxVertices);
    // Index 26 has to stay zero, so the letters beyond the cap are not written past the end of the
    // vertex storage.
    EXPECT_EQ(vertex[26], 0);
}

TEST(SegmentAcceptance, RecordTakesCaptionOptionFrontBackAndPosition) {
    const TDocument doc = DocumentWithPoints();
    Tsegment edited;
    // colorno is not a form field, so the accepted record must keep the edited record's value of
    // 255.
    edited.colorno = 255;
    // Positional fields: shape, vertex letters, caption, the two flags checked by this test, and
    // label position 4.
    SegmentForm form{ShapeSegment, u"PQ", u"AB", true, true, 4};
    SegmentAcceptance result = AcceptSegment(doc, edited, form);
    ASSERT_EQ(result.message, u"");
    EXPECT_EQ(result.record.caption, u"AB");
    EXPECT_TRUE(result.record.option1);
    EXPECT_TRUE(result.record.frontBackOn);
    EXPECT_EQ(result.record.labelpos, 4);
    EXPECT_EQ(result.record.colorno, 255);

    // A polygon has no caption panel, so the caption typed in the form is dropped and a label
    // position of -1 is stored as 0.
    form = SegmentForm{ShapePolygon, u"PQR", u"AB", false, false, -1};
    result = AcceptSegment(doc, edited, form);
    ASSERT_EQ(result.message, u"");
    EXPECT_EQ(result.record.caption, u"");
    EXPECT_EQ(result.record.labelpos, 0);
}

// Expected panel visibility per shape. An empty option string means the shape has no option
// checkbox.
struct PanelRow {
    int shape;
    bool fill, secondFill, caption, frontBack;
    std::u16string option;
};

TEST(SegmentAcceptance, PanelsByShape) {
    const PanelRow rows[] = {
        {ShapeSegment, false, false, true, false, u""},
        {ShapeArrow, false, false, true, false, u""},
        {ShapeRectangle, false, false, false, true, u""},
        {ShapePolyline, false, false, false, true, u""},
        {ShapePolygon, true, true, false, true, u""},
        {ShapeAngle, true, true, true, true, u"動径を表示"},
        {ShapeRay, false, false, true, false, u""},
        {ShapeArc, true, true, true, true, u"動径を表示"},
        {ShapePyramid, true, true, false, true, u"側面だけ表示"},
        {ShapePrism, true, true, false, true, u"側面だけ表示"},
        {ShapeSphere, true, false, false, true, u"輪郭だけ表示"},
        {ShapeCircle, true, true, true, true, u""},
        {ShapePlane, true, true, true, true, u"正領域表示"},
        {ShapeRightAngle, false, false, true, true, u"動径を表示"},
    };
    for (const PanelRow& row : rows) {
        SCOPED_TRACE(row.shape);
        EXPECT_EQ(ShapeHasFill(row.shape), row.fill);
        EXPECT_EQ(ShapeHasSecondFill(row.shape), row.secondFill);
        EXPECT_EQ(ShapeHasCaption(row.shape), row.caption);
        EXPECT_EQ(ShapeHasFrontBack(row.shape), row.frontBack);
        EXPECT_EQ(ShapeOptionCaption(row.shape), row.option);
    }
}

}  // namespace
}  // namespace vortan
