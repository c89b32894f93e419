#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "formula/Value.h"
#include "output/SoundPlayer.h"

namespace vortan {

// The 44-byte header of a 16-bit stereo PCM WAV image, field by field as written.
struct TRIFF_WAVE {
    std::array<char, 4> RIFF{'R', 'I', 'F', 'F'};
    std::uint32_t FileSize = 36;
    std::array<char, 4> WAVE{'W', 'A', 'V', 'E'};
    std::array<char, 4> Tag_fmt{'f', 'm', 't', ' '};
    std::uint32_t fmt_size = 16;
    std::uint16_t fmt_ID = 1;
    std::uint16_t Channel = 2;
    std::uint32_t SampleRate = 22050;
    std::uint32_t ThroughPut = 88200;
    std::uint16_t BlockSize = 4;
    std::uint16_t Bits = 16;
    std::array<char, 4> Data_tag{'d', 'a', 't', 'a'};
    std::uint32_t data_size = 0;
};

inline constexpr std::size_t kWaveHeaderSize = 44;

// The header as little-endian bytes.
std::array<std::uint8_t, kWaveHeaderSize> HeaderBytes(const TRIFF_WAVE& header);

// Milliseconds of a monotonic clock, wrapping like a 32-bit tick counter.
std::uint32_t SteadyTickCount();

// The name a sound is saved under: the chosen name with its extension replaced by ".wav".
std::filesystem::path WaveFileName(const std::filesystem::path& chosen);

// The one sound of the program: a WAV image in memory that scripts write frame by
// frame, and that is played in the background by a SoundPlayer or saved to a file.
// Used on the user-interface thread only; the player gets copies of the image.
class TSound {
public:
    static constexpr std::uint32_t kMaxFrames = 480000;
    static constexpr int kMinSampleRate = 200;
    static constexpr int kMaxSampleRate = 200000;
    using TickClock = std::function<std::uint32_t()>;

    // A sound that is never heard (tests, the command line).
    TSound();
    // The player must outlive the sound.
    explicit TSound(SoundPlayer& player, TickClock tickCount = SteadyTickCount);
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    // Starts a new image: header only, no samples, MaxLevel 0.
    void OpenData();
    // Appends one frame (values already scaled to 16-bit units); false, and nothing
    // written, when the sound holds kMaxFrames frames.
    bool WriteAData(Real LeftV, Real RightV);
    // BlockSize and ThroughPut from Bits, Channel and SampleRate.
    void Reset();
    // Brings the header up to date and plays the image; Sync changes nothing, the
    // call always returns at once.
    void PlayWave(bool Sync);
    // Plays the image again exactly as it was last played.
    void PlayRepeat();
    // Silences the player and drops the samples, keeping an empty but valid image.
    void StopWave();
    bool empty() const { return MSW.empty(); }
    // Writes the image (header brought up to date) to the file, through a temporary
    // file beside it so that a failure never leaves a partly written sound; false on
    // any failure, the old file (if any) then being unchanged.
    bool SaveWave(const std::filesystem::path& filename);
    // A player has finished one sound.
    void ThreadDone();

    std::uint32_t FramesWritten() const;
    std::uint32_t FramesLeft() const;

    std::vector<std::uint8_t> MSW;  // header followed by the sample data
    int ToneRunning = 0;            // sounds started and not yet finished
    std::uint32_t Tcount = 0;       // tick count at which the last started sound ends
    TRIFF_WAVE RIFFData;
    Real MaxLevel = 0;              // largest magnitude written since OpenData, before clipping

private:
    void WriteHeader();
    void FinishHeader();
    void AppendChannel(Real value);
    void StartPlayer();

    SoundPlayer silent_;
    SoundPlayer* player_;
    TickClock tickCount_;
};

}  // namespace vortan
