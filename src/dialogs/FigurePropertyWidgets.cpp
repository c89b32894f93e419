#include "dialogs/FigurePropertyWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/QtCanvas.h"
#include "view/FormulaTypesetter.h"

namespace vortan {

FormulaPictureBox::FormulaPictureBox(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 30);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setCursor(Qt::PointingHandCursor);
}

void FormulaPictureBox::SetFormula(const std::u16string& dispType) {
    dispType_ = dispType;
    update();
}

void FormulaPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? Qt::white : palette().color(QPalette::Window));
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (dispType_.empty()) return;
    QtCanvas canvas(painter, width(), height());
    FormulaStyle style;
    style.size = 16;
    DrawFormulaPaintBox(canvas, dispType_, style);
}

void FormulaPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

RestButton::RestButton(QWidget* parent) : QToolButton(parent) { setMinimumSize(36, 22); }

void RestButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    if (onRest && isEnabled()) onRest();
}

}  // namespace vortan
