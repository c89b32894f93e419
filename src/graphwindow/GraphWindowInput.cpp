/*
 * Handles the inputs that move the view without a drag: the mouse wheel, native touchpad gestures,
 * and Qt pinch and pan gestures. It also runs the inertia timer, which keeps turning the view
 * after a rotating drag is let go. Each change updates the session's view and then refreshes the
 * control strip's view-point display.
 */
#include <QGestureEvent>
#include <QGuiApplication>
#include <QNativeGestureEvent>
#include <QPanGesture>
#include <QPinchGesture>
#include <QWheelEvent>

#include "graphwindow/GraphWindow.h"

namespace vortan {

namespace {

// Qt reports a pinch as a scale factor; it stands for fingers this many pixels apart at the start.
constexpr Real kPinchSpan = 200;

}  // namespace

void GraphWindow::StopInertia() {
    inertiaTimer_.stop();
    inertia_.Clear();
    controls_->SetInertiaRunning(false);
}

void GraphWindow::StartInertiaAfterRelease() {
    // Inertia is not started when the speeds sampled during the drag are below the stop threshold.
    if (inertia_.BelowStop()) return;
    inertiaTimer_.setInterval(TInertia::kInterval);
    controls_->SetInertiaRunning(true);
    inertiaTimer_.start();
}

void GraphWindow::TimerRotateTimer() {
    // Each tick advances the view by the timer interval. The view-point display is refreshed even
    // on the last tick, before the timer is stopped.
    const bool keepTurning = inertia_.Tick(session_.doc.view, inertiaTimer_.interval());
    controls_->SetViewPoint();
    if (!keepTurning) StopInertia();
}

void GraphWindow::ApplyViewChange() { controls_->SetViewPoint(); }

void GraphWindow::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Shift turns a vertical wheel into a horizontal one on some platforms.
    FormMouseWheel(delta.y() != 0 ? delta.y() : delta.x(), event->modifiers());
    event->accept();
}

void GraphWindow::FormMouseWheel(int delta, Qt::KeyboardModifiers keys) {
    if (delta == 0) return;
    ApplyWheel(session_.view, delta, keys & Qt::ShiftModifier, Parallel());
    ApplyViewChange();
}

void GraphWindow::ZoomByGesture(Real distance) {
    if (distance == 0) return;
    session_.view.SetZoom(session_.doc.view.ViewZoom * gesture_.ZoomFactor(distance));
    ApplyViewChange();
}

void GraphWindow::SlideByGesture(Real y) {
    session_.doc.view.ViewD *= gesture_.DistanceFactor(y);
    ApplyViewChange();
}

void GraphWindow::GImageGesture(QEvent* event) {
    // With Shift held or in parallel projection, finger movement does not change the viewing
    // distance, so gestures only zoom.
    const bool zoomOnly = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) || Parallel();
    if (event->type() == QEvent::NativeGesture) {
        const auto* native = static_cast<QNativeGestureEvent*>(event);
        if (native->gestureType() == Qt::BeginNativeGesture) {
            gestureScale_ = 1;
            gesture_.Begin(kPinchSpan, native->position().x(), native->position().y());
        } else if (native->gestureType() == Qt::ZoomNativeGesture) {
            // Native zoom events report increments, which are multiplied together. Example: two
            // events of +0.1 give a scale of 1.21, so the zoom sees a finger distance of 242
            // pixels.
            gestureScale_ *= 1 + native->value();
            ZoomByGesture(kPinchSpan * gestureScale_);
        }
        return;
    }
    auto* gestures = static_cast<QGestureEvent*>(event);
    // A pinch start records the finger distance and centre. Later events zoom when the scale
    // changed, and otherwise slide the viewing distance when the centre moved.
    if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
        const Real distance = kPinchSpan * pinch->totalScaleFactor();
        const QPointF centre = pinch->centerPoint();
        if (pinch->state() == Qt::GestureStarted)
            gesture_.Begin(distance, centre.x(), centre.y());
        else if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            ZoomByGesture(distance);
        else if ((pinch->changeFlags() & QPinchGesture::CenterPointChanged) && !zoomOnly && distance != 0)
            SlideByGesture(centre.y());
    }
    // A pan start records the offset; later pan events slide the viewing distance unless only
    // zooming is allowed.
    if (auto* pan = static_cast<QPanGesture*>(gestures->gesture(Qt::PanGesture))) {
        const QPointF offset = pan->offset();
        if (pan->state() == Qt::GestureStarted)
            gesture_.Begin(kPinchSpan, offset.x(), offset.y());
        else if (!zoomOnly)
            SlideByGesture(offset.y());
    }
}

}  // namespace vortan
