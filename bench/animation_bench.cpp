// Frames per second of animating a parameter in the running program, headless:
// each frame is one step of the held-button path (StepParameter, which redraws the
// graph window's picture synchronously) without the waiting between steps. Beside
// it, in the same run, the drawing-only limit: the same picture redrawn with
// nothing to evaluate (projection and drawing only).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/Program.h"
#include "formula/TokenTable.h"
#include "graphwindow/GraphWindow.h"
#include "panel/DataPanel.h"
#include "panel/ParameterGroup.h"
#include "platform/QtCanvas.h"

namespace {

using namespace vortan;

const char* const kSamples[] = {"helix", "saddle", "workload", "connected-figures", "labels", "revolution"};

struct Results {
    double animated = 0;
    double drawingOnly = 0;
};
std::map<std::string, Results> gResults;

// The first parameter that has a row, i.e. that some formula uses.
int AnimatedParameter(DataPanel& panel) {
    for (int id = 1; id <= kParameterCount; ++id)
        if (panel.Parameters().RowShown(id)) return id;
    return 0;
}

SilentMessages gMessages;

std::unique_ptr<Program> Open(const std::string& sample) {
    auto program = std::make_unique<Program>(QStringList{QString::fromStdString(VORTAN_SAMPLE_DIR "/" + sample + ".vt3")},
                                             QApplication::applicationDirPath(), &gMessages);
    program->Start();
    return program;
}

void BM_AnimateParameter(benchmark::State& state, std::string sample) {
    auto program = Open(sample);
    const int id = AnimatedParameter(program->Panel());
    if (id == 0) {
        state.SkipWithError("no parameter to animate");
        return;
    }
    bool up = true;
    int frames = 0;
    for (auto _ : state) {
        // back and forth, so that the parameter never runs into a bound
        if (!program->Panel().Parameters().StepParameter(id, up)) up = !up;
        if (++frames % 20 == 0) up = !up;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawingOnly(benchmark::State& state, std::string sample) {
    auto program = Open(sample);
    Session& session = program->CurrentSession();
    QImage image(session.view.x.VHigh, session.view.y.VHigh, QImage::Format_RGB32);
    for (auto _ : state) {
        session.picture.ViewChanged = true;
        QtCanvas canvas(image);
        session.Draw(canvas);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

class FpsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos || run.iterations == 0) continue;
            const double fps = 1e9 / run.GetAdjustedRealTime();  // time unit: ns
            Results& r = gResults[name.substr(slash + 1)];
            (name.starts_with("BM_AnimateParameter") ? r.animated : r.drawingOnly) = fps;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitTokenTables();
    for (const char* sample : kSamples) {
        benchmark::RegisterBenchmark((std::string("BM_AnimateParameter/") + sample).c_str(), BM_AnimateParameter,
                                     std::string(sample));
        benchmark::RegisterBenchmark((std::string("BM_DrawingOnly/") + sample).c_str(), BM_DrawingOnly,
                                     std::string(sample));
    }
    benchmark::Initialize(&argc, argv);
    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-20s %14s %18s %8s\n", "sample", "animated fps", "drawing-only fps", "ratio");
    for (const auto& [sample, r] : gResults)
        if (r.animated > 0 && r.drawingOnly > 0)
            std::printf("%-20s %14.1f %18.1f %8.2f\n", sample.c_str(), r.animated, r.drawingOnly,
                        r.animated / r.drawingOnly);
    return 0;
}
