/*
 * Tests QtSoundPlayer, which plays the WAV images a TSound builds and calls its finished handler
 * for each sound. Capture plays nothing: it keeps the image and finishes at once, and ToneImage
 * uses it to get a real image. The tests count finished calls so that every Play is answered once,
 * whether the sound plays, is replaced, is stopped or is rejected. The lifetime test destroys the
 * sound and then the player while a sound is playing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "output/Sound.h"
#include "platform/QtSoundPlayer.h"

namespace vortan {
namespace {

// A player that only keeps the image it is given.
class Capture : public SoundPlayer {
public:
    // Finishes at once so TSound gets its answer without waiting.
    void Play(std::vector<std::uint8_t> wavImage) override {
        image = std::move(wavImage);
        Finished();
    }
    std::vector<std::uint8_t> image;
};

// 2205 samples of a 440 Hz sine at amplitude 3272, one tenth of a second at 22050 samples a
// second.
std::vector<std::uint8_t> ToneImage() {
    Capture capture;
    TSound sound(capture);
    sound.OpenData();
    for (int k = 0; k < 2205; ++k) {
        const Real v = 3272 * std::sin(2 * kPi * 440 * k / 22050);
        sound.WriteAData(v, v);
    }
    sound.PlayWave(false);
    return capture.image;
}

class QtSoundPlayerTest : public ::testing::Test {
protected:
    QtSoundPlayerTest() { player.SetFinishedHandler([this] { ++finished; }); }

    QtSoundPlayer player;
    int finished = 0;
};

// With or without an audio device, every sound is answered once: at once when it
// cannot be played, otherwise when it is replaced or stopped.
TEST_F(QtSoundPlayerTest, EverySoundFinishesOnceAndStopSilencesAll) {
    player.Play(ToneImage());
    player.Play(ToneImage());
    EXPECT_LE(player.Playing(), 1);
    // Whether or not a device exists, each of the two sounds is either finished or still playing.
    EXPECT_EQ(finished + player.Playing(), 2);
    player.Stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(player.Playing(), 0);
    EXPECT_EQ(finished, 2);
}

TEST_F(QtSoundPlayerTest, ImagesThatAreNotPlayableFinishAtOnce) {
    std::vector<std::uint8_t> eightBit = ToneImage();
    eightBit[34] = 8;
    std::vector<std::uint8_t> noSamples = ToneImage();
    // Header only, with no sample data after it.
    noSamples.resize(kWaveHeaderSize);
    std::vector<std::uint8_t> notRiff = ToneImage();
    notRiff[0] = 'X';
    const std::vector<std::uint8_t> images[] = {{}, {1, 2, 3}, eightBit, noSamples, notRiff};
    // Each broken image must be rejected and finished at once, making five finished calls.
    for (const auto& image : images) player.Play(image);
    EXPECT_EQ(player.Playing(), 0);
    EXPECT_EQ(finished, 5);
}

TEST(QtSoundPlayerLifetimeTest, SoundObjectAndPlayerEndQuietlyWhilePlaying) {
    auto player = std::make_unique<QtSoundPlayer>();
    {
        TSound sound(*player);
        sound.OpenData();
        for (int k = 0; k < 22050; ++k) sound.WriteAData(1000, -1000);
        sound.PlayWave(false);
        QCoreApplication::processEvents();
        // Without an audio device nothing may be running, hence at most one.
        EXPECT_LE(sound.ToneRunning, 1);
        sound.StopWave();
        EXPECT_EQ(sound.ToneRunning, 0);
        sound.PlayRepeat();
    }
    player->Play(ToneImage());
    // The player is destroyed while a sound is queued; the test passes by ending quietly.
    player.reset();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vortan
