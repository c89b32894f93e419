#include "output/GifLzw.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vortan {

namespace {

constexpr int kMaxCodeBits = 12;
// The last code the table may take; one below the format's limit, as common decoders expect.
constexpr int kCodeLimit = (1 << kMaxCodeBits) - 1;

// Codes packed least significant bit first.
class CodeWriter {
public:
    void Put(int code, int bits) {
        buffer_ |= static_cast<std::uint32_t>(code) << filled_;
        filled_ += bits;
        while (filled_ >= 8) {
            bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    void WriteBlocks(std::string& out) {
        if (filled_ > 0) bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
            out.push_back(static_cast<char>(length));
            out.append(bytes_, at, length);
        }
        out.push_back('\0');
    }

private:
    std::string bytes_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The string table as an open-addressed hash of (prefix code, index) keys; entries of
// earlier generations count as empty, so a restart clears nothing.
class StringTable {
public:
    StringTable() : keys_(kSize), codes_(kSize), generations_(kSize, 0) {}

    void Clear() { ++generation_; }

    // The code of the string prefix + index, or -1 (then slot tells where to add it).
    int Find(std::uint32_t key, std::size_t& slot) const {
        slot = (key * 2654435761u) >> (32 - kBits);
        while (generations_[slot] == generation_) {
            if (keys_[slot] == key) return codes_[slot];
            slot = (slot + 1) & (kSize - 1);
        }
        return -1;
    }

    void Add(std::size_t slot, std::uint32_t key, int code) {
        keys_[slot] = key;
        codes_[slot] = static_cast<std::uint16_t>(code);
        generations_[slot] = generation_;
    }

private:
    static constexpr int kBits = 13;  // twice the codes a table holds: short probes
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint16_t> codes_;
    std::vector<std::uint32_t> generations_;
    std::uint32_t generation_ = 1;
};

class LzwEncoder {
public:
    LzwEncoder(CodeWriter& writer, int minCodeSize)
        : writer_(writer), minCodeSize_(minCodeSize), clearCode_(1 << minCodeSize) {
        Restart();
    }

    void Encode(const std::uint8_t* indices, std::size_t count) {
        Emit(clearCode_);
        if (count == 0) {
            Emit(clearCode_ + 1);
            return;
        }
        int prefix = indices[0];
        for (std::size_t i = 1; i < count; ++i) {
            const int index = indices[i];
            const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | static_cast<std::uint32_t>(index);
            std::size_t slot = 0;
            const int code = table_.Find(key, slot);
            if (code >= 0) {
                prefix = code;
                continue;
            }
            Emit(prefix);
            if (nextCode_ >= kCodeLimit) {
                Emit(clearCode_);
                Restart();
            } else {
                table_.Add(slot, key, nextCode_++);
            }
            prefix = index;
        }
        Emit(prefix);
        Emit(clearCode_ + 1);
    }

private:
    // The width grows once the next code to be assigned no longer fits, exactly as a
    // decoder, which assigns its codes one step later, expects.
    void Emit(int code) {
        writer_.Put(code, bits_);
        if (nextCode_ >= (1 << bits_) && bits_ < kMaxCodeBits) ++bits_;
    }

    void Restart() {
        table_.Clear();
        nextCode_ = clearCode_ + 2;
        bits_ = minCodeSize_ + 1;
    }

    CodeWriter& writer_;
    int minCodeSize_;
    int clearCode_;
    StringTable table_;
    int nextCode_ = 0;
    int bits_ = 0;
};

}  // namespace

int GifMinCodeSize(int colours) {
    int bits = 2;
    while (bits < 8 && (1 << bits) < colours) ++bits;
    return bits;
}

void AppendGifImageData(const std::uint8_t* indices, std::size_t count, int minCodeSize, std::string& out) {
    minCodeSize = std::clamp(minCodeSize, 2, 8);
    out.push_back(static_cast<char>(minCodeSize));
    CodeWriter writer;
    LzwEncoder(writer, minCodeSize).Encode(indices, count);
    writer.WriteBlocks(out);
}

}  // namespace vortan
