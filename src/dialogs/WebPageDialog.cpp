/*
 * Builds a modal form that chooses whether a saved web page animates a parameter, over what range
 * and in how many frames, and returns the choice as a WebAnimation. Combo item 0 means no
 * animation; items 1..kParameterCount carry the parameter number as their data. The start, end and
 * frame boxes are enabled only while a parameter is chosen. They start from `initial` when it
 * names a valid parameter, and a later choice of another parameter sets the range to that
 * parameter's current value through value + 1.
 */
#include "dialogs/WebPageDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/Document.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

QDoubleSpinBox* ValueBox(double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    // QDoubleSpinBox clamps setValue to this range of plus or minus 1e9, shown with 4 decimals.
    box->setRange(-1e9, 1e9);
    box->setDecimals(4);
    box->setValue(value);
    return box;
}

}  // namespace

WebPageDialog::WebPageDialog(const WebAnimation& initial, const std::array<Real, 15>& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setWindowTitle(QStringLiteral("Webページとして保存"));
    auto* form = new QFormLayout;
    parameter_ = new QComboBox(this);
    parameter_->addItem(QStringLiteral("なし（動かさない）"), 0);
    // The item index equals the parameter number; setCurrentIndex and the values_ lookup in the
    // handler rely on this.
    for (int p = 1; p <= kParameterCount; ++p) parameter_->addItem(QString(QChar(AnimatedParameterLetter(p))), p);
    form->addRow(QStringLiteral("動かすパラメータ:"), parameter_);
    const bool animated = initial.parameter >= 1 && initial.parameter <= kParameterCount;
    // Without a valid initial parameter the boxes show 0 to 1 over 20 frames.
    from_ = ValueBox(animated ? static_cast<double>(initial.from) : 0, this);
    to_ = ValueBox(animated ? static_cast<double>(initial.to) : 1, this);
    frames_ = new QSpinBox(this);
    // At least 2 frames.
    frames_->setRange(2, kMaxWebFrames);
    frames_->setValue(animated ? initial.frames : 20);
    form->addRow(QStringLiteral("開始値:"), from_);
    form->addRow(QStringLiteral("終了値:"), to_);
    form->addRow(QStringLiteral("コマ数:"), frames_);
    // Set before the signal is connected, so the initial range is not overwritten by the handler;
    // ParameterChosen is called directly to set the enabled state.
    parameter_->setCurrentIndex(animated ? initial.parameter : 0);
    ParameterChosen(parameter_->currentIndex());
    connect(parameter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A newly chosen parameter's range starts at its current value.
        if (index > 0) {
            from_->setValue(static_cast<double>(values_[static_cast<std::size_t>(index)]));
            to_->setValue(static_cast<double>(values_[static_cast<std::size_t>(index)]) + 1);
        }
        ParameterChosen(index);
    });

    auto* note = new QLabel(QStringLiteral("ブラウザで開くと，ドラッグで回転，ホイールやピンチで拡大縮小できます。\n"
                                           "パラメータを動かすと，スライダーと再生ボタンが付きます（残像は含みません）。"),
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

void WebPageDialog::ParameterChosen(int index) {
    const bool on = index > 0;
    from_->setEnabled(on);
    to_->setEnabled(on);
    frames_->setEnabled(on);
}

WebAnimation WebPageDialog::Animation() const {
    const int p = parameter_->currentData().toInt();
    // Reads the item's data rather than its index; the "none" item gives a value-initialised
    // WebAnimation.
    if (p < 1) return {};
    return {p, from_->value(), to_->value(), frames_->value()};
}

}  // namespace vortan
