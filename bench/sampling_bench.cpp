// Figure sampling of a surface and a curve with the batch evaluator, the same
// values one at a time through the single-value evaluator, and a native long
// double loop with the C library's functions; the ratios of the times and the
// largest differences from the native values are printed at the end.
#include <benchmark/benchmark.h>

#include "BestCpuReporter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/DocumentEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "view/FigureSampler.h"
#include "view/ScaleT.h"

namespace {

using vortan::Real;
using vortan::TValue;

constexpr int kSurfaceSlot = 1;
constexpr int kCurveSlot = 2;
constexpr int kSlotS = 11;
constexpr int kSlotT = 12;
constexpr int kSurfaceSide = 201;
constexpr int kCurveSamples = 2001;
constexpr Real kMaxDifference = 1e-15L;

struct Point3 {
    Real x, y, z;
};

// The surface (s cos t, s sin t, s^2/2 - sin(3t)), s in [0, 2], t in [0, 2 pi] on
// a 201 x 201 grid, and the curve (cos 5t, sin 3t, t/5) with 2001 samples. With
// rowsAlongT the surface's first parameter is t, so that every row needs its
// own sines and cosines, as the native loop's inner loop does; otherwise the
// document's default letters make s the first parameter and t the row's.
struct Workload {
    vortan::TDocument doc;
    vortan::ScaleT view{doc};
    vortan::DocumentEnvironment env{doc};
    vortan::FigureSampler sampler{view, env};
    bool rowsAlongT;
    std::vector<Real> ss;  // the values the sampler takes
    std::vector<Real> ts;
    std::vector<Real> curveTs;

    explicit Workload(bool alongT) : rowsAlongT(alongT) {
        view.x.VHigh = 400;
        view.y.VHigh = 300;
        view.SetAreasub(-5, -5, 5, 5);
        view.ApplyView(false);
        const Real tStep = StepFor(2 * vortan::kPi, kSurfaceSide);
        const Real sStep = StepFor(2, kSurfaceSide);
        if (rowsAlongT)
            AddSurface(u't', tStep, u"2·Pi", u's', sStep, u"2");
        else
            AddSurface(u's', sStep, u"2", u't', tStep, u"2·Pi");
        AddCurve(StepFor(2 * vortan::kPi, kCurveSamples));
        Sample();
        ReadGrid();
    }

    // A step from 0 to high giving exactly count samples: the accumulated values
    // must not end a hair below high, which would add one sample there.
    static Real StepFor(Real high, int count) {
        Real step = high / (count - 1);
        for (;;) {
            Real c = 0;
            for (int i = 1; i < count; ++i) c += step;
            if (!(c < high - 1e-17L)) return step;
            step = std::nextafter(step, high);
        }
    }

    static void Compile(vortan::TVortanfunction& f, const std::u16string& text) {
        vortan::SilentMessages silent;
        if (!vortan::SetFormulaText(f, text, vortan::kModeCalculator, true, silent)) {
            std::fprintf(stderr, "benchmark formula does not compile\n");
            std::exit(1);
        }
    }

    void AddSurface(char16_t first, Real firstStep, const std::u16string& firstHigh, char16_t second, Real secondStep,
                    const std::u16string& secondHigh) {
        vortan::TPointFunction f = doc.DefaultFigure;
        f.kind = vortan::KindSurface;
        f.EquationDimension = 1;
        f.pV.TextType = u"(s cos t, s sin t, s^2/2 - sin(3t))";
        f.prmChar = first;
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = firstHigh;
        f.prmD = firstStep;
        f.prm2Char = second;
        f.prm2LowStr.TextType = u"0";
        f.Prm2HighStr.TextType = secondHigh;
        f.prm2D = secondStep;
        doc.CompileFigure(kSurfaceSlot, f);
        doc.SetFigure(kSurfaceSlot, std::move(f));
    }

