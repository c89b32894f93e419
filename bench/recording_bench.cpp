// Frames per second of recording the workload project at 800x600 into an animated GIF
// and into an MP4, beside drawing only, in the same run. A frame is drawn as
// `vortan3d --record` draws it and handed to the recording, whose encoder runs on a
// thread of its own. Two motions: the held-button step of the parameter t (a marker
// runs along the curve; little of the picture changes) and a turn of the view (every
// figure moves). Prints the rates and their ratios to drawing only, then the size of
// ten seconds (250 frames at 25 fps) of each motion as MP4.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/HeadlessGraph.h"
#include "app/ParameterAnimation.h"
#include "formula/TokenTable.h"
#include "panel/ParameterStepping.h"
#include "platform/AnimationRecording.h"

namespace {

using namespace vortan;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFps = 25;

enum class Motion { Parameter, View };
enum class Sink { DrawOnly, Gif, Mp4 };

const char* Name(Motion m) { return m == Motion::Parameter ? "parameter" : "view"; }
const char* Name(Sink s) { return s == Sink::DrawOnly ? "draw only" : s == Sink::Gif ? "GIF" : "MP4"; }

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// CPU seconds of every thread of the process: drawing and encoding together.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The workload drawn headless, one frame per step.
struct Scene {
    SilentMessages messages;
    Session session{messages};
    std::unique_ptr<HeadlessGraph> graph;
    int id = 0;  // the parameter t
    bool up = true;

    Scene() {
        if (!session.Open(VORTAN_SAMPLE_DIR "/workload.vt3")) std::abort();
        session.SetDrawingSize(kWidth, kHeight);
        session.InvalidateAll();
        graph = std::make_unique<HeadlessGraph>(session, kWidth, kHeight);
        id = static_cast<int>(std::u16string(kParameterLetters).find(u't')) + 1;
        graph->Draw();
    }

    // One frame: t steps back and forth within the curve's range, or the view turns by 2 degrees.
    void Step(Motion motion) {
        if (motion == Motion::Parameter) {
            Tparam& t = session.doc.Params(id);
            const Real next = t.value + (up ? 0.05L : -0.05L);
            if (next < 0 || next > 6.2) up = !up;
            StoreParameterValues(session, {{id, next}});
            session.picture.SetScales(true);
        } else {
            session.doc.view.ViewH += 2;
            session.view.ApplyView(false);
            session.picture.SetScales(false);
        }
    }
};

std::unique_ptr<AnimationRecording> StartRecording(Sink sink, const std::string& name) {
    if (sink == Sink::DrawOnly) return nullptr;
    AnimationRecording::Settings settings;
    settings.file = (Folder().path().toStdString() + "/" + name) + (sink == Sink::Gif ? ".gif" : ".mp4");
    settings.width = kWidth;
    settings.height = kHeight;
    settings.fps = kFps;
    std::string error;
    auto recording = AnimationRecording::Start(settings, error);
    if (!recording) {
        std::fprintf(stderr, "cannot record: %s\n", error.c_str());
        std::abort();
    }
    return recording;
}

void BM_Record(benchmark::State& state, Motion motion, Sink sink) {
    Scene scene;
    auto recording = StartRecording(sink, std::string(Name(motion)) + "-bench");
    long long frame = 0;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        scene.Step(motion);
        if (recording) recording->Show(scene.graph->Image(), recording->Recorder().FrameTime(static_cast<int>(++frame)));
    }
    // The frames still waiting for the encoder belong to the measurement.
    if (recording && !recording->Save(recording->Recorder().FrameTime(static_cast<int>(frame + 1))))
        state.SkipWithError("the recording failed");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = 1000 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
}

struct Rate {
    double fps = 0;     // frames per second of wall-clock time
    double cpuMs = 0;   // CPU milliseconds per frame, all threads
};
std::map<std::string, Rate> gRates;  // "motion/sink"

class FpsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations == 0 || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const auto first = name.find('/');
            const auto last = name.find("/real_time");
            Rate& rate = gRates[name.substr(first + 1, last - first - 1)];
            rate.fps = static_cast<double>(run.iterations) / run.real_accumulated_time;
            const auto cpu = run.counters.find("cpu_ms");
            if (cpu != run.counters.end()) rate.cpuMs = cpu->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Ten seconds of the motion as MP4: its size and how long it took.
void ReportTenSeconds(Motion motion) {
    Scene scene;
    auto recording = StartRecording(Sink::Mp4, std::string(Name(motion)) + "-ten-seconds");
    const auto start = std::chrono::steady_clock::now();
    recording->Show(scene.graph->Image(), 0);
    for (int frame = 1; frame < 10 * kFps; ++frame) {
        scene.Step(motion);
        recording->Show(scene.graph->Image(), recording->Recorder().FrameTime(frame));
    }
    if (!recording->Save(recording->Recorder().FrameTime(10 * kFps))) std::abort();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto bytes = std::filesystem::file_size(recording->GetSettings().file);
    std::printf("%-10s 10 s of 800x600 at 25 fps as MP4: %8.0f kB (recorded in %.1f s)\n", Name(motion),
                static_cast<double>(bytes) / 1000, seconds);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitTokenTables();
    for (Motion motion : {Motion::Parameter, Motion::View})
        for (Sink sink : {Sink::DrawOnly, Sink::Gif, Sink::Mp4}) {
            const std::string name = std::string("BM_Record/") + Name(motion) + "/" + Name(sink);
            benchmark::RegisterBenchmark(name.c_str(), BM_Record, motion, sink)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nframes per second (wall clock) and CPU ms per frame (all threads), 800x600 workload\n");
    std::printf("%-10s %10s %10s %10s %9s %9s | %8s %8s %8s\n", "motion", "draw fps", "GIF fps", "MP4 fps",
                "GIF/draw", "MP4/draw", "draw ms", "GIF ms", "MP4 ms");
    for (Motion motion : {Motion::Parameter, Motion::View}) {
        const std::string m = Name(motion);
        const Rate draw = gRates[m + "/draw only"];
        const Rate gif = gRates[m + "/GIF"];
        const Rate mp4 = gRates[m + "/MP4"];
        if (draw.fps > 0)
            std::printf("%-10s %10.1f %10.1f %10.1f %9.2f %9.2f | %8.1f %8.1f %8.1f\n", m.c_str(), draw.fps, gif.fps,
                        mp4.fps, gif.fps / draw.fps, mp4.fps / draw.fps, draw.cpuMs, gif.cpuMs, mp4.cpuMs);
    }
    std::printf("\n");
    for (Motion motion : {Motion::Parameter, Motion::View}) ReportTenSeconds(motion);
    return 0;
}
