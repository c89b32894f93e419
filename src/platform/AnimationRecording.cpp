/*
 * Start checks the settings, creates the target with its temporary file and opens a GIF or video
 * writer on that file. The writer is wrapped in a ThreadedFrameWriter, which feeds a FrameRecorder
 * at the chosen rate. Show passes 32-bit pixels straight through and converts any other format
 * first. Save and Cancel both set ended_, so only the first of them acts. The destructor calls
 * Cancel, which discards an unsaved recording.
 */
#include "platform/AnimationRecording.h"

#include "output/GifAnimationWriter.h"
#include "output/ThreadedFrameWriter.h"
#include "platform/VideoFrameWriter.h"

namespace vortan {

namespace {

// Returns the first failing check, or an empty string. The format is checked first because
// MaxRecordingFps depends on it.
std::string CheckSettings(const AnimationRecording::Settings& s, RecordingFormat format) {
    if (format == RecordingFormat::Unknown) return "unknown recording format";
    if (s.width < kMinRecordingSide || s.height < kMinRecordingSide || s.width > kMaxRecordingSide ||
        s.height > kMaxRecordingSide)
        return "picture size out of range";
    if (s.fps < kMinRecordingFps || s.fps > MaxRecordingFps(format)) return "frame rate out of range";
    if (s.frameLimit < 1) return "no frame allowed";
    return {};
}

std::unique_ptr<FrameWriter> OpenWriter(const std::filesystem::path& file, RecordingFormat format,
                                        const AnimationRecording::Settings& s, std::string& error) {
    // GIF has its own writer; every other known format goes to VideoFrameWriter with the format.
    if (format == RecordingFormat::Gif) return GifAnimationWriter::Open(file, s.width, s.height, s.fps, error);
    return VideoFrameWriter::Open(file, format, s.width, s.height, s.fps, error);
}

}  // namespace

FramePixels PixelsOf(const QImage& image) {
    // The stride counts pixels, not bytes: 3200 bytes per line gives 800. The pointer borrows the
    // image's memory, so the image must outlive the recorder's use of it.
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

std::unique_ptr<AnimationRecording> AnimationRecording::Start(const Settings& settings, std::string& error) {
    const RecordingFormat format = RecordingFormatOf(settings.file);
    // The assignment inside the if leaves `error` empty on success and holds the reason on
    // failure.
    if (error = CheckSettings(settings, format); !error.empty()) return nullptr;
    std::unique_ptr<AnimationRecording> recording(new AnimationRecording());
    recording->settings_ = settings;
    recording->target_ = RecordingTarget::Create(settings.file, error);
    // A partly built recording is destroyed on each early return, and its destructor calls Cancel
    // with the members set so far.
    if (!recording->target_) return nullptr;
    std::unique_ptr<FrameWriter> writer = OpenWriter(recording->target_->Temporary(), format, settings, error);
    if (!writer) return nullptr;
    recording->writer_ = std::make_unique<ThreadedFrameWriter>(std::move(writer));
    recording->recorder_ = std::make_unique<FrameRecorder>(*recording->writer_, settings.fps, settings.frameLimit);
    return recording;
}

AnimationRecording::~AnimationRecording() { Cancel(); }

bool AnimationRecording::Show(const QImage& picture, Micros at) {
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        return recorder_->Show(PixelsOf(picture.convertToFormat(QImage::Format_RGB32)), at);
    return recorder_->Show(PixelsOf(picture), at);
}

AnimationRecording::Micros AnimationRecording::ShowAfterCurrent(const QImage& picture, Micros at) {
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        return recorder_->ShowAfterCurrent(PixelsOf(picture.convertToFormat(QImage::Format_RGB32)), at);
    return recorder_->ShowAfterCurrent(PixelsOf(picture), at);
}

bool AnimationRecording::Save(Micros at) {
    if (ended_) return false;
    ended_ = true;
    // On a failed finish, the recorder's reason is kept, the writer is aborted and the temporary
    // file is discarded.
    if (!recorder_->Finish(at)) {
        error_ = recorder_->Error();
        writer_->Abort();
        target_->Discard();
        return false;
    }
    // Commit fills error_ when the file cannot be put in place.
    if (!target_->Commit(error_)) return false;
    return true;
}

void AnimationRecording::Cancel() {
    if (ended_) return;
    ended_ = true;
    // Both pointers are checked because Cancel also runs from the destructor of a recording that
    // Start abandoned half built.
    if (writer_) writer_->Abort();
    if (target_) target_->Discard();
}

std::string AnimationRecording::Error() const {
    // A reason stored by Save wins over the recorder's own.
    if (!error_.empty()) return error_;
    return recorder_ ? recorder_->Error() : std::string();
}

}  // namespace vortan
