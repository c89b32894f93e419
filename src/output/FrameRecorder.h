#pragma once

#include <cstdint>
#include <string>

#include "output/FrameWriter.h"

namespace vortan {

// Turns the pictures a drawing area shows, each from a moment on a clock, into frames
// at a fixed rate: frame n shows the picture on show at n / fps seconds. Frames follow
// the recording's clock, not the screen's, so a window can hand over each picture as it
// is drawn and a headless run can hand over pictures at the moments of its own clock.
// Runs of the same picture reach the writer as one call with a count.
class FrameRecorder {
public:
    using Micros = std::int64_t;  // microseconds since the recording started

    FrameRecorder(FrameWriter& writer, int fps, int frameLimit = kMaxRecordingFrames);
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    int Fps() const { return fps_; }
    // When frame n is shown.
    Micros FrameTime(int n) const;

    // `picture` is on show from `at` on (the first picture from the start); the frames
    // before `at` show the picture shown before it. Times never go back. A picture equal
    // to the one on show changes nothing.
    bool Show(const FramePixels& picture, Micros at);
    // As Show, but the picture on show keeps at least one frame of its own: when it has
    // none yet, the new picture appears at the next frame time instead of `at`. Returns
    // the moment the new picture appears (for a clock that follows the recording).
    Micros ShowAfterCurrent(const FramePixels& picture, Micros at);
    // Time passes until `at` with the picture unchanged.
    bool AdvanceTo(Micros at);
    // The recording ends at `at`: the picture on show gets at least one frame, and the
    // writer finishes its file. False when nothing was shown or the writer failed.
    bool Finish(Micros at);

    // Frames decided so far (all of them written or on their way to the writer).
    int Frames() const { return decided_; }
    // No more frames are taken: the limit was reached.
    bool LimitReached() const { return decided_ >= limit_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    bool Flush();
    void Fail(const std::string& reason);

    FrameWriter& writer_;
    int fps_;
    int limit_;
    FrameBuffer current_;
    bool hasPicture_ = false;
    int currentFrames_ = 0;  // frames given to the picture on show
    int run_ = 0;            // of them, not yet handed to the writer
    int decided_ = 0;
    Micros now_ = 0;
    std::string error_;
};

}  // namespace vortan
