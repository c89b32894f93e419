#pragma once

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "formula/Vec3.h"
#include "session/Session.h"

namespace vortan {

// The drawing area of the graph window (the paint box GImage): the session's
// picture drawn into an image of the view's size, with the feedback of a drag
// (the marker circle, guide lines, the rubber line of a connection and the
// highlighted end point) drawn over it. Pointer and gesture events go to the window.
class GraphArea : public QWidget {
    Q_OBJECT
public:
    explicit GraphArea(Session& session, QWidget* parent = nullptr);

    // Draws the picture now and shows it.
    void Render();
    const QImage& Image() const { return image_; }

    // The marker circle around a grabbed point (none when empty).
    void SetMarker(std::optional<QPoint> centre);
    // Lines from a dragged point down to the ground plane and across to the axes.
    void SetGuide(std::optional<Vec3> point);
    // The rubber line of a connection.
    void SetRubberLine(std::optional<QLine> line);
    // The figure point a connection would end at (0: none).
    void SetHighlightedPoint(int slot);
    void ClearFeedback();

signals:
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void Gesture(QEvent* event);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RenderImage();
    bool ImageStale() const;
    void PaintFeedback(QPainter& painter);
    void PaintGuide(QPainter& painter, const Vec3& p);

    Session& session_;
    QImage image_;
    std::optional<QPoint> marker_;
    std::optional<Vec3> guide_;
    std::optional<QLine> rubber_;
    int highlighted_ = 0;
};

}  // namespace vortan
