// Windows metafile records: 16-bit words, sizes counted in words, preceded by the
// placeable header that gives the picture's size and resolution.
#include <algorithm>
#include <limits>

#include "document/TextEncoding.h"
#include "output/MetafileRecords.h"
#include "view/Pens.h"
#include "view/SymbolGlyphs.h"

namespace vortan {

namespace {

// Function codes of the records. Each record carries one right after its 32-bit size in words.
enum WmfFunction : std::uint16_t {
    kMetaEof = 0x0000,
    kMetaSaveDc = 0x001E,
    kMetaSetBkMode = 0x0102,
    kMetaSetPolyFillMode = 0x0106,
    kMetaRestoreDc = 0x0127,
    kMetaSelectObject = 0x012D,
    kMetaSetTextAlign = 0x012E,
    kMetaDibCreatePatternBrush = 0x0142,
    kMetaDeleteObject = 0x01F0,
    kMetaSetTextColor = 0x0209,
    kMetaSetWindowOrg = 0x020B,
    kMetaSetWindowExt = 0x020C,
    kMetaCreatePenIndirect = 0x02FA,
    kMetaCreateFontIndirect = 0x02FB,
    kMetaCreateBrushIndirect = 0x02FC,
    kMetaPolygon = 0x0324,
    kMetaPolyline = 0x0325,
    kMetaIntersectClipRect = 0x0416,
    kMetaEllipse = 0x0418,
    kMetaRoundRect = 0x061C,
    kMetaExtTextOut = 0x0A32,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t kInch = 96;
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::uint16_t kHeaderWords = 9;
// Point and character counts are written as signed 16-bit values, so at most 32767 fit. PutPoly
// and Text cut longer input to that many, and Polyline splits it into pieces.
constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();  // of points or characters
constexpr std::uint16_t kPsNull = 5;
constexpr std::uint16_t kBsSolid = 0;
constexpr std::uint16_t kBsNull = 1;
constexpr std::uint16_t kBsDibPattern = 5;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kOpaque = 2;
constexpr std::uint16_t kAlternate = 1;
constexpr std::uint16_t kTaBaseline = 24;

// Starts a record with a zero placeholder for its size, then the function word. Every record must
// pass through Finished, which fills in the size, before it is appended.
RecordBuilder Meta(std::uint16_t function) {
    RecordBuilder r;
    r.U32(0).U16(function);
    return r;
}

// Pads to an even byte count so the size in words covers every byte, then overwrites the
// placeholder at offset 0. For example, a SetBkMode record is 4 + 2 + 2 = 8 bytes, so 4 words are
// written.
const std::vector<std::uint8_t>& Finished(RecordBuilder& r) {
    r.PadTo(2);
    r.PutU32(0, static_cast<std::uint32_t>(r.Size() / 2));
    return r.Data();
}

void Put(RecordStream& out, RecordBuilder& r) { out.Append(Finished(r)); }

// Writes a record whose only parameter is one 16-bit word, such as a mode or an object slot.
void PutWord(RecordStream& out, std::uint16_t function, std::uint16_t value) {
    RecordBuilder r = Meta(function);
    r.U16(value);
    Put(out, r);
}

// Rectangles are written bottom first, the reverse of their order in memory.
void Rect(RecordBuilder& r, const PixelRect& rect) { r.I16(rect.bottom).I16(rect.right).I16(rect.top).I16(rect.left); }

// Only the low 24 bits of the colour are kept, so anything above them is dropped.
void Colour32(RecordBuilder& r, Colour c) { r.U32(static_cast<std::uint32_t>(c) & 0xFFFFFF); }

// Any style not listed here, solid included, becomes 0.
std::uint16_t PenStyleBits(PenStyle style) {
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

// A character the code page lacks becomes a question mark rather than dropping the text.
std::vector<std::uint8_t> EncodeShiftJis(const std::u16string& text) {
    // Works one UTF-16 unit at a time. A high surrogate followed by another unit is taken as a
    // pair: both units are consumed and give a single '?'. A lone unit that fails to encode, or
    // encodes to nothing, also gives '?'.
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00;
        std::string encoded;
        if (!pair && EncodeCp932(std::u16string_view(&text[i], 1), encoded) && !encoded.empty()) {
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        } else {
            bytes.push_back('?');
        }
        if (pair) ++i;
    }
    return bytes;
}

// The Western code page: Latin-1 plus typographic signs at 0x80-0x9F. The minus sign
// of number labels becomes a hyphen, which keeps the labels in the page's fonts.
constexpr char16_t kWesternHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Returns the code page byte, or -1 when there is none. ASCII and U+00A0 to U+00FF map to
// themselves, so 'é' (U+00E9) becomes 0xE9. The table search covers 0x80-0x9F, and its zero
// entries never match because any c below 0x80 has already returned.
int WesternByte(char16_t c) {
    if (c == 0x2212) return '-';
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return c;
    for (int i = 0; i < 32; ++i)
        if (kWesternHigh[i] == c && c != 0) return 0x80 + i;
    return -1;
}

// True only when every character has a Western byte, which makes an empty string Western.
bool IsWestern(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return WesternByte(c) >= 0; });
}

// Both callers check IsWestern first, so no -1 ever reaches the cast.
std::vector<std::uint8_t> EncodeWestern(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) bytes.push_back(static_cast<std::uint8_t>(WesternByte(c)));
    return bytes;
}

