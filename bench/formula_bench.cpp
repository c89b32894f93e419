// Per-value evaluation of a curve and a surface, beside a native long double
// loop that computes the same values, with the ratio of the two times.
#include <benchmark/benchmark.h>

#include "BestCpuReporter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "formula/BasicEnvironment.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"

namespace {

using vortan::BasicEnvironment;
using vortan::Evaluator;
using vortan::Real;
using vortan::TValue;
using vortan::TVortanfunction;

// Slots 11 and 12 are where `BasicEnvironment::SetParameterValue` stores s and t. The compiled
// formulas read their letters from there, so each evaluation sees the value set just before it.
constexpr int kSlotS = 11;  // parameter s
constexpr int kSlotT = 12;  // parameter t
// 2001 samples of t from 0 to 2π give a step of 2π/2000. The surface's 201 x 201 grid gives 40401
// values per pass.
constexpr int kCurveSamples = 2001;
constexpr int kSurfaceSide = 201;
// `CheckAgreement` compares each figure's largest difference from the native loop against this
// bound. If either one is larger, `main` returns 1 before any benchmark runs.
constexpr Real kMaxDifference = 1e-15L;

struct Point3 {
    Real x, y, z;
};

// The formula is compiled in calculator mode and its messages go to a local silent sink. A failure
// ends the process with status 1, so a figure never holds a formula that did not compile.
TVortanfunction CompileOrDie(const std::u16string& text) {
    TVortanfunction F;
    vortan::SilentMessages sink;
    if (!vortan::SetFormulaText(F, text, vortan::kModeCalculator, true, sink)) {
        std::fprintf(stderr, "benchmark formula does not compile\n");
        std::exit(1);
    }
    return F;
}

std::vector<Real> Grid(Real from, Real to, int count) {
    std::vector<Real> values(static_cast<std::size_t>(count));
    // Value i is from + (to − from)·i/(count − 1), so the first value is exactly from and the last
    // exactly to. For example, `Grid(0, 2, 201)` steps by 0.01 and i = 100 gives 1. A count of 1
    // divides by zero.
    for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = from + (to - from) * i / (count - 1);
    return values;
}

// Curves bind their curve parameter as a parameter slot, as figure sampling does.
struct Curve {
    BasicEnvironment env;
    // `env` is declared before `evaluator`, so it is constructed first and is ready when the
    // evaluator is bound to it.
    Evaluator evaluator{env};
    TVortanfunction F = CompileOrDie(u"(cos 5t, sin 3t, t/5)");
    std::vector<Real> ts = Grid(0, 2 * vortan::kPi, kCurveSamples);

    // `out` must already hold `size()` elements, since it is written by index. Each sample stores
    // t in its slot and then evaluates with four undefined arguments.
    void Evaluate(std::vector<TValue>& out) {
        const TValue none = vortan::Undefined();
        for (std::size_t i = 0; i < ts.size(); ++i) {
            env.SetParameterValue(kSlotT, ts[i]);
            out[i] = evaluator.EvaluateFormula(F, none, none, none, none);
        }
    }
    void Native(std::vector<Point3>& out) const {
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const Real t = ts[i];
            out[i] = Point3{std::cos(5 * t), std::sin(3 * t), t / 5};
        }
    }
    std::size_t size() const { return ts.size(); }
};

struct Surface {
    BasicEnvironment env;
    Evaluator evaluator{env};
    TVortanfunction F = CompileOrDie(u"(s cos t, s sin t, s^2/2 - sin(3t))");
    std::vector<Real> ss = Grid(0, 2, kSurfaceSide);
    std::vector<Real> ts = Grid(0, 2 * vortan::kPi, kSurfaceSide);

