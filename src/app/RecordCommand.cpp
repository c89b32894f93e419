/*
 * Runs `--record` without a display. After the options parse, it forces the offscreen Qt platform,
 * installs signal handlers for the run, and hands the options to RecordRun. RecordRun opens the
 * project, applies the parameter and view options and translates the script. It then either steps
 * one parameter through its range, one frame per value, or runs one script block while the
 * recording's clock follows the script's waits and drawn pictures. An interrupt, a write failure,
 * the frame limit or an idle script each end the run with its own exit status.
 */
#include "app/RecordCommand.h"

#include <QGuiApplication>

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/HeadlessGraph.h"
#include "app/ParameterAnimation.h"
#include "app/RecordOptions.h"
#include "app/RecordingScriptHost.h"
#include "app/TerminalProgress.h"
#include "formula/NumberFormat.h"
#include "formula/TextCodec.h"
#include "formula/TokenTable.h"
#include "platform/AnimationRecording.h"
#include "script/ScriptRunner.h"
#include "script/ScriptSplit.h"
#include "session/Session.h"

namespace vortan {

namespace {

// Exit status of an interrupted run, returned by Cancelled.
constexpr int kInterrupted = 130;
// Exit status when a script was stopped by the frame limit or as idle; the file is still saved.
constexpr int kScriptDidNotEnd = 3;

// Written only by the signal handler and read by the frame loops and StopRequested; sig_atomic_t
// keeps that write valid inside a handler.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) { gInterrupted = 1; }

// Ctrl+C, a closed terminal or a kill end the recording cleanly (no file left behind),
// and a file-size limit shows as a write error instead of ending the program.
class SignalScope {
public:
    SignalScope() {
        // Cleared so a flag left from an earlier scope does not cancel this run.
        gInterrupted = 0;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        action.sa_flags = SA_RESTART;  // writes in progress finish; the recording stops after them
        sigemptyset(&action.sa_mask);
        // Each previous handler is saved at the same index and restored by the destructor.
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &saved_[i]);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        // The earlier SIGXFSZ disposition is kept in savedFileSize_ for the destructor.
        sigaction(SIGXFSZ, &ignore, &savedFileSize_);
    }
    ~SignalScope() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
        sigaction(SIGXFSZ, &savedFileSize_, nullptr);
    }
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> saved_{};
    struct sigaction savedFileSize_ {};
};

// The program's messages on standard error. Nobody can answer a question, so one counts
// as cancelled, except the question that confirms a stop the recording asked for.
class RecordingMessages final : public MessageSink {
public:
    explicit RecordingMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::u16string& text, MessageKind) override { err_ << Utf16ToUtf8(text) << '\n'; }
    bool Confirm(const std::u16string& text, MessageKind kind) override {
        // Answering yes here lets the stop that StopRequested asked for end the script run without
        // printing the question.
        if (stopping) return true;
        ShowMessage(text, kind);
        return false;
    }
    bool stopping = false;

private:
    std::ostream& err_;
};

std::string Seconds(int frames, int fps) {
    char text[32];
    // One decimal, e.g. 37 frames at 25 fps gives "1.5".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(frames) / fps);
    return text;
}

std::string NumberText(Real x) { return Utf16ToUtf8(FormatGeneral(x, 8)); }

// One recording run: the project drawn headless, the recording and the script runner
// that On ... Change blocks and --script need.
class RecordRun {
public:
    RecordRun(const RecordOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), messages_(err) {}

    int Run();

private:
    bool Prepare();
    bool StartRecording();
    int RecordAnimation();
    int RecordScript();
    int Save(FrameRecorder::Micros end, int status);
    int Failed();
    int Cancelled();
    bool StopRequested();

    // Held by reference, so the options must outlive the run; RunRecordCommand keeps them for its
    // whole scope.
    const RecordOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    RecordingMessages messages_;
    // Members are built in declaration order: the session needs messages_, and runner_ needs
    // session_ and host_, so this order must stay.
    Session session_{messages_};
    std::unique_ptr<HeadlessGraph> graph_;
    RecordingScriptHost host_;
    ScriptRunner runner_{session_, host_};
    std::unique_ptr<AnimationRecording> recording_;
    std::unique_ptr<TerminalProgress> progress_;
};

int RecordRun::Run() {
    if (!Prepare()) return 1;
    // Check allows exactly one of animate and script, so without an animation range a script name
    // is present.
    return options_.animate ? RecordAnimation() : RecordScript();
}

