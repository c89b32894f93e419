/*
 * Exercises TSound directly: opening a data block, writing stereo sample pairs, then playing,
 * repeating, stopping and saving the resulting wave image. The image bytes are read back with the
 * SoundTestSupport helpers. Played images go to a RecordingPlayer that keeps each image and counts
 * stops. Saves write into a per-test temporary folder whose entries are listed afterwards to show
 * that no stray file remains. When sox is installed, one test hands it the saved file to check
 * that a separate reader accepts it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output/Sound.h"
#include "SoundTestSupport.h"

namespace vortan {
namespace {

using testing::FrameCount;
using testing::ReadU16;
using testing::ReadU32;
using testing::RecordingPlayer;
using testing::SampleAt;

// The text's bytes without a terminator.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The caller keeps at + n within the image.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t n) {
    return {image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + static_cast<std::ptrdiff_t>(at + n)};
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The whole file as bytes; a file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the suite and the test, and wiped before creation, so leftovers from an
        // earlier run never show up in Names.
        path_ = std::filesystem::temp_directory_path() /
                (std::string("vortan-sound-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code error;
        // Owner rights come back first so a folder made read-only can still be removed; the
        // error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Directory order is unspecified, so the tests compare against at most one name.
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        return names;
    }

private:
    std::filesystem::path path_;
};

TEST(SoundTest, PlayedImageStartsWithTheCanonicalHeader) {
    RecordingPlayer player;
    TSound sound(player);
    sound.OpenData();
    sound.WriteAData(1, -1);
    sound.WriteAData(2, -2);
    sound.PlayWave(false);
    ASSERT_EQ(player.played.size(), 1u);
    const std::vector<std::uint8_t>& image = player.played[0];
    // Two frames of 4 bytes each.
    ASSERT_EQ(image.size(), kWaveHeaderSize + 8);
    EXPECT_EQ(Slice(image, 0, 4), Bytes("RIFF"));
    // The RIFF size is the data size plus 36.
    EXPECT_EQ(ReadU32(image, 4), 8u + 36u);
    EXPECT_EQ(Slice(image, 8, 8), Bytes("WAVEfmt "));
    EXPECT_EQ(ReadU32(image, 16), 16u);
    // Format tag 1, 2 channels, 22050 frames per second, 22050 × 4 = 88200 bytes per second,
    // 4-byte blocks, 16 bits.
    EXPECT_EQ(ReadU16(image, 20), 1u);
    EXPECT_EQ(ReadU16(image, 22), 2u);
    EXPECT_EQ(ReadU32(image, 24), 22050u);
    EXPECT_EQ(ReadU32(image, 28), 88200u);
    EXPECT_EQ(ReadU16(image, 32), 4u);
    EXPECT_EQ(ReadU16(image, 34), 16u);
    EXPECT_EQ(Slice(image, 36, 4), Bytes("data"));
    EXPECT_EQ(ReadU32(image, 40), 8u);
    // Little-endian signed samples: −1 is ff ff and −2 is fe ff.
    EXPECT_EQ(Slice(image, 44, 8), (std::vector<std::uint8_t>{1, 0, 0xff, 0xff, 2, 0, 0xfe, 0xff}));
}

TEST(SoundTest, ResetFollowsTheSampleRate) {
    TSound sound;
    sound.RIFFData.SampleRate = 8000;
    sound.Reset();
    EXPECT_EQ(sound.RIFFData.BlockSize, 4u);
    EXPECT_EQ(sound.RIFFData.ThroughPut, 32000u);
}

TEST(SoundTest, ChannelValuesAreClippedAndRoundedToEven) {
    struct Row {
        const char* name;
        Real value;
        int sample;
    };
    const Row rows[] = {
        {"ten units", 32720, 32720},       {"just inside", 32767, 32767}, {"above", 40000, 32767},
        {"below", -40000, -32767},         {"half to even down", 2.5, 2}, {"half to even up", 3.5, 4},
        {"negative half", -0.5, 0},        {"fraction", -7.4, -7},
    };
    for (const Row& row : rows) {
        TSound sound;
        sound.OpenData();
        ASSERT_TRUE(sound.WriteAData(row.value, 0)) << row.name;
        EXPECT_EQ(SampleAt(sound.MSW, 0, 0), row.sample) << row.name;
        // MaxLevel keeps the magnitude before clipping, so 40000 stays 40000.
        EXPECT_EQ(sound.MaxLevel, std::fabs(row.value)) << row.name;
    }
}

TEST(SoundTest, MaxLevelKeepsTheLargestMagnitudeUntilTheNextOpen) {
    TSound sound;
    sound.OpenData();
    // The right channel's −39264 sets 39264, and the smaller later pair does not lower it.
    sound.WriteAData(100, -39264);
    sound.WriteAData(5, 5);
    EXPECT_EQ(sound.MaxLevel, 39264);
    sound.OpenData();
    EXPECT_EQ(sound.MaxLevel, 0);
    EXPECT_EQ(sound.MSW.size(), kWaveHeaderSize);
}

TEST(SoundTest, HoldsAtMost480000Frames) {
    TSound sound;
    sound.OpenData();
    // Exactly kMaxFrames writes succeed; the next one fails and leaves 4 × 480000 data bytes.
    for (std::uint32_t i = 0; i < TSound::kMaxFrames; ++i) ASSERT_TRUE(sound.WriteAData(1, 1));
    EXPECT_FALSE(sound.WriteAData(1, 1));
    EXPECT_EQ(sound.RIFFData.data_size, 4u * 480000u);
    EXPECT_EQ(sound.MSW.size(), kWaveHeaderSize + 4u * 480000u);
    EXPECT_EQ(sound.FramesLeft(), 0u);
}

TEST(SoundTest, PlayingCountsRunningSoundsAndTheirEnd) {
    RecordingPlayer player;
    player.finishAtOnce = false;
    std::uint32_t now = 5000;
    // With an injected clock of 5000, half a second of frames gives Tcount 5000 + 500; the repeat
    // at 6000 gives 6500, and ToneRunning counts plays the player has not finished.
    TSound sound(player, [&now] { return now; });
    sound.OpenData();
    for (int i = 0; i < 11025; ++i) sound.WriteAData(0, 0);
    sound.PlayWave(true);
    EXPECT_EQ(sound.Tcount, 5500u);
    EXPECT_EQ(sound.ToneRunning, 1);
    now = 6000;
    sound.PlayRepeat();
    EXPECT_EQ(sound.Tcount, 6500u);
    EXPECT_EQ(sound.ToneRunning, 2);
    player.FinishOne();
    player.FinishOne();
    EXPECT_EQ(sound.ToneRunning, 0);
}

TEST(SoundTest, RepeatPlaysTheImageAsLastPlayed) {
    RecordingPlayer player;
    TSound sound(player);
    sound.OpenData();
    sound.WriteAData(3, 3);
    sound.PlayWave(false);
    // Written after the play, this pair is not in the repeat, which keeps one frame and data size
    // 4.
    sound.WriteAData(4, 4);
    sound.PlayRepeat();
    ASSERT_EQ(player.played.size(), 2u);
    EXPECT_EQ(ReadU32(player.played[1], 40), 4u);
    EXPECT_EQ(player.played[1].size(), kWaveHeaderSize + 8);
}

TEST(SoundTest, StopDropsTheSamplesAndSilencesThePlayer) {
    RecordingPlayer player;
    TSound sound(player);
    sound.OpenData();
    sound.WriteAData(3, 3);
    // Stopping drops the samples but keeps the sound open, so the next write becomes frame 0.
    sound.StopWave();
    EXPECT_EQ(player.stops, 1);
    EXPECT_EQ(sound.RIFFData.data_size, 0u);
    EXPECT_FALSE(sound.empty());
    sound.WriteAData(9, 9);
    sound.PlayWave(false);
    const std::vector<std::uint8_t>& image = player.played.at(0);
    ASSERT_EQ(FrameCount(image), 1u);
    EXPECT_EQ(SampleAt(image, 0, 0), 9);
    EXPECT_EQ(ReadU32(image, 40), 4u);
}

TEST(SoundTest, EmptyUntilTheFirstSoundIsOpened) {
    RecordingPlayer player;
    TSound sound(player);
    EXPECT_TRUE(sound.empty());
    // Before any OpenData a repeat plays nothing.
    sound.PlayRepeat();
    EXPECT_TRUE(player.played.empty());
    sound.OpenData();
    EXPECT_FALSE(sound.empty());
}

TEST(SoundTest, SaveWritesTheCompleteImageAndReplacesAnOldFile) {
    TemporaryFolder folder;
    const std::filesystem::path target = folder.path() / "tone.wav";
    std::ofstream(target) << "old contents";
    TSound sound;
    sound.OpenData();
    sound.WriteAData(1000, -1000);
    ASSERT_TRUE(sound.SaveWave(target));
    const std::vector<std::uint8_t> saved = ReadFile(target);
    EXPECT_EQ(saved, sound.MSW);
    EXPECT_EQ(ReadU32(saved, 4), 40u);
    EXPECT_EQ(ReadU32(saved, 40), 4u);
    // Only the target remains, with no temporary sibling left behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"tone.wav"});
}

TEST(SoundTest, FailedSaveLeavesNoFileBehind) {
    TemporaryFolder folder;
    TSound sound;
    sound.OpenData();
    sound.WriteAData(1, 1);
    // A missing parent folder, then a target that is a folder.
    EXPECT_FALSE(sound.SaveWave(folder.path() / "missing" / "tone.wav"));
    std::filesystem::create_directory(folder.path() / "occupied.wav");
    EXPECT_FALSE(sound.SaveWave(folder.path() / "occupied.wav"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"occupied.wav"});
}

TEST(SoundTest, SaveIntoAReadOnlyFolderFails) {
    TemporaryFolder folder;
    using std::filesystem::perms;
    std::filesystem::permissions(folder.path(), perms::owner_read | perms::owner_exec);
    // A user who can write regardless of the permission bits makes the check meaningless, so the
    // test is skipped.
    if (std::FILE* probe = std::fopen((folder.path() / "probe").c_str(), "wb")) {
        std::fclose(probe);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    TSound sound;
    sound.OpenData();
    EXPECT_FALSE(sound.SaveWave(folder.path() / "tone.wav"));
    EXPECT_TRUE(folder.Names().empty());
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    // Returns an empty string if the command cannot be started; reads until end of output.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

TEST(SoundTest, SavedFileReadsAsStereo16BitWave) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    TemporaryFolder folder;
    const std::filesystem::path target = folder.path() / "tone.wav";
    TSound sound;
    sound.OpenData();
    for (int k = 0; k < 22050; ++k) {
        const Real v = 3272 * std::sin(2 * kPi * 440 * k / 22050);
        sound.WriteAData(v, -v);
    }
    ASSERT_TRUE(sound.SaveWave(target));
    // The path is quoted and stderr is merged, so sox's error text appears in a failure message.
    const std::string info = CommandOutput("sox --i '" + target.string() + "' 2>&1");
    EXPECT_NE(info.find("Channels       : 2"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Rate    : 22050"), std::string::npos) << info;
    EXPECT_NE(info.find("Precision      : 16-bit"), std::string::npos) << info;
    EXPECT_NE(info.find("= 22050 samples"), std::string::npos) << info;
    EXPECT_NE(info.find("Signed Integer PCM"), std::string::npos) << info;
}

TEST(SoundTest, WaveFileNameReplacesTheExtension) {
    // Replaces an extension, adds one when missing, and lowercases an uppercase one.
    EXPECT_EQ(WaveFileName("/tmp/a/tone.txt"), std::filesystem::path("/tmp/a/tone.wav"));
    EXPECT_EQ(WaveFileName("tone"), std::filesystem::path("tone.wav"));
    EXPECT_EQ(WaveFileName("tone.WAV"), std::filesystem::path("tone.wav"));
}

}  // namespace
}  // namespace vortan
