/*
 * Compares and copies pictures row by row, following each view's stride, and picks a recording
 * format from a file name's extension.
 */
#include "output/FrameWriter.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vortan {

bool FramePixels::SamePixels(const FramePixels& other) const {
    if (!SameSize(other)) return false;
    // Only `width` pixels of each row are compared, so stride padding never matters. All 32 bits
    // are compared, alpha included.
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y)
        if (std::memcmp(Row(y), other.Row(y), rowBytes) != 0) return false;
    return true;
}

void FrameBuffer::Assign(const FramePixels& frame) {
    width = frame.width;
    height = frame.height;
    // The copy is packed, so its View has a stride equal to its width.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(frame.Row(y), width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
}

RecordingFormat RecordingFormatOf(const std::filesystem::path& file) {
    // The extension includes the dot and is lowercased byte by byte, so ".GIF" matches ".gif".
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".gif") return RecordingFormat::Gif;
    if (extension == ".mp4") return RecordingFormat::Mp4;
    if (extension == ".webm") return RecordingFormat::WebM;
    return RecordingFormat::Unknown;
}

}  // namespace vortan
