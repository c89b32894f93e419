/*
 * Writes an animated GIF as frames arrive. After the first frame, each Write that differs from the
 * previous frame encodes only the rectangle around the changed pixels, marking unchanged pixels
 * with a transparent index when the table leaves room for one. The encoded image waits in pending_
 * until the next change or Finish shows how many frames it lasts, and then goes out with that
 * delay. The first image decides the global table, which the header written before it carries. A
 * failed write closes the file, and later calls fail.
 */
#include "output/GifAnimationWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "output/GifLzw.h"

namespace vortan {

namespace {

// The delay field holds 16 bits.
constexpr int kLongestDelay = 0xFFFF;  // hundredths of a second in one frame
// Compares and indexes colours without the alpha byte.
constexpr std::uint32_t kRgb = 0xFFFFFF;

// A little-endian 16-bit value.
void PutWord(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The bits of the smallest table of at least `entries` (2 to 256) entries.
int TableBits(int entries) {
    // For example, 5 entries give 3 bits (8 entries), 1 entry gives 1 bit, and the result never
    // exceeds 8.
    int bits = 1;
    while (bits < 8 && (1 << bits) < entries) ++bits;
    return bits;
}

void PutTable(std::string& out, const std::vector<std::uint32_t>& colours, int bits) {
    // Entries beyond the colours are filled with black up to 2^bits.
    for (int i = 0; i < (1 << bits); ++i) {
        const std::uint32_t c = i < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(i)] : 0;
        out.push_back(static_cast<char>((c >> 16) & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>(c & 0xFF));
    }
}

// The graphic control extension: the delay before the next image, the image left in
// place under the next one, and the index that leaves pixels as they are.
std::string ControlBytes(long long delay, const std::optional<int>& transparent) {
    std::string out{'\x21', '\xF9', '\x04'};
    // The disposal method that leaves the image in place, plus the transparency flag when an index
    // is given.
    out.push_back(static_cast<char>((1 << 2) | (transparent ? 1 : 0)));
    PutWord(out, static_cast<int>(delay));
    // Index 0 when there is no transparency, then the block terminator.
    out.push_back(static_cast<char>(transparent.value_or(0)));
    out.push_back('\0');
    return out;
}

// A one-pixel image that changes nothing: it carries the rest of a delay too long for one frame.
std::string EmptyImageBytes() {
    // A 1×1 image at the origin whose only pixel is index 0. WritePending marks that index
    // transparent, so the image draws nothing.
    std::string out{','};
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, 1);
    PutWord(out, 1);
    out.push_back(static_cast<char>(0x80));  // a local table of two entries
    PutTable(out, {0, 0}, 1);
    const std::uint8_t index = 0;
    // Code size 2 is the smallest the LZW data allows, even for a two-entry table.
    AppendGifImageData(&index, 1, 2, out);
    return out;
}

}  // namespace

std::unique_ptr<GifAnimationWriter> GifAnimationWriter::Open(const std::filesystem::path& file, int width, int height,
                                                             int fps, std::string& error) {
    // GIF sizes are 16-bit fields.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF || fps < 1) {
        error = "unsupported picture size or frame rate";
        return nullptr;
    }
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<GifAnimationWriter>(new GifAnimationWriter(f, width, height, fps));
}

GifAnimationWriter::GifAnimationWriter(std::FILE* file, int width, int height, int fps)
    : file_(file), width_(width), height_(height), fps_(fps) {}

GifAnimationWriter::~GifAnimationWriter() { Abort(); }

void GifAnimationWriter::Abort() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

// Frame times are rounded to hundredths of a second from the start. Taking delays as differences
// avoids adding up rounding errors: at 30 fps frames 0 to 3 fall at 0, 3, 7 and 10, giving delays
// of 3, 4 and 3.
long long GifAnimationWriter::Centiseconds(long long frame) const { return (frame * 100 + fps_ / 2) / fps_; }

bool GifAnimationWriter::Put(const std::string& bytes) {
    if (file_ == nullptr) return false;
    // On a short write the error is kept and the file is closed, so every later Put fails.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error_ = std::strerror(errno);
        Abort();
        return false;
    }
    return true;
}

