/*
 * Batches lines drawn in AND mode into one white image per colour and ANDs those images onto the
 * real device when flushed. SetGeometry must come before Draw, so that the layers know the device
 * size, transform and clip. Draw paints into the layer for the pen's colour and grows that layer's
 * dirty rectangle. FlushOnto ANDs only the dirty rectangles onto the target and wipes them back to
 * white. A new device size discards all layers, while a new transform or clip only marks them to
 * be re-applied on their next use.
 */
#include "platform/MaskLineLayers.h"

#include <algorithm>

namespace vortan {

namespace {

// Enough for the colours of one picture; more colours flush and reuse the layers.
constexpr std::size_t kMaxLayers = 8;
// Layers are not made for devices larger than this many pixels; Draw then returns false and the
// line is drawn directly.
constexpr int kMaxLayerPixels = 16384 * 16384;

QRect PointBounds(const QPoint* points, int count) {
    // Needs at least one point; Draw rejects a count of zero before calling this.
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

void MaskLineLayers::SetGeometry(QSize deviceSize, const QTransform& transform, const std::optional<QRect>& deviceClip) {
    if (deviceSize != size_) {
        layers_.clear();
        size_ = deviceSize;
    }
    transform_ = transform;
    clip_ = deviceClip;
    // Painters are updated lazily in ApplyGeometry, only for the layers that are drawn into again.
    for (auto& layer : layers_) layer->geometryApplied = false;
}

bool MaskLineLayers::Draw(const QPen& pen, const QPoint* points, int count) {
    if (count <= 0 || size_.isEmpty() || static_cast<long long>(size_.width()) * size_.height() > kMaxLayerPixels)
        return false;
    // Only an opaque solid colour works on a white layer; translucent or patterned pens are
    // refused and drawn directly.
    if (!pen.brush().isOpaque() || pen.brush().style() != Qt::SolidPattern) return false;
    Layer* layer = LayerFor(pen.color().rgb());
    if (layer == nullptr) return false;
    if (!layer->geometryApplied) ApplyGeometry(*layer);
    layer->painter->setPen(pen);
    layer->painter->drawPolyline(points, count);
    // The margin pads the transformed point bounds for the pen's width and caps: width 3 from
    // (10,10) to (20,30) under the identity reaches (5,5)-(25,35).
    const int margin = pen.width() + 2;
    QRect reach = transform_.mapRect(PointBounds(points, count)).adjusted(-margin, -margin, margin, margin);
    reach &= QRect(QPoint(0, 0), size_);
    if (clip_) reach &= *clip_;
    layer->dirty |= reach;
    ++pending_;
    return true;
}

MaskLineLayers::Layer* MaskLineLayers::LayerFor(QRgb colour) {
    for (auto& layer : layers_) {
        if (layer->colour == colour) return layer.get();
    }
    // A layer with nothing pending can take a new colour; it is already white, because FlushOnto
    // wipes what it drew.
    for (auto& layer : layers_) {
        if (layer->dirty.isEmpty()) {
            layer->colour = colour;
            return layer.get();
        }
    }
    // When all eight layers hold pending lines of other colours, the line has to be drawn
    // directly.
    if (layers_.size() >= kMaxLayers) return nullptr;
    auto fresh = std::make_unique<Layer>();
    fresh->colour = colour;
    fresh->image = QImage(size_, QImage::Format_RGB32);
    if (fresh->image.isNull()) return nullptr;
    fresh->image.fill(Qt::white);
    fresh->painter = std::make_unique<QPainter>(&fresh->image);
    fresh->painter->setRenderHint(QPainter::Antialiasing, false);
    layers_.push_back(std::move(fresh));
    return layers_.back().get();
}

void MaskLineLayers::ApplyGeometry(Layer& layer) {
    QPainter& p = *layer.painter;
    // The clip is given in device pixels, so it is set under the identity before the painter's
    // transform is applied.
    p.setTransform(QTransform());
    if (clip_) {
        p.setClipRect(*clip_);
    } else {
        p.setClipping(false);
    }
    p.setTransform(transform_);
    layer.geometryApplied = true;
}

void MaskLineLayers::FlushOnto(QPainter& target) {
    if (pending_ == 0) return;
    target.save();
    target.setTransform(QTransform());
    target.setClipping(false);
    // Each layer is white except where its lines are, so AND changes only the pixels under those
    // lines.
    target.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    for (auto& layer : layers_) {
        if (layer->dirty.isEmpty()) continue;
        // Only the dirty part is copied and then wiped, at the identity transform, since dirty is
        // in device pixels.
        target.drawImage(layer->dirty.topLeft(), layer->image, layer->dirty);
        QPainter& p = *layer->painter;
        p.save();
        p.setTransform(QTransform());
        p.setClipping(false);
        p.fillRect(layer->dirty, Qt::white);
        p.restore();
        layer->dirty = QRect();
    }
    target.restore();
    pending_ = 0;
}

}  // namespace vortan
