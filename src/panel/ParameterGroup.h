#pragma once

#include <QLabel>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "panel/ParameterRow.h"
#include "panel/ParameterRowLayout.h"
#include "panel/ParameterStepping.h"
#include "panel/ParameterSteppingHold.h"
#include "panel/SpeedBar.h"
#include "session/Session.h"

namespace vortan {

// The "パラメータ" group of the data panel: one row per used parameter with its
// value box, step buttons, step box and mode, ladder, synchronise and fix
// controls, the speed bar and the afterimage buttons; it steps parameters.
class ParameterGroup : public QWidget {
    Q_OBJECT
public:
    // What the group needs from other windows; a null hook leaves its action out.
    struct Hooks {
        // The calculator's value entry for a parameter's value, and the one titled "Step=".
        std::function<std::optional<Real>(int id)> enterValue;
        std::function<std::optional<Real>(int id)> enterStep;
        // The stickers are drawn again after a held step.
        std::function<void()> refreshStickers;
        // A parameter that a script's On ... Change statement names counts as used.
        std::function<bool(int id)> usedByScripts;
    };

    explicit ParameterGroup(Session& session, QWidget* parent = nullptr);
    ~ParameterGroup() override;

    Hooks hooks;

    // Rebuilds the rows from the document: a row exactly for each parameter some formula uses.
    void RefreshParamRows();
    // Every row, the afterimage button and the speed bar from the document.
    void SetparameterDisp();
    // Only the 14 value boxes.
    void ShowParameter();
    // One step of a parameter (and of the synchronised ones); true when all could be stepped.
    bool StepParameter(int id, bool up);
    // Applies every value box edited but not yet applied.
    void ApplyEditedValues();
    // Alt+arrow from elsewhere: focus to the first visible, enabled value box. False when there is none.
    bool FocusFirstValueBox();
    // Row height and fonts of presentation mode.
    void SetPresentation(bool on);
    // Shows every parameter row again ("データの再表示").
    void ShowAllRows();
    // Height the group needs for its rows and speed strip.
    int PreferredHeight() const;

    // Clamps x into the ranges of the curves and surfaces the parameter drives.
    Real ClampParameter(int id, Real x);
    // Clamps and stores a value, shows it with 8 digits and marks the name changed.
    void ApplyParameterValue(int id, Real x);
    // Sets a parameter's step and the sampling step of the figures it drives.
    void SetStep(int id, Real x);
    // Starts the repeated stepping of a held button; EndHoldStep stops it.
    void HoldStep(int id, bool up);
    void EndHoldStep();
    bool NowParamDraw() const { return NowParamDraw_; }
    bool EventInc() const { return EventInc_; }
    bool Prmchanged(int id) const { return ValidParameter(id) && Prmchanged_[static_cast<std::size_t>(id)]; }
    // The row of parameter 1-14 (it exists while hidden); null for other numbers.
    ParameterRow* Row(int id) const { return ValidParameter(id) ? rows_[static_cast<std::size_t>(id)] : nullptr; }
    bool RowShown(int id) const { return ValidParameter(id) && positions_[static_cast<std::size_t>(id)] > 0; }
    // A row dropped onto another takes its place in the order.
    void MoveRow(int from, int to);

    // The sources of Ctrl and Shift for steps and of the held mouse buttons, and the timer of
    // held steps (tests replace them).
    void SetModifierSource(std::function<Qt::KeyboardModifiers()> source) { modifiers_ = std::move(source); }
    void SetMouseButtonSource(std::function<Qt::MouseButtons()> source) { mouseButtons_ = std::move(source); }
    void SetRepeatScheduler(std::unique_ptr<RepeatScheduler> scheduler);

public slots:
    void TakeAfterimage();                  // "残像化"
    void ClearAfterimages();                // "残像消去"
    void SetAfterimagesOff(bool off);       // "残像Off"
    void InitializeParameters(bool beep);   // "パラメータの初期化"
    void HideRow(int id);                   // "データを隠す"
    void ToggleFixed(int id);
    void SetSynchronised(int id, bool on);
    void ToggleStepMode(int id);
    void ChangeStepOnLadder(int id, bool up);

signals:
    // The graph must be drawn again (SetScales and repaint of the graph window).
    void RedrawRequested();
    // The group's height changed: the panel lays its groups out again.
    void LayoutChanged();
    // A hint for the status bar.
    void StatusText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRow(int id);
    void ConnectRowEditing(ParameterRow* row);
    void ConnectRowButtons(ParameterRow* row);
    void BuildStrip();
    void ShowHint(QWidget* control);
    void ArrangeHeader();
    void ArrangeStrip();
    void UpdateHeight();
    int PanelWidth() const;
    void ShowRow(int id, bool keepEditedValue);

    StepKeys CurrentKeys() const;
    bool StepOne(int id, bool up, StepKeys keys, std::array<Real, kParameterCount + 1>& values);
    void MarkParameterChanged(int id);
    bool ApplyEditedValue(int id);
    void ValueEdited(int id);
    void CommitValueBox(int id);
    void CommitStepBox(int id);
    void EnterValueWithCalculator(int id);
    void EnterStepWithCalculator(int id);
    void RunHeldStep();
    bool StillHeld() const;
    void FinishHold();
    void MoveFocus(int id, bool next);
    int RowAt(const QPoint& globalPosition) const;
    void ShowRowMenu(int id, const QPoint& globalPosition);
    void ShowNameMenu(int id, const QPoint& globalPosition);

    Session& session_;
    std::array<ParameterRow*, kParameterCount + 1> rows_{};
    QLabel* title_ = nullptr;
    QToolButton* initButton_ = nullptr;
    QWidget* strip_ = nullptr;
    SpeedBar* speedBar_ = nullptr;
    std::array<QToolButton*, 3> afterimageButtons_{};
    ParameterGroupMetrics metrics_;
    bool presentation_ = false;
    ParameterFlags used_{};
    ParameterPositions positions_{};
    std::array<bool, kParameterCount + 1> Prmchanged_{};
    std::array<bool, kParameterCount + 1> stepEdited_{};
    bool EventInc_ = false;
    bool NowParamDraw_ = false;
    HoldStepLoop hold_;
    int holdId_ = 0;
    bool holdUp_ = false;
    std::unique_ptr<RepeatScheduler> scheduler_;
    std::function<Qt::KeyboardModifiers()> modifiers_;
    std::function<Qt::MouseButtons()> mouseButtons_;
    int shownHeight_ = -1;
};

}  // namespace vortan
