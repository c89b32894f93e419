/*
 * Keeps a 16-bit stereo WAV image in memory as one byte vector, with the header in its first 44
 * bytes and the samples after it. It hands copies of the image to a SoundPlayer or writes it to
 * disk. WriteAData appends frames while RIFFData.data_size counts their bytes, and the header
 * bytes lag behind until FinishHeader recomputes the derived fields and rewrites them before each
 * play or save. StartPlayer raises ToneRunning, and the player's finished handler lowers it again
 * through ThreadDone.
 */
#include "output/Sound.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

namespace vortan {

namespace {

// Writes fields in call order into a fixed 44-byte array with no bounds check, so the widths
// HeaderBytes writes must add up to exactly kWaveHeaderSize.
class HeaderWriter {
public:
    explicit HeaderWriter(std::array<std::uint8_t, kWaveHeaderSize>& bytes) : bytes_(bytes) {}

    void Tag(const std::array<char, 4>& tag) {
        for (char c : tag) bytes_[at_++] = static_cast<std::uint8_t>(c);
    }
    void Unsigned(std::uint32_t value, int width) {
        // Little-endian, low byte first: 22050 with width 4 gives 0x22, 0x56, 0x00, 0x00.
        for (int i = 0; i < width; ++i) bytes_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
    }

private:
    std::array<std::uint8_t, kWaveHeaderSize>& bytes_;
    std::size_t at_ = 0;
};

// A new file beside the target, opened exclusively so that nothing existing is overwritten.
std::FILE* OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    const std::filesystem::path folder = target.parent_path();
    const std::string stem = "." + target.filename().string() + ".part";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (stem + std::to_string(attempt));
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

bool WriteAndClose(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
    // All three steps run even after an earlier one fails, so the file is always closed.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
}

}  // namespace

std::array<std::uint8_t, kWaveHeaderSize> HeaderBytes(const TRIFF_WAVE& header) {
    std::array<std::uint8_t, kWaveHeaderSize> bytes{};
    HeaderWriter out(bytes);
    out.Tag(header.RIFF);
    out.Unsigned(header.FileSize, 4);
    out.Tag(header.WAVE);
    out.Tag(header.Tag_fmt);
    out.Unsigned(header.fmt_size, 4);
    out.Unsigned(header.fmt_ID, 2);
    out.Unsigned(header.Channel, 2);
    out.Unsigned(header.SampleRate, 4);
    out.Unsigned(header.ThroughPut, 4);
    out.Unsigned(header.BlockSize, 2);
    out.Unsigned(header.Bits, 2);
    out.Tag(header.Data_tag);
    out.Unsigned(header.data_size, 4);
    return bytes;
}

std::uint32_t SteadyTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncating to 32 bits makes the count wrap about every 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::filesystem::path WaveFileName(const std::filesystem::path& chosen) {
    std::filesystem::path name = chosen;
    return name.replace_extension(".wav");
}

TSound::TSound() : player_(&silent_), tickCount_(SteadyTickCount) {
    player_->SetFinishedHandler([this] { ThreadDone(); });
}

TSound::TSound(SoundPlayer& player, TickClock tickCount) : player_(&player), tickCount_(std::move(tickCount)) {
    if (!tickCount_) tickCount_ = SteadyTickCount;
    player_->SetFinishedHandler([this] { ThreadDone(); });
}

// Clears the handler so that a player outliving this sound never calls ThreadDone on a destroyed
// object.
TSound::~TSound() { player_->SetFinishedHandler({}); }

void TSound::OpenData() {
    MSW.clear();
    RIFFData.data_size = 0;
    MaxLevel = 0;
    WriteHeader();
}

bool TSound::WriteAData(Real LeftV, Real RightV) {
    if (FramesLeft() == 0) return false;
    // An image still shorter than the header, such as a fresh empty one, is opened first, which
    // also zeroes data_size and MaxLevel.
    if (MSW.size() < kWaveHeaderSize) OpenData();
    AppendChannel(LeftV);
    AppendChannel(RightV);
    RIFFData.data_size += RIFFData.BlockSize;
    return true;
}

void TSound::AppendChannel(Real value) {
    const Real magnitude = std::fabs(value);
    if (magnitude > MaxLevel) MaxLevel = magnitude;
    // NaN leaves MaxLevel untouched, because the comparison above is false, and is written as 0.
    // The range stops at ±32767, so 40000 becomes 0x7fff and -32768 is never written.
    const Real clipped = std::isnan(value) ? 0 : std::clamp(value, Real(-32767), Real(32767));
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::nearbyint(clipped)));
    MSW.push_back(static_cast<std::uint8_t>(bits & 0xffu));
    // Low byte first: -1 becomes 0xffff and is stored as ff ff.
    MSW.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void TSound::Reset() {
    // With the defaults, 16 / 8 * 2 = 4 bytes per frame and 22050 * 4 = 88200 bytes per second.
    RIFFData.BlockSize = static_cast<std::uint16_t>(RIFFData.Bits / 8 * RIFFData.Channel);
    RIFFData.ThroughPut = RIFFData.SampleRate * RIFFData.BlockSize;
}

