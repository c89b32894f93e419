#pragma once

#include <array>
#include <functional>

#include <QString>
#include <QWidget>

#include "graphwindow/HoldRepeat.h"
#include "graphwindow/ViewPoint.h"
#include "session/Session.h"

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;

namespace vortan {

// The strip across the top of the graph window that sets the view numerically:
// the four view boxes with their hold-to-repeat buttons, angle lock, parallel
// projection, the preset and stereo menus and the axis tools.
class ViewControls : public QWidget {
    Q_OBJECT
public:
    // Cross-window actions the application fills in; a null hook is not available yet.
    struct Hooks {
        // The calculator's value entry for a view box: edits `text` under `caption`;
        // true when a value was entered.
        std::function<bool(const QString& caption, QString& text)> enterValue;
    };
    using ModifierSource = std::function<Qt::KeyboardModifiers()>;

    explicit ViewControls(Session& session, QWidget* parent = nullptr);
    ~ViewControls() override;

    // Normalises and clamps the view quantities, recomputes zoom and eye point,
    // refreshes the boxes and sets the picture's redraw flags; draws nothing.
    void SetViewPointsub();
    // SetViewPointsub, then asks for a redraw.
    void SetViewPoint();
    // The view of a fresh start, when no project is named on the command line.
    void ApplyDefaultView();

    bool AngleLocked() const;
    bool ParallelProjection() const;
    // While the inertia turns the view, the vertical angle is not limited to +-90.
    void SetInertiaRunning(bool running);

    // +1 or -1 (the window state's DragReverse): the direction of the four angle buttons.
    void SetDragReverse(int reverse);
    // Where Shift and Ctrl are read at each step and click; the keyboard by default.
    void SetModifierSource(ModifierSource source);
    // The millisecond clock of the hold-to-repeat buttons; a steady clock by default.
    void SetClock(HoldRepeat::Clock clock);
    // The preset menu's check that makes loading a preset keep the distance and view angle.
    bool KeepDistanceAndAngle() const;

    Hooks hooks;

signals:
    // The graph window must draw the picture again (SetScales and repaint).
    void RedrawRequested();
    // A rotate button or the angle lock was pressed: the inertia stops.
    void StopInertia();
    // A hint for the status bar (empty clears it).
    void StatusText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TViewBox {
        QLineEdit* edit = nullptr;
        QString caption;
    };

    void BuildViewBoxes();
    QWidget* BuildViewBox(ViewQuantity quantity, const QString& caption, int firstTag);
    QAbstractButton* BuildRotateButton(int tag);
    void BuildViewButtons();
    void BuildPresetMenu(QHBoxLayout* row);
    void BuildStereoMenu(QHBoxLayout* row);
    void BuildAxisTools(QHBoxLayout* row);
    QToolButton* AddToolButton(const QString& text, const char* name);
    void AddModeButton(QHBoxLayout* row, const QString& text, const char* name, int TViewSettings::*mode, int count);

    void RefreshControls();
    void RefreshPresetMenu();
    void RefreshStereoMenu();
    void SetBoxEdited(QLineEdit* edit, bool edited);

    void BeginHold(int tag);
    void RepeatStep();
    void EndHold();
    void PerformRotateStep(int tag);

    void CommitViewBox(ViewQuantity quantity);
    void CommitAxisLength();
    void ToggleAngleLock(bool down);
    void ToggleParallel(bool down);
    void ChoosePreset(int index);
    void ResetPresets();
    void CentreBasePoint();
    void ChooseStereoMode(int mode);
    void NextLabelFontSize();
    void CycleMode(int TViewSettings::*mode, int count);
    void StepAxisLength(bool up);
    void Redraw();

    bool ShiftHeld() const;
    bool CtrlHeld() const;

    Session& session_;
    ModifierSource modifiers_;
    HoldRepeat hold_;
    QTimer* repeatTimer_ = nullptr;
    int heldTag_ = 0;
    int dragReverse_ = 1;
    bool inertiaRunning_ = false;
    Real viewDB_ = 25;  // distance and view angle before parallel projection was switched on
    Real viewAB_ = 30;

    std::array<TViewBox, 4> boxes_{};
    std::array<QAbstractButton*, kLastRotateTag + 1> rotateButtons_{};
    QToolButton* angleLockButton_ = nullptr;
    QToolButton* parallelButton_ = nullptr;
    QMenu* presetMenu_ = nullptr;
    std::array<QAction*, 6> presetActions_{};
    QAction* keepDistanceAction_ = nullptr;
    QMenu* stereoMenu_ = nullptr;
    std::array<QAction*, 5> stereoActions_{};
    QLineEdit* axisLengthBox_ = nullptr;
};

}  // namespace vortan
