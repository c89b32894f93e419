/*
 * Draws through MetafileCanvas with fixed text metrics and checks the EMF and WMF bytes it yields.
 * Draw runs a drawing function on a 320 by 240 canvas and returns both encodings. The readers from
 * MetafileTestSupport parse them into records, along with counts of live and peak objects. Each
 * test then looks up records by type and reads their fields at byte offsets. One table checks each
 * drawing for record types that must appear, balanced saves and restores, and no objects left at
 * the end. The others check headers, coordinates after an origin shift, and how text is encoded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MetafileTestSupport.h"
#include "output/MetafileCanvas.h"
#include "view/Pens.h"

namespace vortan {
namespace {

using testing::Bytes;
using testing::I16At;
using testing::I32At;
using testing::ReadEmf;
using testing::ReadMetafile;
using testing::ReadWmf;
using testing::U16At;
using testing::U32At;

// Ten pixels a character, 12 above the baseline and 4 below.
class FixedMeasurer final : public TextMeasurer {
public:
    // The width is 10 per UTF-16 code unit, so a character outside the basic plane, which takes
    // two units, measures 20. The height of 16 is the ascent of 12 plus the descent of 4.
    TextMetrics Measure(const Font&, const std::u16string& text) const override {
        return {10 * static_cast<int>(text.size()), 16, 12, 4};
    }
};

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Record type numbers, compared with the type field of each parsed record.
enum EmfType : std::uint32_t {
    kEmrPolygon = 3, kEmrPolyline = 4, kEmrIntersectClip = 30, kEmrSaveDc = 33, kEmrRestoreDc = 34,
    kEmrEllipse = 42, kEmrRoundRect = 44, kEmrFont = 82, kEmrText = 84, kEmrPolygon16 = 86,
    kEmrPolyline16 = 87, kEmrPatternBrush = 94, kEmrExtPen = 95,
};
enum WmfType : std::uint32_t {
    kMetaSaveDc = 0x001E, kMetaRestoreDc = 0x0127, kMetaPatternBrush = 0x0142, kMetaPen = 0x02FA,
    kMetaFont = 0x02FB, kMetaPolygon = 0x0324, kMetaPolyline = 0x0325, kMetaIntersectClip = 0x0416,
    kMetaEllipse = 0x0418, kMetaRoundRect = 0x061C, kMetaText = 0x0A32,
};

struct Pictures {
    Bytes emf;
    Bytes wmf;
};

// Both encodings are copied out before the measurer and the canvas go out of scope.
Pictures Draw(const std::function<void(Canvas&)>& draw) {
    const FixedMeasurer measurer;
    MetafileCanvas canvas(kWidth, kHeight, measurer);
    draw(canvas);
    return {canvas.EmfBytes(), canvas.WmfBytes()};
}

// Passes a vector's points as a pointer and a count.
void Line(Canvas& c, std::vector<PixelPoint> points) { c.Polyline(points.data(), static_cast<int>(points.size())); }
void Shape(Canvas& c, std::vector<PixelPoint> points) { c.Polygon(points.data(), static_cast<int>(points.size())); }

// Only the family is set, and the text's top-left is placed at (5, 5).
void Text(Canvas& c, const std::u16string& family, const std::u16string& text) {
    Font font;
    font.family = family;
    c.SetFont(font);
    c.TextOut(5, 5, text);
}

struct RecordCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    // Each listed type must occur at least once; other types may occur as well.
    std::vector<std::uint32_t> emfTypes;  // each must occur
    std::vector<std::uint32_t> wmfTypes;
};

const std::vector<RecordCase>& RecordCases() {
    // Built once and kept for the whole process. In the far polyline, 70000 and −50000 lie outside
    // −32768…32767, so EMF needs its 32-bit polyline record.
    static const std::vector<RecordCase> cases = {
        {"nothing", [](Canvas&) {}, {}, {}},
        {"polyline", [](Canvas& c) { Line(c, {{0, 0}, {100, 50}, {200, 10}}); }, {kEmrPolyline16}, {kMetaPolyline}},
        {"far polyline needs long points",
         [](Canvas& c) { Line(c, {{0, 0}, {70000, -50000}}); }, {kEmrPolyline}, {kMetaPolyline}},
        {"filled polygon",
         [](Canvas& c) {
             c.SetBrush({MakeColour(0, 128, 0), BrushStyle::Solid, 1});
             Shape(c, {{10, 10}, {90, 10}, {50, 80}});
         },
         {kEmrPolygon16}, {kMetaPolygon}},
        {"pattern brush",
         [](Canvas& c) {
             // With the pattern style, EMF must carry a pattern brush record before the polygon.
             c.SetBrush({MakeColour(0, 0, 255), BrushStyle::Pattern, 5});
             Shape(c, {{10, 10}, {90, 10}, {50, 80}});
         },
         {kEmrPatternBrush, kEmrPolygon16}, {kMetaPatternBrush, kMetaPolygon}},
        {"wide dashed pen",
         [](Canvas& c) {
             // Width 4 and a dash style must appear as an extended pen in EMF and a plain pen in
             // WMF.
             c.SetPen({MakeColour(255, 0, 0), 4, PenStyle::Dash, PenMode::Mask});
             Line(c, {{0, 0}, {100, 100}});
         },
         {kEmrExtPen, kEmrPolyline16}, {kMetaPen, kMetaPolyline}},
        {"ellipse and rounded box",
         [](Canvas& c) {
             c.Ellipse(10, 10, 60, 40);
             c.RoundRect(70, 10, 150, 60, 12, 8);
         },
         {kEmrEllipse, kEmrRoundRect}, {kMetaEllipse, kMetaRoundRect}},
        {"text", [](Canvas& c) { Text(c, u"Times New Roman", u"x=1"); }, {kEmrFont, kEmrText}, {kMetaFont, kMetaText}},
        {"clip set, replaced and cleared",
         [](Canvas& c) {
             // Setting, replacing and clearing the clip must produce save, intersect and restore
             // records in both formats.
             c.SetClipRect(0, 0, 100, 100);
             Line(c, {{0, 0}, {200, 200}});
             c.SetClipRect(50, 50, 150, 150);
             Line(c, {{0, 0}, {200, 200}});
             c.ClearClip();
         },
         {kEmrSaveDc, kEmrIntersectClip, kEmrRestoreDc}, {kMetaSaveDc, kMetaIntersectClip, kMetaRestoreDc}},
        {"clip left open at the end",
         [](Canvas& c) {
             // No ClearClip follows, yet a restore must still appear, so the output closes the
             // open clip by itself.
             c.SetClipRect(0, 0, 100, 100);
             Line(c, {{0, 0}, {200, 200}});
         },
         {kEmrSaveDc, kEmrRestoreDc}, {kMetaSaveDc, kMetaRestoreDc}},
        // Many pens inside a clip: the objects selected before it must survive until it is lifted.
        {"many pens, brushes and fonts around a clip",
         [](Canvas& c) {
             c.SetPen({MakeColour(1, 2, 3), 2, PenStyle::Solid, PenMode::Copy});
             Line(c, {{0, 0}, {10, 10}});
             c.SetClipRect(0, 0, 100, 100);
             // Forty rounds each select a new pen, brush and font, far more than the peak of 21
             // objects allowed below.
             for (int i = 0; i < 40; ++i) {
                 c.SetPen({MakeColour(i, 0, 0), 1 + i % 3, PenStyle::Solid, PenMode::Copy});
                 c.SetBrush({MakeColour(0, i, 0), i % 2 ? BrushStyle::Solid : BrushStyle::Pattern, 2 + i % 7});
                 Shape(c, {{i, 0}, {i + 10, 0}, {i, 10}});
                 c.FillRect(i, 20, i + 5, 25, MakeColour(0, 0, i));
                 Font font;
                 font.pixelSize = 10 + i;
                 c.SetFont(font);
                 c.TextOut(i, 40, u"a");
             }
             c.ClearClip();
             Line(c, {{0, 0}, {10, 10}});
         },
         {kEmrPolygon16, kEmrText}, {kMetaPolygon, kMetaText}},
    };
    return cases;
}

TEST(MetafileCanvasTest, RecordsAreWellFormedAndObjectsBalanced) {
    for (const RecordCase& row : RecordCases()) {
        SCOPED_TRACE(row.name);
        const Pictures pictures = Draw(row.draw);
        const ReadMetafile emf = ReadEmf(pictures.emf);
        const ReadMetafile wmf = ReadWmf(pictures.wmf);
        EXPECT_EQ(emf.problem, "");
        EXPECT_EQ(wmf.problem, "");
        // No object that was created may still exist when the picture ends.
        EXPECT_EQ(emf.liveAtEnd, 0);
        EXPECT_EQ(wmf.liveAtEnd, 0);
        // A handful of each kind at most, however many were asked for.
        EXPECT_LE(emf.peakObjects, 21);
        EXPECT_LE(wmf.peakObjects, 21);
        for (std::uint32_t type : row.emfTypes) EXPECT_GT(emf.Count(type), 0) << "EMF record " << type;
        for (std::uint32_t type : row.wmfTypes) EXPECT_GT(wmf.Count(type), 0) << "WMF record " << type;
        // Every saved state is restored, whether or not the clip was cleared.
        EXPECT_EQ(emf.Count(kEmrSaveDc), emf.Count(kEmrRestoreDc));
        EXPECT_EQ(wmf.Count(kMetaSaveDc), wmf.Count(kMetaRestoreDc));
    }
}

TEST(MetafileCanvasTest, HeadersDescribeThePicture) {
    const Pictures pictures = Draw([](Canvas& c) { Line(c, {{0, 0}, {10, 10}}); });
    const testing::EmfHeader emf = testing::ReadEmfHeader(pictures.emf);
    EXPECT_EQ(emf.signature, 0x464D4520u);
    const std::vector<std::int32_t> bounds(emf.bounds, emf.bounds + 4), frame(emf.frame, emf.frame + 4);
    // EMF bounds are inclusive, so a 320 by 240 picture ends at 319 and 239.
    EXPECT_EQ(bounds, (std::vector<std::int32_t>{0, 0, kWidth - 1, kHeight - 1}));
    // Hundredths of a millimetre at 96 dots per inch.
    EXPECT_EQ(frame, (std::vector<std::int32_t>{0, 0, 8467, 6350}));
    EXPECT_GE(emf.handles, 2u);

    const testing::WmfHeader wmf = testing::ReadWmfHeader(pictures.wmf);
    EXPECT_EQ(wmf.key, 0x9AC6CDD7u);
    // The WMF box gives edges, 0 to 320 and 0 to 240, rather than inclusive last pixels.
    EXPECT_EQ(std::vector<int>(wmf.box, wmf.box + 4), (std::vector<int>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(wmf.inch, 96u);
    // The stored header checksum must equal the one the reader recomputes.
    EXPECT_EQ(wmf.checksum, wmf.computedChecksum);
    EXPECT_EQ(wmf.type, 1u);
    EXPECT_EQ(wmf.headerWords, 9u);
    EXPECT_EQ(wmf.version, 0x0300u);
    EXPECT_GE(wmf.objects, 1u);
}

// Points land where the origin shift puts them; a fill covers exactly its rectangle.
TEST(MetafileCanvasTest, GeometryFollowsTheOrigin) {
    const Pictures pictures = Draw([](Canvas& c) {
        // The origin (10, 20) is added to every point, so (1, 2) and (30, 40) become (11, 22) and
        // (40, 60).
        c.SetOrigin(10, 20);
        Line(c, {{1, 2}, {30, 40}});
        c.SetOrigin(0, 0);
        c.FillRect(5, 6, 50, 60, MakeColour(255, 0, 0));
    });
    const ReadMetafile emf = ReadEmf(pictures.emf);
    const testing::MetaRecord* line = emf.First(kEmrPolyline16);
    ASSERT_NE(line, nullptr);
    // After the type, the size and 16 bytes of bounds, the point count sits at offset 24, and the
    // 16-bit x, y pairs follow from 28.
    EXPECT_EQ(U32At(line->data, 24), 2u);
    EXPECT_EQ(std::vector<int>({I16At(line->data, 28), I16At(line->data, 30), I16At(line->data, 32),
                                I16At(line->data, 34)}),
              (std::vector<int>{11, 22, 40, 60}));
    const testing::MetaRecord* fill = emf.First(kEmrPolygon16);
    ASSERT_NE(fill, nullptr);
    // FillRect comes out as a 16-bit polygon whose bounds at offsets 8 to 20 equal the rectangle,
    // because the origin was reset to 0, 0 first.
    EXPECT_EQ(std::vector<int>({I32At(fill->data, 8), I32At(fill->data, 12), I32At(fill->data, 16),
                                I32At(fill->data, 20)}),
              (std::vector<int>{5, 6, 50, 60}));

    const ReadMetafile wmf = ReadWmf(pictures.wmf);
    const testing::MetaRecord* wline = wmf.First(kMetaPolyline);
    ASSERT_NE(wline, nullptr);
    // In the WMF record the parameters start at offset 6, after the 4-byte size and 2-byte
    // function: the count 2, then the same shifted points.
    EXPECT_EQ(std::vector<int>({I16At(wline->data, 6), I16At(wline->data, 8), I16At(wline->data, 10),
                                I16At(wline->data, 12), I16At(wline->data, 14)}),
              (std::vector<int>{2, 11, 22, 40, 60}));
}

struct TextCase {
    const char* name;
    std::u16string family;
    std::u16string text;
    std::u16string emfText;          // as the EMF stores it (UTF-16)
    std::vector<std::uint8_t> wmfText;  // as the WMF stores it
    // The character set byte that the WMF font record must carry.
    int wmfCharset;
};

TEST(MetafileCanvasTest, TextIsStoredReadablyInEachFormat) {
    // The cases differ mainly in how the WMF side must encode the text. For the Symbol face, the
    // EMF must store a different character from the one drawn.
    const std::vector<TextCase> cases = {
        {"ascii", u"Times New Roman", u"x=1", u"x=1", {'x', '=', '1'}, 0},
        {"latin signs stay in the ANSI page", u"Times New Roman", u"3×4°–", u"3×4°–",
         {'3', 0xD7, '4', 0xB0, 0x96}, 0},
        {"minus sign", u"Times New Roman", u"−1", u"−1", {'-', '1'}, 0},
        {"japanese", u"ＭＳ Ｐゴシック", u"曲面", u"曲面", {0x8B, 0xC8, 0x96, 0xCA}, 128},
        {"symbol face shows greek", u"Symbol", u"a", u"α", {0x83, 0xBF}, 128},
        {"missing character", u"Times New Roman", u"\U0001F600", u"\U0001F600", {'?'}, 128},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Pictures pictures = Draw([&](Canvas& c) { Text(c, row.family, row.text); });
        const ReadMetafile emf = ReadEmf(pictures.emf);
        const testing::MetaRecord* text = emf.First(kEmrText);
        ASSERT_NE(text, nullptr);
        // In the EMF text record the character count sits at 44 and the string's offset at 48,
        // both from the record's start. The string is UTF-16.
        const std::uint32_t chars = U32At(text->data, 44), offset = U32At(text->data, 48);
        std::u16string stored;
        for (std::uint32_t i = 0; i < chars; ++i) stored += static_cast<char16_t>(U16At(text->data, offset + 2 * i));
        EXPECT_EQ(stored, row.emfText);
        // The reference point is the baseline: top 5 plus the ascent.
        EXPECT_EQ(I32At(text->data, 40), 17);
        // Advances add up to the measured width.
        const std::uint32_t dx = U32At(text->data, 72);
        int sum = 0;
        for (std::uint32_t i = 0; i < chars; ++i) sum += I32At(text->data, dx + 4 * i);
        EXPECT_EQ(sum, 10 * static_cast<int>(row.text.size()));

        const ReadMetafile wmf = ReadWmf(pictures.wmf);
        const testing::MetaRecord* wtext = wmf.First(kMetaText);
        const testing::MetaRecord* font = wmf.First(kMetaFont);
        ASSERT_NE(wtext, nullptr);
        ASSERT_NE(font, nullptr);
        // In the WMF text record, y sits at 6, the byte length at 10, and the string starts at 14.
        // The byte length, not the character count, bounds the comparison.
        const std::size_t length = static_cast<std::size_t>(I16At(wtext->data, 10));
        EXPECT_EQ(Bytes(wtext->data.begin() + 14, wtext->data.begin() + 14 + static_cast<std::ptrdiff_t>(length)),
                  row.wmfText);
        EXPECT_EQ(I16At(wtext->data, 6), 17);
        // The font record's parameters start at 6. Five 16-bit values and three one-byte flags
        // come before the character set, so it sits at 6 + 13.
        EXPECT_EQ(static_cast<int>(font->data[6 + 13]), row.wmfCharset);
    }
}

}  // namespace
}  // namespace vortan