void TSound::PlayWave(bool /*Sync*/) {
    FinishHeader();
    StartPlayer();
}

void TSound::PlayRepeat() {
    // The header is not refreshed here, so the bytes are replayed as last written.
    if (MSW.size() < kWaveHeaderSize) return;
    StartPlayer();
}

void TSound::StopWave() {
    player_->Stop();
    RIFFData.data_size = 0;
    // Dropped samples must not come back: later frames are written right after the header.
    if (MSW.size() > kWaveHeaderSize) MSW.resize(kWaveHeaderSize);
}

bool TSound::SaveWave(const std::filesystem::path& filename) {
    // Completing the header first makes the saved bytes match the samples. A failed write or
    // rename removes the temporary, and the error_code overloads report failures without throwing.
    FinishHeader();
    std::filesystem::path temporary;
    std::FILE* file = OpenTemporaryBeside(filename, temporary);
    if (file == nullptr) return false;
    std::error_code error;
    if (WriteAndClose(file, MSW)) {
        std::filesystem::rename(temporary, filename, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

void TSound::ThreadDone() {
    if (ToneRunning > 0) --ToneRunning;
}

std::uint32_t TSound::FramesWritten() const {
    return RIFFData.BlockSize == 0 ? 0 : RIFFData.data_size / RIFFData.BlockSize;
}

std::uint32_t TSound::FramesLeft() const {
    // The product is 64-bit so it cannot overflow. With BlockSize 4 the limit is 1920000 bytes,
    // and a data_size of 1919996 leaves 1 frame.
    const std::uint64_t limit = std::uint64_t{RIFFData.BlockSize} * kMaxFrames;
    if (RIFFData.BlockSize == 0 || RIFFData.data_size >= limit) return 0;
    return static_cast<std::uint32_t>((limit - RIFFData.data_size) / RIFFData.BlockSize);
}

void TSound::WriteHeader() {
    // Grows only an image shorter than the header; samples after byte 44 stay in place.
    if (MSW.size() < kWaveHeaderSize) MSW.resize(kWaveHeaderSize);
    const auto header = HeaderBytes(RIFFData);
    std::copy(header.begin(), header.end(), MSW.begin());
}

void TSound::FinishHeader() {
    Reset();
    // The RIFF size leaves out the 8 bytes of its tag and of this field: 100 frames of 4 bytes
    // give 400 + 36 = 436.
    RIFFData.FileSize = RIFFData.data_size + 36;
    WriteHeader();
}

void TSound::StartPlayer() {
    const Real seconds = RIFFData.ThroughPut == 0 ? 0 : Real(RIFFData.data_size) / RIFFData.ThroughPut;
    // Predicted end of playback: a data_size of 88200 at 88200 bytes per second is 1 s, so Tcount
    // becomes now plus 1000 ms.
    Tcount = tickCount_() + static_cast<std::uint32_t>(std::llround(seconds * 1000));
    // Counted before Play because the silent player calls the finished handler inside Play;
    // counting afterwards would leave ToneRunning stuck at 1. Play takes its vector by value, so
    // MSW is copied.
    ++ToneRunning;
    player_->Play(MSW);
}

}  // namespace vortan