    void AddCurve(Real step) {
        vortan::TPointFunction f = doc.DefaultFigure;
        f.kind = vortan::KindCurve;
        f.EquationDimension = 1;
        f.pV.TextType = u"(cos 5t, sin 3t, t/5)";
        f.prmChar = u't';
        f.prmLowStr.TextType = u"0";
        f.PrmHighStr.TextType = u"2·Pi";
        f.prmD = step;
        doc.CompileFigure(kCurveSlot, f);
        doc.SetFigure(kCurveSlot, std::move(f));
    }

    void Sample() {
        sampler.SampleLocus(kSurfaceSlot);
        sampler.SampleLocus(kCurveSlot);
    }

    const vortan::Tlocus& Surface() const { return sampler.LocusValue[kSurfaceSlot]; }
    const vortan::Tlocus& Curve() const { return sampler.LocusValue[kCurveSlot]; }

    // The parameter values of the samples: along a row from Pvalue, across the
    // rows as the sampler steps the second parameter.
    void ReadGrid() {
        const vortan::Tlocus& surface = Surface();
        if (surface.lastPointNo != kSurfaceSide || surface.lastpointNo2 != kSurfaceSide ||
            Curve().lastPointNo != kCurveSamples) {
            std::fprintf(stderr, "unexpected sample counts %d x %d, %d\n", surface.lastPointNo, surface.lastpointNo2,
                         Curve().lastPointNo);
            std::exit(1);
        }
        std::vector<Real> along;
        for (int k = 1; k <= kSurfaceSide; ++k) along.push_back(surface.Pdata[static_cast<std::size_t>(k)].Pvalue);
        const vortan::TPointFunction& f = doc.PointFunctions[kSurfaceSlot];
        std::vector<Real> across;
        const Real high = surface.prm2High.value;
        for (Real s = surface.prm2Low.value - f.prm2D; s < high - 1e-17L;) {
            s = s + f.prm2D >= high - 1e-9L ? high : s + f.prm2D;
            across.push_back(s);
        }
        ss = rowsAlongT ? across : along;
        ts = rowsAlongT ? along : across;
        for (int k = 1; k <= kCurveSamples; ++k) curveTs.push_back(Curve().Pdata[static_cast<std::size_t>(k)].Pvalue);
    }

    // Sample k of the surface is (s of its row, t of its column) or the transpose.
    Real SOf(std::size_t row, std::size_t column) const { return rowsAlongT ? ss[row] : ss[column]; }
    Real TOf(std::size_t row, std::size_t column) const { return rowsAlongT ? ts[column] : ts[row]; }

    // What the compiler makes of the loops below: the inner loop runs along the rows.
    void Native(std::vector<Point3>& out) const {
        std::size_t k = 0;
        for (std::size_t r = 0; r < kSurfaceSide; ++r) {
            for (std::size_t c = 0; c < kSurfaceSide; ++c) {
                const Real s = SOf(r, c);
                const Real t = TOf(r, c);
                out[k++] = Point3{s * std::cos(t), s * std::sin(t), s * s / 2 - std::sin(3 * t)};
            }
        }
        for (const Real t : curveTs) out[k++] = Point3{std::cos(5 * t), std::sin(3 * t), t / 5};
    }

    void PerValue(vortan::Evaluator& evaluator, std::vector<TValue>& out) {
        const TValue none = vortan::Undefined();
        const vortan::TVortanfunction& surface = doc.PointFunctions[kSurfaceSlot].pV;
        const vortan::TVortanfunction& curve = doc.PointFunctions[kCurveSlot].pV;
        std::size_t k = 0;
        for (std::size_t r = 0; r < kSurfaceSide; ++r) {
            for (std::size_t c = 0; c < kSurfaceSide; ++c) {
                env.SetParameterValue(kSlotS, SOf(r, c));
                env.SetParameterValue(kSlotT, TOf(r, c));
                out[k++] = evaluator.EvaluateFormula(surface, none, none, none, none);
            }
        }
        for (const Real t : curveTs) {
            env.SetParameterValue(kSlotT, t);
            out[k++] = evaluator.EvaluateFormula(curve, none, none, none, none);
        }
    }

