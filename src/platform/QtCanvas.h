#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/MaskLineLayers.h"
#include "view/Canvas.h"

namespace vortan {

// The one conversion between the engine's 0x00BBGGRR colours and Qt's.
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

// The installed family that stands in for a family the document names.
QString MappedFontFamily(const std::u16string& family);
QFont ToQFont(const Font& font);

// The QPen that draws the engine's pen (its mode aside).
QPen ToQPen(const Pen& pen);

// The 8x8 tile of fill pattern 2-8: the colour where the tile is set, white elsewhere.
QImage PatternTileImage(int pattern, Colour colour);

// The engine's canvas on a QPainter. Raster targets (QImage, the screen) draw Mask
// and Xor pens as AND and XOR raster operations and keep antialiasing off so that
// pictures are pixel-exact; vector targets (SVG, PDF, printer) draw them as plain
// lines. Fonts need a QGuiApplication.
class QtCanvas final : public Canvas {
public:
    // Paints on the device, which must outlive the canvas.
    explicit QtCanvas(QPaintDevice& device);
    // Paints through an active painter; width and height are in its current units.
    // The painter's state is restored when the canvas goes away.
    QtCanvas(QPainter& painter, int width, int height);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool IsRaster() const override { return raster_; }

    void SetPen(const Pen& pen) override;
    const Pen& CurrentPen() const override { return pen_; }
    void SetBrush(const Brush& brush) override;
    const Brush& CurrentBrush() const override { return brush_; }
    void SetFont(const Font& font) override;
    const Font& CurrentFont() const override { return font_; }

    void Polyline(const PixelPoint* points, int count) override;
    void Polygon(const PixelPoint* points, int count) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void FillRect(int left, int top, int right, int bottom, Colour colour) override;

    void TextOut(int x, int y, const std::u16string& text) override;
    TextMetrics MeasureText(const std::u16string& text) override;

    void SetClipRect(int left, int top, int right, int bottom) override;
    void ClearClip() override;
    void SetOrigin(int dx, int dy) override;

    void BeginAndLayer() override;
    void EndAndLayer() override;

    // Puts every pending Mask line onto the target; drawing does this by itself
    // whenever order matters, and the canvas does it when it goes away.
    void Flush();

private:
    void Setup();
    QPainter& Active() { return layerPainter_ ? *layerPainter_ : *target_; }
    QTransform ActiveBase() const { return layerPainter_ ? QTransform() : base_; }
    void ApplyAll();
    void ApplyPen();
    QString DisplayedText(const std::u16string& text) const;
    void ApplyBrush();
    void ApplyGeometry();
    void UseShapeMode();
    void UseCopyMode();
    void SyncMaskGeometry();

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* target_ = nullptr;
    QTransform base_;
    int width_ = 0;
    int height_ = 0;
    bool raster_ = false;

    Pen pen_;
    Brush brush_;
    Font font_;
    QFont qfont_;
    int originX_ = 0;
    int originY_ = 0;
    std::optional<QRect> clip_;  // in target coordinates

    int layerDepth_ = 0;
    QImage layer_;
    std::unique_ptr<QPainter> layerPainter_;
    MaskLineLayers maskLines_;
};

}  // namespace vortan
