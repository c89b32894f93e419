#include "formula/Evaluator.h"

#include <cmath>

#include "formula/DepthScope.h"
#include "formula/Derivative.h"
#include "formula/EvaluationFrame.h"

namespace vortan {

namespace {
// Units spent between two looks at the clock: some microseconds of plain tokens.
constexpr std::int64_t kClockInterval = 4096;
}  // namespace

// Marks one public entry; the outermost one starts a top-level evaluation with a
// fresh budget.
class Evaluator::EntryScope {
public:
    explicit EntryScope(Evaluator& evaluator) : evaluator_(evaluator) {
        if (evaluator_.entries_++ == 0) {
            evaluator_.budget_ = kTokenBudget;
            evaluator_.nextClockCheck_ = kTokenBudget - kClockInterval;
            evaluator_.clockStarted_ = false;
            evaluator_.aborted_ = false;
            evaluator_.degrees_ = evaluator_.env_.Angles() == AngleUnit::Degrees;
        }
    }
    ~EntryScope() { --evaluator_.entries_; }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

private:
    Evaluator& evaluator_;
};

Evaluator::Evaluator(FormulaEnvironment& env) : env_(env), firstDerivativeStep_(kDerivativeStep) {}

// The clock starts at the first look: reading it on every entry would cost the
// drawing path more than the few microseconds it leaves uncounted.
bool Evaluator::WithinLimits() {
    if (budget_ < 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!clockStarted_) {
        started_ = now;
        clockStarted_ = true;
    } else if (now - started_ > kTimeLimit) {
        return false;
    }
    nextClockCheck_ = budget_ - kClockInterval;
    return true;
}

template <class MakeFrame>
TValue Evaluator::Evaluate(MakeFrame makeFrame) {
    TValue result;  // the only object returned, so that it is the caller's
    EntryScope entry(*this);
    if (!aborted_ && depth_ >= kMaxDepth) Abort();
    if (!aborted_) {
        DepthScope nesting(depth_);
        makeFrame().Run(result);
    }
    if (aborted_) result = Undefined();
    return result;
}

TValue Evaluator::EvaluateFormula(const TVortanfunction& F, const TValue& x, const TValue& y, const TValue& z,
                                  const TValue& w) {
    return Evaluate([&] { return detail::EvaluationFrame(*this, F, x, y, z, w); });
}

TValue Evaluator::EvaluateAt(const TVortanfunction& F, const TValue& x) {
    return Evaluate([&] { return detail::EvaluationFrame(*this, F, x, env_.ParameterValue(0)); });
}

bool Evaluator::SharesTrigonometricArguments(const TVortanfunction& F) {
    for (const TrigonometricSharing& known : sharing_)
        if (known.formula == &F) return known.shares;
    TrigonometricSharing& entry = sharing_[nextSharing_];
    nextSharing_ = (nextSharing_ + 1) % sharing_.size();
    entry = {&F, detail::SharesTrigonometricArguments(F)};
    return entry.shares;
}

// An aborted evaluation is not the point's position, so it is not memoised.
TValue Evaluator::PointPosition(int number) {
    if (number < 1 || number > 22) return Undefined(DimVector);
    TValue position;
    if (env_.CachedPointPosition(number, position)) return position;
    EntryScope entry(*this);
    const TVortanfunction* formula = env_.PointFormula(number);
    const TValue r = formula != nullptr ? EvaluateAt(*formula, Undefined(DimVector)) : Undefined(DimVector);
    if (aborted_) return Undefined(DimVector);
    position = r.effective ? Vector(r.value, r.Ivalue, r.JValue) : Undefined(DimVector);
    env_.StorePointPosition(number, position);
    return position;
}

// The fallback step is the view's: a function undefined near x at the fixed step
// may still be defined closer in.
TValue Evaluator::UserFunctionDerivative(int order, const TVortanfunction& function, const TValue& x, const TValue& y,
                                         const TValue& z, const TValue& w) {
    if ((order != 1 && order != 2) || !IsDefinedScalar(x)) return Undefined();
    EntryScope entry(*this);
    TValue samples[kStencilPoints];
    Real h = order == 1 ? firstDerivativeStep_ : kDerivativeStep;
    bool sampled = SampleStencil(*this, function, x.value, h, y, z, w, samples);
    if (!sampled && !aborted_) {
        h = env_.DerivativeFallbackStep();
        sampled = std::isfinite(h) && h > 0 && SampleStencil(*this, function, x.value, h, y, z, w, samples);
    }
    if (!sampled || aborted_) return Undefined();
    return CombineStencil(order, samples, h);
}

}  // namespace vortan
