/*
 * Tests QtCanvas, the Canvas drawn through Qt onto an image or a PDF writer, mostly by reading
 * back pixels of a white QImage. Mask pens and brushes AND their colour onto the picture, Copy
 * overwrites and Xor undoes itself when drawn twice; the tests also cover pattern tiles, the AND
 * layer, clipping, origin shifts, fonts and text measurement. Most tests keep the canvas in an
 * inner block so it is destroyed before the image is compared. The reference test redraws the same
 * random lines with a plain QPainter in AND mode and demands identical pixels.
 */
#include "platform/QtCanvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QPdfWriter>
#include <vector>

#include "view/Pens.h"
#include "view/PolyLine.h"

namespace vortan {
namespace {

// Yellow is red plus green and cyan is green plus blue, so ANDing yellow with cyan gives green,
// which the mask tests rely on.
const Colour kRed = MakeColour(255, 0, 0);
const Colour kGreen = MakeColour(0, 255, 0);
const Colour kBlue = MakeColour(0, 0, 255);
const Colour kYellow = MakeColour(255, 255, 0);
const Colour kCyan = MakeColour(0, 255, 255);

// White, so a Mask drawing ANDed onto it shows exactly its own colour.
QImage WhiteImage(int width = 40, int height = 40) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Converts to Colour so results compare against the program's own colour values.
Colour PixelAt(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

// Closed square through the current pen and brush; the brush fills it and the pen draws its
// outline.
void FillSquare(Canvas& canvas, int left, int top, int right, int bottom) {
    const PixelPoint square[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    canvas.Polygon(square, 4);
}

TEST(QtCanvasTest, ColourConversionKeepsRedInTheLowByte) {
    EXPECT_EQ(ToQColor(MakeColour(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), MakeColour(10, 20, 30));
    // White must survive the round trip through QColor unchanged.
    EXPECT_EQ(FromQColor(ToQColor(kWhite)), kWhite);
}

TEST(QtCanvasTest, ImagesAreRasterAndPdfIsVector) {
    QImage image = WhiteImage();
    EXPECT_TRUE(QtCanvas(image).IsRaster());
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    // A PDF writer is a vector target, so the canvas over it does not count as raster.
    EXPECT_FALSE(QtCanvas(writer).IsRaster());
}

TEST(QtCanvasTest, MaskPenAndsLinesOntoThePicture) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.SetPen(Pen{kRed, 3, PenStyle::Solid, PenMode::Mask});
        DrawLine2(canvas, {0, 20}, {39, 20});
        canvas.SetPen(Pen{kGreen, 3, PenStyle::Solid, PenMode::Mask});
        DrawLine2(canvas, {20, 0}, {20, 39});
    }
    // Red AND green is black, so only the crossing of the two 3-pixel lines turns black while each
    // arm keeps its own colour.
    EXPECT_EQ(PixelAt(image, 20, 20), kBlack);
    EXPECT_EQ(PixelAt(image, 5, 20), kRed);
    EXPECT_EQ(PixelAt(image, 20, 5), kGreen);
    EXPECT_EQ(PixelAt(image, 5, 5), kWhite);
}

// The reference: every Mask line ANDed onto the picture one at a time by Qt itself.
QPen ReferencePen(const Pen& pen) {
    QPen q(ToQColor(pen.colour));
    q.setWidth(pen.width);
    q.setStyle(pen.style == PenStyle::Dash ? Qt::DashLine : pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    const bool thinSolid = pen.style == PenStyle::Solid && pen.width <= 1;
    q.setCapStyle(thinSolid ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(thinSolid ? Qt::MiterJoin : Qt::RoundJoin);
    return q;
}

// Three hundred random Mask polylines are drawn through the canvas and, one by one, straight into
// a reference image in AND mode; every pixel must match.
TEST(QtCanvasTest, MaskLinesMatchLineByLineRasterAnd) {
    const Colour colours[] = {kRed, kGreen, kBlue, kYellow, kCyan, MakeColour(120, 60, 200), MakeColour(9, 9, 9),
                              MakeColour(200, 200, 10), MakeColour(10, 200, 200), MakeColour(77, 0, 177)};
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot};
    QImage layered = WhiteImage(120, 90);
    QImage reference = WhiteImage(120, 90);
    QPainter direct(&reference);
    direct.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so each run draws the same lines;
    // shifting out the low 8 bits skips the bits that repeat quickly in such a generator.
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    {
        QtCanvas canvas(layered);
        for (int line = 0; line < 300; ++line) {
            // Random pen: one of ten colours, width 0 to 4 and one of three styles.
            const Pen pen{colours[next(10)], next(5), styles[next(3)], PenMode::Mask};
            std::vector<PixelPoint> points;
            // Two to seven points with x from -20 to 139 and y from -20 to 109, so some lines run
            // past the 120 by 90 picture.
            for (int i = 0, n = 2 + next(6); i < n; ++i) points.push_back({next(160) - 20, next(130) - 20});
            canvas.SetPen(pen);
            canvas.Polyline(points.data(), static_cast<int>(points.size()));
            direct.setPen(ReferencePen(pen));
            std::vector<QPoint> q;
            for (const PixelPoint& p : points) q.emplace_back(p.x, p.y);
            direct.drawPolyline(q.data(), static_cast<int>(q.size()));
            if (line == 150) {
                // A copied mark in between must land on top of the lines before it only.
                canvas.FillRect(30, 30, 60, 50, kGreen);
                direct.setCompositionMode(QPainter::CompositionMode_SourceOver);
                direct.fillRect(QRect(30, 30, 30, 20), ToQColor(kGreen));
                direct.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            }
        }
    }
    // The reference painter must end before its image is read.
    direct.end();
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) differing += layered.pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(QtCanvasTest, MaskFillsCombineColours) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.SetPen(Pen{kWhite, 1, PenStyle::None, PenMode::Mask});
        canvas.SetBrush(Brush{kYellow, BrushStyle::Solid, 1});
        FillSquare(canvas, 0, 0, 25, 25);
        canvas.SetBrush(Brush{kCyan, BrushStyle::Solid, 1});
        FillSquare(canvas, 15, 15, 39, 39);
    }
    // Yellow AND cyan is green where the two squares overlap, from 15 to 25; elsewhere each keeps
    // its own colour because the pen is None.
    EXPECT_EQ(PixelAt(image, 20, 20), kGreen);
    EXPECT_EQ(PixelAt(image, 5, 5), kYellow);
    EXPECT_EQ(PixelAt(image, 35, 35), kCyan);
}

TEST(QtCanvasTest, CopyPenOverwrites) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.FillRect(0, 0, 40, 40, kYellow);
        canvas.SetPen(Pen{kBlue, 1, PenStyle::Solid, PenMode::Copy});
        DrawLine2(canvas, {0, 10}, {39, 10});
    }
    EXPECT_EQ(PixelAt(image, 10, 10), kBlue);
    // A 1-pixel Copy line covers row 10 only; the row below keeps its yellow.
    EXPECT_EQ(PixelAt(image, 10, 11), kYellow);
}

