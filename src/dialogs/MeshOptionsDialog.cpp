/*
 * Builds the dialog that asks how a 3D model is saved: surface thickness, tube radius, millimetres
 * per coordinate unit, and an optional radius for point spheres, all filled from an initial
 * MeshOptions. Options reads the boxes back into a MeshOptions. A value of 0 there means no
 * thickness, the default scale, or no point spheres, which is the same encoding the constructor
 * reads.
 */
#include "dialogs/MeshOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vortan {

namespace {

QDoubleSpinBox* LengthBox(double low, double high, double value, int decimals, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" mm"));
    // Every box in this dialog uses 2 or 4 decimals, so each steps by 0.1.
    box->setSingleStep(decimals > 1 ? 0.1 : 1);
    return box;
}

}  // namespace

MeshOptionsDialog::MeshOptionsDialog(const MeshOptions& initial, double defaultScale, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("3Dモデルの保存"));
    auto* form = new QFormLayout;
    thickness_ = LengthBox(0, 1000, initial.thickness, 2, this);
    // At its minimum of 0 the box shows this text instead of "0.00 mm", marking a surface left
    // without thickness.
    thickness_->setSpecialValueText(QStringLiteral("厚みなし（面のまま）"));
    form->addRow(QStringLiteral("曲面の厚み:"), thickness_);
    tube_ = LengthBox(0.05, 1000, initial.tubeRadius, 2, this);
    form->addRow(QStringLiteral("曲線・線分の半径:"), tube_);
    // A stored scale of 0 or less falls back to defaultScale.
    scale_ = LengthBox(1e-4, 1e6, initial.millimetresPerUnit > 0 ? initial.millimetresPerUnit : defaultScale, 4, this);
    form->addRow(QStringLiteral("座標 1 の長さ:"), scale_);
    // The box rounds the default to 4 decimals; for example, 0.123456 shows as 0.1235. Keeping
    // that rounded value lets Options tell that the user left the default untouched.
    shownDefaultScale_ = QString::number(defaultScale, 'f', scale_->decimals()).toDouble();
    points_ = new QCheckBox(QStringLiteral("点を小さな球にする"), this);
    points_->setChecked(initial.pointRadius > 0);
    pointRadius_ =
        LengthBox(0.05, 1000, initial.pointRadius > 0 ? initial.pointRadius : 2 * initial.tubeRadius, 2, this);
    pointRadius_->setEnabled(points_->isChecked());
    // The radius box is enabled exactly while the check box is ticked.
    connect(points_, &QCheckBox::toggled, pointRadius_, &QWidget::setEnabled);
    form->addRow(points_, pointRadius_);

    auto* note = new QLabel(QStringLiteral("厚みを付けた曲面，球，立体は3Dプリンタで印刷できる閉じた形になります。\n"
                                           "平面と多角形は厚み（指定がなければ 1 mm）の板になります。"),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

MeshOptions MeshOptionsDialog::Options() const {
    MeshOptions options;
    options.thickness = thickness_->value();
    options.tubeRadius = tube_->value();
    // Left at its default, the scale is the exact one rather than the rounded figure shown.
    options.millimetresPerUnit = scale_->value() == shownDefaultScale_ ? 0 : scale_->value();
    // An unticked box stores radius 0, which the constructor reads back as unticked.
    options.pointRadius = points_->isChecked() ? pointRadius_->value() : 0;
    return options;
}

}  // namespace vortan
