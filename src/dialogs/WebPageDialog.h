#pragma once

#include <QDialog>

#include <array>

#include "output/WebPage.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vortan {

// "Webページとして保存": whether the page animates a parameter, and which one over
// what range in how many frames. Modal; Animation() holds the choice after OK
// (parameter 0: a still page).
class WebPageDialog : public QDialog {
    Q_OBJECT
public:
    // values: the parameters' current values (1-14), which start the range.
    WebPageDialog(const WebAnimation& initial, const std::array<Real, 15>& values, QWidget* parent = nullptr);

    WebAnimation Animation() const;

    QComboBox* ParameterBox() const { return parameter_; }
    QDoubleSpinBox* FromBox() const { return from_; }
    QDoubleSpinBox* ToBox() const { return to_; }
    QSpinBox* FramesBox() const { return frames_; }

private:
    void ParameterChosen(int index);

    QComboBox* parameter_;
    QDoubleSpinBox* from_;
    QDoubleSpinBox* to_;
    QSpinBox* frames_;
    std::array<Real, 15> values_;
};

}  // namespace vortan
