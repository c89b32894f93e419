/*
 * Builds a single-frame GIF89a byte stream in memory from a QImage. EncodeGif converts the image
 * to 8-bit indexed colour. WriteHeader then writes the signature, the screen size and a full
 * 256-entry global palette. WriteFrame adds an image descriptor covering the whole screen and the
 * LZW-coded pixel indices, and a trailer byte closes the stream.
 */
#include "platform/GifEncoder.h"

#include <cstdint>
#include <string>
#include <vector>

#include "output/GifLzw.h"

namespace vortan {

namespace {

// GIF stores 16-bit fields little-endian, so 300 becomes the bytes 0x2C then 0x01.
void PutWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void WriteHeader(QByteArray& out, const QImage& indexed) {
    out.append("GIF89a", 6);
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append(static_cast<char>(0xF7));  // global palette of 256 entries, 8 bits per primary
    out.append('\0');                     // background colour index
    out.append('\0');                     // square pixels
    const QList<QRgb> palette = indexed.colorTable();
    // The header promises 256 entries, so a shorter colour table is padded with black to keep the
    // palette at its fixed length.
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qBlue(colour)));
    }
}

void WriteFrame(QByteArray& out, const QImage& indexed) {
    out.append(',');
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append('\0');  // no local palette, not interlaced
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(indexed.width()) * static_cast<std::size_t>(indexed.height()));
    // Scan lines can be padded past the width, so each row contributes only its first width bytes.
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* row = indexed.constScanLine(y);
        indices.insert(indices.end(), row, row + indexed.width());
    }
    std::string data;
    AppendGifImageData(indices.data(), indices.size(), 8, data);
    out.append(data.data(), static_cast<qsizetype>(data.size()));
}

}  // namespace

QByteArray EncodeGif(const QImage& image) {
    // A side above 65535 cannot fit in the two bytes PutWord writes.
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) return {};
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    if (indexed.isNull()) return {};
    QByteArray out;
    WriteHeader(out, indexed);
    WriteFrame(out, indexed);
    out.append(';');
    return out;
}

}  // namespace vortan