// A rounded outline drawn over the whole 30 by 20 picture must show all four edges on its
// outermost rows and columns, with the clear brush leaving the middle white.
TEST(QtCanvasTest, RoundRectOverAWholePictureKeepsAllFourEdges) {
    QImage image = WhiteImage(30, 20);
    {
        QtCanvas canvas(image);
        canvas.SetPen(Pen{kBlue, 1, PenStyle::Solid, PenMode::Copy});
        Brush clear;
        clear.style = BrushStyle::Clear;
        canvas.SetBrush(clear);
        canvas.RoundRect(0, 0, 30, 20, 6, 6);
    }
    EXPECT_EQ(PixelAt(image, 15, 0), kBlue);
    EXPECT_EQ(PixelAt(image, 15, 19), kBlue);
    EXPECT_EQ(PixelAt(image, 0, 10), kBlue);
    EXPECT_EQ(PixelAt(image, 29, 10), kBlue);
    EXPECT_EQ(PixelAt(image, 15, 10), MakeColour(255, 255, 255));
}

TEST(QtCanvasTest, XorTwiceRestoresThePicture) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.FillRect(5, 5, 30, 30, MakeColour(10, 120, 200));
    }
    const QImage before = image.copy();
    const std::vector<PixelPoint> zigzag = {{2, 2}, {30, 8}, {6, 20}, {35, 36}};
    {
        QtCanvas canvas(image);
        canvas.SetPen(Pen{MakeColour(192, 192, 192), 5, PenStyle::Solid, PenMode::Xor});
        canvas.SetBrush(Brush{kWhite, BrushStyle::Clear, 1});
        canvas.Ellipse(16, 16, 24, 24);
        canvas.Polyline(zigzag.data(), static_cast<int>(zigzag.size()));
        // The first pass must change the picture, or the later equality would prove nothing.
        EXPECT_NE(image, before);
        canvas.Ellipse(16, 16, 24, 24);
        canvas.Polyline(zigzag.data(), static_cast<int>(zigzag.size()));
    }
    // A second identical Xor pass, ellipse and 5-pixel zigzag alike, brings back every pixel.
    EXPECT_EQ(image, before);
}

