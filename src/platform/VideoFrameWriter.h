#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "output/FrameWriter.h"

namespace vortan {

// A video that browsers play: MP4 with H.264 (libx264) or WebM with VP9 (libvpx-vp9),
// 4:2:0 colour at a constant frame rate, through the FFmpeg libraries; no program is
// started. A side of odd length is padded by repeating the last row or column, since
// 4:2:0 video needs even sizes.
class VideoFrameWriter final : public FrameWriter {
public:
    // Creates (or empties) the file; Mp4 or WebM only. Null with a reason when the
    // encoder or the file cannot be opened.
    static std::unique_ptr<VideoFrameWriter> Open(const std::filesystem::path& file, RecordingFormat format, int width,
                                                  int height, int fps, std::string& error);
    ~VideoFrameWriter() override;
    VideoFrameWriter(const VideoFrameWriter&) = delete;
    VideoFrameWriter& operator=(const VideoFrameWriter&) = delete;

    bool Write(const FramePixels& frame, int count) override;
    bool Finish() override;
    void Abort() override;
    std::string Error() const override { return error_; }

private:
    struct Codec;
    VideoFrameWriter();

    std::unique_ptr<Codec> codec_;
    std::string error_;
};

}  // namespace vortan
