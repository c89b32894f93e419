/*
 * Runs a caller's drawing function on a transparent image the size of the requested rectangle,
 * then crops the result to the pixels actually drawn and encodes that crop as PNG. The PNG is
 * returned together with the crop's top-left corner in the caller's coordinates. Sketch runs the
 * same kind of drawing on a white image and then discards it.
 */
#include "platform/QtLabelPainter.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include "platform/QtCanvas.h"

namespace vortan {

namespace {

// The smallest rectangle holding every pixel that is not clear; empty when none is.
QRect DrawnPart(const QImage& image) {
    // Left and top start past the far edge and right and bottom start at -1, so the first drawn
    // pixel sets all four; right stays -1 only when nothing is drawn.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // In this 32-bit format each row is a run of QRgb words, and alpha 0 marks a pixel nothing
        // was drawn on.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The two-point QRect is inclusive, so a single drawn pixel at (3, 5) gives a 1x1 rectangle at
    // (3, 5).
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

LabelPicture QtLabelPainter::Paint(int left, int top, int right, int bottom,
                                   const std::function<void(Canvas&)>& draw) {
    // A reversed or empty rectangle still gets a one-pixel image, and a large one is capped: left
    // 10, right 5000 gives 4096 pixels.
    const int width = std::clamp(right - left, 1, 4096);
    const int height = std::clamp(bottom - top, 1, 4096);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QtCanvas canvas(image);
        // Shifts caller coordinates so that the point (left, top) lands on pixel (0, 0).
        canvas.SetOrigin(-left, -top);
        draw(canvas);
    }
    const QRect part = DrawnPart(image);
    if (part.isEmpty()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.copy(part).save(&buffer, "PNG");
    // The crop's offset is added back: with left 100 and the crop starting at column 7, the
    // picture sits at x = 107.
    return {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), left + part.left(),
            top + part.top()};
}

// The image is dropped when the call returns; only what draw does besides painting remains.
void QtLabelPainter::Sketch(int width, int height, const std::function<void(Canvas&)>& draw) {
    QImage image(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QtCanvas canvas(image);
    draw(canvas);
}

}  // namespace vortan
