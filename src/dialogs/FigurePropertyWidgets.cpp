/*
 * Provides two small property widgets. FormulaPictureBox paints a formula token string through
 * QtCanvas and DrawFormulaPaintBox, and turns a left click or an activating key into its clicked
 * signal. RestButton calls its onRest callback both when it is clicked and when the mouse enters
 * it.
 */
#include "dialogs/FigurePropertyWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/QtCanvas.h"
#include "view/FormulaTypesetter.h"

namespace vortan {

// Strong focus lets Tab reach the box so keyPressEvent can serve it. The custom policy sends a
// right click to customContextMenuRequested instead of a default menu.
FormulaPictureBox::FormulaPictureBox(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 30);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void FormulaPictureBox::SetFormula(const std::u16string& dispType) {
    dispType_ = dispType;
    update();
}

void FormulaPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? Qt::white : palette().color(QPalette::Window));
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 2) : QPen(Qt::gray));
    // The rectangle is shrunk by one pixel so the frame's right and bottom edges stay inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // An empty string shows only the frame and nothing is typeset.
    if (dispType_.empty()) return;
    QtCanvas canvas(painter, width(), height());
    FormulaStyle style;
    style.size = 16;
    DrawFormulaPaintBox(canvas, dispType_, style);
}

void FormulaPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged out and released outside the box emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void FormulaPictureBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        // Any modifier other than the keypad one lets the key fall through to the base class, so
        // keypad Enter still counts.
        if (event->modifiers() & ~Qt::KeypadModifier) break;
        event->accept();
        emit clicked();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void FormulaPictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the frame switches between the focus ring and grey.
    update();
}

void FormulaPictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

RestButton::RestButton(QWidget* parent) : QToolButton(parent) {
    setMinimumSize(36, 22);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        if (onRest && isEnabled()) onRest();
    });
}

void RestButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    // Entering an enabled button acts like a click; a null onRest does nothing.
    if (onRest && isEnabled()) onRest();
}

}  // namespace vortan
