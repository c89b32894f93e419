/*
 * Implements the program's Canvas drawing interface on a QPainter, either one it creates on a
 * paint device or one lent by a caller. The setters keep the abstract pen, brush, font, origin and
 * clip and re-apply them to the active painter. The origin and clip are composed on top of the
 * transform the painter had at construction. On raster devices, Mask and Xor pens become raster
 * operations, Mask polylines are batched in MaskLineLayers, and AND layers divert drawing into a
 * white image. Drawing calls other than a batched polyline flush the pending mask lines first, so
 * output keeps the order of calls.
 */
#include "platform/QtCanvas.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "view/Pens.h"
#include "view/SymbolGlyphs.h"

namespace vortan {

namespace {

// Caps font sizes before they reach Qt; ToQFont also raises anything below 1 to 1.
constexpr int kMaxFontPixels = 20000;

Qt::PenStyle QtPenStyle(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::None:
        return Qt::NoPen;
    // Any other style, Solid included, draws a solid line.
    default:
        return Qt::SolidLine;
    }
}

QBrush ToQBrush(const Brush& brush) {
    // A patterned brush becomes a texture of its 8x8 tile; a brush that is neither patterned nor
    // solid fills nothing.
    if (HasPatternTile(brush)) return QBrush(PatternTileImage(brush.pattern, brush.colour));
    if (brush.style == BrushStyle::Solid) return QBrush(ToQColor(brush.colour));
    return QBrush(Qt::NoBrush);
}

std::vector<QPoint> ToQPoints(const PixelPoint* points, int count) {
    std::vector<QPoint> result;
    // A null pointer or a non-positive count gives no points, and the callers then draw nothing.
    if (points == nullptr || count <= 0) return result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) result.emplace_back(points[i].x, points[i].y);
    return result;
}

QRectF ShapeRect(int left, int top, int right, int bottom) {
    // normalized() lets the two corners come in either order.
    return QRectF(left, top, right - left, bottom - top).normalized();
}

QRect ExclusiveRect(int left, int top, int right, int bottom) {
    // Right and bottom are exclusive, and reversed corners give an empty rectangle: (10,10,5,20)
    // has width 0.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// Wide and patterned lines get round ends and joins, so that dashes keep their
// width and polylines have no notches; thin solid lines end on their last pixel.
QPen ToQPen(const Pen& pen) {
    QPen q(ToQColor(pen.colour));
    // Negative widths become 0, which Qt draws as a one-pixel cosmetic line.
    q.setWidth(std::max(0, pen.width));
    q.setStyle(QtPenStyle(pen.style));
    const bool thinSolid = pen.style == PenStyle::Solid && pen.width <= 1;
    q.setCapStyle(thinSolid ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(thinSolid ? Qt::MiterJoin : Qt::RoundJoin);
    return q;
}

Colour FromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return MakeColour(rgb.red(), rgb.green(), rgb.blue());
}

QString MappedFontFamily(const std::u16string& family) {
    // Several family names are replaced by substitute families; any other name passes through
    // unchanged.
    if (family == u"Times New Roman" || family == u"Symbol") return QStringLiteral("Liberation Serif");
    if (family == u"ＭＳ Ｐ明朝") return QStringLiteral("IPAPMincho");
    if (family == u"ＭＳ Ｐゴシック") return QStringLiteral("IPAPGothic");
    return QString::fromStdU16String(family);
}

QFont ToQFont(const Font& font) {
    QFont q(MappedFontFamily(font.family));
    q.setPixelSize(std::clamp(font.pixelSize, 1, kMaxFontPixels));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

QImage PatternTileImage(int pattern, Colour colour) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    const PatternTile& bits = FillPatternTile(pattern);
    const QRgb ink = ToQColor(colour).rgb();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Set bits take the brush colour; clear bits stay white.
            if (TilePixel(bits, x, y)) tile.setPixel(x, y, ink);
        }
    }
    return tile;
}

// The canvas owns this painter, and the destructor ends it, which finishes the device's output.
QtCanvas::QtCanvas(QPaintDevice& device)
    : ownPainter_(std::make_unique<QPainter>(&device)), target_(ownPainter_.get()), width_(device.width()),
      height_(device.height()) {
    Setup();
}

QtCanvas::QtCanvas(QPainter& painter, int width, int height) : target_(&painter), width_(width), height_(height) {
    // Saves the lent painter, so that the restore in the destructor returns it to the caller's
    // state.
    target_->save();
    Setup();
}

