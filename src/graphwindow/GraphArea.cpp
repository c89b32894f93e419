/*
 * Implements the graph window's drawing widget. The session's picture is drawn into a cached RGB32
 * image the size of the view; paintEvent copies it to the screen and redraws it only when its size
 * no longer matches the view. The drag feedback (guide lines, rubber line, marker circle,
 * highlighted point) lives in members that are painted over the copy, so setting them only
 * schedules a repaint. Mouse and gesture events are not handled here but re-emitted as signals.
 */
#include "graphwindow/GraphArea.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/QtCanvas.h"

namespace vortan {

namespace {

constexpr int kMarkerSize = 4;
const QColor kMarkerColour(127, 127, 95);
const QColor kRubberColour(192, 192, 192);
const QColor kGuideColour(128, 128, 128);

// Returns nullopt when the projection is not effective, and the guide lines to such points are
// then left out.
std::optional<QPoint> PixelOf(ScaleT& view, const Vec3& p) {
    const TValue q = view.Project(p.x, p.y, p.z);
    if (!q.effective) return std::nullopt;
    return QPoint(view.x.WtoV(q.value), view.y.WtoV(q.Ivalue));
}

}  // namespace

GraphArea::GraphArea(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    // Mouse tracking makes Qt deliver moves, and so MouseMove, even when no button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::PanGesture);
    setCursor(Qt::CrossCursor);
}

void GraphArea::Render() {
    RenderImage();
    // RenderImage redraws the cached image at once, while update only schedules paintEvent to copy
    // it.
    update();
}

bool GraphArea::ImageStale() const {
    return image_.isNull() || image_.width() != session_.view.x.VHigh || image_.height() != session_.view.y.VHigh;
}

void GraphArea::RenderImage() {
    // Each size is at least 1 pixel. The image is reallocated only when its size changes and is
    // otherwise drawn over in place.
    const int w = std::max(1, session_.view.x.VHigh);
    const int h = std::max(1, session_.view.y.VHigh);
    if (image_.width() != w || image_.height() != h) image_ = QImage(w, h, QImage::Format_RGB32);
    QtCanvas canvas(image_);
    session_.Draw(canvas);
}

void GraphArea::SetMarker(std::optional<QPoint> centre) {
    marker_ = centre;
    update();
}

void GraphArea::SetGuide(std::optional<Vec3> point) {
    guide_ = point;
    update();
}

void GraphArea::SetRubberLine(std::optional<QLine> line) {
    rubber_ = line;
    update();
}

void GraphArea::SetHighlightedPoint(int slot) {
    highlighted_ = slot;
    update();
}

void GraphArea::ClearFeedback() {
    marker_.reset();
    guide_.reset();
    rubber_.reset();
    highlighted_ = 0;
    update();
}

void GraphArea::paintEvent(QPaintEvent*) {
    if (ImageStale()) RenderImage();
    QPainter painter(this);
    // The background fill covers whatever part of the widget the image does not reach.
    painter.fillRect(rect(), ToQColor(session_.picture.BackgroundColor));
    painter.drawImage(0, 0, image_);
    PaintFeedback(painter);
}

void GraphArea::PaintFeedback(QPainter& painter) {
    if (guide_) PaintGuide(painter, *guide_);
    if (rubber_) {
        painter.setPen(QPen(kRubberColour, 1));
        painter.drawLine(*rubber_);
    }
    if (marker_) {
        // The 4-pixel marker radius follows the screen scale and is rounded; e.g. a scale of 1.5
        // gives 6.
        const int r = static_cast<int>(std::nearbyint(kMarkerSize * session_.ctx.screenScale));
        painter.setPen(QPen(kMarkerColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*marker_, r, r);
    }
    if (highlighted_ != 0) {
        // This canvas wraps the widget's painter, so the highlight goes on top of the copy and
        // never into the cached image.
        QtCanvas canvas(painter, width(), height());
        Brush clear;
        clear.style = BrushStyle::Clear;
        canvas.SetBrush(clear);
        session_.picture.ShowPoint(canvas, highlighted_);
    }
}

void GraphArea::PaintGuide(QPainter& painter, const Vec3& p) {
    // From p straight down to (x, y, 0), then from there to (x, 0, 0) and (0, y, 0); a line is
    // left out when either of its ends does not project.
    const auto from = PixelOf(session_.view, p);
    const auto ground = PixelOf(session_.view, {p.x, p.y, 0});
    const auto onX = PixelOf(session_.view, {p.x, 0, 0});
    const auto onY = PixelOf(session_.view, {0, p.y, 0});
    painter.setPen(QPen(kGuideColour, 1, Qt::DashLine));
    if (from && ground) painter.drawLine(*from, *ground);
    if (ground && onX) painter.drawLine(*ground, *onX);
    if (ground && onY) painter.drawLine(*ground, *onY);
}

bool GraphArea::event(QEvent* event) {
    // Gestures are accepted and passed on as a signal before QWidget::event can see them.
    if (event->type() == QEvent::Gesture || event->type() == QEvent::NativeGesture) {
        emit Gesture(event);
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void GraphArea::mousePressEvent(QMouseEvent* event) { emit MouseDown(event); }
void GraphArea::mouseMoveEvent(QMouseEvent* event) { emit MouseMove(event); }
void GraphArea::mouseReleaseEvent(QMouseEvent* event) { emit MouseUp(event); }

}  // namespace vortan
