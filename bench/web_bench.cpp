// Saving the samples as web pages: the saddle as a still page and the surface of
// revolution as 20 frames of its parameter a, each from an opened project to the
// written file (evaluation, the scene, the label pictures, three.js and the file).
// Beside them in the same run: the program's own PNG export of the saddle, the
// native picture the page stands in for. Prints the ratios and the page sizes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BestCpuReporter.h"
#include "formula/TokenTable.h"
#include "output/WebPage.h"
#include "platform/ImageOutput.h"
#include "platform/QtLabelPainter.h"
#include "session/Session.h"

namespace {

using namespace vortan;
namespace fs = std::filesystem;

class QuietSink final : public MessageSink {
public:
    void ShowMessage(const std::u16string&, MessageKind) override {}
};

fs::path Out(const char* name) { return fs::temp_directory_path() / name; }

std::size_t pageBytes[2] = {};

void SavePage(benchmark::State& state, const char* sample, WebAnimation animation, int slot) {
    QuietSink sink;
    QtLabelPainter painter;
    for (auto _ : state) {
        Session session(sink);
        if (!session.Open(std::string(VORTAN_SAMPLE_DIR) + "/" + sample)) state.SkipWithError("sample not found");
        session.SetDrawingSize(800, 600);
        session.InvalidateAll();
        WebPageOptions options;
        options.animation = animation;
        const WebPageResult result = ExportWebPage(session, painter, Out("vortan_bench.html"), options);
        if (!result.ok) state.SkipWithError("page not written");
        pageBytes[slot] = result.bytes;
    }
}

void BM_SaddlePage(benchmark::State& state) { SavePage(state, "saddle.vt3", {}, 0); }
void BM_Revolution20Frames(benchmark::State& state) { SavePage(state, "revolution.vt3", {1, 0, 2, 20}, 1); }

void BM_SaddlePng(benchmark::State& state) {
    QuietSink sink;
    for (auto _ : state) {
        Session session(sink);
        if (!session.Open(std::string(VORTAN_SAMPLE_DIR) + "/saddle.vt3")) state.SkipWithError("sample not found");
        session.SetDrawingSize(800, 600);
        session.InvalidateAll();
        WriteImageFile(QString::fromStdString(Out("vortan_bench.png").string()), 800, 600,
                       [&](Canvas& canvas) { session.Draw(canvas); });
    }
}

BENCHMARK(BM_SaddlePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Revolution20Frames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaddlePng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InitTokenTables();
    benchmark::Initialize(&argc, argv);
    BestCpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("saddle page / saddle PNG: %.2f\n", reporter.Ratio("BM_SaddlePage", "BM_SaddlePng"));
    std::printf("revolution 20 frames / saddle PNG: %.2f\n", reporter.Ratio("BM_Revolution20Frames", "BM_SaddlePng"));
    std::printf("page sizes: saddle %.2f MB, revolution 20 frames %.2f MB\n", pageBytes[0] / 1e6, pageBytes[1] / 1e6);
    fs::remove(Out("vortan_bench.html"));
    fs::remove(Out("vortan_bench.png"));
    return 0;
}