QtCanvas::~QtCanvas() {
    // Pending mask lines and an open AND layer are drawn before the painter is ended or restored.
    // Forcing the depth to 1 makes EndAndLayer composite even when Begin calls were left
    // unbalanced.
    Flush();
    if (layerPainter_) {
        layerDepth_ = 1;
        EndAndLayer();
    }
    if (ownPainter_) {
        ownPainter_->end();
    } else {
        target_->restore();
    }
}

void QtCanvas::Setup() {
    // base_ is the caller's transform, such as PaintGraph's scale, and each origin transform is
    // composed on top of it.
    base_ = target_->isActive() ? target_->transform() : QTransform();
    const QPaintEngine* engine = target_->paintEngine();
    // Raster operations exist only on the raster engine, so on SVG, PDF or printer devices Mask
    // and Xor pens draw as plain colour.
    raster_ = engine != nullptr && engine->type() == QPaintEngine::Raster;
    qfont_ = ToQFont(font_);
    ApplyAll();
}

void QtCanvas::ApplyAll() {
    QPainter& p = Active();
    if (!p.isActive()) return;
    // Antialiasing stays off so that raster pixels stay exact for AND and XOR.
    if (raster_) p.setRenderHint(QPainter::Antialiasing, false);
    ApplyGeometry();
    ApplyPen();
    ApplyBrush();
    p.setFont(qfont_);
    p.setBackgroundMode(Qt::TransparentMode);
}

void QtCanvas::ApplyPen() { Active().setPen(ToQPen(pen_)); }

void QtCanvas::ApplyBrush() {
    Active().setBrush(ToQBrush(brush_));
    // Tiles line up with the target's pixel grid whatever the origin.
    Active().setBrushOrigin(-originX_, -originY_);
}

void QtCanvas::ApplyGeometry() {
    QPainter& p = Active();
    // The clip is set under the base transform alone, since clip_ already includes the origin.
    p.setTransform(ActiveBase());
    if (clip_) {
        p.setClipRect(*clip_);
    } else {
        p.setClipping(false);
    }
    // A QTransform product applies its left factor first, so a point is shifted by the origin and
    // then mapped by the base.
    p.setTransform(QTransform::fromTranslate(originX_, originY_) * ActiveBase());
    SyncMaskGeometry();
}

void QtCanvas::SyncMaskGeometry() {
    if (!raster_) return;
    QPainter& p = Active();
    const QPaintDevice* device = p.device();
    if (device == nullptr) return;
    std::optional<QRect> deviceClip;
    // The layers clip in device pixels, so the clip is mapped through the base transform.
    if (clip_) deviceClip = ActiveBase().mapRect(*clip_);
    maskLines_.SetGeometry(QSize(device->width(), device->height()), p.transform(), deviceClip);
}

void QtCanvas::Flush() {
    if (!maskLines_.Empty()) maskLines_.FlushOnto(Active());
}

void QtCanvas::UseShapeMode() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Mask and Xor become raster AND and XOR only on raster devices.
    if (raster_ && pen_.mode == PenMode::Mask) mode = QPainter::RasterOp_SourceAndDestination;
    if (raster_ && pen_.mode == PenMode::Xor) mode = QPainter::RasterOp_SourceXorDestination;
    Active().setCompositionMode(mode);
}

void QtCanvas::UseCopyMode() { Active().setCompositionMode(QPainter::CompositionMode_SourceOver); }

void QtCanvas::SetPen(const Pen& pen) {
    pen_ = pen;
    ApplyPen();
}

void QtCanvas::SetBrush(const Brush& brush) {
    brush_ = brush;
    ApplyBrush();
}

void QtCanvas::SetFont(const Font& font) {
    font_ = font;
    qfont_ = ToQFont(font);
    Active().setFont(qfont_);
}

void QtCanvas::Polyline(const PixelPoint* points, int count) {
    const std::vector<QPoint> q = ToQPoints(points, count);
    if (q.empty()) return;
    // A batched line returns without flushing; if the layers refuse it, the line is drawn at once
    // after a flush.
    if (raster_ && pen_.mode == PenMode::Mask && pen_.style != PenStyle::None &&
        maskLines_.Draw(ToQPen(pen_), q.data(), static_cast<int>(q.size())))
        return;
    Flush();
    UseShapeMode();
    Active().drawPolyline(q.data(), static_cast<int>(q.size()));
}

// Polygons fill alternately, so that overlapping parts of a self-crossing outline stay empty.
void QtCanvas::Polygon(const PixelPoint* points, int count) {
    Flush();
    const std::vector<QPoint> q = ToQPoints(points, count);
    if (q.empty()) return;
    UseShapeMode();
    Active().drawPolygon(q.data(), static_cast<int>(q.size()), Qt::OddEvenFill);
}

