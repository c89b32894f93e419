#pragma once

#include <cstdint>
#include <functional>

#include "script/ScriptRunHost.h"

namespace vortan {

// The windows' side of a script run that is being recorded headless. Its clock is the
// recording's: a script's waits move it on at once instead of waiting, and a picture
// drawn moves it to where the recording shows the picture. Lines take no time. The
// run stops, as after a confirmed Esc, once `stopRequested` says so.
class RecordingScriptHost final : public ScriptHost {
public:
    using Micros = std::int64_t;

    Micros Now() const { return now_; }
    // The clock follows the recording (a picture may appear later than asked).
    void SetNow(Micros now) {
        if (now <= now_) return;
        now_ = now;
        lines_ = 0;
        pictures_ = 0;
    }

    // A picture was drawn that did not move the clock (it equals the one on show).
    void PictureWithoutTime() { ++pictures_; }
    // The script has run for long without waiting and without changing the picture:
    // a loop that would never end the recording.
    bool Idle() const { return lines_ > kIdleLines || pictures_ > kIdlePictures; }
    static constexpr long long kIdleLines = 10'000'000;
    static constexpr long long kIdlePictures = 1000;

    std::function<void(Micros now)> timePassed;
    std::function<bool()> stopRequested;
    std::function<void()> redrawStickers;

    void ProcessEvents() override { ++lines_; }
    void ProcessEventsUntil(std::uint32_t deadline) override;
    bool StopKeyHeld() const override { return stopRequested && stopRequested(); }
    std::uint32_t TickCount() const override { return static_cast<std::uint32_t>(now_ / 1000); }
    void WaitUntil(std::uint32_t deadline) override;
    void RedrawStickers(bool) override {
        if (redrawStickers) redrawStickers();
    }

private:
    void MoveTo(Micros now);

    Micros now_ = 0;
    long long lines_ = 0;     // handled since the clock last moved
    long long pictures_ = 0;  // drawn since the clock last moved
};

}  // namespace vortan