// For patterns 2 to 8, with origin 0 and 3, the first 16 by 16 pixels must follow the tile indexed
// by image coordinates, so the tile stays fixed to the target, not to the shifted origin.
TEST(QtCanvasTest, PatternTilesAreAlignedToTheTarget) {
    for (int pattern = 2; pattern <= 8; ++pattern) {
        for (const int shift : {0, 3}) {
            QImage image = WhiteImage(24, 24);
            {
                QtCanvas canvas(image);
                canvas.SetOrigin(shift, shift);
                canvas.SetPen(Pen{kWhite, 1, PenStyle::None, PenMode::Copy});
                canvas.SetBrush(Brush{kBlue, BrushStyle::Pattern, pattern});
                // Starting at minus the shift makes the square begin at image pixel 0 whatever the
                // origin.
                FillSquare(canvas, -shift, -shift, 24, 24);
            }
            int mismatches = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const Colour expected = TilePixel(FillPatternTile(pattern), x, y) ? kBlue : kWhite;
                    if (PixelAt(image, x, y) != expected) ++mismatches;
                }
            }
            EXPECT_EQ(mismatches, 0) << "pattern " << pattern << " origin " << shift;
        }
    }
}

TEST(QtCanvasTest, MaskedPatternKeepsWhatIsBelowTheWhitePixels) {
    QImage image = WhiteImage(16, 16);
    {
        QtCanvas canvas(image);
        canvas.FillRect(0, 0, 16, 16, kYellow);
        canvas.SetPen(Pen{kWhite, 1, PenStyle::None, PenMode::Mask});
        canvas.SetBrush(Brush{kCyan, BrushStyle::Pattern, 2});
        FillSquare(canvas, 0, 0, 16, 16);
    }
    // Where the tile is set, cyan ANDs with yellow to green; where it is not, the yellow below
    // stays.
    EXPECT_EQ(PixelAt(image, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(image, 1, 0), kYellow);
}

// Drawing between BeginAndLayer and EndAndLayer is held apart and ANDed onto the picture only at
// EndAndLayer; the pen set inside survives the layer.
TEST(QtCanvasTest, AndLayerCombinesWithThePicture) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.FillRect(0, 0, 40, 40, kYellow);
        canvas.BeginAndLayer();
        canvas.FillRect(0, 0, 20, 40, kCyan);
        canvas.SetPen(Pen{kRed, 1, PenStyle::Solid, PenMode::Copy});
        DrawLine2(canvas, {0, 30}, {39, 30});
        // While the layer is open the picture itself is still unchanged.
        EXPECT_EQ(PixelAt(image, 5, 5), kYellow);
        canvas.EndAndLayer();
        EXPECT_EQ(canvas.CurrentPen().colour, kRed);
        DrawLine2(canvas, {0, 35}, {39, 35});
    }
    // Cyan ANDed with yellow gives green on the left half; the right half, not drawn in the layer,
    // stays yellow.
    EXPECT_EQ(PixelAt(image, 5, 5), kGreen);
    EXPECT_EQ(PixelAt(image, 30, 5), kYellow);
    // The red line drawn in the layer ANDs with yellow and stays red.
    EXPECT_EQ(PixelAt(image, 30, 30), kRed);
    EXPECT_EQ(PixelAt(image, 5, 30), kRed);
    EXPECT_EQ(PixelAt(image, 5, 35), kRed);
}