// The face field is a fixed 32 bytes. Longer names are cut, shorter ones are padded with zeros,
// and the last byte is forced to zero so the name stays terminated.
std::vector<std::uint8_t> FaceBytes(const FontFace& font) {
    std::vector<std::uint8_t> bytes = IsWestern(font.face) ? EncodeWestern(font.face) : EncodeShiftJis(font.face);
    bytes.resize(32, 0);
    bytes[31] = 0;
    return bytes;
}

// Writes the count and then x, y pairs. An empty list writes no record at all.
void PutPoly(RecordStream& out, std::uint16_t function, const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    const std::size_t count = std::min(points.size(), kMaxCount);
    RecordBuilder r = Meta(function);
    r.I16(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) r.I16(points[i].x).I16(points[i].y);
    Put(out, r);
}

class WmfRecords final : public MetafileFormat {
public:
    // The window origin is 0,0 and the extent is the picture size, so one logical unit is one
    // pixel. The extent is written height before width, reversed as in Rect. Alternate fill and
    // baseline alignment match Text, which passes a baseline y.
    void Begin(RecordStream& out, int width, int height) const override {
        RecordBuilder org = Meta(kMetaSetWindowOrg);
        org.I16(0).I16(0);
        Put(out, org);
        RecordBuilder ext = Meta(kMetaSetWindowExt);
        ext.I16(height).I16(width);
        Put(out, ext);
        PutWord(out, kMetaSetPolyFillMode, kAlternate);
        PutWord(out, kMetaSetTextAlign, kTaBaseline);
    }

    // The slot is not written here. The width is at least 1, and the trailing zero is the unused
    // second coordinate of the pen's width point.
    void CreatePen(RecordStream& out, int, const Pen& pen) const override {
        RecordBuilder r = Meta(kMetaCreatePenIndirect);
        r.U16(PenStyleBits(pen.style)).I16(std::max(1, pen.width)).I16(0);
        Colour32(r, pen.colour);
        Put(out, r);
    }

    // A brush with a pattern tile carries PatternDib's bitmap. Any other brush is solid or null,
    // so a non-solid style without a tile draws no fill.
    void CreateBrush(RecordStream& out, int, const Brush& brush) const override {
        if (HasPatternTile(brush)) {
            RecordBuilder r = Meta(kMetaDibCreatePatternBrush);
            r.U16(kBsDibPattern).U16(0).Bytes(PatternDib(brush));
            Put(out, r);
            return;
        }
        RecordBuilder r = Meta(kMetaCreateBrushIndirect);
        r.U16(brush.style == BrushStyle::Solid ? kBsSolid : kBsNull);
        Colour32(r, brush.colour);
        r.U16(0);
        Put(out, r);
    }

    // The negative height asks for the character height rather than the cell height, at least 1
    // pixel. The weight is 700 for bold and 400 otherwise. The charset byte tells the player which
    // code page the text bytes use.
    void CreateFont(RecordStream& out, int, const FontFace& font) const override {
        RecordBuilder r = Meta(kMetaCreateFontIndirect);
        r.I16(-std::max(1, font.pixelSize)).I16(0).I16(0).I16(0).I16(font.bold ? 700 : 400);
        r.U8(font.italic ? 1 : 0).U8(font.underline ? 1 : 0).U8(0).U8(static_cast<std::uint8_t>(font.charset));
        r.U8(0).U8(0).U8(0).U8(0).Bytes(FaceBytes(font));
        Put(out, r);
    }

    void Select(RecordStream& out, int slot) const override {
        PutWord(out, kMetaSelectObject, static_cast<std::uint16_t>(slot));
    }

    // The format has no built-in objects to select instead.
    void DeselectAll(RecordStream&) const override {}

    void Delete(RecordStream& out, int slot) const override {
        PutWord(out, kMetaDeleteObject, static_cast<std::uint16_t>(slot));
    }

    void SaveState(RecordStream& out) const override {
        RecordBuilder r = Meta(kMetaSaveDc);
        Put(out, r);
    }

    void RestoreState(RecordStream& out) const override {
        // -1 restores the most recently saved state, so calls must pair with SaveState.
        PutWord(out, kMetaRestoreDc, static_cast<std::uint16_t>(-1));
    }

    void IntersectClip(RecordStream& out, const PixelRect& rect) const override {
        RecordBuilder r = Meta(kMetaIntersectClipRect);
        Rect(r, rect);
        Put(out, r);
    }

    void TextColour(RecordStream& out, Colour colour) const override {
        RecordBuilder r = Meta(kMetaSetTextColor);
        Colour32(r, colour);
        Put(out, r);
    }

    void OpaqueBackground(RecordStream& out, bool opaque) const override {
        PutWord(out, kMetaSetBkMode, opaque ? kOpaque : kTransparent);
    }