bool GifAnimationWriter::ChangedRect(const FramePixels& frame, Rect& rect) const {
    const FramePixels before = previous_.View();
    int left = width_, right = -1, top = height_, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* a = frame.Row(y);
        const std::uint32_t* b = before.Row(y);
        int x = 0;
        while (x < width_ && ((a[x] ^ b[x]) & kRgb) == 0) ++x;
        if (x == width_) continue;
        int last = width_ - 1;
        while (((a[last] ^ b[last]) & kRgb) == 0) --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    // No row differs in RGB.
    if (right < 0) return false;
    rect = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

// Counts the colours of changed pixels only, or of every pixel when `all` is set. The counter of
// the last colour is reused, so runs of one colour skip the histogram lookup.
void GifAnimationWriter::CountChanged(const FramePixels& frame, const Rect& rect, bool all,
                                      ColourHistogram& histogram) const {
    const FramePixels before = previous_.View();
    std::uint32_t lastColour = 0;
    std::uint32_t* lastCount = nullptr;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::uint32_t* a = frame.Row(y);
        const std::uint32_t* b = all ? nullptr : before.Row(y);
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const std::uint32_t colour = a[x] & kRgb;
            if (b != nullptr && colour == (b[x] & kRgb)) continue;
            if (lastCount == nullptr || colour != lastColour) {
                lastColour = colour;
                lastCount = &histogram[colour];
            }
            ++*lastCount;
        }
    }
}

// Exact colours wherever they fit; the global table when it has them all.
GifAnimationWriter::Colours GifAnimationWriter::ChooseColours(const FramePixels& frame, const Rect& rect) {
    ColourHistogram changed;
    // The first frame has no previous picture, so every pixel of the full rectangle is counted.
    CountChanged(frame, rect, !started_, changed);
    Colours colours;
    if (!started_) {
        // A spare entry stays free for the transparent pixels of later frames.
        global_ = ChoosePalette(changed, changed.size() <= 256 ? 256 : 255);
        globalIndex_ = std::make_unique<PaletteIndex>(global_);
        colours.table = global_;
        colours.global = true;
        return colours;
    }
    // 255 colours or fewer leave room for a transparent index right after the table. The global
    // table is reused only when it has a free entry and holds each changed colour.
    if (changed.size() <= 255) {
        if (global_.size() < 256 && globalIndex_->HasAll(changed)) {
            colours.table = global_;
            colours.global = true;
        } else {
            colours.table = ChoosePalette(changed, 255);
        }
        colours.transparent = static_cast<int>(colours.table.size());
        return colours;
    }
    // Too many changed colours: if the whole rectangle has at most 256, an exact opaque table is
    // used without transparency. Otherwise 255 approximate colours are used plus transparency.
    ColourHistogram all;
    CountChanged(frame, rect, true, all);
    if (all.size() <= 256) {
        colours.table = ChoosePalette(all, 256);
        return colours;
    }
    colours.table = ChoosePalette(changed, 255);
    colours.transparent = static_cast<int>(colours.table.size());
    return colours;
}

// Builds the image descriptor, optional local table and LZW data for the rectangle. Unchanged
// pixels take the transparent index, and other pixels take the nearest table colour, looked up
// once per run of one colour.
std::string GifAnimationWriter::ImageBytes(const FramePixels& frame, const Rect& rect, const Colours& colours) {
    const FramePixels before = previous_.View();
    PaletteIndex local(colours.table);
    PaletteIndex& index = colours.global ? *globalIndex_ : local;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    std::size_t at = 0;
    std::uint32_t lastColour = 0;
    int lastIndex = -1;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::uint32_t* a = frame.Row(y);
        const std::uint32_t* b = colours.transparent ? before.Row(y) : nullptr;
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const std::uint32_t colour = a[x] & kRgb;
            if (b != nullptr && colour == (b[x] & kRgb)) {
                indices[at++] = static_cast<std::uint8_t>(*colours.transparent);
                continue;
            }
            if (lastIndex < 0 || colour != lastColour) {
                lastColour = colour;
                lastIndex = index.Nearest(colour);
            }
            indices[at++] = static_cast<std::uint8_t>(lastIndex);
        }
    }
    const int entries = static_cast<int>(colours.table.size()) + (colours.transparent ? 1 : 0);
    // A global image sizes its code from the global size plus one, the same formula HeaderBytes
    // uses. With 200 global colours this gives 201 entries and 8 bits, so the transparent index
    // 200 is in the table.
    const int bits = TableBits(colours.global ? static_cast<int>(global_.size()) + 1 : entries);
    std::string out{','};
    PutWord(out, rect.x);
    PutWord(out, rect.y);
    PutWord(out, rect.width);
    PutWord(out, rect.height);
    if (colours.global) {
        // No local table: the image uses the global one.
        out.push_back('\0');
    } else {
        // Local table flag, with the table size stored as bits − 1.
        out.push_back(static_cast<char>(0x80 | (bits - 1)));
        PutTable(out, colours.table, bits);
    }
    AppendGifImageData(indices.data(), indices.size(), GifMinCodeSize(1 << bits), out);
    return out;
}

