#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vortan {

// Where finished WAV images are heard. The engine hands over a private copy of the
// image and goes on at once; the platform plays it in the background. This default
// player is silent: every sound ends as soon as it starts.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts playing a complete WAV image (header and samples) and returns at once.
    // Every call is answered by exactly one call of the finished handler, on the
    // thread that called Play, also when the image cannot be played.
    virtual void Play(std::vector<std::uint8_t> wavImage) {
        (void)wavImage;
        Finished();
    }
    // Silences every sound this player has started.
    virtual void Stop() {}

    void SetFinishedHandler(std::function<void()> handler) { finished_ = std::move(handler); }

protected:
    void Finished() {
        if (finished_) finished_();
    }

private:
    std::function<void()> finished_;
};

}  // namespace vortan