// A 5-pixel dashed line centred on row 20 must have columns no more than 5 pixels tall, reaching
// row 18 when full, with both inked and empty columns between x 20 and 179.
TEST(QtCanvasTest, DashedWidePenDrawsWideDashes) {
    QImage image = WhiteImage(200, 40);
    {
        QtCanvas canvas(image);
        canvas.SetPen(Pen{kBlack, 5, PenStyle::Dash, PenMode::Mask});
        DrawLine2(canvas, {10, 20}, {190, 20});
    }
    int inkedColumns = 0;
    int emptyColumns = 0;
    for (int x = 20; x < 180; ++x) {
        int ink = 0;
        for (int y = 0; y < 40; ++y) ink += PixelAt(image, x, y) == kBlack ? 1 : 0;
        if (ink == 0) ++emptyColumns;
        if (ink > 0) {
            ++inkedColumns;
            EXPECT_LE(ink, 5) << x;
        }
        if (ink == 5) {
            EXPECT_EQ(PixelAt(image, x, 18), kBlack) << x;
        }
    }
    EXPECT_GT(inkedColumns, 40);
    EXPECT_GT(emptyColumns, 10);
}

TEST(QtCanvasTest, ThinAndEmptyPens) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.SetPen(Pen{kBlue, 0, PenStyle::Solid, PenMode::Copy});
        // Width 0 still draws a line, exactly one pixel thick on row 10.
        DrawLine2(canvas, {0, 10}, {39, 10});
        canvas.SetPen(Pen{kRed, 4, PenStyle::None, PenMode::Copy});
        canvas.SetBrush(Brush{kGreen, BrushStyle::Solid, 1});
        // With style None the 4-wide pen draws no outline, so the fill covers 20 to 29 and x 18
        // stays white.
        FillSquare(canvas, 20, 20, 30, 30);
    }
    EXPECT_EQ(PixelAt(image, 20, 10), kBlue);
    EXPECT_EQ(PixelAt(image, 20, 9), kWhite);
    EXPECT_EQ(PixelAt(image, 20, 11), kWhite);
    EXPECT_EQ(PixelAt(image, 25, 25), kGreen);
    EXPECT_EQ(PixelAt(image, 20, 25), kGreen);
    EXPECT_EQ(PixelAt(image, 18, 25), kWhite);
}

TEST(QtCanvasTest, ClipStaysWhereItWasSet) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.SetOrigin(5, 0);
        // Set while the origin is (5, 0), this clip covers image pixels x 10 to 19 and y 10 to 19
        // and keeps that place after the origin is reset.
        canvas.SetClipRect(5, 10, 15, 20);
        canvas.SetOrigin(0, 0);
        canvas.FillRect(0, 0, 40, 40, kBlue);
        canvas.ClearClip();
        // After ClearClip the corner pixel, outside the old clip, can be painted again.
        canvas.FillRect(0, 39, 1, 40, kRed);
    }
    EXPECT_EQ(PixelAt(image, 10, 10), kBlue);
    EXPECT_EQ(PixelAt(image, 19, 19), kBlue);
    EXPECT_EQ(PixelAt(image, 9, 15), kWhite);
    EXPECT_EQ(PixelAt(image, 20, 15), kWhite);
    EXPECT_EQ(PixelAt(image, 15, 20), kWhite);
    EXPECT_EQ(PixelAt(image, 0, 39), kRed);
}