std::string GifAnimationWriter::HeaderBytes() const {
    std::string out = "GIF89a";
    PutWord(out, width_);
    PutWord(out, height_);
    // The same formula ImageBytes uses, so the header's table includes the spare transparent
    // index.
    const int bits = TableBits(static_cast<int>(global_.size()) + 1);
    // Global table flag, colour resolution 7 and the table size.
    out.push_back(static_cast<char>(0x80 | (7 << 4) | (bits - 1)));  // global table, 8 bits per primary
    out.push_back('\0');                                              // background colour index
    out.push_back('\0');                                              // square pixels
    PutTable(out, global_, bits);
    // Loops for ever.
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    return out;
}

// The image waiting for its delay goes out once the frame after it is known.
bool GifAnimationWriter::WritePending() {
    if (pending_.empty()) return true;
    // The delay covers the frames from the pending image's start up to now. A delay of 70000 goes
    // out as 65535 on the image and 4465 on one empty image.
    long long delay = Centiseconds(frames_) - Centiseconds(pendingStart_);
    bool ok = Put(ControlBytes(std::min<long long>(delay, kLongestDelay), pendingTransparent_)) && Put(pending_);
    for (delay -= kLongestDelay; ok && delay > 0; delay -= kLongestDelay)
        ok = Put(ControlBytes(std::min<long long>(delay, kLongestDelay), 0)) && Put(EmptyImageBytes());
    // The pending image is cleared even when writing failed.
    pending_.clear();
    return ok;
}

bool GifAnimationWriter::Write(const FramePixels& frame, int count) {
    if (file_ == nullptr) {
        if (error_.empty()) error_ = "the file is closed";
        return false;
    }
    // A wrong size or a count below 1 closes the file.
    if (frame.width != width_ || frame.height != height_ || count < 1) {
        error_ = "a frame of the wrong size";
        Abort();
        return false;
    }
    Rect rect{0, 0, width_, height_};
    // The first frame always covers the whole picture. A later unchanged frame only lengthens the
    // pending image.
    if (started_ && !ChangedRect(frame, rect)) {
        frames_ += count;
        return true;
    }
    // The previous image's duration is known now, so it goes out first.
    if (!WritePending()) return false;
    const Colours colours = ChooseColours(frame, rect);
    // The header comes after ChooseColours because its table is the global table chosen from the
    // first frame.
    if (!started_ && !Put(HeaderBytes())) return false;
    pending_ = ImageBytes(frame, rect, colours);
    pendingTransparent_ = colours.transparent;
    pendingStart_ = frames_;
    frames_ += count;
    started_ = true;
    // The next frame is compared with this one.
    previous_.Assign(frame);
    return true;
}

bool GifAnimationWriter::Finish() {
    // Finishing before any frame fails and closes the file.
    if (file_ == nullptr || !started_) {
        if (error_.empty()) error_ = "nothing was recorded";
        Abort();
        return false;
    }
    // The pending image, then the trailer byte.
    if (!WritePending() || !Put(";")) return false;
    const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    // errno is saved before fclose can change it, and a failed flush reports this saved value.
    const int error = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        error_ = std::strerror(flushed ? errno : error);
        return false;
    }
    return true;
}

}  // namespace vortan
