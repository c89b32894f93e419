// The workload surface (201 x 201 samples) exported as a thickened STL: sampling,
// the sheet, the shell, the checks and the written file.
// The workload's edge s = 0 runs up and down the z axis three times, so near the
// axis the sampled surface folds back onto itself: as it stands, the export stops
// there with its message (BM_WorkloadAsItStands, measured to the refusal). The full
// export runs on the same formula sampled 201 x 201 over s from 0.2 to 2, clear of
// the axis (BM_WorkloadThickenedStl).
// Beside it in the same run: sampling alone (the floor the export builds on),
// writing the same triangles as bare STL bytes (the file's own cost), and admesh, a
// real STL tool, reading, checking and writing the same file. Prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/ProjectFiles.h"
#include "formula/TokenTable.h"
#include "output/MeshExport.h"
#include "output/MeshFiles.h"
#include "output/SceneMesh.h"
#include "session/Session.h"

namespace {

using namespace vortan;
namespace fs = std::filesystem;

// The picture's default scale (the axes 100 mm long); the valleys of the surface
// are still tight at s = 0.2, so the shell is thin.
MeshOptions Options() {
    MeshOptions options;
    options.thickness = 0.1;
    return options;
}

struct Scene {
    SilentMessages messages;
    Session session{messages};
    fs::path folder = fs::temp_directory_path() / "vortan-mesh-bench";
    fs::path file = folder / "workload.stl";

    explicit Scene(bool clearOfTheAxis) {
        InitTokenTables();
        fs::create_directories(folder);
        if (!session.Open(VORTAN_SAMPLE_DIR "/workload.vt3")) std::abort();
        session.SetDrawingSize(800, 600);
        if (clearOfTheAxis) {
            TPointFunction surface = session.doc.PointFunctions[1];
            surface.prmLowStr.TextType = u"0.2";
            surface.prmD = 0.009L;
            session.doc.CompileFigure(1, surface);
            session.doc.SetFigure(1, std::move(surface));
        }
        session.InvalidateAll();
        session.picture.EvaluateFigures();
        const Tlocus& locus = session.sampler.LocusValue[1];
        if (locus.lastPointNo != 201 || locus.lastpointNo2 != 201) std::abort();
    }
    ~Scene() { fs::remove_all(folder); }
};

Scene& TheScene() {
    static Scene scene(true);
    return scene;
}

void BM_WorkloadAsItStands(benchmark::State& state) {
    static Scene scene(false);
    for (auto _ : state) {
        scene.session.InvalidateAll();
        const MeshExportResult result = ExportMesh(scene.session, scene.file, Options());
        if (result.ok) {
            state.SkipWithError("the folded workload was exported");
            break;
        }
    }
}

void BM_WorkloadThickenedStl(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.session.InvalidateAll();
        const MeshExportResult result = ExportMesh(scene.session, scene.file, Options());
        if (!result.ok) {
            state.SkipWithError("the workload could not be exported");
            break;
        }
    }
}

void BM_SamplingOnly(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.session.InvalidateAll();
        scene.session.picture.EvaluateFigures();
        benchmark::DoNotOptimize(scene.session.sampler.LocusValue[1].Pdata.data());
    }
}

void BM_WriteSameStlBytes(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.session.InvalidateAll();
    scene.session.picture.EvaluateFigures();
    const SceneMeshResult built = BuildSceneMesh(scene.session, Options());
    const std::string bytes = StlBytes(built.model);
    state.counters["triangles"] = static_cast<double>(built.model.TriangleCount());
    for (auto _ : state) WriteFileAtomically(scene.folder / "bare.stl", bytes);
}

// admesh reads the file, checks its edges and volume and writes it again.
void BM_AdmeshCheck(benchmark::State& state) {
    Scene& scene = TheScene();
    if (std::system("command -v admesh >/dev/null 2>&1") != 0) {
        state.SkipWithError("admesh is not installed");
        return;
    }
    scene.session.InvalidateAll();
    if (!ExportMesh(scene.session, scene.file, Options()).ok) {
        state.SkipWithError("the workload could not be exported");
        return;
    }
    const std::string command =
        "admesh -n -b '" + (scene.folder / "admesh.stl").string() + "' '" + scene.file.string() + "' >/dev/null 2>&1";
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}

BENCHMARK(BM_WorkloadThickenedStl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkloadAsItStands)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SamplingOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSameStlBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AdmeshCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Wall-clock time is what a user waits for (admesh runs in a process of its own):
// the least of each benchmark's repetitions is kept for the ratios.
class RealTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const auto known = ms_.find(name);
            const double ms = run.GetAdjustedRealTime();
            if (known == ms_.end() || ms < known->second) ms_[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Ms(const std::string& name) const {
        const auto found = ms_.find(name);
        return found == ms_.end() ? -1 : found->second;
    }

private:
    std::map<std::string, double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double exportMs = reporter.Ms("BM_WorkloadThickenedStl");
    std::printf("workload as a thickened STL: %.0f ms (must stay under 1000 ms); as it stands, refused in %.0f ms\n",
                exportMs, reporter.Ms("BM_WorkloadAsItStands"));
    std::printf("export / sampling alone: %.2f, export / writing the bytes alone: %.2f, export / admesh check: %.2f\n",
                exportMs / reporter.Ms("BM_SamplingOnly"), exportMs / reporter.Ms("BM_WriteSameStlBytes"),
                exportMs / reporter.Ms("BM_AdmeshCheck"));
    return exportMs >= 0 && exportMs < 1000 ? 0 : 1;
}