// The project as `--export` prepares it, and its script translated as on loading.
bool RecordRun::Prepare() {
    if (!session_.Open(options_.project)) return false;
    TDocument& doc = session_.doc;
    // The --set values overwrite the loaded parameters before anything is drawn, in the order
    // given, so a slot set twice keeps the last value.
    for (const auto& [slot, value] : options_.parameters) doc.Params(slot).value = value;
    if (options_.haveView) {
        doc.view.ViewH = options_.view[0];
        doc.view.ViewV = options_.view[1];
        doc.view.ViewD = options_.view[2];
        doc.view.ViewA = options_.view[3];
    }
    session_.SetDrawingSize(options_.width, options_.height);
    // Everything drawn is recomputed for the new size, parameters and view.
    session_.InvalidateAll();
    // Empty hooks, because there is no data panel to rebuild or refresh.
    SplitScript(session_.script, doc.note.lines, messages_, {});
    graph_ = std::make_unique<HeadlessGraph>(session_, options_.width, options_.height);
    // The headless graph calls this when a redraw should start the On ... Change blocks.
    graph_->startChangeScripts = [this] { runner_.CheckMacro(); };
    // A script run ends when StopRequested reports an interrupt, a recorder limit or failure, or
    // an idle script.
    host_.stopRequested = [this] { return StopRequested(); };
    host_.redrawStickers = [this] { graph_->Repaint(); };
    return true;
}

bool RecordRun::StartRecording() {
    AnimationRecording::Settings settings;
    settings.file = options_.output;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.fps = options_.fps;
    std::string reason;
    recording_ = AnimationRecording::Start(settings, reason);
    if (!recording_) {
        err_ << "記録を始められませんでした: " << options_.output << " (" << reason << ")\n";
        return false;
    }
    // A script run has no known frame count, so its progress gets 0 as the total.
    const int total = options_.animate ? options_.animate->frames : 0;
    // The progress display is told whether standard error is a terminal.
    progress_ = std::make_unique<TerminalProgress>(err_, ::isatty(STDERR_FILENO) == 1, total, options_.fps);
    return true;
}

bool RecordRun::StopRequested() {
    // recording_ is null before StartRecording, so until then only the interrupt and idle tests
    // apply.
    const bool stop = gInterrupted != 0 || (recording_ && (recording_->Recorder().LimitReached() ||
                                                            recording_->Recorder().Failed())) ||
                      host_.Idle();
    // Setting stopping makes the next confirmation answer yes, so the running script can end.
    if (stop) messages_.stopping = true;
    return stop;
}

int RecordRun::RecordAnimation() {
    const AnimationRange& range = *options_.animate;
    // A fixed parameter cannot move, so nothing is recorded.
    if (!session_.doc.Params(range.parameter).variable) {
        err_ << "パラメータ " << Utf16ToUtf8(std::u16string(1, range.letter))
             << " は固定されているため動かせません（データパネルの文字ボタンで可動にしてください）\n";
        return 1;
    }
    ParameterAnimation animation(session_, range);
    // The animation's actual first and last values may differ from the ones asked for, and the
    // user is warned of the values used.
    if (animation.First() != range.from || animation.Last() != range.to)
        err_ << "注意: " << Utf16ToUtf8(std::u16string(1, range.letter)) << " はこのパラメータで描く図形の範囲に合わせて "
             << NumberText(animation.First()) << " から " << NumberText(animation.Last()) << " まで動きます\n";
    if (!StartRecording()) return 1;
    // The first frame is drawn from scratch at the first value and shown at time 0.
    animation.SetFirstValue();
    session_.InvalidateAll();
    graph_->Draw();
    FrameRecorder& recorder = recording_->Recorder();
    recording_->Show(graph_->Image(), 0);
    // Frame 0 is already shown, so the loop covers frames 1 to range.frames - 1 and ends early
    // once the recorder fails.
    for (int frame = 1; frame < range.frames && !recorder.Failed(); ++frame) {
        if (gInterrupted != 0) return Cancelled();
        // Scripts that watch the parameter see the recording's time.
        host_.SetNow(recorder.FrameTime(frame));
        animation.Step(frame);
        // A script that a parameter change started was stopped, and not by an interrupt. It is
        // reported, then stopping is cleared so that later questions are refused again.
        if (messages_.stopping && gInterrupted == 0) {
            progress_->Done();
            err_ << "パラメータの変化で始まったスクリプトが終わらないため，止めました（フレーム " << frame << "）\n";
            messages_.stopping = false;
        }
        recording_->Show(graph_->Image(), recorder.FrameTime(frame));
        progress_->Update(frame + 1);
    }
    // Save is given the time of frame range.frames, one past the last frame shown.
    if (gInterrupted != 0) return Cancelled();
    return Save(recorder.FrameTime(range.frames), 0);
}

