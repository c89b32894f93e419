#pragma once

#include <QObject>
#include <functional>

#include "script/ScriptRunHost.h"

namespace vortan {

class GraphWindow;
class DataPanel;

// The windows' side of a running script: pending events, the Esc/F1 interruption,
// the graph caption, the data panel's rows and the graph picture.
class ProgramScriptHost final : public QObject, public ScriptHost {
public:
    ProgramScriptHost(GraphWindow& graph, DataPanel& panel);
    ~ProgramScriptHost() override;

    void SetSound(ScriptSound* sound) { sound_ = sound; }
    // True while a loaded or reset document is being brought onto the windows.
    void SetRefreshing(bool refreshing) { refreshing_ = refreshing; }

    void ProcessEvents() override;
    void ProcessEventsUntil(std::uint32_t deadline) override;
    bool StopKeyHeld() const override;
    // A tap before a run starts is not meant for it.
    void ClearStopKey() { stopTapped_ = false; }
    // Esc or F1 held now, without taking a tap away from StopKeyHeld.
    bool StopKeyDown() const { return stopHeld_; }
    std::u16string Caption() const override;
    void SetCaption(const std::u16string& caption) override;
    void ShowParameter() override;
    void RepaintFigureRow(int slot) override;
    void RepaintSegmentRow(int number) override;
    void ShowParameterStep(int parameter) override;
    void RepaintDataPanel() override;
    void ShowAfterimageButton(bool on) override;
    void UpdateGraphNow() override;
    void SetViewPointsub(ScaleT& view) override;
    void SavebmpMovie() override {
        if (saveMovieFrame) saveMovieFrame();
    }
    void RedrawStickers(bool all) override {
        if (redrawStickers) redrawStickers(all);
    }

    // Continuous image saving and the sticker pictures belong to the program.
    std::function<void()> saveMovieFrame;
    std::function<void(bool all)> redrawStickers;
    bool DocumentRefreshing() const override { return refreshing_; }
    ScriptSound& Sound() override { return sound_ ? *sound_ : ScriptHost::Sound(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GraphWindow& graph_;
    DataPanel& panel_;
    ScriptSound* sound_ = nullptr;
    bool refreshing_ = false;
    bool stopHeld_ = false;
    // A short tap between two lines counts as well as a key still held.
    mutable bool stopTapped_ = false;
};

}  // namespace vortan
