#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "view/Canvas.h"

namespace vortan {

// Records of one metafile being written: the bytes after the header, how many
// records they hold and the largest of them.
struct RecordStream {
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
    std::size_t largest = 0;  // bytes

    void Append(const std::vector<std::uint8_t>& record);
};

// Little-endian fields of one record.
class RecordBuilder {
public:
    RecordBuilder& U8(std::uint8_t v);
    RecordBuilder& U16(std::uint16_t v);
    RecordBuilder& I16(int v);  // clamped to the 16-bit range
    RecordBuilder& U32(std::uint32_t v);
    RecordBuilder& I32(std::int64_t v);  // clamped to the 32-bit range
    RecordBuilder& F32(float v);
    RecordBuilder& Bytes(const std::vector<std::uint8_t>& data);
    RecordBuilder& Zeros(std::size_t n);
    RecordBuilder& PadTo(std::size_t multiple);
    void PutU32(std::size_t at, std::uint32_t v);
    void PutU16(std::size_t at, std::uint16_t v);
    std::size_t Size() const { return data_.size(); }
    const std::vector<std::uint8_t>& Data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A font as a metafile names it: the face, the character set of its text and the look.
struct FontFace {
    std::u16string face;
    int charset = 0;  // 0 ANSI, 128 Shift-JIS
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Text ready for one format: the font it needs and the string in that font's encoding.
struct TextRun {
    FontFace font;
    std::u16string wide;            // for Unicode formats
    std::vector<std::uint8_t> narrow;  // for code-page formats
    std::vector<int> advances;      // one per unit of wide, filled by the canvas
};

inline constexpr int kAnsiCharset = 0;
inline constexpr int kShiftJisCharset = 128;

// One metafile format: writes the records of each drawing operation. Object slots
// are numbered from 0 in the order the player allocates them (lowest free first).
class MetafileFormat {
public:
    virtual ~MetafileFormat() = default;

    virtual void Begin(RecordStream& out, int width, int height) const = 0;
    virtual void CreatePen(RecordStream& out, int slot, const Pen& pen) const = 0;
    virtual void CreateBrush(RecordStream& out, int slot, const Brush& brush) const = 0;
    virtual void CreateFont(RecordStream& out, int slot, const FontFace& font) const = 0;
    virtual void Select(RecordStream& out, int slot) const = 0;
    // Puts built-in objects in place of the created ones so that those can be deleted.
    virtual void DeselectAll(RecordStream& out) const = 0;
    virtual void Delete(RecordStream& out, int slot) const = 0;
    virtual void SaveState(RecordStream& out) const = 0;
    virtual void RestoreState(RecordStream& out) const = 0;
    virtual void IntersectClip(RecordStream& out, const PixelRect& rect) const = 0;
    virtual void TextColour(RecordStream& out, Colour colour) const = 0;
    // Whether styled lines, hatches and text get the background colour between their marks.
    virtual void OpaqueBackground(RecordStream& out, bool opaque) const = 0;

    virtual void Polyline(RecordStream& out, const std::vector<PixelPoint>& points) const = 0;
    virtual void Polygon(RecordStream& out, const std::vector<PixelPoint>& points) const = 0;
    virtual void Ellipse(RecordStream& out, const PixelRect& box) const = 0;
    virtual void RoundRect(RecordStream& out, const PixelRect& box, int cornerWidth, int cornerHeight) const = 0;
    // Text whose baseline starts at (x, baseline); bounds is the box it covers.
    virtual void Text(RecordStream& out, int x, int baseline, const PixelRect& bounds, const TextRun& run) const = 0;

    // The font and encoding that show text in the canvas font; advances are filled by the caller.
    virtual TextRun PrepareText(const Font& font, const std::u16string& text) const = 0;
    // The whole file: header, the records and the end record.
    virtual std::vector<std::uint8_t> File(const RecordStream& records, int width, int height,
                                           int objectSlots) const = 0;
};

const MetafileFormat& EmfFormat();
const MetafileFormat& WmfFormat();

// Shared by both formats.
bool IsJapaneseFace(const std::u16string& family);
// The 8x8 tile of a pattern brush as a 1-bit bottom-up DIB: info header, two colours, bits.
std::vector<std::uint8_t> PatternDib(const Brush& brush);
inline constexpr std::uint32_t kPatternDibInfoBytes = 48;
inline constexpr std::uint32_t kPatternDibBitsBytes = 32;

}  // namespace vortan
