#pragma once

#include <QLineEdit>
#include <QPoint>
#include <QToolButton>
#include <QWidget>

#include "document/ParameterRecord.h"
#include "panel/ParameterRowLayout.h"

namespace vortan {

// A step button that reports how long it is held: from the press of the left
// button until its release or until the pointer leaves the button.
class HoldButton : public QToolButton {
    Q_OBJECT
public:
    explicit HoldButton(QWidget* parent = nullptr) : QToolButton(parent) {}
    bool Holding() const { return holding_; }

signals:
    void HoldStarted();
    void HoldEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EndHold();
    bool holding_ = false;
};

// The value box and the step box: Alt with an arrow key steps or moves the focus,
// a double click asks for the calculator.
class ParameterValueBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ParameterValueBox(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void AltStep(bool up);
    void AltFocus(bool next);
    void DoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The controls of one parameter's row (TPrmList). The group wires them; the row
// places them, shows a parameter and takes the fixed or the free look.
class ParameterRow : public QWidget {
    Q_OBJECT
public:
    ParameterRow(int id, QWidget* parent);

    const int id;
    bool DataVisible = true;
    int Btop = 0;
    int order = 0;
    int sorder = 0;

    QToolButton* Letter;           // " a =": fixes or frees the parameter
    ParameterValueBox* Ebox;       // the value
    HoldButton* BtnUp;
    HoldButton* BtnDwn;
    QToolButton* btnXs;            // "同期する"
    QToolButton* btndelta;         // the step mode, "+" or "×"
    QToolButton* btnDup;           // ladder up
    QToolButton* BtnDDwn;          // ladder down
    ParameterValueBox* Cbdelta;    // the step

    void SetTop(int y);
    void SetMetrics(const ParameterGroupMetrics& metrics, bool presentation);
    // Everything but the value box; the value box unless it holds an unapplied edit.
    void ShowParameter(const Tparam& parameter, bool keepEditedValue);
    // A long value shows its leading digits, which matter most, unless it is being edited.
    void ShowValue(const QString& text) {
        Ebox->setText(text);
        if (!Ebox->hasFocus()) Ebox->setCursorPosition(0);
    }
    void ShowStep(Real delta);
    // Blue while the value box holds an unapplied edit, black otherwise.
    void SetEdited(bool edited);
    // A fixed parameter: pressed letter, read-only value and no step controls.
    void SetFixedLook(bool fixed);
    bool Fixed() const { return fixed_; }

signals:
    void MenuRequested(const QPoint& globalPosition);
    // The row was dragged and dropped at a global position.
    void Dropped(const QPoint& globalPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Arrange();
    QToolButton* NewButton(const QString& text, const QString& hint);

    ParameterGroupMetrics metrics_;
    bool fixed_ = false;
    QPoint pressAt_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace vortan
