/*
 * A horizontal slider between "slow" and "fast" labels stands for a repeat interval. A user move
 * is turned into an interval by IntervalOfPosition and emitted. SetInterval goes the other way
 * through PositionOfInterval, with signals blocked so that syncing the bar emits nothing.
 */
#include "panel/SpeedBar.h"

#include <QSignalBlocker>

#include <algorithm>

#include "panel/ParameterStepping.h"

namespace vortan {

SpeedBar::SpeedBar(QWidget* parent)
    : QWidget(parent), slow_(new QLabel(QStringLiteral("slow"), this)), slider_(new QSlider(Qt::Horizontal, this)),
      fast_(new QLabel(QStringLiteral("fast"), this)) {
    // Page step 1 makes a click on the track move one position.
    slider_->setRange(0, kSpeedBarPositions);
    slider_->setPageStep(1);
    slider_->setObjectName(QStringLiteral("speedSlider"));
    const QString hint = QStringLiteral("ﾊﾟﾗﾒｰﾀの増減速度");
    setToolTip(hint);
    slider_->setToolTip(hint);
    connect(slider_, &QSlider::valueChanged, this,
            [this](int position) { emit IntervalChanged(IntervalOfPosition(position)); });
}

void SpeedBar::SetInterval(int interval) {
    // The blocker suppresses valueChanged only until the end of this function.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(PositionOfInterval(interval));
}

void SpeedBar::resizeEvent(QResizeEvent*) {
    const int labelWidth = 28;
    slow_->setGeometry(0, 0, labelWidth, height());
    fast_->setGeometry(width() - labelWidth, 0, labelWidth, height());
    // 28-pixel labels sit at each end and the slider fills the rest; its width is clamped to 0
    // when the widget is narrower than 56 pixels.
    slider_->setGeometry(labelWidth, 0, std::max(0, width() - 2 * labelWidth), height());
}

}  // namespace vortan
