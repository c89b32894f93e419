// Exports sample projects with the real program and compares the pictures with
// reference images, allowing for small differences of fonts and rounding.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// differingFraction starts at 1, so a picture that could not be compared counts as entirely
// different. problem stays empty when the comparison ran.
struct Comparison {
    double differingFraction = 1;
    QString problem;
};

// A pixel differs when any channel differs by more than 48 of 255.
Comparison Compare(const QImage& got, const QImage& want) {
    if (got.isNull()) return {1, "no picture"};
    if (got.size() != want.size()) return {1, "size differs"};
    const QImage a = got.convertToFormat(QImage::Format_RGB32);
    const QImage b = want.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // For example, red 200 against 240 differs by 40 and still matches, but blue 0 against 60
        // makes the pixel count.
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(ra[x]) - qRed(rb[x])) > 48 || std::abs(qGreen(ra[x]) - qGreen(rb[x])) > 48 ||
                std::abs(qBlue(ra[x]) - qBlue(rb[x])) > 48)
                ++differing;
    }
    // The fraction is taken over all pixels. At 400x300, 600 differing pixels give exactly 0.005,
    // which fails the EXPECT_LT below.
    return {static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height()), {}};
}

// Prepends --export and returns the program's exit code. It returns -1 when the program does not
// finish within 60 seconds or does not exit normally.
int Export(const QStringList& arguments) {
    QProcess process;
    process.start(VORTAN_PROGRAM, QStringList{"--export"} + arguments);
    if (!process.waitForFinished(60000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class ExportRender : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportRender, MatchesTheReferencePicture) {
    QTemporaryDir dir;
    const QString name = GetParam();
    const QString out = dir.filePath(name + ".png");
    // No --size is passed, so the picture must come out at the reference's own size or Compare
    // reports "size differs".
    ASSERT_EQ(Export({out, VORTAN_SAMPLE_DIR "/" + name + ".vt3"}), 0);
    const QImage want(VORTAN_REFERENCE_DIR "/" + name + ".png");
    ASSERT_FALSE(want.isNull()) << "reference picture missing";
    const Comparison c = Compare(QImage(out), want);
    EXPECT_TRUE(c.problem.isEmpty()) << c.problem.toStdString();
    EXPECT_LT(c.differingFraction, 0.005) << "differing pixels: " << c.differingFraction;
}

INSTANTIATE_TEST_SUITE_P(Samples, ExportRender,
                         ::testing::Values("saddle", "helix-and-sequence", "points-and-spheres", "derivatives",
                                           "connected-figures", "labels"));

TEST(ExportCommand, WritesEveryFormatChosenByTheExtension) {
    QTemporaryDir dir;
    const char* extensions[] = {"png", "bmp", "jpg", "gif", "svg", "pdf", "emf", "wmf"};
    for (const char* ext : extensions) {
        const QString out = dir.filePath(QString("w.") + ext);
        ASSERT_EQ(Export({out, VORTAN_SAMPLE_DIR "/revolution.vt3", "--size", "320x240"}), 0) << ext;
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ext;
        // The first eight bytes hold each format's signature. Raster formats are checked by
        // decoding them at the requested 320x240 instead.
        const QByteArray head = file.read(8);
        if (QString(ext) == "svg")
            EXPECT_TRUE(file.readAll().contains("<svg") || head.contains("<")) << ext;
        else if (QString(ext) == "pdf")
            EXPECT_TRUE(head.startsWith("%PDF")) << ext;
        else if (QString(ext) == "emf")
            EXPECT_EQ((head + file.read(40)).mid(40, 4), QByteArray(" EMF")) << ext;
        else if (QString(ext) == "wmf")
            EXPECT_TRUE(head.startsWith("\xD7\xCD\xC6\x9A")) << ext;
        else
            EXPECT_EQ(QImage(out).size(), QSize(320, 240)) << ext;
    }
}

// A --set value and a --view with four numbers must each change the pixels compared with the plain
// export.
TEST(ExportCommand, ParametersAndViewChangeThePicture) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png"), b = dir.filePath("b.png"), c = dir.filePath("c.png");
    ASSERT_EQ(Export({a, VORTAN_SAMPLE_DIR "/revolution.vt3", "--size", "200x150"}), 0);
    ASSERT_EQ(Export({b, VORTAN_SAMPLE_DIR "/revolution.vt3", "--size", "200x150", "--set", "a=2"}), 0);
    ASSERT_EQ(Export({c, VORTAN_SAMPLE_DIR "/revolution.vt3", "--size", "200x150", "--view", "-90,90,25,30"}), 0);
    EXPECT_NE(QImage(a), QImage(b));
    EXPECT_NE(QImage(a), QImage(c));
}

// Status 2 marks bad arguments: no project, an unknown extension, a zero size, an unknown
// parameter, or three view numbers. Status 1 marks a project that cannot be read or an output that
// cannot be written. None of the x.png attempts may leave a file.
TEST(ExportCommand, RefusesBadArgumentsAndUnreadableFiles) {
    QTemporaryDir dir;
    const QString sample = VORTAN_SAMPLE_DIR "/saddle.vt3";
    EXPECT_EQ(Export({dir.filePath("x.png")}), 2);
    EXPECT_EQ(Export({dir.filePath("x.xyz"), sample}), 2);
    EXPECT_EQ(Export({dir.filePath("x.png"), sample, "--size", "0x10"}), 2);
    EXPECT_EQ(Export({dir.filePath("x.png"), sample, "--set", "z=1"}), 2);
    EXPECT_EQ(Export({dir.filePath("x.png"), sample, "--view", "1,2,3"}), 2);
    EXPECT_EQ(Export({dir.filePath("x.png"), dir.filePath("missing.vt3")}), 1);
    EXPECT_EQ(Export({dir.filePath("no/such/folder/x.png"), sample}), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

}  // namespace
