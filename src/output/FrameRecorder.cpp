/*
 * Converts pictures shown at moments on the recording's clock into frames at a fixed rate, and
 * hands each run of identical frames to the writer as one call with a count. AdvanceTo moves the
 * clock and gives every frame whose time lies before it to the picture on show. Show hands the
 * pending run to the writer before it takes a different picture. Finish makes sure the last
 * picture has a frame, hands over the rest and finishes the writer. Only the first error is kept.
 */
#include "output/FrameRecorder.h"

#include <algorithm>

namespace vortan {

FrameRecorder::FrameRecorder(FrameWriter& writer, int fps, int frameLimit)
    : writer_(writer), fps_(std::max(1, fps)), limit_(std::max(1, frameLimit)) {}

FrameRecorder::Micros FrameRecorder::FrameTime(int n) const { return static_cast<Micros>(n) * 1000000 / fps_; }

void FrameRecorder::Fail(const std::string& reason) {
    if (error_.empty()) error_ = reason.empty() ? "the frame could not be written" : reason;
}

bool FrameRecorder::Flush() {
    if (run_ > 0 && !Failed() && !writer_.Write(current_.View(), run_)) Fail(writer_.Error());
    run_ = 0;
    return !Failed();
}

bool FrameRecorder::AdvanceTo(Micros at) {
    if (at > now_) now_ = at;
    if (!hasPicture_) return !Failed();
    // A frame goes to the picture on show only when its time is strictly before the clock. At 25
    // fps with the clock at 100000 µs, frames 0, 1 and 2 (0, 40000 and 80000 µs) are taken, and
    // frame 3 (120000 µs) waits for the next picture.
    while (decided_ < limit_ && FrameTime(decided_) < now_) {
        ++decided_;
        ++run_;
        ++currentFrames_;
    }
    return !Failed();
}

bool FrameRecorder::Show(const FramePixels& picture, Micros at) {
    if (hasPicture_ && picture.SamePixels(current_.View())) return AdvanceTo(at);
    if (hasPicture_ && !picture.SameSize(current_.View())) {
        Fail("the picture changed its size during the recording");
        return false;
    }
    AdvanceTo(at);
    if (!Flush()) return false;
    current_.Assign(picture);
    hasPicture_ = true;
    currentFrames_ = 0;
    return true;
}

FrameRecorder::Micros FrameRecorder::ShowAfterCurrent(const FramePixels& picture, Micros at) {
    AdvanceTo(at);
    // The clock moves to one microsecond past the next frame time, so that frame goes to the old
    // picture before the new one takes over; now_ then reports when the new picture appears.
    if (hasPicture_ && currentFrames_ == 0 && !picture.SamePixels(current_.View())) AdvanceTo(FrameTime(decided_) + 1);
    Show(picture, now_);
    return now_;
}

bool FrameRecorder::Finish(Micros at) {
    AdvanceTo(at);
    if (!hasPicture_) {
        Fail("nothing was recorded");
        return false;
    }
    // A picture shown too late to earn a frame still gets one, unless the frame limit is already
    // used up.
    if (currentFrames_ == 0 && decided_ < limit_) {
        ++decided_;
        ++run_;
        ++currentFrames_;
    }
    if (!Flush()) return false;
    if (!writer_.Finish()) Fail(writer_.Error());
    return !Failed();
}

}  // namespace vortan
