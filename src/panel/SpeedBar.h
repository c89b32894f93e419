#pragma once

#include <QLabel>
#include <QSlider>
#include <QWidget>

namespace vortan {

// "ﾊﾟﾗﾒｰﾀの増減速度": a bar of positions 0-20 between the labels "slow" and "fast"
// that stands for the repeat interval of a held step button.
class SpeedBar : public QWidget {
    Q_OBJECT
public:
    explicit SpeedBar(QWidget* parent = nullptr);

    // Shows the position for an interval without reporting a change.
    void SetInterval(int interval);
    int Position() const { return slider_->value(); }
    // Moves the bar as the user would, reporting the new interval.
    void SetPosition(int position) { slider_->setValue(position); }

signals:
    void IntervalChanged(int interval);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* slow_;
    QSlider* slider_;
    QLabel* fast_;
};

}  // namespace vortan
