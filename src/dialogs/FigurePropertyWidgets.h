#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

#include "view/Canvas.h"

namespace vortan {

// A typeset formula on a white box: a left click edits it, and so do Enter, Space and F2
// when it has the keyboard focus; the right button asks for its context menu
// (Qt::CustomContextMenu).
class FormulaPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit FormulaPictureBox(QWidget* parent = nullptr);

    // The token string to show (a formula's DispType).
    void SetFormula(const std::u16string& dispType);
    const std::u16string& Formula() const { return dispType_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::u16string dispType_;
};

// A colour, width or style button: resting the mouse on it runs `onRest` (the palette's chooser);
// a click or Space does too, so the chooser can be reached without the mouse.
class RestButton : public QToolButton {
    Q_OBJECT
public:
    explicit RestButton(QWidget* parent = nullptr);
    std::function<void()> onRest;

protected:
    void enterEvent(QEnterEvent* event) override;
};

}  // namespace vortan
