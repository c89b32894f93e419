#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/FrameWriter.h"
#include "output/GifPalette.h"

namespace vortan {

// An animated GIF that loops for ever. Each frame after the first holds only the
// rectangle that changed, with the unchanged pixels in it transparent, and a run of
// equal frames is one frame shown longer. Colours are exact as long as the changed
// pixels of a frame have at most 255 (256 in the first frame); otherwise the frame
// takes a colour table chosen from its own colours, without dithering.
class GifAnimationWriter final : public FrameWriter {
public:
    // Creates (or empties) the file for an animation of width x height at fps frames per second.
    static std::unique_ptr<GifAnimationWriter> Open(const std::filesystem::path& file, int width, int height, int fps,
                                                    std::string& error);
    ~GifAnimationWriter() override;

    bool Write(const FramePixels& frame, int count) override;
    bool Finish() override;
    void Abort() override;
    std::string Error() const override { return error_; }

private:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Colours {
        std::vector<std::uint32_t> table;
        bool global = false;
        std::optional<int> transparent;
    };

    GifAnimationWriter(std::FILE* file, int width, int height, int fps);
    bool ChangedRect(const FramePixels& frame, Rect& rect) const;
    void CountChanged(const FramePixels& frame, const Rect& rect, bool all, ColourHistogram& histogram) const;
    Colours ChooseColours(const FramePixels& frame, const Rect& rect);
    std::string ImageBytes(const FramePixels& frame, const Rect& rect, const Colours& colours);
    std::string HeaderBytes() const;
    bool WritePending();
    bool Put(const std::string& bytes);
    long long Centiseconds(long long frame) const;

    std::FILE* file_;
    int width_;
    int height_;
    int fps_;
    bool started_ = false;
    FrameBuffer previous_;
    std::vector<std::uint32_t> global_;
    std::unique_ptr<PaletteIndex> globalIndex_;
    std::string pending_;  // the last image, waiting for its delay
    std::optional<int> pendingTransparent_;
    long long pendingStart_ = 0;
    long long frames_ = 0;
    std::string error_;
};

}  // namespace vortan
