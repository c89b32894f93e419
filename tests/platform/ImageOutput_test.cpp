/*
 * Tests WriteImageFile, which runs a drawing callback on a canvas of the given pixel size and
 * saves the result in a format picked from the file extension, and ImageFileTypeOf, which makes
 * that pick. Each test writes into its own QTemporaryDir and reads the file back through QImage,
 * QXmlStreamReader or its raw bytes. The last tests check that a refused request or a throwing
 * callback reports failure with a reason, creates no file and keeps the bytes of a file already
 * there. DrawSample is the shared picture, and the raster checks probe pixels whose colour it
 * fixes.
 */
#include "platform/ImageOutput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <stdexcept>

#include "platform/QtCanvas.h"
#include "view/Pens.h"

namespace vortan {
namespace {

// The picture's size: DrawSample's red block, FillRect(0, 0, 32, 20), is then exactly the top-left
// quarter, since FillRect takes right and bottom edges that are not painted.
constexpr int kWidth = 64;
constexpr int kHeight = 40;

// A red block in the top-left quarter and a blue diagonal line, over white.
void DrawSample(Canvas& canvas) {
    canvas.FillRect(0, 0, 32, 20, MakeColour(255, 0, 0));
    // A Mask pen ANDs onto the white background, so the line stays pure blue and row 30 at x 50
    // can be compared exactly in lossless formats.
    canvas.SetPen(Pen{MakeColour(0, 0, 255), 1, PenStyle::Solid, PenMode::Mask});
    const PixelPoint line[2] = {{40, 30}, {60, 30}};
    canvas.Polyline(line, 2);
    Font font;
    font.pixelSize = 12;
    canvas.SetFont(font);
    // The text lies below the red block; the metafile test looks for "x=1" inside the written
    // files.
    canvas.TextOut(2, 22, u"x=1");
}

// Gives an empty array when the file cannot be opened, so the later size and content checks fail
// instead of the test stopping.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One raster format to try: exact is true where the read-back pixels must equal the drawn colours,
// false for JPEG, where only thresholds are checked.
struct RasterRow {
    const char* extension;
    bool exact;
};

TEST(ImageOutputTest, RasterFilesReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "jpg" and "JPEG" both map to JPEG, which shows that both spellings and any letter case are
    // accepted.
    const std::vector<RasterRow> rows = {{"png", true}, {"bmp", true}, {"jpg", false}, {"JPEG", false}, {"gif", true}};
    for (const RasterRow& row : rows) {
        const QString path = dir.filePath(QStringLiteral("picture.") + QString::fromLatin1(row.extension));
        const ImageOutputResult result = WriteImageFile(path, kWidth, kHeight, DrawSample);
        ASSERT_TRUE(result.ok) << row.extension << " " << result.reason.toStdString();
        QImage image;
        ASSERT_TRUE(image.load(path)) << row.extension;
        EXPECT_EQ(image.size(), QSize(kWidth, kHeight)) << row.extension;
        // (8, 8) lies inside the red block and (50, 10) in the untouched white on the right.
        const QColor red = image.pixelColor(8, 8);
        const QColor white = image.pixelColor(50, 10);
        if (row.exact) {
            EXPECT_EQ(red, QColor(255, 0, 0)) << row.extension;
            EXPECT_EQ(white, QColor(255, 255, 255)) << row.extension;
            EXPECT_EQ(image.pixelColor(50, 30), QColor(0, 0, 255)) << row.extension;
        } else {
            // Lossy compression shifts colours a little, so only a margin of 15 from the ideal
            // value is checked.
            EXPECT_GT(red.red(), 240) << row.extension;
            EXPECT_LT(red.green(), 15) << row.extension;
            EXPECT_GT(white.blue(), 240) << row.extension;
        }
    }
    const QByteArray bmp = ReadAll(dir.filePath(QStringLiteral("picture.bmp")));
    ASSERT_GT(bmp.size(), 30);
    EXPECT_EQ(static_cast<int>(bmp[28]), 24);  // bits per pixel
    // One file per row and nothing else, so a successful write leaves no side or temporary files
    // in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), static_cast<qsizetype>(rows.size()));
}

// The SVG must parse as XML from start to end with svg as its first element and more than three
// start elements, so the drawing produced content beyond the root.
TEST(ImageOutputTest, SvgIsAnSvgDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.svg"));
    ASSERT_TRUE(WriteImageFile(path, kWidth, kHeight, DrawSample).ok);
    const QByteArray text = ReadAll(path);
    EXPECT_TRUE(text.contains("<svg"));
    QXmlStreamReader xml(text);
    QString root;
    int elements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            // Only the first start element's name is kept as the root.
            if (root.isEmpty()) root = xml.name().toString();
            ++elements;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    EXPECT_GT(elements, 3);
}

// A 300 by 200 picture, so the page size written into the PDF is easy to match.
TEST(ImageOutputTest, PdfIsOnePageThePictureSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.pdf"));
    const ImageOutputResult result = WriteImageFile(path, 300, 200, DrawSample);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    const QByteArray pdf = ReadAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Accepts the page box written as whole numbers or with a decimal point and trailing zeros,
    // such as 300.0.
    const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox \[0 0 300(\.0*)? 200(\.0*)?\])"));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF do not stop the
    // search.
    EXPECT_TRUE(mediaBox.match(QString::fromLatin1(pdf)).hasMatch());
    // Counting "/Type /Page" only when followed by a newline or space skips the "/Type /Pages"
    // tree node, so this counts page objects: exactly one.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
}

// The records themselves are the engine's business; here the files must carry their headers.
TEST(ImageOutputTest, MetafilesAreWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString emf = dir.filePath(QStringLiteral("picture.emf"));
    // The upper-case extension checks that WMF is recognised regardless of case.
    const QString wmf = dir.filePath(QStringLiteral("picture.WMF"));
    ASSERT_TRUE(WriteImageFile(emf, kWidth, kHeight, DrawSample).ok);
    ASSERT_TRUE(WriteImageFile(wmf, kWidth, kHeight, DrawSample).ok);
    const QByteArray e = ReadAll(emf), w = ReadAll(wmf);
    ASSERT_GT(e.size(), 108);
    // Bytes 40 to 43 of the EMF file must hold the " EMF" signature.
    EXPECT_EQ(e.mid(40, 4), QByteArray(" EMF"));
    EXPECT_TRUE(e.contains(QByteArray("x\0=\0001\0", 6)));  // the text, in UTF-16
    ASSERT_GT(w.size(), 40);
    // The WMF file must begin with the four header bytes the test expects and keep the text as
    // single-byte characters.
    EXPECT_TRUE(w.startsWith("\xD7\xCD\xC6\x9A"));
    EXPECT_TRUE(w.contains("x=1"));
}

TEST(ImageOutputTest, RefusesWhatItCannotWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each call must fail: an unsupported extension, no extension, zero width, a height of 40000,
    // an empty DrawFunction and a folder that does not exist.
    EXPECT_FALSE(WriteImageFile(dir.filePath(QStringLiteral("picture.tif")), 10, 10, DrawSample).ok);
    EXPECT_FALSE(WriteImageFile(dir.filePath(QStringLiteral("picture")), 10, 10, DrawSample).ok);
    EXPECT_FALSE(WriteImageFile(dir.filePath(QStringLiteral("picture.png")), 0, 10, DrawSample).ok);
    EXPECT_FALSE(WriteImageFile(dir.filePath(QStringLiteral("picture.png")), 10, 40000, DrawSample).ok);
    EXPECT_FALSE(WriteImageFile(dir.filePath(QStringLiteral("picture.png")), 10, 10, DrawFunction()).ok);
    const ImageOutputResult missing = WriteImageFile(dir.filePath(QStringLiteral("no/such/picture.png")), 10, 10,
                                                     DrawSample);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.reason.isEmpty());
    // None of the refused calls left a file behind, nor did the missing-folder case create the
    // folders.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// Three good files are written first, then every target is drawn with a callback that throws; the
// old bytes must survive and no new file may appear.
TEST(ImageOutputTest, FailedDrawingLeavesTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList older = {QStringLiteral("picture.emf"), QStringLiteral("picture.png"),
                               QStringLiteral("picture.wmf")};
    std::vector<QByteArray> before;
    for (const QString& name : older) {
        ASSERT_TRUE(WriteImageFile(dir.filePath(name), kWidth, kHeight, DrawSample).ok);
        before.push_back(ReadAll(dir.filePath(name)));
    }
    for (const char* name : {"picture.png", "picture.emf", "picture.wmf", "again.svg", "again.pdf"}) {
        const QString target = dir.filePath(QString::fromLatin1(name));
        const ImageOutputResult result = WriteImageFile(target, kWidth, kHeight, [](Canvas& canvas) {
            // Paints before throwing, so there is partial output that must be thrown away rather
            // than saved.
            canvas.FillRect(0, 0, 5, 5, 0);
            throw std::runtime_error("drawing failed");
        });
        EXPECT_FALSE(result.ok) << name;
        // The failure reason is the exception's message as it stands.
        EXPECT_EQ(result.reason, QStringLiteral("drawing failed")) << name;
    }
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ReadAll(dir.filePath(older[i])), before[i]);
    // The list of names sorted by name must equal older, which is already in that order: emf, png,
    // wmf; no again.svg or again.pdf exists.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), older);
}

TEST(ImageOutputTest, FileTypeFromExtension) {
    // The type comes from the extension alone, in any letter case; the folder part of the path is
    // ignored.
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("a/b.PNG")), ImageFileType::Png);
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("b.jpeg")), ImageFileType::Jpeg);
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("b.Gif")), ImageFileType::Gif);
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("b.WMF")), ImageFileType::Wmf);
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("b.emf")), ImageFileType::Emf);
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("b.tif")), ImageFileType::Unknown);
    // A bare "png" is a name with no extension, so it is Unknown.
    EXPECT_EQ(ImageFileTypeOf(QStringLiteral("png")), ImageFileType::Unknown);
}

}  // namespace
}  // namespace vortan