TEST(QtCanvasTest, OriginShiftsDrawing) {
    QImage image = WhiteImage();
    {
        QtCanvas canvas(image);
        canvas.SetOrigin(10, 5);
        canvas.FillRect(0, 0, 2, 2, kRed);
    }
    // The 2 by 2 fill lands at image pixels 10 to 11 and 5 to 6.
    EXPECT_EQ(PixelAt(image, 10, 5), kRed);
    EXPECT_EQ(PixelAt(image, 11, 6), kRed);
    EXPECT_EQ(PixelAt(image, 0, 0), kWhite);
}

// One font case: a label for messages, the requested family, sample text and the family Qt must
// resolve it to.
struct FontRow {
    const char* name;
    std::u16string family;
    std::u16string text;
    const char* installed;
};

// Each requested family must resolve to the expected font installed on the test machine and give
// plausible metrics, with height equal to ascent plus descent.
TEST(QtCanvasTest, FontsMapToInstalledFamiliesAndMeasure) {
    const std::vector<FontRow> rows = {
        {"Latin serif", u"Times New Roman", u"Vortan", "Liberation Serif"},
        {"Symbol", u"Symbol", u"abc", "Liberation Serif"},
        {"Japanese gothic", u"ＭＳ Ｐゴシック", u"日本語", "IPAPGothic"},
        {"Japanese mincho", u"ＭＳ Ｐ明朝", u"日本語", "IPAPMincho"},
    };
    QImage image = WhiteImage();
    QtCanvas canvas(image);
    for (const FontRow& row : rows) {
        Font font;
        font.family = row.family;
        font.pixelSize = 20;
        EXPECT_EQ(QFontInfo(ToQFont(font)).family(), QString::fromLatin1(row.installed)) << row.name;
        canvas.SetFont(font);
        const TextMetrics metrics = canvas.MeasureText(row.text);
        EXPECT_GT(metrics.ascent, 10) << row.name;
        EXPECT_GT(metrics.descent, 0) << row.name;
        EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent) << row.name;
        EXPECT_LT(metrics.height, 40) << row.name;
        EXPECT_GT(metrics.width, 20) << row.name;
        EXPECT_LT(metrics.width, 90) << row.name;
    }
    Font font;
    font.family = u"ＭＳ Ｐゴシック";
    font.pixelSize = 20;
    canvas.SetFont(font);
    // Three Japanese characters at 20 pixels measure about 60 wide, within 6; an empty string
    // measures 0.
    EXPECT_NEAR(canvas.MeasureText(u"日本語").width, 60, 6);
    EXPECT_EQ(canvas.MeasureText(u"").width, 0);
}

TEST(QtCanvasTest, TextIsDrawnInThePenColourBelowItsTopLeft) {
    QImage image = WhiteImage(120, 60);
    QtCanvas canvas(image);
    Font font;
    font.pixelSize = 24;
    canvas.SetFont(font);
    canvas.SetPen(Pen{kBlue, 1, PenStyle::Solid, PenMode::Mask});
    canvas.TextOut(10, 20, u"HH");
    const TextMetrics metrics = canvas.MeasureText(u"HH");
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (PixelAt(image, x, y) == kWhite) continue;
            // Text starts at its top-left point; every coloured pixel must lie in the measured
            // box, allowing two columns past the measured width.
            const bool inBox = x >= 10 && x < 10 + metrics.width + 2 && y >= 20 && y < 20 + metrics.height;
            (inBox ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace vortan
