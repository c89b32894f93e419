/*
 * Provides test doubles and WAV-reading helpers for the sound output tests. RecordingPlayer keeps
 * every image passed to Play and counts Stop calls. AnsweringMessages logs shown messages and
 * confirmation questions and gives them all one fixed answer. The free functions read
 * little-endian fields and per-channel 16-bit samples from an image that has a
 * kWaveHeaderSize-byte header followed by 4-byte frames.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formula/Messages.h"
#include "output/Sound.h"

namespace vortan::testing {

// Keeps every image it is asked to play; each sound ends at once.
class RecordingPlayer : public SoundPlayer {
public:
    void Play(std::vector<std::uint8_t> wavImage) override {
        played.push_back(std::move(wavImage));
        // Finished runs inside Play, so the caller sees the sound end before Play returns; with
        // finishAtOnce false, a test ends each sound later with FinishOne.
        if (finishAtOnce) Finished();
    }
    void Stop() override { ++stops; }
    void FinishOne() { Finished(); }

    std::vector<std::vector<std::uint8_t>> played;
    int stops = 0;
    bool finishAtOnce = true;
};

// Records the questions and answers them all alike.
class AnsweringMessages : public MessageSink {
public:
    explicit AnsweringMessages(bool answer = true) : answer_(answer) {}
    void ShowMessage(const std::u16string& text, MessageKind kind) override { shown.push_back({text, kind}); }
    bool Confirm(const std::u16string& text, MessageKind kind) override {
        asked.push_back({text, kind});
        return answer_;
    }

    std::vector<std::pair<std::u16string, MessageKind>> shown;
    std::vector<std::pair<std::u16string, MessageKind>> asked;

private:
    bool answer_;
};

inline std::uint32_t ReadU32(const std::vector<std::uint8_t>& image, std::size_t at) {
    // Little-endian; at() throws std::out_of_range if fewer than four bytes remain from at.
    return std::uint32_t{image.at(at)} | std::uint32_t{image.at(at + 1)} << 8 | std::uint32_t{image.at(at + 2)} << 16 |
           std::uint32_t{image.at(at + 3)} << 24;
}

inline std::uint16_t ReadU16(const std::vector<std::uint8_t>& image, std::size_t at) {
    return static_cast<std::uint16_t>(image.at(at) | image.at(at + 1) << 8);
}

// Channel 0 (left) or 1 (right) of a frame, as a signed 16-bit sample.
inline int SampleAt(const std::vector<std::uint8_t>& image, std::size_t frame, int channel) {
    // Each frame holds two 2-byte channels, so frame 2, channel 1 is read from kWaveHeaderSize +
    // 10.
    const std::size_t at = kWaveHeaderSize + 4 * frame + 2 * static_cast<std::size_t>(channel);
    return static_cast<std::int16_t>(ReadU16(image, at));
}

inline std::size_t FrameCount(const std::vector<std::uint8_t>& image) {
    // Trailing bytes short of a whole frame are not counted, and an image shorter than the header
    // has 0 frames.
    return image.size() < kWaveHeaderSize ? 0 : (image.size() - kWaveHeaderSize) / 4;
}

}  // namespace vortan::testing
