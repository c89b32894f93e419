// Exports a project whose note holds stickers and looks for them in the picture.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace {

int Export(const QStringList& arguments) {
    QProcess process;
    process.start(VORTAN_PROGRAM, QStringList{"--export"} + arguments);
    if (!process.waitForFinished(60000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A sample project with its note lines and sticker positions replaced.
bool WriteProjectWithNote(const QString& path, const QStringList& note, const QStringList& places) {
    QFile in(VORTAN_SAMPLE_DIR "/revolution.vt3");
    if (!in.open(QIODevice::ReadOnly)) return false;
    // The project is UTF-16LE text. mid(2) drops the two-byte byte order mark, and the rest is
    // read as char16_t code units.
    const QByteArray bytes = in.readAll().mid(2);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    const QStringList lines = text.split("\r\n");
    const qsizetype at = lines.indexOf("Style, Color, BGcolor , Size, PositionX, positionY");
    if (at < 0) return false;
    // The note section is the header line, a style line, a count line, that many note lines, two
    // more lines and 11 sticker positions. rest is the first line after the section, so the lines
    // written below keep the same layout.
    const qsizetype rest = at + 3 + lines[at + 2].toInt() + 2 + 11;
    QStringList out = lines.mid(0, at + 1);
    out << "3 1 0 12" << QString::number(note.size()) << note << "----------" << "11" << places;
    // Missing positions are padded with "4 24 0" so that the count line of 11 stays true.
    for (qsizetype i = places.size(); i < 11; ++i) out << "4 24 0";
    out << lines.mid(rest);
    const QString joined = out.join("\r\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The file is written back with the FF FE byte order mark and UTF-16 code units, matching how
    // it was read.
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(joined.utf16()), joined.size() * 2);
    return true;
}

// For example, (30, 140, 40) counts as frame green: red and blue are below 90, green is above 80,
// and green is 110 more than red.
bool IsFrameGreen(QRgb c) { return qRed(c) < 90 && qGreen(c) > 80 && qBlue(c) < 90 && qGreen(c) - qRed(c) > 40; }

// The first row at or after y (up to `limit`) where column x is the frame colour.
std::optional<int> FrameRowBelow(const QImage& image, int x, int y, int limit) {
    for (; y < limit && y < image.height(); ++y)
        if (IsFrameGreen(image.pixel(x, y))) return y;
    return std::nullopt;
}

std::optional<int> FrameColumnRightOf(const QImage& image, int x, int y) {
    for (; x < image.width(); ++x)
        if (IsFrameGreen(image.pixel(x, y))) return x;
    return std::nullopt;
}

TEST(ExportStickers, DrawsTheStickersOverTheGraphAtTheirPlaces) {
    QTemporaryDir dir;
    const QString project = dir.filePath("stickers.vt3");
    // The first sticker is placed at (20, 30) and the docked one at (200, 30), whose position ends
    // in 1.
    ASSERT_TRUE(WriteProjectWithNote(project, {"Sticker a=!{a|3}", "#Draw", "", "", "Docked sticker"},
                                     {"20 30 0", "200 30 1"}));
    const QString two = dir.filePath("two.png"), three = dir.filePath("three.png");
    ASSERT_EQ(Export({two, project, "--size", "400x300", "--set", "a=2"}), 0);
    ASSERT_EQ(Export({three, project, "--size", "400x300", "--set", "a=3"}), 0);
    const QImage a = QImage(two).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(three).convertToFormat(QImage::Format_RGB32);

    // The top is looked for in column 45, rows 27 to 33, around the sticker's y of 30. The bottom
    // search starts three rows lower so that it does not find the top edge again.
    const std::optional<int> top = FrameRowBelow(a, 45, 27, 34);
    ASSERT_TRUE(top) << "no frame at the top of the sticker";
    const std::optional<int> bottom = FrameRowBelow(a, 45, *top + 3, 150);
    ASSERT_TRUE(bottom) << "no frame at the bottom of the sticker";
    const std::optional<int> right = FrameColumnRightOf(a, 23, (*top + *bottom) / 2);
    ASSERT_TRUE(right) << "no frame at the right of the sticker";
    EXPECT_GT(*right, 60);
    EXPECT_LT(*right, 200);

    int dark = 0, differing = 0;
    // Only the inside of the frame is scanned, so dark pixels are text and pixels that differ
    // between a=2 and a=3 come from the shown value.
    for (int y = *top + 2; y < *bottom - 1; ++y) {
        for (int x = 23; x < *right - 1; ++x) {
            if (qGray(a.pixel(x, y)) < 100) ++dark;
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
        }
    }
    EXPECT_GT(dark, 20) << "no text inside the sticker";
    EXPECT_GT(differing, 0) << "the shown value did not follow the parameter";

    // Rows 28 to 33 and columns 210 to 259 lie just right of the docked sticker's position at
    // (200, 30). Finding no frame there shows it is not drawn at that place.
    for (int y = 28; y < 34; ++y)
        for (int x = 210; x < 260; ++x) EXPECT_FALSE(IsFrameGreen(a.pixel(x, y))) << "docked sticker drawn at " << x;
}

}  // namespace