int RecordRun::RecordScript() {
    const std::u16string name = Utf8ToUtf16(*options_.script);
    const int block = FindBlockByName(session_.script, name);
    // A missing block and one that did not compile get different messages, followed by the names
    // of all blocks.
    if (block < 0 || !session_.script.block[static_cast<std::size_t>(block)].compiled) {
        err_ << (block < 0 ? "スクリプトがありません: " : "スクリプトを実行できません: ") << *options_.script << '\n';
        std::string names;
        for (int i = 0; i < session_.script.count(); ++i)
            names += (names.empty() ? "" : ", ") + Utf16ToUtf8(session_.script.block[static_cast<std::size_t>(i)].name);
        if (!names.empty()) err_ << "このプロジェクトのスクリプト: " << names << '\n';
        return 1;
    }
    if (!StartRecording()) return 1;
    graph_->Draw();
    recording_->Show(graph_->Image(), 0);
    FrameRecorder& recorder = recording_->Recorder();
    // Each wait that moves the host's clock advances the recorder to that time and updates the
    // progress.
    host_.timePassed = [this, &recorder](RecordingScriptHost::Micros now) {
        recorder.AdvanceTo(now);
        progress_->Update(recorder.Frames());
    };
    // Each drawn picture is shown no earlier than the host's time. If it is shown at that very
    // time it counts as a picture without time, and SetNow then leaves the clock unchanged.
    graph_->pictureDrawn = [this, &recorder] {
        const RecordingScriptHost::Micros shown = recording_->ShowAfterCurrent(graph_->Image(), host_.Now());
        if (shown == host_.Now()) host_.PictureWithoutTime();
        host_.SetNow(shown);
        progress_->Update(recorder.Frames());
    };
    runner_.RunScript(block);
    // The callbacks are cleared once the run ends, so later draws and waits record nothing.
    graph_->pictureDrawn = nullptr;
    host_.timePassed = nullptr;
    // An interrupt is checked first, then a write failure, then the frame limit and idleness, so
    // each stop reason gets its own status.
    if (gInterrupted != 0) return Cancelled();
    if (recorder.Failed()) return Failed();
    if (recorder.LimitReached()) {
        progress_->Done();
        err_ << "スクリプトが終わらないため，" << recorder.Frames() << " フレーム（"
             << Seconds(recorder.Frames(), options_.fps) << " 秒）で記録を止めました\n";
        return Save(host_.Now(), kScriptDidNotEnd);
    }
    if (host_.Idle()) {
        progress_->Done();
        err_ << "スクリプトが待つことも絵を変えることもなく実行を続けるため，そこで記録を止めました\n";
        return Save(host_.Now(), kScriptDidNotEnd);
    }
    return Save(host_.Now(), 0);
}

int RecordRun::Save(FrameRecorder::Micros end, int status) {
    // The progress line is ended after saving and before any message is printed.
    const bool saved = recording_->Save(end);
    progress_->Done();
    if (!saved) {
        err_ << "記録を書き込めませんでした: " << options_.output << " (" << recording_->Error()
             << ")。出力先は元のままです\n";
        return 1;
    }
    const int frames = recording_->Recorder().Frames();
    out_ << "記録しました: " << options_.output << "（" << frames << " フレーム，" << Seconds(frames, options_.fps)
         << " 秒，" << options_.width << "x" << options_.height << "，" << options_.fps << " fps）\n";
    return status;
}

int RecordRun::Failed() {
    recording_->Cancel();
    progress_->Done();
    err_ << "記録を書き込めませんでした: " << options_.output << " (" << recording_->Error()
         << ")。出力先は元のままです\n";
    return 1;
}

int RecordRun::Cancelled() {
    recording_->Cancel();
    progress_->Done();
    err_ << "記録を中止しました。出力先は元のままです\n";
    return kInterrupted;
}

}  // namespace

int RunRecordCommand(int argc, char** argv, const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err) {
    const std::optional<RecordOptions> options = ParseRecordOptions(args, err);
    if (!options) return 2;
    // Recording never needs a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InitTokenTables();
    // The handlers are installed only for the run and restored when this scope ends, after
    // RecordRun returns.
    SignalScope interruption;
    RecordRun run(*options, out, err);
    return run.Run();
}

}  // namespace vortan
