// Enhanced metafile records: 32-bit little-endian records, each a multiple of four bytes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "output/MetafileRecords.h"
#include "view/Pens.h"
#include "view/SymbolGlyphs.h"

namespace vortan {

namespace {

// Record type numbers, each written by Emr as the first 32-bit field of a record.
enum EmfRecordType : std::uint32_t {
    kEmrHeader = 1,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrEof = 14,
    kEmrSetBkMode = 18,
    kEmrSetPolyFillMode = 19,
    kEmrSetTextAlign = 22,
    kEmrSetTextColor = 24,
    kEmrIntersectClipRect = 30,
    kEmrSaveDc = 33,
    kEmrRestoreDc = 34,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRoundRect = 44,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
    kEmrCreateDibPatternBrushPt = 94,
    kEmrExtCreatePen = 95,
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
// Size of the fixed header fields that Header writes. The description string starts right after
// them, so this is also the description's offset.
constexpr std::uint32_t kHeaderBytes = 108;
constexpr std::uint32_t kStockWhiteBrush = 0x80000000;
constexpr std::uint32_t kStockBlackPen = 0x80000007;
constexpr std::uint32_t kStockSystemFont = 0x8000000D;
constexpr std::uint32_t kPsNull = 5;
constexpr std::uint32_t kPsGeometric = 0x10000;
constexpr std::uint32_t kBsSolid = 0;
constexpr std::uint32_t kBsNull = 1;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kOpaque = 2;
constexpr std::uint32_t kAlternate = 1;
constexpr std::uint32_t kTaBaseline = 24;
constexpr std::uint32_t kGmCompatible = 1;
// The reference device: a 96 dots-per-inch screen, whose millimetres come out whole.
constexpr int kDeviceWidth = 1920;
constexpr int kDeviceHeight = 1440;
// 1920 / 96 = 20 inches = 508 mm, and 1440 / 96 = 15 inches = 381 mm.
constexpr int kDeviceWidthMm = 508;
constexpr int kDeviceHeightMm = 381;
// Two null-terminated UTF-16 strings and a final null: 9 + 1 + 5 + 1 + 1 = 17 units, the count
// Header records. Appending u'\0' as a character keeps the nulls in the string.
const std::u16string kDescription = std::u16string(u"3D-VORTAN") + u'\0' + u"graph" + u'\0' + u'\0';

// Starts a record with its type and a zero size at byte offset 4. Put, or an explicit PutU32 in
// File and Header, later overwrites that size.
RecordBuilder Emr(std::uint32_t type) {
    RecordBuilder r;
    r.U32(type).U32(0);
    return r;
}

// Padding comes before the size is patched, so the recorded size includes the padding and stays a
// multiple of four.
void Put(RecordStream& out, RecordBuilder& r) {
    r.PadTo(4);
    r.PutU32(4, static_cast<std::uint32_t>(r.Size()));
    out.Append(r.Data());
}

// A record with one 32-bit parameter: 12 bytes.
void PutSimple(RecordStream& out, std::uint32_t type, std::uint32_t value) {
    RecordBuilder r = Emr(type);
    r.U32(value);
    Put(out, r);
}

// Four signed 32-bit values in the order left, top, right, bottom.
void Rect(RecordBuilder& r, const PixelRect& rect) {
    r.I32(rect.left).I32(rect.top).I32(rect.right).I32(rect.bottom);
}

// Returns an inverted rectangle (max, max, min, min) for no points. PutPoly never passes an empty
// list.
PixelRect BoundsOf(const std::vector<PixelPoint>& points) {
    PixelRect b{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                std::numeric_limits<int>::min()};
    for (const PixelPoint& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// Only the bounds are tested, because every point lies inside them, so all points fit in 16 bits
// exactly when the bounds do.
bool Fits16(const PixelRect& b) {
    return b.left >= std::numeric_limits<std::int16_t>::min() && b.top >= std::numeric_limits<std::int16_t>::min() &&
           b.right <= std::numeric_limits<std::int16_t>::max() && b.bottom <= std::numeric_limits<std::int16_t>::max();
}

// Short coordinates when they fit, which halves the size of a typical picture.
void PutPoly(RecordStream& out, std::uint32_t type16, std::uint32_t type32, const std::vector<PixelPoint>& points) {
    // An empty point list writes no record at all.
    if (points.empty()) return;
    const PixelRect bounds = BoundsOf(points);
    const bool small = Fits16(bounds);
    // For example, points (0, 0) and (40000, 5) have a right bound of 40000, above 32767, so the
    // 32-bit record type is used.
    RecordBuilder r = Emr(small ? type16 : type32);
    Rect(r, bounds);
    r.U32(static_cast<std::uint32_t>(points.size()));
    for (const PixelPoint& p : points) {
        if (small) {
            r.I16(p.x).I16(p.y);
        } else {
            r.I32(p.x).I32(p.y);
        }
    }
    Put(out, r);
}

// The solid style and any style not listed map to 0. None maps to the null pen style.
std::uint32_t PenStyleBits(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return 1;
    case PenStyle::Dot:
        return 2;
    case PenStyle::DashDot:
        return 3;
    case PenStyle::None:
        return kPsNull;
    default:
        return 0;
    }
}

// Keeps the low 24 bits, so the top byte of the colour reference is always zero.
std::uint32_t ColourRef(Colour c) { return static_cast<std::uint32_t>(c) & 0xFFFFFF; }

// Writes exactly `units` UTF-16 units and always leaves the last one zero. With 32 units and a
// 40-character face, the first 31 characters are copied and the name stays terminated.
void FaceName(RecordBuilder& r, const std::u16string& face, std::size_t units) {
    for (std::size_t i = 0; i < units; ++i) r.U16(i + 1 < units && i < face.size() ? face[i] : 0);
}

// The EMF form of MetafileFormat. It holds no data, so one constant instance serves every caller.
class EmfRecords final : public MetafileFormat {
public:
    // Width and height are not needed here. Alternate filling and baseline alignment are set
    // before any drawing, so the y that Text passes is a baseline.
    void Begin(RecordStream& out, int, int) const override {
        PutSimple(out, kEmrSetPolyFillMode, kAlternate);
        PutSimple(out, kEmrSetTextAlign, kTaBaseline);
    }

    // Thin pens are cosmetic; wide ones are geometric with round ends so that dashes keep their width.
    void CreatePen(RecordStream& out, int slot, const Pen& pen) const override {
        const std::uint32_t style = PenStyleBits(pen.style);
        if (pen.width <= 1 || style == kPsNull) {
            RecordBuilder r = Emr(kEmrCreatePen);
            // The cosmetic pen record: handle index, style, width as the point (1, 0), and colour.
            r.U32(Index(slot)).U32(style).I32(1).I32(0).U32(ColourRef(pen.colour));
            Put(out, r);
            return;
        }
        RecordBuilder r = Emr(kEmrExtCreatePen);
        // Handle index, then bitmap offsets and sizes, all zero because the pen uses no bitmap.
        r.U32(Index(slot)).U32(0).U32(0).U32(0).U32(0);
        // The geometric flag plus the dash style. The end-cap bits stay zero, which gives round
        // ends.
        r.U32(kPsGeometric | style).U32(static_cast<std::uint32_t>(pen.width)).U32(kBsSolid);
        // Colour, then a hatch of zero and no custom style entries.
        r.U32(ColourRef(pen.colour)).U32(0).U32(0);
        Put(out, r);
    }

    void CreateBrush(RecordStream& out, int slot, const Brush& brush) const override {
        if (HasPatternTile(brush)) {
            // The eight 32-bit fields before the bitmap info take 32 bytes. The info follows at
            // that offset, and the pixel bits follow immediately after the info.
            constexpr std::uint32_t kFixed = 32;
            RecordBuilder r = Emr(kEmrCreateDibPatternBrushPt);
            r.U32(Index(slot)).U32(0).U32(kFixed).U32(kPatternDibInfoBytes);
            r.U32(kFixed + kPatternDibInfoBytes).U32(kPatternDibBitsBytes).Bytes(PatternDib(brush));
            Put(out, r);
            return;
        }
        RecordBuilder r = Emr(kEmrCreateBrushIndirect);
        // Any style other than Solid that has no pattern tile becomes a hollow brush.
        r.U32(Index(slot)).U32(brush.style == BrushStyle::Solid ? kBsSolid : kBsNull);
        r.U32(ColourRef(brush.colour)).U32(0);
        Put(out, r);
    }

    // A full extended logical font: readers expect the face, full name and style fields.
    void CreateFont(RecordStream& out, int slot, const FontFace& font) const override {
        RecordBuilder r = Emr(kEmrExtCreateFontIndirectW);
        // The height is negative, meaning character height, and max keeps it at least one pixel,
        // never zero. Weight is 700 for bold and 400 otherwise.
        r.U32(Index(slot)).I32(-std::max(1, font.pixelSize)).I32(0).I32(0).I32(0).I32(font.bold ? 700 : 400);
        // Italic, underline, strike-out and charset, then four zero precision, quality and pitch
        // bytes.
        r.U8(font.italic ? 1 : 0).U8(font.underline ? 1 : 0).U8(0).U8(static_cast<std::uint8_t>(font.charset));
        r.U8(0).U8(0).U8(0).U8(0);
        // The face name takes 32 units, the full name 64 and the style name 32 (left empty).
        FaceName(r, font.face, 32);
        FaceName(r, font.face, 64);
        FaceName(r, u"", 32);
        // The remaining 36 bytes (six 32-bit fields, ten bytes and two of padding) are all zero.
        r.Zeros(6 * 4 + 10 + 2);
        Put(out, r);
    }

    void Select(RecordStream& out, int slot) const override { PutSimple(out, kEmrSelectObject, Index(slot)); }

    // Selects stock pen, brush and font, so that no created object stays selected and each can
    // then be deleted.
    void DeselectAll(RecordStream& out) const override {
        for (std::uint32_t stock : {kStockBlackPen, kStockWhiteBrush, kStockSystemFont})
            PutSimple(out, kEmrSelectObject, stock);
    }

    void Delete(RecordStream& out, int slot) const override { PutSimple(out, kEmrDeleteObject, Index(slot)); }

    // Saving state takes no parameters: an 8-byte record.
    void SaveState(RecordStream& out) const override {
        RecordBuilder r = Emr(kEmrSaveDc);
        Put(out, r);
    }

    void RestoreState(RecordStream& out) const override {
        // -1 restores the state saved most recently, so each call pairs with the latest SaveState.
        PutSimple(out, kEmrRestoreDc, static_cast<std::uint32_t>(-1));
    }

    void IntersectClip(RecordStream& out, const PixelRect& rect) const override {
        RecordBuilder r = Emr(kEmrIntersectClipRect);
        Rect(r, rect);
        Put(out, r);
    }

    void TextColour(RecordStream& out, Colour colour) const override {
        PutSimple(out, kEmrSetTextColor, ColourRef(colour));
    }

    void OpaqueBackground(RecordStream& out, bool opaque) const override {
        PutSimple(out, kEmrSetBkMode, opaque ? kOpaque : kTransparent);
    }

    void Polyline(RecordStream& out, const std::vector<PixelPoint>& points) const override {
        PutPoly(out, kEmrPolyline16, kEmrPolyline, points);
    }

    void Polygon(RecordStream& out, const std::vector<PixelPoint>& points) const override {
        PutPoly(out, kEmrPolygon16, kEmrPolygon, points);
    }

    void Ellipse(RecordStream& out, const PixelRect& box) const override {
        RecordBuilder r = Emr(kEmrEllipse);
        Rect(r, box);
        Put(out, r);
    }

    void RoundRect(RecordStream& out, const PixelRect& box, int cornerWidth, int cornerHeight) const override {
        RecordBuilder r = Emr(kEmrRoundRect);
        Rect(r, box);
        // The corner size follows the box.
        r.I32(cornerWidth).I32(cornerHeight);
        Put(out, r);
    }

    void Text(RecordStream& out, int x, int baseline, const PixelRect& bounds, const TextRun& run) const override {
        // The fixed fields before the string take 76 bytes: 36 for the record head, bounds,
        // graphics mode and scales, then 40 for the reference point, count, string offset,
        // options, rectangle and advance offset.
        constexpr std::uint32_t kStringOffset = 76;
        const std::uint32_t chars = static_cast<std::uint32_t>(run.wide.size());
        // The advances start after the string, rounded up to four bytes. For 3 characters: 6
        // bytes, (6 + 3) / 4 * 4 = 8, so the offset is 84.
        const std::uint32_t dxOffset = kStringOffset + (chars * 2 + 3) / 4 * 4;
        RecordBuilder r = Emr(kEmrExtTextOutW);
        Rect(r, bounds);
        // Compatible graphics mode with zero scales.
        r.U32(kGmCompatible).F32(0).F32(0);
        // The options word is zero.
        r.I32(x).I32(baseline).U32(chars).U32(kStringOffset).U32(0);
        Rect(r, bounds);
        r.U32(dxOffset);
        for (char16_t c : run.wide) r.U16(c);
        // Pads so that the advances begin exactly at dxOffset.
        r.PadTo(4);
        for (std::size_t i = 0; i < run.wide.size(); ++i)
            r.I32(i < run.advances.size() ? run.advances[i] : 0);
        Put(out, r);
    }

    // Unicode text needs no code page; the symbol face's letters become the Greek and
    // mathematical characters they stand for, which any serif face shows.
    TextRun PrepareText(const Font& font, const std::u16string& text) const override {
        TextRun run;
        // The symbol face is replaced by Times New Roman with its text converted by SymbolText.
        // Japanese faces get the Shift-JIS charset and every other face gets ANSI.
        const bool symbol = font.family == kSymbolFace;
        run.font = {symbol ? std::u16string(u"Times New Roman") : font.family,
                    IsJapaneseFace(font.family) ? kShiftJisCharset : kAnsiCharset,
                    font.pixelSize,
                    font.bold,
                    font.italic,
                    font.underline};
        run.wide = symbol ? SymbolText(text) : text;
        return run;
    }

    std::vector<std::uint8_t> File(const RecordStream& records, int width, int height,
                                   int objectSlots) const override {
        RecordBuilder eof = Emr(kEmrEof);
        // The end record: no palette entries, a palette offset of 16, and the record's own size of
        // 20 as its last field. Its size is patched directly because it never passes through Put.
        eof.U32(0).U32(16).U32(20);
        eof.PutU32(4, static_cast<std::uint32_t>(eof.Size()));
        RecordBuilder header = Header(width, height);
        const std::size_t total = header.Size() + records.bytes.size() + eof.Size();
        // Header offsets follow the layout in Header: total bytes at 48, record count at 52 and
        // handle count (16 bits) at 56.
        header.PutU32(48, static_cast<std::uint32_t>(total));
        // The two extra records are the header and the end record.
        header.PutU32(52, static_cast<std::uint32_t>(records.count + 2));
        // One more than the slots, for index 0 (the metafile itself), capped to fit 16 bits.
        header.PutU16(56, static_cast<std::uint16_t>(std::min(objectSlots + 1, 0xFFFF)));
        std::vector<std::uint8_t> file = header.Data();
        file.insert(file.end(), records.bytes.begin(), records.bytes.end());
        file.insert(file.end(), eof.Data().begin(), eof.Data().end());
        return file;
    }

private:
    // Index 0 stands for the metafile itself, so objects start at 1.
    static std::uint32_t Index(int slot) { return static_cast<std::uint32_t>(slot + 1); }

    // The frame is the picture's size in hundredths of a millimetre at 96 dots per inch.
    static RecordBuilder Header(int width, int height) {
        RecordBuilder r = Emr(kEmrHeader);
        // Bounds are inclusive device pixels: an 800-pixel width gives a right edge of 799.
        Rect(r, {0, 0, width - 1, height - 1});
        // The frame uses the full size: 800 pixels gives 800 × 2540 / 96 = 21166.67, rounded to
        // 21167.
        Rect(r, {0, 0, HundredthsMm(width), HundredthsMm(height)});
        // Signature and version, then placeholders for total bytes and record count (patched by
        // File), the handle count and a reserved word.
        r.U32(kSignature).U32(0x10000).U32(0).U32(0).U16(0).U16(0);
        // Description length in UTF-16 units, its offset, and no palette entries.
        r.U32(static_cast<std::uint32_t>(kDescription.size())).U32(kHeaderBytes).U32(0);
        r.I32(kDeviceWidth).I32(kDeviceHeight).I32(kDeviceWidthMm).I32(kDeviceHeightMm);
        // No pixel format and no OpenGL.
        r.U32(0).U32(0).U32(0);
        // The device size in micrometres: 508000 × 381000.
        r.I32(kDeviceWidthMm * 1000).I32(kDeviceHeightMm * 1000);
        for (char16_t c : kDescription) r.U16(c);
        r.PadTo(4);
        // Patched directly because the header is never appended to a record stream.
        r.PutU32(4, static_cast<std::uint32_t>(r.Size()));
        return r;
    }

    // One pixel at 96 dots per inch is 2540 / 96 hundredths of a millimetre, rounded to the
    // nearest whole value.
    static int HundredthsMm(int pixels) { return static_cast<int>(std::lround(pixels * 2540.0 / 96.0)); }
};

}  // namespace

const MetafileFormat& EmfFormat() {
    // A function-local static, built once on first use.
    static const EmfRecords format;
    return format;
}

}  // namespace vortan
