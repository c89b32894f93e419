// One full frame of the workload project (sampling, projection, axes, drawing
// with the mask pen) beside plain QPainter drawing of the same polylines in the
// same run; prints the ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/QtCanvas.h"
#include "session/Session.h"

namespace {

using namespace vortan;

// Both the full frame and the plain polylines are drawn on images of this size, so their times
// cover the same pixels.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Scene {
    SilentMessages messages;
    // `messages` is declared first so it exists when `session` is built. `view` and `sampler` are
    // references into `session` and live exactly as long as it does.
    Session session{messages};
    ScaleT& view = session.view;
    FigureSampler& sampler = session.sampler;

    // Any failure to open the sample aborts the process. The drawing size is set before any frame
    // is drawn.
    Scene() {
        if (!session.Open(VORTAN_SAMPLE_DIR "/workload.vt3")) std::abort();
        session.SetDrawingSize(kWidth, kHeight);
    }

    void Frame(QImage& image) {
        // Invalidating everything on each call makes every frame redo sampling, projection and
        // drawing instead of reusing the last picture.
        session.InvalidateAll();
        QtCanvas canvas(image);
        session.Draw(canvas);
    }

    // The pixel polylines of the picture: every surface row and column and the curve.
    std::vector<std::vector<QPoint>> Polylines() {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // One frame is drawn first so that the sampler's loci are filled before they are read.
        Frame(image);
        std::vector<std::vector<QPoint>> lines;
        for (int slot = 1; slot <= kFigureCount; ++slot) {
            const Tlocus& locus = sampler.LocusValue[static_cast<std::size_t>(slot)];
            const int n = locus.lastPointNo;
            // A curve is one row of n points, and a surface has `lastpointNo2` rows of n points
            // each.
            const int rows = locus.dimension == 2 ? locus.lastpointNo2 : 1;
            auto pixel = [&](int index) {
                const TLocusPoint& p = locus.Pdata[static_cast<std::size_t>(index)];
                const PixelPoint q = view.WtoV(p.qxv, p.qyv);
                return QPoint(q.x, q.y);
            };
            for (int r = 0; r < rows; ++r) {
                lines.emplace_back();
                // Points are numbered from 1: point (r, c) is at r·n + c + 1. For example, with n
                // = 201, r = 1 and c = 0 this gives 202.
                for (int c = 0; c < n; ++c) lines.back().push_back(pixel(r * n + c + 1));
            }
            // A surface also gets one polyline per column, joining the same c across all its rows.
            if (locus.dimension == 2)
                for (int c = 0; c < n; ++c) {
                    lines.emplace_back();
                    for (int r = 0; r < rows; ++r) lines.back().push_back(pixel(r * n + c + 1));
                }
        }
        return lines;
    }
};

Scene& TheScene() {
    // The scene is built once, on first use inside a benchmark, after `main` has created the
    // `QGuiApplication`. All three benchmarks share it.
    static Scene scene;
    return scene;
}

// The reporter fills these globals. Each one stays 0 when its benchmark did not run, and `main`
// checks for that.
double gFrameTime = 0, gPlainTime = 0, gAndTime = 0, gFrameCpu = 0, gPlainCpu = 0;

void BM_FullFrame(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        TheScene().Frame(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void DrawLines(benchmark::State& state, bool rasterAnd) {
    // The polylines are taken once, outside the timed loop, so only the `QPainter` drawing is
    // measured.
    const auto lines = TheScene().Polylines();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // Refilling white each pass starts every pass from the same image, which matters for AND
        // blending: it would otherwise combine with the last pass's pixels.
        image.fill(Qt::white);
        QPainter painter(&image);
        // `RasterOp_SourceAndDestination` writes the bitwise AND of the pen colour and the pixel
        // beneath it.
        if (rasterAnd) painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.setPen(QPen(QColor(0, 0, 255), 1));
        for (const auto& line : lines) painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        // Ending the painter before `DoNotOptimize` makes the drawing complete before the image is
        // read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PlainQPainterPolylines(benchmark::State& state) { DrawLines(state, false); }
void BM_QPainterPolylinesWithRasterAnd(benchmark::State& state) { DrawLines(state, true); }

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainterPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPolylinesWithRasterAnd)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Names are matched exactly, and each matching run overwrites the stored values. With several
    // repetitions, the last one reported is kept.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double t = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_FullFrame") {
                gFrameTime = t;
                gFrameCpu = run.GetAdjustedCPUTime();
            }
            if (run.benchmark_name() == "BM_PlainQPainterPolylines") {
                gPlainTime = t;
                gPlainCpu = run.GetAdjustedCPUTime();
            }
            if (run.benchmark_name() == "BM_QPainterPolylinesWithRasterAnd") gAndTime = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the application start without a display. It must be set before
    // `QGuiApplication` is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time too: on a busy machine the wall-clock ratio also measures the other load.
    if (gPlainTime > 0 && gPlainCpu > 0)
        std::printf("full frame / plain QPainter polylines: %.2f wall, %.2f CPU (target <= 3)\n"
                    "full frame / QPainter polylines with raster AND: %.2f\n",
                    gFrameTime / gPlainTime, gFrameCpu / gPlainCpu, gAndTime > 0 ? gFrameTime / gAndTime : 0.0);
    // The target of 3 is printed only. The exit status is 0 whether or not the target is met.
    return 0;
}
