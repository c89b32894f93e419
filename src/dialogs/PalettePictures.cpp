/*
 * Draws the small images on the palette buttons: colour swatches, pen widths, note styles and
 * backgrounds, point styles, fill patterns and line styles. Each function builds a new ARGB32
 * image of a fixed size and paints it with a QPainter; where a second painter follows, the first
 * is closed inside its own block, because Qt lets only one painter be active on an image at a
 * time. Colours pass through ToQ, and pens through the same conversion the drawing surface uses.
 * Choices that draw nothing share CrossOut's red diagonal.
 */
#include "dialogs/PalettePictures.h"

#include "platform/QtCanvas.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include "document/ColourTable.h"
#include "view/Pens.h"

namespace vortan {

namespace {

constexpr QSize kSwatchSize(18, 12);
constexpr QSize kWidthSize(20, 14);
constexpr QSize kNoteSize(24, 18);
constexpr QSize kPointSize(14, 14);
constexpr QSize kPatternSize(20, 14);
constexpr QSize kLineSize(34, 12);
const QColor kEdge(128, 128, 128);

QColor ToQ(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// Transparent by default, so only the drawn pixels show on the button.
QImage Blank(QSize size, const QColor& fill = Qt::transparent) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// The same pen shapes as the drawing surface.
QPen StylePen(const QColor& colour, int width, PenStyle style) { return ToQPen(Pen{FromQColor(colour), width, style}); }

void CrossOut(QImage& image) {
    QPainter painter(&image);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    // Runs from bottom-left to top-right, 2 pixels in; on an 18×12 swatch it goes from (2,9) to
    // (15,2).
    painter.drawLine(2, image.height() - 3, image.width() - 3, 2);
}

// Three short strokes standing for the note's text.
void DrawTextStrokes(QPainter& painter, QRect box) {
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 3; ++i) {
        // Strokes at 4, 8 and 12 pixels below the box's top; for a box at top 1 that is 5, 9 and
        // 13.
        const int y = box.top() + 4 + 4 * i;
        // The middle stroke ends 3 pixels earlier, which makes the lines look like text.
        painter.drawLine(box.left() + 4, y, box.right() - 4 - 3 * (i % 2), y);
    }
}

}  // namespace

QImage SwatchBase() {
    QImage image = Blank(kSwatchSize, Qt::white);
    QPainter painter(&image);
    painter.setPen(kEdge);
    painter.drawLine(0, 0, image.width() - 1, 0);
    painter.drawLine(0, 0, 0, image.height() - 1);
    // The grey edge covers row 0 and column 0, row 1 and column 1 stay white, and from (2,2)
    // colour-table entry 1 fills the rest.
    painter.fillRect(QRect(2, 2, image.width() - 3, image.height() - 3), ToQ(kColourTable[1]));
    return image;
}

QImage ColourSwatch(Colour colour) {
    QImage image = SwatchBase();
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb ink = ToQ(colour).rgb();
    // The loops start at 1, so the grey edge keeps its colour; every non-white pixel inside, which
    // is the fill, becomes the ink.
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (image.pixel(x, y) != white) image.setPixel(x, y, ink);
        }
    }
    return image;
}

QImage TransparentSwatch() {
    QImage image = ColourSwatch(kWhite);
    {
        QPainter painter(&image);
        painter.setPen(kEdge);
        // Draws a grey frame on the white swatch; the painter closes at the end of the block so
        // CrossOut can open its own.
        painter.drawRect(QRect(2, 2, image.width() - 4, image.height() - 4));
    }
    CrossOut(image);
    return image;
}

QImage PenWidthPicture(int n) {
    QImage image = Blank(kWidthSize);
    const int pixels = WidthPixels(n, 1);
    // A width that draws nothing at scale 1 gets a framed, crossed-out picture instead of a bar.
    if (pixels == 0) {
        {
            QPainter painter(&image);
            painter.setPen(kEdge);
            painter.drawRect(QRect(2, 2, image.width() - 5, image.height() - 5));
        }
        CrossOut(image);
        return image;
    }
    QPainter painter(&image);
    // A black bar centred vertically; for 4 pixels on the 14-pixel image it starts at row (14-4)/2
    // = 5 and fills rows 5 to 8.
    painter.fillRect(QRect(1, (image.height() - pixels) / 2, image.width() - 2, pixels), Qt::black);
    return image;
}

QImage MemoStylePicture(int n) {
    QImage image = Blank(kNoteSize);
    // Styles outside 0..4 give a fully transparent picture.
    if (n < 0 || n > 4) return image;
    const QRect box(1, 1, image.width() - 3, image.height() - 3);
    const NoteColourPair colours = TColourState().NoteColours(1);
    QPainter painter(&image);
    // Style 0 is only a dotted grey outline; 3 has fill and frame, 4 fill only, 2 frame only, and
    // 1 just the text strokes.
    if (n == 0) {
        painter.setPen(QPen(kEdge, 1, Qt::DotLine));
        painter.drawRect(box);
        return image;
    }
    if (n == 3 || n == 4) painter.fillRect(box, ToQ(colours.background));
    if (n == 3 || n == 2) {
        painter.setPen(ToQ(colours.frame));
        painter.drawRect(box);
    }
    DrawTextStrokes(painter, box);
    return image;
}

QImage NoteBackgroundPicture(int n) {
    QImage image = Blank(kNoteSize);
    // n picks the note's colour pair; every style gets both fill and frame.
    const NoteColourPair colours = TColourState().NoteColours(n);
    const QRect box(1, 1, image.width() - 3, image.height() - 3);
    QPainter painter(&image);
    painter.fillRect(box, ToQ(colours.background));
    painter.setPen(ToQ(colours.frame));
    painter.drawRect(box);
    DrawTextStrokes(painter, box);
    return image;
}

QImage PointStylePicture(int n) {
    QImage image = Blank(kPointSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2.5, 2.5, image.width() - 5, image.height() - 5);
    // Style 0 is a solid black disc; any other value is a white disc in a 2-pixel black ring.
    if (n == 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
    } else {
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
    }
    painter.drawEllipse(disc);
    return image;
}

QImage FillPatternPicture(int n) {
    QImage image = Blank(kPatternSize, Qt::white);
    const QRect box(0, 0, image.width() - 1, image.height() - 1);
    QPainter painter(&image);
    // 1 is solid black, tile patterns are filled with their tile in black, and anything else stays
    // white; all of them get the grey frame.
    if (n == 1) painter.fillRect(box, Qt::black);
    if (IsTilePattern(n)) painter.fillRect(box, QBrush(FillTileImage(n, kBlack)));
    painter.setPen(kEdge);
    painter.drawRect(box);
    return image;
}

QImage LineStylePicture(int n) {
    QImage image = Blank(kLineSize);
    QPainter painter(&image);
    painter.setPen(StylePen(Qt::black, 2, PenStyleOf(n)));
    const int y = image.height() / 2;
    // A horizontal line through the middle, 3 pixels in from each end, in the dash style
    // PenStyleOf gives for n.
    painter.drawLine(3, y, image.width() - 4, y);
    return image;
}

QImage FillTileImage(int pattern, Colour colour) { return PatternTileImage(pattern, colour); }

}  // namespace vortan
