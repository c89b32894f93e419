/*
 * Drives AnimationRecording end to end. A test starts a recording from settings, feeds pictures
 * through Show with microsecond timestamps, then calls Save or Cancel and reads the result back.
 * GIF output is decoded with Qt's reader to check exact pixels, per-frame delays and endless
 * looping. It also checks that a repeated picture merges into one longer frame. Videos are checked
 * with ffprobe when the tool is installed, and other tests check that only Save replaces the
 * target and that bad settings are refused before anything is written.
 */
#include "platform/AnimationRecording.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace vortan {
namespace {

using Micros = AnimationRecording::Micros;

// RGB32 matches the format decoded frames are converted to, so whole images compare pixel for
// pixel.
QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A white picture with a square that moves right with n.
QImage Square(int n) {
    QImage image = Filled(64, 48, qRgb(255, 255, 255));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 10; ++x) image.setPixel(5 + 3 * n + x, y, qRgb(200, 0, 0));
    return image;
}

// A white picture with a band of 600 colours: more than a GIF colour table holds.
QImage ManyColours() {
    QImage image = Filled(64, 48, qRgb(255, 255, 255));
    // The 600 pixels fill x 0..59 on rows 30..39; red and green vary with i, giving far more
    // distinct colours than 256.
    for (int i = 0; i < 600; ++i) image.setPixel(i % 60, 30 + i / 60, qRgb(i % 256, (i * 7) % 256, 100));
    return image;
}

struct Decoded {
    std::vector<QImage> frames;
    std::vector<int> delays;  // milliseconds
    // Qt reports -1 here for an animation that repeats for ever.
    int loops = 0;
};

Decoded ReadGif(const QString& path) {
    QImageReader reader(path, "GIF");
    Decoded d;
    d.loops = reader.loopCount();
    QImage frame;
    // nextImageDelay is read right after each read, so it gives the delay of the frame just
    // decoded.
    while (reader.read(&frame)) {
        d.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        d.delays.push_back(reader.nextImageDelay());
    }
    return d;
}

std::unique_ptr<AnimationRecording> Start(const QString& path, int width = 64, int height = 48, int fps = 25) {
    AnimationRecording::Settings settings;
    settings.file = path.toStdString();
    settings.width = width;
    settings.height = height;
    settings.fps = fps;
    std::string error;
    auto recording = AnimationRecording::Start(settings, error);
    // EXPECT rather than ASSERT because an ASSERT cannot return a value; callers ASSERT on the
    // returned pointer.
    EXPECT_TRUE(recording) << error;
    return recording;
}

// 40000 microseconds is 40 ms, one frame at the default 25 fps; Frame(6) is 240000.
Micros Frame(int n) { return static_cast<Micros>(n) * 40000; }

TEST(AnimationRecordingTest, AnimatedGifKeepsExactColoursAndTiming) {
    QTemporaryDir dir;
    const QString path = dir.filePath("moving.gif");
    auto recording = Start(path);
    ASSERT_TRUE(recording);
    const std::vector<QImage> pictures = {Square(0), Square(1), Square(1), Square(2), ManyColours()};
    // Five pictures at frames 0..4 and Save at frame 6: the second Square(1) merges into an 80 ms
    // frame, and the last picture runs from frame 4 to 6, giving delays 40, 80, 40, 80.
    for (std::size_t i = 0; i < pictures.size(); ++i) recording->Show(pictures[i], Frame(static_cast<int>(i)));
    ASSERT_TRUE(recording->Save(Frame(6)));

    const Decoded gif = ReadGif(path);
    EXPECT_EQ(gif.loops, -1) << "loops for ever";
    // The repeated picture is one frame shown twice as long; the last picture lasts two frames.
    ASSERT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(gif.delays, (std::vector<int>{40, 80, 40, 80}));
    EXPECT_EQ(gif.frames[0], pictures[0]);
    EXPECT_EQ(gif.frames[1], pictures[1]);
    EXPECT_EQ(gif.frames[2], pictures[3]);
    // More colours than a table holds: white stays white and no pixel is far off (no dithering noise).
    const QImage& many = gif.frames[3];
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb want = pictures[4].pixel(x, y);
            const QRgb got = many.pixel(x, y);
            if (want == qRgb(255, 255, 255)) {
                ASSERT_EQ(got, want) << x << "," << y;
            } else {
                // A summed channel error of up to 96 allows for the colour table's rounding but
                // not for scattered dithering noise.
                ASSERT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                              std::abs(qBlue(got) - qBlue(want)),
                          96)
                    << x << "," << y;
            }
        }
}

