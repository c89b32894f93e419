/*
 * Connects a running script to the windows. An application-wide event filter records Esc and F1,
 * so StopKeyHeld can report an interruption. The wait functions keep the event queue moving, and
 * the remaining calls pass straight on to the graph window and the data panel. The constructor
 * installs the filter and the destructor removes it, so keys are watched for the host's whole
 * life.
 */
#include "app/ProgramScriptHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <algorithm>

#include "graphwindow/GraphWindow.h"
#include "graphwindow/ViewControls.h"
#include "panel/DataPanel.h"
#include "panel/ParameterGroup.h"

namespace vortan {

namespace {
// Longest sleep between two looks at the event queue while a script waits.
constexpr std::uint32_t kWaitSliceMs = 5;

// The cast assumes a key event; eventFilter checks the event type before calling this.
bool IsStopKey(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_F1;
}
}  // namespace

ProgramScriptHost::ProgramScriptHost(GraphWindow& graph, DataPanel& panel) : graph_(graph), panel_(panel) {
    qApp->installEventFilter(this);
}

ProgramScriptHost::~ProgramScriptHost() { qApp->removeEventFilter(this); }

// A press sets both flags, while a release clears only the held one. A tap shorter than the gap
// between two checks is therefore still reported once, and auto-repeat releases do not end a held
// key.
bool ProgramScriptHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsStopKey(event)) {
        stopHeld_ = true;
        stopTapped_ = true;
    } else if (event->type() == QEvent::KeyRelease && IsStopKey(event) &&
               !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        stopHeld_ = false;
    }
    return QObject::eventFilter(watched, event);
}

void ProgramScriptHost::ProcessEvents() { QApplication::processEvents(QEventLoop::AllEvents); }

void ProgramScriptHost::ProcessEventsUntil(std::uint32_t deadline) {
    ProcessEvents();
    // The unsigned difference cast to signed copes with the tick counter wrapping round. With
    // deadline 10 and now 3, left is 7 and the sleep lasts 5 ms; once the deadline has passed,
    // left is negative and there is no sleep.
    const auto left = static_cast<std::int32_t>(deadline - TickCount());
    if (left > 0) QThread::msleep(std::min<std::uint32_t>(kWaitSliceMs, static_cast<std::uint32_t>(left)));
}

bool ProgramScriptHost::StopKeyHeld() const {
    const bool stop = stopHeld_ || stopTapped_;
    // Reading the flags uses up the tap, so one short press stops at most one check.
    stopTapped_ = false;
    return stop;
}

std::u16string ProgramScriptHost::Caption() const { return graph_.windowTitle().toStdU16String(); }

void ProgramScriptHost::SetCaption(const std::u16string& caption) {
    graph_.setWindowTitle(QString::fromStdU16String(caption));
}

void ProgramScriptHost::ShowParameter() { panel_.Parameters().ShowParameter(); }

// The slot is ignored and every figure row is refreshed.
void ProgramScriptHost::RepaintFigureRow(int) { panel_.RefreshFigureRows(); }

void ProgramScriptHost::RepaintSegmentRow(int) { panel_.RefreshSegmentRows(); }

void ProgramScriptHost::ShowParameterStep(int) { panel_.Parameters().ShowParameter(); }

void ProgramScriptHost::RepaintDataPanel() { panel_.repaint(); }

void ProgramScriptHost::ShowAfterimageButton(bool on) { panel_.Parameters().SetAfterimagesOff(!on); }

void ProgramScriptHost::UpdateGraphNow() { graph_.repaint(); }

void ProgramScriptHost::SetViewPointsub(ScaleT&) { graph_.Controls().SetViewPointsub(); }

}  // namespace vortan
