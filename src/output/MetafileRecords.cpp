/*
 * Byte-level helpers shared by both metafile formats. RecordStream gathers finished records and
 * keeps their count and the size of the largest. RecordBuilder appends little-endian fields and
 * can patch 16- and 32-bit values over bytes it has already written. Wider fields are built from
 * narrower ones, so U32 writes two U16 halves with the low half first. Signed fields are clamped
 * to their range before conversion rather than wrapped.
 */
#include "output/MetafileRecords.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "view/Pens.h"

namespace vortan {

void RecordStream::Append(const std::vector<std::uint8_t>& record) {
    bytes.insert(bytes.end(), record.begin(), record.end());
    ++count;
    // The size in bytes of the biggest record so far; it stays 0 while the stream is empty.
    largest = std::max(largest, record.size());
}

RecordBuilder& RecordBuilder::U8(std::uint8_t v) {
    data_.push_back(v);
    return *this;
}

RecordBuilder& RecordBuilder::U16(std::uint16_t v) {
    data_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    data_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

RecordBuilder& RecordBuilder::I16(int v) {
    // Out-of-range values saturate: I16(40000) writes 32767 as FF 7F, and I16(-40000) writes
    // -32768 as 00 80.
    const int clamped = std::clamp(v, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                   static_cast<int>(std::numeric_limits<std::int16_t>::max()));
    return U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped)));
}

RecordBuilder& RecordBuilder::U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v & 0xFFFF));
    return U16(static_cast<std::uint16_t>(v >> 16));
}

RecordBuilder& RecordBuilder::I32(std::int64_t v) {
    const std::int64_t clamped = std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    // As in I16, values beyond the 32-bit range stick at its ends, and the int32 cast then gives
    // their two's-complement bits.
    return U32(static_cast<std::uint32_t>(static_cast<std::int32_t>(clamped)));
}

RecordBuilder& RecordBuilder::F32(float v) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    // memcpy copies the float's IEEE bits unchanged, so 1.0f is written as 0x3F800000, which is
    // the bytes 00 00 80 3F.
    std::memcpy(&bits, &v, sizeof bits);
    return U32(bits);
}

RecordBuilder& RecordBuilder::Bytes(const std::vector<std::uint8_t>& data) {
    data_.insert(data_.end(), data.begin(), data.end());
    return *this;
}

RecordBuilder& RecordBuilder::Zeros(std::size_t n) {
    data_.insert(data_.end(), n, 0);
    return *this;
}

RecordBuilder& RecordBuilder::PadTo(std::size_t multiple) {
    while (data_.size() % multiple != 0) data_.push_back(0);
    return *this;
}

void RecordBuilder::PutU32(std::size_t at, std::uint32_t v) {
    PutU16(at, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(at + 2, static_cast<std::uint16_t>(v >> 16));
}

void RecordBuilder::PutU16(std::size_t at, std::uint16_t v) {
    // at() throws std::out_of_range unless the field already lies inside the data, so Put calls
    // patch bytes and never grow the record.
    data_.at(at) = static_cast<std::uint8_t>(v & 0xFF);
    data_.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

bool IsJapaneseFace(const std::u16string& family) {
    // A face counts as Japanese when any UTF-16 unit is 0x3000 or higher, so surrogates and every
    // higher script count too.
    return std::any_of(family.begin(), family.end(), [](char16_t c) { return c >= 0x3000; });
}

// Bit 1 takes the brush colour and bit 0 white, as the tile's set pixels do; DIB rows run bottom-up.
std::vector<std::uint8_t> PatternDib(const Brush& brush) {
    RecordBuilder dib;
    // BITMAPINFOHEADER: size 40, 8 by 8 pixels with a positive height (rows stored bottom-up), 1
    // plane, 1 bit per pixel, no compression, 32 bytes of bits, no resolution, 2 colours used.
    // With the two 4-byte palette entries this makes kPatternDibInfoBytes (48).
    dib.U32(40).I32(8).I32(8).U16(1).U16(1).U32(0).U32(kPatternDibBitsBytes).I32(0).I32(0).U32(2).U32(0);
    // Palette entries are blue, green, red and a reserved byte; entry 0 is white.
    dib.U8(255).U8(255).U8(255).U8(0);
    dib.U8(static_cast<std::uint8_t>(BlueOf(brush.colour)))
        .U8(static_cast<std::uint8_t>(GreenOf(brush.colour)))
        .U8(static_cast<std::uint8_t>(RedOf(brush.colour)))
        .U8(0);
    const PatternTile& tile = FillPatternTile(brush.pattern);
    // Each row is 8 one-bit pixels in a byte, padded to 4 bytes because DIB rows align to 32 bits:
    // 8 rows of 4 bytes make kPatternDibBitsBytes. Tile row 7 goes first because the rows run
    // bottom-up.
    for (int row = 7; row >= 0; --row) dib.U8(tile[static_cast<std::size_t>(row)]).Zeros(3);
    return dib.Data();
}

}  // namespace vortan
