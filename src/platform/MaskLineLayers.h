#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

namespace vortan {

// Lines drawn with a Mask pen AND their colour onto the picture. Qt's raster
// operations are slow per call, so each colour's lines are drawn normally onto a
// white layer of their own and the layer is ANDed onto the picture once. Since
// AND is associative, commutative and idempotent, the result is the same pixels
// as AND-ing every line in turn, as long as every other kind of drawing flushes
// the layers first.
class MaskLineLayers {
public:
    MaskLineLayers() = default;
    ~MaskLineLayers() = default;
    MaskLineLayers(const MaskLineLayers&) = delete;
    MaskLineLayers& operator=(const MaskLineLayers&) = delete;

    // Where the next lines land on a device of the given size: the painter's
    // transform, and its clip rectangle in device pixels (none: unclipped).
    void SetGeometry(QSize deviceSize, const QTransform& transform, const std::optional<QRect>& deviceClip);
    // False when the line cannot go to a layer (then it is drawn directly).
    bool Draw(const QPen& pen, const QPoint* points, int count);
    // ANDs every layer onto the painter's device and empties the layers.
    void FlushOnto(QPainter& target);
    bool Empty() const { return pending_ == 0; }

private:
    struct Layer {
        QRgb colour = 0;
        QImage image;
        std::unique_ptr<QPainter> painter;
        QRect dirty;
        bool geometryApplied = false;
    };

    Layer* LayerFor(QRgb colour);
    void ApplyGeometry(Layer& layer);

    std::vector<std::unique_ptr<Layer>> layers_;  // stable addresses: painters point at the images
    QSize size_;
    QTransform transform_;
    std::optional<QRect> clip_;
    int pending_ = 0;
};

}  // namespace vortan