void QtCanvas::Ellipse(int left, int top, int right, int bottom) {
    Flush();
    UseShapeMode();
    Active().drawEllipse(ShapeRect(left, top, right, bottom));
}

void QtCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    Flush();
    UseShapeMode();
    // As with the exclusive fills, the frame stays inside right and bottom: a box drawn over a
    // whole picture of that size keeps all four edges.
    const QRectF box = ShapeRect(left, top, right, bottom);
    // For example, 0,0,100,100 is framed over pixels 0..99; the corner sizes are full diameters,
    // halved into Qt radii.
    Active().drawRoundedRect(box.adjusted(0, 0, box.width() >= 1 ? -1 : 0, box.height() >= 1 ? -1 : 0),
                             std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
}

void QtCanvas::FillRect(int left, int top, int right, int bottom, Colour colour) {
    Flush();
    // Fills ignore the pen mode and always copy the colour.
    UseCopyMode();
    Active().fillRect(ExclusiveRect(left, top, right, bottom), ToQColor(colour));
}

QString QtCanvas::DisplayedText(const std::u16string& text) const {
    // Symbol-face text goes through SymbolText before Qt draws or measures it.
    return QString::fromStdU16String(font_.family == kSymbolFace ? SymbolText(text) : text);
}

// Text is copied in the pen's colour whatever the pen mode, as labels must stay legible.
void QtCanvas::TextOut(int x, int y, const std::u16string& text) {
    Flush();
    if (text.empty()) return;
    QPainter& p = Active();
    UseCopyMode();
    p.setPen(ToQColor(pen_.colour));
    const QFontMetrics metrics(qfont_, p.device());
    // y is the top of the text, so adding the ascent gives Qt's baseline.
    p.drawText(QPoint(x, y + metrics.ascent()), DisplayedText(text));
    // Puts back the full pen after the plain colour used for the text.
    ApplyPen();
}

TextMetrics QtCanvas::MeasureText(const std::u16string& text) {
    // Metrics come from the target's device, so widths match the resolution being drawn on.
    const QFontMetrics metrics(qfont_, target_->device());
    TextMetrics result;
    result.width = metrics.horizontalAdvance(DisplayedText(text));
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    result.height = result.ascent + result.descent;
    return result;
}

void QtCanvas::SetClipRect(int left, int top, int right, int bottom) {
    Flush();
    // The origin is added when the clip is stored, so a later SetOrigin does not move it: with
    // origin (5,5), a clip of (0,0,10,10) covers 5..14 on both axes.
    clip_ = ExclusiveRect(left + originX_, top + originY_, right + originX_, bottom + originY_);
    ApplyGeometry();
}

void QtCanvas::ClearClip() {
    Flush();
    clip_.reset();
    ApplyGeometry();
}

void QtCanvas::SetOrigin(int dx, int dy) {
    Flush();
    originX_ = dx;
    originY_ = dy;
    ApplyGeometry();
    // The brush origin follows the canvas origin, so the tiles are realigned.
    ApplyBrush();
}

// The layer starts white, the identity of AND, so that only what is drawn into it
// changes the picture when it is combined.
void QtCanvas::BeginAndLayer() {
    Flush();
    // Nested calls only raise the depth; on non-raster devices or at a zero size, no layer image
    // is made.
    if (layerDepth_++ > 0 || !raster_ || width_ <= 0 || height_ <= 0) return;
    layer_ = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    if (layer_.isNull()) return;
    layer_.fill(Qt::white);
    layerPainter_ = std::make_unique<QPainter>(&layer_);
    // Re-applies the current pen, brush, font and geometry, so drawing in the layer looks as it
    // would on the target.
    ApplyAll();
}

void QtCanvas::EndAndLayer() {
    Flush();
    // Only the outermost End composites; End calls at depth 0 are ignored.
    if (layerDepth_ == 0 || --layerDepth_ > 0 || !layerPainter_) return;
    layerPainter_->end();
    layerPainter_.reset();
    target_->save();
    // The layer covers the whole canvas in base coordinates, so it is drawn unclipped at the base
    // transform and ANDed with the picture.
    target_->setTransform(base_);
    target_->setClipping(false);
    target_->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    target_->drawImage(0, 0, layer_);
    target_->restore();
    layer_ = QImage();
    // Re-applies all state, so drawing on the target continues with the current pen, brush, font
    // and geometry.
    ApplyAll();
}

}  // namespace vortan
