/*
 * Plays a WAV image by checking its 44-byte header, copying the sample bytes into a QBuffer and
 * feeding that to a QAudioSink on the default output device. Each playing sound is a Voice in
 * voices_, whose sink and buffer are owned by context_. End removes a voice, stops its sink,
 * schedules both objects for deletion and reports Finished. It is reached from Stop, from the
 * sink's stateChanged signal, or when a start fails. Play stops every voice before starting the
 * new one.
 */
#include "platform/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#include <QObject>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vortan {

namespace {

// The sample data is taken to start right after the 44-byte header.
constexpr std::size_t kHeaderSize = 44;

struct WaveData {
    QAudioFormat format;
    std::size_t offset = kHeaderSize;
    std::size_t size = 0;
};

// Little-endian read of width bytes starting at at, for example bytes 44 AC 00 00 give 0xAC44. The
// caller keeps at + width within the image.
std::uint32_t Read(const std::vector<std::uint8_t>& image, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | image[at + static_cast<std::size_t>(i)];
    return value;
}

bool HasTag(const std::vector<std::uint8_t>& image, std::size_t at, const char* tag) {
    return std::memcmp(image.data() + at, tag, 4) == 0;
}

// The canonical 44-byte header of 16-bit PCM with one or two channels; anything else is not played.
std::optional<WaveData> ReadHeader(const std::vector<std::uint8_t>& image) {
    // The length check comes first so every tag and field read stays inside the image.
    if (image.size() < kHeaderSize || !HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE") ||
        !HasTag(image, 12, "fmt ") || !HasTag(image, 36, "data"))
        return std::nullopt;
    const std::uint32_t channels = Read(image, 22, 2);
    const std::uint32_t rate = Read(image, 24, 4);
    // Requires format code 1 (PCM) at 20 and 16 bits per sample at 34; the rate must be nonzero
    // and at most one million.
    if (Read(image, 20, 2) != 1 || Read(image, 34, 2) != 16 || channels < 1 || channels > 2 || rate == 0 ||
        rate > 1'000'000)
        return std::nullopt;
    WaveData wave;
    wave.format.setSampleRate(static_cast<int>(rate));
    wave.format.setChannelCount(static_cast<int>(channels));
    wave.format.setSampleFormat(QAudioFormat::Int16);
    // Bytes per frame: two per sample times the channel count.
    const std::size_t block = 2 * channels;
    // The header's data length is capped at the bytes actually present, then rounded down to whole
    // frames: stereo (block 4) with 1003 bytes plays 1000.
    const std::size_t size = std::min<std::size_t>(Read(image, 40, 4), image.size() - kHeaderSize);
    wave.size = size / block * block;
    return wave;
}

}  // namespace

struct QtSoundPlayer::Voice {
    QBuffer* buffer = nullptr;
    QAudioSink* sink = nullptr;
};

// context_ is the Qt parent of every sink and buffer, so deleting it deletes any still alive.
QtSoundPlayer::QtSoundPlayer() : context_(std::make_unique<QObject>()) {}

// Disconnects before stopping, so the state change caused by stop cannot call End on a player
// being destroyed.
QtSoundPlayer::~QtSoundPlayer() {
    for (const auto& voice : voices_) {
        QObject::disconnect(voice->sink, nullptr, context_.get(), nullptr);
        voice->sink->stop();
    }
}

void QtSoundPlayer::Play(std::vector<std::uint8_t> wavImage) {
    // The previous sounds end, with their Finished calls, before the new one starts.
    Stop();
    Start(std::move(wavImage));
}

// Each End erases the voice it is given, so taking the last one repeatedly empties the list.
void QtSoundPlayer::Stop() {
    while (!voices_.empty()) End(voices_.back().get());
}

void QtSoundPlayer::Start(std::vector<std::uint8_t> wavImage) {
    const std::optional<WaveData> wave = ReadHeader(wavImage);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // A sound that cannot be played still reports Finished, but no voice is created for it.
    if (!wave || wave->size == 0 || device.isNull() || !device.isFormatSupported(wave->format)) {
        Finished();
        return;
    }
    auto voice = std::make_unique<Voice>();
    // setData copies the samples, so wavImage can be freed when Start returns.
    voice->buffer = new QBuffer(context_.get());
    voice->buffer->setData(reinterpret_cast<const char*>(wavImage.data() + wave->offset),
                           static_cast<qsizetype>(wave->size));
    voice->buffer->open(QIODevice::ReadOnly);
    voice->sink = new QAudioSink(device, wave->format, context_.get());
    // The lambda keeps the raw pointer. The voice stays in voices_ until End, and End disconnects
    // the signal before it frees the voice.
    Voice* raw = voice.get();
    voices_.push_back(std::move(voice));
    QObject::connect(raw->sink, &QAudioSink::stateChanged, context_.get(), [this, raw](QAudio::State state) {
        // Idle means the buffer has been played out. Stopped with an error means the device
        // failed. A Stopped without error comes from End's own stop, which has already
        // disconnected.
        if (state == QAudio::IdleState || (state == QAudio::StoppedState && raw->sink->error() != QAudio::NoError))
            End(raw);
    });
    raw->sink->start(raw->buffer);
    // A sink that fails at once is ended immediately rather than waiting for a signal.
    if (raw->sink->error() != QAudio::NoError) End(raw);
}

// Called from the sink's own signal too, so the sink and buffer are deleted later, not here.
void QtSoundPlayer::End(Voice* voice) {
    // A pointer that is not in the list is ignored, so a second End for the same voice does
    // nothing.
    const auto at = std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    if (at == voices_.end()) return;
    // Moved out before erasing, so the voice stays alive for the cleanup below.
    std::unique_ptr<Voice> ended = std::move(*at);
    voices_.erase(at);
    QObject::disconnect(ended->sink, nullptr, context_.get(), nullptr);
    ended->sink->stop();
    // deleteLater is needed because End may be running inside this sink's own signal.
    ended->sink->deleteLater();
    ended->buffer->deleteLater();
    Finished();
}

}  // namespace vortan