    std::size_t size() const { return kSurfaceSide * kSurfaceSide + kCurveSamples; }

    // The largest difference of the sampled values from the native ones.
    Real MaxDifference() const {
        std::vector<Point3> native(size());
        Native(native);
        Real worst = 0;
        std::size_t k = 0;
        for (const vortan::Tlocus* locus : {&Surface(), &Curve()}) {
            for (int i = 1; i <= locus->SampleCount(); ++i, ++k) {
                const vortan::TLocusPoint& p = locus->Pdata[static_cast<std::size_t>(i)];
                if (!p.effective) return INFINITY;
                worst = std::fmax(worst, std::fabs(p.pxv - native[k].x));
                worst = std::fmax(worst, std::fabs(p.pyv - native[k].y));
                worst = std::fmax(worst, std::fabs(p.pzv - native[k].z));
            }
        }
        return worst;
    }

    Real MaxPerValueDifference() {
        vortan::Evaluator evaluator(env);
        std::vector<TValue> values(size());
        std::vector<Point3> native(size());
        PerValue(evaluator, values);
        Native(native);
        Real worst = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!values[i].effective) return INFINITY;
            worst = std::fmax(worst, std::fabs(values[i].value - native[i].x));
            worst = std::fmax(worst, std::fabs(values[i].Ivalue - native[i].y));
            worst = std::fmax(worst, std::fabs(values[i].JValue - native[i].z));
        }
        return worst;
    }
};

void Batch(benchmark::State& state, bool rowsAlongT) {
    Workload w(rowsAlongT);
    for (auto _ : state) {
        w.Sample();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.size()));
}

void PerValue(benchmark::State& state) {
    Workload w(true);
    vortan::Evaluator evaluator(w.env);
    std::vector<TValue> out(w.size());
    for (auto _ : state) {
        w.PerValue(evaluator, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.size()));
}

void Native(benchmark::State& state) {
    Workload w(true);
    std::vector<Point3> out(w.size());
    for (auto _ : state) {
        w.Native(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.size()));
}

BENCHMARK_CAPTURE(Batch, RowsAlongT, true)->Name("BatchRowsAlongT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Batch, RowsAlongS, false)->Name("BatchRowsAlongS")->Unit(benchmark::kMillisecond);
BENCHMARK(PerValue)->Name("PerValue")->Unit(benchmark::kMillisecond);
BENCHMARK(Native)->Name("Native")->Unit(benchmark::kMillisecond);

class RatioReporter : public BestCpuReporter {
public:
    void PrintRatio(const char* label, const std::string& measured, const std::string& native) const {
        const double r = Ratio(measured, native);
        if (r >= 0) std::printf("%s / native = %.3f\n", label, r);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Workload alongT(true);
    Workload alongS(false);
    const Real batchT = alongT.MaxDifference();
    const Real batchS = alongS.MaxDifference();
    const Real perValue = alongT.MaxPerValueDifference();
    if (!(batchT <= kMaxDifference && batchS <= kMaxDifference && perValue <= kMaxDifference)) {
        std::fprintf(stderr, "sampled values differ from the native ones by more than 1e-15: %Lg %Lg %Lg\n", batchT,
                     batchS, perValue);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("max difference from native: batch rows along t %.3Lg, along s %.3Lg, per value %.3Lg\n", batchT,
                batchS, perValue);
    reporter.PrintRatio("batch sampling, rows along t", "BatchRowsAlongT", "Native");
    reporter.PrintRatio("batch sampling, rows along s", "BatchRowsAlongS", "Native");
    reporter.PrintRatio("per-value evaluation", "PerValue", "Native");
    return 0;
}
