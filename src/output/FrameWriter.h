#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vortan {

// One picture of the drawing area: rows of 32-bit pixels 0xAARRGGBB in native byte
// order (the layout of a QImage of Format_RGB32); alpha is ignored. Borrowed, not owned.
struct FramePixels {
    const std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next

    const std::uint32_t* Row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
    bool SameSize(const FramePixels& other) const { return width == other.width && height == other.height; }
    bool SamePixels(const FramePixels& other) const;
};

// A picture kept by its owner (a frame waiting to be written, the picture on show).
struct FrameBuffer {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;

    void Assign(const FramePixels& frame);
    FramePixels View() const { return {pixels.data(), width, height, width}; }
};

// The file formats of a recording.
enum class RecordingFormat { Unknown, Gif, Mp4, WebM };

// The format the file name's extension (.gif, .mp4, .webm, any case) names.
RecordingFormat RecordingFormatOf(const std::filesystem::path& file);

// The frame rates each format plays back faithfully: browsers slow down GIF frames
// shorter than two hundredths of a second.
inline constexpr int kMinRecordingFps = 1;
inline constexpr int MaxRecordingFps(RecordingFormat format) { return format == RecordingFormat::Gif ? 50 : 60; }
// The largest side of a recorded picture (4K video); a frame of it takes 64 MB.
inline constexpr int kMaxRecordingSide = 4096;
inline constexpr int kMinRecordingSide = 16;
// The most frames one recording takes: ten minutes at 25 frames per second.
inline constexpr int kMaxRecordingFrames = 15000;

// Encodes the frames of one recording, in order, at a fixed frame rate, into one file.
// A writer that failed refuses every further frame; Error() says why.
class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    // The picture shown for `count` consecutive frames (count >= 1). All frames have
    // the size the writer was made for.
    virtual bool Write(const FramePixels& frame, int count) = 0;
    // Ends the file: everything is written and closed. No frame may follow.
    virtual bool Finish() = 0;
    // Gives up: the writer closes what it holds; its file is left to be removed.
    virtual void Abort() = 0;
    virtual std::string Error() const = 0;
};

}  // namespace vortan
