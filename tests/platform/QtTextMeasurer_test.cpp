/*
 * Checks that the headless text measurer gives the same width, ascent, descent and height as the
 * Qt canvas for several faces, sizes, weights and scripts, including a symbol face and Japanese
 * text. Each row sets one font on a canvas drawing into a 200×100 RGB image, measures the text
 * both ways and compares the four numbers exactly.
 */
#include "platform/QtTextMeasurer.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/QtCanvas.h"

namespace vortan {
namespace {

// One measurement row: a trace name, the font's family, pixel size and weight, and the text to
// measure.
struct MeasureCase {
    const char* name;
    std::u16string family;
    int pixelSize;
    bool bold;
    std::u16string text;
};

// Metafile text is placed with these numbers, so they must be the ones the picture's canvas uses.
TEST(QtTextMeasurerTest, AgreesWithTheCanvas) {
    const std::vector<MeasureCase> cases = {
        {"serif", u"Times New Roman", 16, false, u"x=1.5"},
        {"bold and large", u"Times New Roman", 40, true, u"Wave"},
        {"symbol face", u"Symbol", 20, false, u"abp"},
        {"japanese", u"ＭＳ Ｐゴシック", 18, false, u"曲面の式"},
    };
    QImage image(200, 100, QImage::Format_RGB32);
    QtCanvas canvas(image);
    const QtTextMeasurer measurer;
    for (const MeasureCase& row : cases) {
        SCOPED_TRACE(row.name);
        Font font;
        font.family = row.family;
        font.pixelSize = row.pixelSize;
        font.bold = row.bold;
        canvas.SetFont(font);
        const TextMetrics want = canvas.MeasureText(row.text);
        const TextMetrics got = measurer.Measure(font, row.text);
        EXPECT_GT(got.width, 0);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.ascent, want.ascent);
        EXPECT_EQ(got.descent, want.descent);
        EXPECT_EQ(got.height, want.height);
    }
}

}  // namespace
}  // namespace vortan