    void Polyline(RecordStream& out, const std::vector<PixelPoint>& points) const override {
        // Long lines go out in pieces that share their end points.
        for (std::size_t start = 0; start + 1 < points.size() || start == 0; start += kMaxCount - 1) {
            const std::size_t end = std::min(points.size(), start + kMaxCount);
            PutPoly(out, kMetaPolyline, std::vector<PixelPoint>(points.begin() + static_cast<std::ptrdiff_t>(start),
                                                               points.begin() + static_cast<std::ptrdiff_t>(end)));
            if (end == points.size()) break;
        }
    }

    void Polygon(RecordStream& out, const std::vector<PixelPoint>& points) const override {
        // Polygons are not split; past 32767 points they are cut.
        PutPoly(out, kMetaPolygon, points);
    }

    void Ellipse(RecordStream& out, const PixelRect& box) const override {
        RecordBuilder r = Meta(kMetaEllipse);
        Rect(r, box);
        Put(out, r);
    }

    void RoundRect(RecordStream& out, const PixelRect& box, int cornerWidth, int cornerHeight) const override {
        RecordBuilder r = Meta(kMetaRoundRect);
        // The corner size goes before the box, height first.
        r.I16(cornerHeight).I16(cornerWidth);
        Rect(r, box);
        Put(out, r);
    }

    // Without a width array the player spaces the characters with its own font.
    void Text(RecordStream& out, int x, int baseline, const PixelRect&, const TextRun& run) const override {
        // Writes y, x, the length and zero options, with no clip rectangle or widths. Text is cut
        // to 32767 bytes, and Finished pads an odd length with one byte.
        const std::size_t length = std::min(run.narrow.size(), kMaxCount);
        RecordBuilder r = Meta(kMetaExtTextOut);
        r.I16(baseline).I16(x).I16(static_cast<int>(length)).U16(0);
        const auto end = run.narrow.begin() + static_cast<std::ptrdiff_t>(length);
        r.Bytes(std::vector<std::uint8_t>(run.narrow.begin(), end));
        Put(out, r);
    }

    // Western text stays in the ANSI code page; anything else, and every Japanese face,
    // goes to Shift-JIS, which also holds the Greek letters of the symbol face.
    TextRun PrepareText(const Font& font, const std::u16string& text) const override {
        TextRun run;
        // Symbol text is converted by SymbolText and shown in Times New Roman. A Japanese family
        // forces Shift-JIS even for plain ASCII.
        const bool symbol = font.family == kSymbolFace;
        const std::u16string shown = symbol ? SymbolText(text) : text;
        const bool ansi = !IsJapaneseFace(font.family) && IsWestern(shown);
        run.font = {symbol ? std::u16string(u"Times New Roman") : font.family,
                    ansi ? kAnsiCharset : kShiftJisCharset,
                    font.pixelSize,
                    font.bold,
                    font.italic,
                    font.underline};
        run.narrow = ansi ? EncodeWestern(shown) : EncodeShiftJis(shown);
        return run;
    }

    std::vector<std::uint8_t> File(const RecordStream& records, int width, int height,
                                   int objectSlots) const override {
        // The total in words counts the 9-word header, every record and the end record, but not
        // the placeable header. The largest record size is also given in words, and the object
        // count is capped at 0xFFFF.
        RecordBuilder eof = Meta(kMetaEof);
        Finished(eof);
        const std::size_t words = (kHeaderWords * 2 + records.bytes.size() + eof.Size()) / 2;
        const std::size_t largest = std::max(records.largest, eof.Size()) / 2;
        RecordBuilder head = Placeable(width, height);
        head.U16(1).U16(kHeaderWords).U16(0x0300).U32(static_cast<std::uint32_t>(words));
        head.U16(static_cast<std::uint16_t>(std::min(objectSlots, 0xFFFF))).U32(static_cast<std::uint32_t>(largest));
        head.U16(0);
        std::vector<std::uint8_t> file = head.Data();
        file.insert(file.end(), records.bytes.begin(), records.bytes.end());
        file.insert(file.end(), eof.Data().begin(), eof.Data().end());
        return file;
    }

private:
    // One picture pixel is one logical unit at 96 units per inch.
    static RecordBuilder Placeable(int width, int height) {
        // The bounding box runs from 0,0 to width, height. The checksum XORs the first ten 16-bit
        // words, read little-endian by pairing bytes; together with the checksum the header is
        // kPlaceableBytes long.
        RecordBuilder r;
        r.U32(kPlaceableKey).U16(0).I16(0).I16(0).I16(width).I16(height).U16(kInch).U32(0);
        std::uint16_t checksum = 0;
        for (std::size_t i = 0; i + 1 < r.Size(); i += 2)
            checksum ^= static_cast<std::uint16_t>(r.Data()[i] | (r.Data()[i + 1] << 8));
        r.U16(checksum);
        return r;
    }
};

}  // namespace

const MetafileFormat& WmfFormat() {
    // One shared instance is built on first use. It holds no state and every method is const, so
    // all callers can use the same object.
    static const WmfRecords format;
    return format;
}

}  // namespace vortan