// Noise of few colours fills the code table again and again at the small code sizes of short tables.
TEST(AnimationRecordingTest, GifNoiseOfFewColoursDecodesExactly) {
    unsigned state = 7;
    const auto noise = [&state](int colours) {
        QImage image(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // A linear congruential generator seeded with 7 gives the same noise on every run.
                state = state * 1103515245u + 12345u;
                const int i = static_cast<int>((state >> 16) % static_cast<unsigned>(colours));
                image.setPixel(x, y, qRgb(i * 60, 255 - i * 30, 0));
            }
        return image;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("noise.gif");
    auto recording = Start(path, 300, 200);
    ASSERT_TRUE(recording);
    // 300x200 random pixels in only 2 to 4 colours keep the codes short while the table fills many
    // times.
    const std::vector<QImage> pictures = {noise(2), noise(3), noise(4), noise(2)};
    for (std::size_t i = 0; i < pictures.size(); ++i) recording->Show(pictures[i], Frame(static_cast<int>(i)));
    ASSERT_TRUE(recording->Save(Frame(4)));
    const Decoded gif = ReadGif(path);
    ASSERT_EQ(gif.frames.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(gif.frames[i], pictures[i]) << "frame " << i;
}

TEST(AnimationRecordingTest, GifStoresOnlyTheChangedRectangle) {
    QTemporaryDir dir;
    const QString still = dir.filePath("still.gif");
    const QString moving = dir.filePath("moving.gif");
    auto a = Start(still);
    auto b = Start(moving);
    ASSERT_TRUE(a && b);
    // Recording a repeats one picture; recording b alternates between two squares that differ only
    // in a small area.
    for (int i = 0; i < 50; ++i) {
        a->Show(Square(0), Frame(i));
        b->Show(Square(i % 2), Frame(i));
    }
    ASSERT_TRUE(a->Save(Frame(50)));
    ASSERT_TRUE(b->Save(Frame(50)));
    // Each frame of b differs from the one before, so none merge and all 50 remain.
    EXPECT_EQ(ReadGif(moving).frames.size(), 50u);
    // Each further frame holds a small rectangle, far less than the first full picture.
    EXPECT_LT(QFile(moving).size(), QFile(still).size() + 49 * 100);
}

// ffprobe's view of a video: codec, size, pixel format, frames.
QString Probe(const QString& path) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,height,pix_fmt,nb_read_frames", "-of", "csv=p=0", path});
    // Waits up to 60 seconds, then compares whatever the tool wrote to standard output.
    probe.waitForFinished(60000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

struct VideoCase {
    const char* name;
    const char* file;
    int width;
    int height;
    const char* probed;
};

class VideoRecording : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoRecording, BrowsersFormatsReadBack) {
    // Skipped rather than failed where the tool is absent.
    if (QStandardPaths::findExecutable("ffprobe").isEmpty()) GTEST_SKIP() << "ffprobe is not installed";
    const VideoCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(c.file);
    auto recording = Start(path, c.width, c.height);
    ASSERT_TRUE(recording);
    for (int i = 0; i < 12; ++i) {
        QImage picture = Filled(c.width, c.height, qRgb(255, 255, 255));
        // One blue pixel steps along the middle row, so all 12 frames differ and none merge.
        picture.setPixel(i, c.height / 2, qRgb(0, 0, 255));
        recording->Show(picture, Frame(i));
    }
    ASSERT_TRUE(recording->Save(Frame(12))) << recording->Error();
    EXPECT_EQ(Probe(path), c.probed);
    // Only the finished clip may remain in the folder, hidden files included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

// A side of odd length is padded to an even one.
INSTANTIATE_TEST_SUITE_P(Formats, VideoRecording,
                         ::testing::Values(VideoCase{"Mp4", "clip.mp4", 64, 48, "h264,64,48,yuv420p,12"},
                                           VideoCase{"WebM", "clip.webm", 64, 48, "vp9,64,48,yuv420p,12"},
                                           VideoCase{"OddSize", "odd.mp4", 33, 17, "h264,34,18,yuv420p,12"}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST(AnimationRecordingTest, NothingReplacesTheTargetUntilSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.gif");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The first pass cancels, and the second drops the recording unsaved when it is destroyed at
    // the end of the loop body; both must leave the old bytes in place.
    for (const bool cancel : {true, false}) {
        auto recording = Start(path);
        ASSERT_TRUE(recording);
        recording->Show(Square(0), 0);
        recording->Show(Square(1), Frame(1));
        if (cancel) recording->Cancel();  // else dropped unsaved
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Neither path leaves a temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.gif"});
}

TEST(AnimationRecordingTest, RefusesWhatCannotBeRecorded) {
    QTemporaryDir dir;
    struct Refusal {
        const char* name;
        QString file;
        int size;
        int fps;
    };
    // Each row breaks one rule: the extension, a missing folder, a folder as target, too small or
    // large a size, and too high a frame rate, where GIF is refused at 51 and video at 61.
    const std::vector<Refusal> refusals = {
        {"unknown format", dir.filePath("a.avi"), 64, 25},
        {"missing folder", dir.filePath("missing/a.gif"), 64, 25},
        {"a folder", dir.path(), 64, 25},
        {"too small", dir.filePath("a.gif"), 8, 25},
        {"too large", dir.filePath("a.mp4"), 5000, 25},
        {"GIF too fast", dir.filePath("a.gif"), 64, 51},
        {"video too fast", dir.filePath("a.webm"), 64, 61},
    };
    for (const Refusal& r : refusals) {
        AnimationRecording::Settings settings;
        settings.file = r.file.toStdString();
        settings.width = settings.height = r.size;
        settings.fps = r.fps;
        std::string error;
        EXPECT_FALSE(AnimationRecording::Start(settings, error)) << r.name;
        EXPECT_FALSE(error.empty()) << r.name;
    }
    // No refused start leaves a file in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace vortan
