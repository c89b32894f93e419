/*
 * Round-trips images through EncodeGif and Qt's GIF reader. Each row checks the header, the
 * trailer and exact pixels, for sizes from one pixel up to 300x300 noise. A null image or one that
 * is too wide must give empty output.
 */
#include "platform/GifEncoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <vector>

namespace vortan {
namespace {

QImage DecodeGif(const QByteArray& gif) {
    QBuffer buffer;
    buffer.setData(gif);
    QImageReader reader(&buffer, "GIF");
    // Converted to RGB32 so that equality with the RGB32 source compares pixels and not formats.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// An image of at most 256 colours, with pixels filled by the generator.
template <typename Generator>
QImage MakeImage(int width, int height, Generator colourAt) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colourAt(x, y));
    }
    return image;
}

struct GifRow {
    const char* name;
    QImage image;
};

TEST(GifEncoderTest, DecodesToTheSamePixels) {
    unsigned state = 12345;
    const auto noise = [&state](int, int) {
        state = state * 1103515245u + 12345u;
        // The low 8 bits give up to 256 colours, the most one table holds; 300x300 of this noise
        // fills the LZW code table again and again.
        const int index = static_cast<int>((state >> 16) & 0xFF);
        return qRgb(index, 255 - index, (index * 7) & 0xFF);
    };
    const std::vector<GifRow> rows = {
        {"one pixel", MakeImage(1, 1, [](int, int) { return qRgb(10, 20, 30); })},
        {"flat", MakeImage(200, 100, [](int, int) { return qRgb(255, 255, 255); })},
        {"stripes", MakeImage(97, 61, [](int x, int y) { return (x + y) % 3 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); })},
        {"noise restarts the table", MakeImage(300, 300, noise)},
    };
    for (const GifRow& row : rows) {
        const QByteArray gif = EncodeGif(row.image);
        ASSERT_TRUE(gif.startsWith("GIF89a")) << row.name;
        ASSERT_TRUE(gif.endsWith(";")) << row.name;
        EXPECT_EQ(DecodeGif(gif), row.image) << row.name;
    }
}

TEST(GifEncoderTest, RefusesNullAndOversizedImages) {
    EXPECT_TRUE(EncodeGif(QImage()).isEmpty());
    // 65536 is one more than the largest width a GIF's 16-bit size field can hold.
    QImage wide(65536, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EXPECT_TRUE(EncodeGif(wide).isEmpty());
}

}  // namespace
}  // namespace vortan
