#include "platform/GifEncoder.h"

#include <cstdint>
#include <unordered_map>

namespace vortan {

namespace {

constexpr int kPaletteBits = 8;
constexpr int kClearCode = 1 << kPaletteBits;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstFreeCode = kClearCode + 2;
constexpr int kMaxCodeBits = 12;
constexpr int kCodeLimit = (1 << kMaxCodeBits) - 1;

void PutWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Codes packed least significant bit first, cut into sub-blocks of up to 255 bytes.
class CodeWriter {
public:
    void Put(int code, int bits) {
        buffer_ |= static_cast<std::uint32_t>(code) << filled_;
        filled_ += bits;
        while (filled_ >= 8) {
            bytes_.append(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    void WriteBlocks(QByteArray& out) {
        if (filled_ > 0) bytes_.append(static_cast<char>(buffer_ & 0xFF));
        for (qsizetype at = 0; at < bytes_.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, bytes_.size() - at);
            out.append(static_cast<char>(length));
            out.append(bytes_.constData() + at, length);
        }
        out.append('\0');
    }

private:
    QByteArray bytes_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The variable-width LZW of GIF: the code width grows as the table fills and a clear
// code restarts the table when it reaches 4095 entries.
class LzwEncoder {
public:
    explicit LzwEncoder(CodeWriter& writer) : writer_(writer) { table_.reserve(kCodeLimit); }

    void Encode(const QImage& indexed) {
        writer_.Put(kClearCode, bits_);
        bool first = true;
        for (int y = 0; y < indexed.height(); ++y) {
            const uchar* row = indexed.constScanLine(y);
            for (int x = 0; x < indexed.width(); ++x) {
                if (first) {
                    prefix_ = row[x];
                    first = false;
                } else {
                    Add(row[x]);
                }
            }
        }
        Emit(prefix_);
        Emit(kEndCode);
    }

private:
    void Add(int pixel) {
        const std::uint32_t key = (static_cast<std::uint32_t>(prefix_) << 8) | static_cast<std::uint32_t>(pixel);
        const auto found = table_.find(key);
        if (found != table_.end()) {
            prefix_ = found->second;
            return;
        }
        Emit(prefix_);
        if (nextCode_ >= kCodeLimit) {
            Emit(kClearCode);
            Restart();
        } else {
            table_.emplace(key, nextCode_++);
        }
        prefix_ = pixel;
    }

    // The width grows once the next code to be assigned no longer fits, exactly as a
    // decoder, which assigns its codes one step later, expects.
    void Emit(int code) {
        writer_.Put(code, bits_);
        if (nextCode_ >= (1 << bits_) && bits_ < kMaxCodeBits) ++bits_;
    }

    void Restart() {
        table_.clear();
        nextCode_ = kFirstFreeCode;
        bits_ = kPaletteBits + 1;
    }

    CodeWriter& writer_;
    std::unordered_map<std::uint32_t, int> table_;
    int nextCode_ = kFirstFreeCode;
    int bits_ = kPaletteBits + 1;
    int prefix_ = 0;
};

void WriteHeader(QByteArray& out, const QImage& indexed) {
    out.append("GIF89a", 6);
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append(static_cast<char>(0xF7));  // global palette of 256 entries, 8 bits per primary
    out.append('\0');                     // background colour index
    out.append('\0');                     // square pixels
    const QList<QRgb> palette = indexed.colorTable();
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
    out.append(static_cast<char>(kPaletteBits));
    CodeWriter writer;
    LzwEncoder(writer).Encode(indexed);
    writer.WriteBlocks(out);
}

}  // namespace

QByteArray EncodeGif(const QImage& image) {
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