    void Evaluate(std::vector<TValue>& out) {
        const TValue none = vortan::Undefined();
        std::size_t k = 0;
        // s is the outer loop and t the inner one, so index k = row·201 + column. This is the same
        // order `Native` uses, which lets `MaxDifference` compare the two index by index.
        for (Real s : ss) {
            env.SetParameterValue(kSlotS, s);
            for (Real t : ts) {
                env.SetParameterValue(kSlotT, t);
                out[k++] = evaluator.EvaluateFormula(F, none, none, none, none);
            }
        }
    }
    void Native(std::vector<Point3>& out) const {
        std::size_t k = 0;
        for (Real s : ss)
            for (Real t : ts) out[k++] = Point3{s * std::cos(t), s * std::sin(t), s * s / 2 - std::sin(3 * t)};
    }
    std::size_t size() const { return ss.size() * ts.size(); }
};

// A value that is not effective, or not a vector, returns `INFINITY`, which always fails the
// agreement check. Otherwise the result is the largest absolute difference over the three
// components: `value`, `Ivalue` and `JValue` against x, y and z.
template <class Figure>
Real MaxDifference(Figure& figure) {
    std::vector<TValue> evaluated(figure.size());
    std::vector<Point3> native(figure.size());
    figure.Evaluate(evaluated);
    figure.Native(native);
    Real worst = 0;
    for (std::size_t i = 0; i < evaluated.size(); ++i) {
        if (!evaluated[i].effective || evaluated[i].dimension != vortan::DimVector) return INFINITY;
        worst = std::fmax(worst, std::fabs(evaluated[i].value - native[i].x));
        worst = std::fmax(worst, std::fabs(evaluated[i].Ivalue - native[i].y));
        worst = std::fmax(worst, std::fabs(evaluated[i].JValue - native[i].z));
    }
    return worst;
}

template <class Figure>
void Evaluated(benchmark::State& state) {
    Figure figure;
    // The output buffer is allocated once, outside the timed loop, so only evaluation is timed.
    // `DoNotOptimize` and `ClobberMemory` keep the stores from being dropped. Items processed
    // count one per value, so the reported rate is per value.
    std::vector<TValue> out(figure.size());
    for (auto _ : state) {
        figure.Evaluate(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(figure.size()));
}

template <class Figure>
void Native(benchmark::State& state) {
    Figure figure;
    std::vector<Point3> out(figure.size());
    for (auto _ : state) {
        figure.Native(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(figure.size()));
}

// The names given here are the keys `PrintRatio` passes to `Ratio` after the run.
BENCHMARK(Evaluated<Curve>)->Name("CurveFormula")->Unit(benchmark::kMicrosecond);
BENCHMARK(Native<Curve>)->Name("CurveNative")->Unit(benchmark::kMicrosecond);
BENCHMARK(Evaluated<Surface>)->Name("SurfaceFormula")->Unit(benchmark::kMillisecond);
BENCHMARK(Native<Surface>)->Name("SurfaceNative")->Unit(benchmark::kMillisecond);

class RatioReporter : public BestCpuReporter {
public:
    void PrintRatio(const char* label, const std::string& formula, const std::string& native) const {
        const double r = Ratio(formula, native);
        // Nothing is printed when `Ratio` is negative: either benchmark did not run, for example
        // because a filter left it out, or the native time was not positive.
        if (r >= 0) std::printf("%s: formula / native = %.2f\n", label, r);
    }
};

// The figures here are fresh ones, built apart from those the benchmarks construct.
bool CheckAgreement() {
    Curve curve;
    Surface surface;
    const Real curveDifference = MaxDifference(curve);
    const Real surfaceDifference = MaxDifference(surface);
    std::printf("max difference from native: curve %.3Lg, surface %.3Lg\n", curveDifference, surfaceDifference);
    return curveDifference <= kMaxDifference && surfaceDifference <= kMaxDifference;
}

}  // namespace

int main(int argc, char** argv) {
    if (!CheckAgreement()) {
        std::fprintf(stderr, "evaluated values differ from the native ones by more than 1e-15\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Leftover arguments that the library did not recognise end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The ratios are printed after `Shutdown`, below the console table, from the least CPU times
    // the reporter kept.
    reporter.PrintRatio("curve", "CurveFormula", "CurveNative");
    reporter.PrintRatio("surface", "SurfaceFormula", "SurfaceNative");
    return 0;
}
