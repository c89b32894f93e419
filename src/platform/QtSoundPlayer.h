#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "output/SoundPlayer.h"

class QObject;

namespace vortan {

// Plays WAV images through Qt Multimedia's default audio output. Each sound plays
// from a private copy in the background, fed by the audio backend while the
// event loop runs; Play returns at once. A new sound replaces the one playing.
// Without an audio device, or for an image that is not 16-bit PCM, a sound ends
// as soon as it starts. Use on the thread that runs the event loop.
class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void Play(std::vector<std::uint8_t> wavImage) override;
    void Stop() override;

    // Sounds started and not yet finished.
    int Playing() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice;
    void Start(std::vector<std::uint8_t> wavImage);
    void End(Voice* voice);

    std::unique_ptr<QObject> context_;  // parent of the sinks and buffers, deleted later
    std::vector<std::unique_ptr<Voice>> voices_;
};

}  // namespace vortan
