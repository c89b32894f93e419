#pragma once

#include <QDialog>

#include "output/SceneMesh.h"

class QCheckBox;
class QDoubleSpinBox;

namespace vortan {

// "3Dモデルの保存": the thickness of surfaces, the radius of tubes, the scale and
// whether points become small spheres. Modal; Options() holds the choice after OK.
class MeshOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // defaultScale: millimetres per coordinate unit that make the picture's axes 100 mm long.
    MeshOptionsDialog(const MeshOptions& initial, double defaultScale, QWidget* parent = nullptr);

    MeshOptions Options() const;

    QDoubleSpinBox* ThicknessBox() const { return thickness_; }
    QDoubleSpinBox* TubeBox() const { return tube_; }
    QDoubleSpinBox* ScaleBox() const { return scale_; }
    QCheckBox* PointsCheck() const { return points_; }
    QDoubleSpinBox* PointBox() const { return pointRadius_; }

private:
    QDoubleSpinBox* thickness_;
    QDoubleSpinBox* tube_;
    QDoubleSpinBox* scale_;
    QCheckBox* points_;
    QDoubleSpinBox* pointRadius_;
    double shownDefaultScale_;  // the default scale as the box shows it, rounded
};

}  // namespace vortan
