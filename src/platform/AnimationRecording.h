#pragma once

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "output/FrameRecorder.h"
#include "output/RecordingTarget.h"

namespace vortan {

// One recording of the drawing area into an animated GIF, an MP4 or a WebM file (by
// the file's extension), at a fixed frame rate and picture size. Start makes the
// temporary file beside the target (so an unwritable folder is known at once); Show
// hands over each picture as it is drawn, with the moment on the recording's clock;
// Save ends the recording and only then puts the file in place; Cancel, an error or
// destroying an unsaved recording leaves the target as it was. Encoding runs on a
// thread of its own, so drawing the next picture does not wait for it.
class AnimationRecording {
public:
    using Micros = FrameRecorder::Micros;

    struct Settings {
        std::filesystem::path file;
        int width = 800;
        int height = 600;
        int fps = 25;
        int frameLimit = kMaxRecordingFrames;
    };

    // Null with a reason when the format, the size, the frame rate or the file is not possible.
    static std::unique_ptr<AnimationRecording> Start(const Settings& settings, std::string& error);
    ~AnimationRecording();
    AnimationRecording(const AnimationRecording&) = delete;
    AnimationRecording& operator=(const AnimationRecording&) = delete;

    // The pictures and the clock (Show, ShowAfterCurrent, AdvanceTo, Frames, LimitReached).
    FrameRecorder& Recorder() { return *recorder_; }
    // A picture of the recording's size, on show from `at` on.
    bool Show(const QImage& picture, Micros at);
    Micros ShowAfterCurrent(const QImage& picture, Micros at);
    // Ends the recording at `at` and puts the file in place.
    bool Save(Micros at);
    // Stops without a file; the target stays as it was.
    void Cancel();
    // Why the recording failed, in English (an operating-system or codec reason).
    std::string Error() const;
    const Settings& GetSettings() const { return settings_; }

private:
    AnimationRecording() = default;

    Settings settings_;
    std::unique_ptr<RecordingTarget> target_;
    std::unique_ptr<FrameWriter> writer_;
    std::unique_ptr<FrameRecorder> recorder_;
    std::string error_;
    bool ended_ = false;
};

// The pixels of a picture in the recorders' layout; the image must be of Format_RGB32
// or Format_ARGB32 (alpha is ignored).
FramePixels PixelsOf(const QImage& image);

}  // namespace vortan
