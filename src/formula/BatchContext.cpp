/*
 * Runs one batch evaluation. Begin records the value row and parameter slot and resets the
 * per-batch state. EvaluateRow sends each formula either to a BatchFrame or, when it has loop
 * constructs, to ElementwiseRow. End returns the rows kept for the whole batch, namely positions
 * of points that follow the parameter and cached sines and cosines, to the RowPool. Two stop
 * states exist. Aborted means a budget or depth limit was hit, and every result is undefined.
 * Exhausted means row storage or the shared stack ran out, and the caller redoes the batch one
 * value at a time.
 */
#include "formula/BatchContext.h"

#include <algorithm>
#include <cmath>

#include "formula/BatchFrame.h"
#include "formula/BatchKernels.h"
#include "formula/Compiler.h"
#include "formula/DepthScope.h"
#include "formula/Derivative.h"
#include "formula/FastFunctions.h"
#include "formula/TokenTable.h"

namespace vortan::detail {

// Only G's own tokens are scanned. A user function or point with a loop is caught when EvaluateRow
// reaches its formula, so only that call goes elementwise.
bool NeedsElementwise(const TVortanfunction& G) {
    for (const char16_t c : G.ExecType)
        if (c == tok::Sum || c == tok::Product || c == tok::Intgr || c == tok::Cof || c == tok::Sol) return true;
    return false;
}

// Points that do not follow the batch parameter use the document environment's memo, which is
// shared by all elements. The memo for following points lasts only until NextElement clears
// known_. PointFollows rejects numbers outside 1-22, so the indexing below stays in range.
bool ElementEnvironment::CachedPointPosition(int number, TValue& position) const {
    if (!batch_.PointFollows(number)) return Base().CachedPointPosition(number, position);
    if (!known_[static_cast<std::size_t>(number)]) return false;
    position = memo_[static_cast<std::size_t>(number)];
    return true;
}

// Same split as CachedPointPosition: following points are memoised for the current element only.
void ElementEnvironment::StorePointPosition(int number, const TValue& position) {
    if (!batch_.PointFollows(number)) return Base().StorePointPosition(number, position);
    known_[static_cast<std::size_t>(number)] = true;
    memo_[static_cast<std::size_t>(number)] = position;
}

// The shared operand stack is allocated here once, with one kStackSize window per nesting level
// plus two more, so running a batch does not grow it.
BatchContext::BatchContext(FormulaEnvironment& environment)
    : env(environment),
      elementEnvironment(environment, *this),
      single(environment),
      element(elementEnvironment),
      stack_(static_cast<std::size_t>((Evaluator::kMaxDepth + 2) * kStackSize)) {}

void BatchContext::Begin(const Real* batchValues, int batchCount, int batchParameter) {
    values = batchValues;
    count = batchCount;
    // A slot outside 0-14 becomes -1. No parameter is then written, and every element is the same
    // evaluation.
    parameter = batchParameter >= 0 && batchParameter <= 14 ? batchParameter : -1;
    parameterCode_ = 0;
    // parameterCode_ is the token PointFollows tests dependence on. Slot 0 is the y slot, matched
    // by tok::Y.
    if (parameter == 0) parameterCode_ = tok::Y;
    if (parameter > 0) parameterCode_ = Tokens().parameterCodes[static_cast<std::size_t>(parameter)];
    degrees = InDegrees(env);
    units_ = 0;
    depth_ = 0;
    stackTop_ = 0;
    aborted_ = false;
    exhausted_ = false;
    // The per-point and per-function caches depend on the parameter, so each batch starts them
    // afresh. trigonometric_ is instead cleared by End, which must therefore follow every Begin.
    follows_.fill(Follows::Unknown);
    pointReady_.fill(false);
    functionUnits_.fill(-1);
    // Example: horizontalRange 10 with count 2012 gives 10 / 2011 / 4 ≈ 0.00124, which is below
    // kDerivativeStep and so becomes the first-derivative step. A width of zero or less, or a
    // batch of one value, keeps the default.
    firstDerivativeStep_ = kDerivativeStep;
    if (count > 1) {
        const Real narrowed = horizontalRange / (count - 1) / 4;  // over the last index of the batch
        if (narrowed > 0 && narrowed < kDerivativeStep) firstDerivativeStep_ = narrowed;
    }
    // The fallback evaluator gets the same step, so elementwise derivatives match the row path.
    element.SetFirstDerivativeStep(firstDerivativeStep_);
}

void BatchContext::End() {
    for (int i = 1; i <= kPointSlots; ++i)
        if (pointReady_[static_cast<std::size_t>(i)]) Release(pointRows_[static_cast<std::size_t>(i)]);
    pointReady_.fill(false);
    for (TrigonometricEntry& entry : trigonometric_) {
        pool_.Release(entry.sine);
        pool_.Release(entry.cosine);
        // Entries are matched by source pointer, so stale entries are cleared before the next
        // batch can reuse that storage.
        entry = TrigonometricEntry{};
    }
}

RowStorage* BatchContext::Acquire() {
    RowStorage* storage = pool_.Acquire();
    // Running out of rows marks the batch exhausted, not aborted, so the caller falls back to one
    // value at a time. Callers still receive the null.
    if (storage == nullptr) GiveUp();
    return storage;
}

bool BatchContext::Charge(std::int64_t units) {
    // Units add up across every frame and nested call of the batch.
    units_ += units;
    if (units_ <= Evaluator::kTokenBudget) return true;
    Abort();
    return false;
}

Row BatchContext::EvaluateRow(const TVortanfunction& G, const Row* args, bool snap) {
    if (Stopped()) return UniformRow(Undefined());
    // Going past the single-value evaluator's depth limit aborts the batch, so results match that
    // evaluator's failure.
    if (depth_ >= Evaluator::kMaxDepth) {
        Abort();
        return UniformRow(Undefined());
    }
    DepthScope nesting(depth_);
    if (NeedsElementwise(G)) return ElementwiseRow(G, args);
    return BatchFrame(*this, G, args).Run(snap);
}

// Each value is a top-level evaluation of the element evaluator, with the batch
// parameter set to it; the parameter gets its value back afterwards.
Row BatchContext::ElementwiseRow(const TVortanfunction& G, const Row* args) {
    // The elementwise path writes the parameter for each value, so the current value is saved here
    // and restored afterwards.
    const Real saved = parameter >= 0 ? env.ParameterValue(parameter) : 0;
    const Row r = BuildRow(*this, Acquire(), [&](int k) {
        if (parameter >= 0) env.SetParameterValue(parameter, values[k]);
        // Clears the per-element point memo, so points that follow the parameter are recomputed
        // for value k.
        elementEnvironment.NextElement();
        return element.EvaluateFormula(G, args[0].At(k), args[1].At(k), args[2].At(k), args[3].At(k));
    });
    if (parameter >= 0) env.SetParameterValue(parameter, saved);
    return r;
}

Row BatchContext::ParameterRow(int slot) {
    // The slot >= 0 test keeps a batch without a parameter from ever matching.
    if (slot == parameter && slot >= 0) return ScalarSourceRow(values);
    return UniformRow(Scalar(env.ParameterValue(slot)));
}

bool BatchContext::PointFollows(int number) {
    // With no batch parameter, no point follows it.
    if (number < 1 || number > kPointSlots || parameter < 0) return false;
    Follows& follows = follows_[static_cast<std::size_t>(number)];
    if (follows == Follows::Unknown) {
        const TVortanfunction* formula = env.PointFormula(number);
        // Decided at most once per point per batch. A point with no formula never follows.
        follows = formula != nullptr && DependsOn(parameterCode_, *formula, env) ? Follows::Yes : Follows::No;
    }
    return follows == Follows::Yes;
}

// A point that does not follow the parameter is read through the memo as the
// single-value evaluator reads it; one that does is evaluated over the row once
// per batch.
Row BatchContext::PointRow(int number) {
    if (number < 1 || number > kPointSlots) return UniformRow(Undefined(DimVector));
    if (!PointFollows(number)) {
        TValue position;
        // The same memo the single-value evaluator fills, so both read one position.
        if (env.CachedPointPosition(number, position)) return UniformRow(position);
        position = single.PointPosition(number);
        // An abort inside the single-value evaluator ends the batch too.
        if (single.Aborted()) Abort();
        return UniformRow(position);
    }
    const auto slot = static_cast<std::size_t>(number);
    if (!pointReady_[slot]) {
        // PointFollows answered Yes, so this formula exists.
        const TVortanfunction& formula = *env.PointFormula(number);
        if (ExceedsBudget(formula)) return UniformRow(Undefined(DimVector));
        // A point formula runs with x undefined, y the batch row when the parameter is the y slot
        // (otherwise the current y), and z and w zero.
        const Row y = parameter == 0 ? ScalarSourceRow(values) : UniformRow(Scalar(env.ParameterValue(0)));
        const Row args[4] = {UniformRow(Undefined(DimVector)), y, UniformRow(Scalar(0)), UniformRow(Scalar(0))};
        const Row r = EvaluateRow(formula, args);
        const Row position = PositionRow(*this, r);
        // PositionRow may reuse r's storage. Only a separate r is released here.
        if (r.owned != position.owned) Release(r);
        if (Stopped()) {
            Release(position);
            return UniformRow(Undefined(DimVector));
        }
        // Kept until End, so every later use in this batch is a lookup.
        pointRows_[slot] = position;
        pointReady_[slot] = true;
    }
    // Borrowed, so a consumer's Drop does not release the kept row.
    Row view = Borrowed(pointRows_[slot]);
    view.stable = true;
    return view;
}

Row BatchContext::RowOf(RowStorage* storage, RowKind kind) const {
    // The cache keeps this storage and returns it in End.
    Row row = StorageRow(kind, storage, false);
    row.stable = true;
    return row;
}

// Up to four source rows are cached, keyed by the address of their first component. When every
// entry is taken, the result is computed into a fresh row without caching.
Row BatchContext::TrigonometricRow(int code, const Row& source, bool both) {
    TrigonometricEntry* free = nullptr;
    for (TrigonometricEntry& entry : trigonometric_) {
        if (entry.source == source.component[0]) return ComputeTrigonometric(entry, code, source, both);
        if (entry.source == nullptr && free == nullptr) free = &entry;
    }
    if (free == nullptr) return TrigonometricScalars(*this, code, source, Acquire());
    free->source = source.component[0];
    return ComputeTrigonometric(*free, code, source, both);
}

Row BatchContext::ComputeTrigonometric(TrigonometricEntry& entry, int code, const Row& source, bool both) {
    RowStorage*& wanted = code == tok::Sin ? entry.sine : entry.cosine;
    RowKind& wantedKind = code == tok::Sin ? entry.sineKind : entry.cosineKind;
    // When both are wanted and neither exists, sin and cos come out of one pass. For sin(t) +
    // cos(t), the sin call fills both, and the cos call finds cos already there.
    if (wanted == nullptr && both && entry.sine == nullptr && entry.cosine == nullptr) {
        entry.sine = Acquire();
        entry.cosine = Acquire();
        // Acquire has already marked the batch exhausted.
        if (entry.sine == nullptr || entry.cosine == nullptr) return UniformRow(Undefined());
        SineAndCosineScalars(*this, source, entry.sine, entry.cosine, entry.sineKind, entry.cosineKind);
    } else if (wanted == nullptr) {
        const Row r = TrigonometricScalars(*this, code, source, Acquire());
        // A result without owned storage is returned uncached.
        if (r.owned == nullptr) return r;
        wanted = r.owned;
        wantedKind = r.kind;
    }
    return RowOf(wanted, wantedKind);
}

Row BatchContext::StencilRow(const TVortanfunction& f, const Row* args, int offset, Real h) {
    const Row& x = args[0];
    const Row shifted = BuildRow(*this, Acquire(), [&](int k) {
        const TValue v = x.At(k);
        // Only defined scalar x elements shift. The others pass through unchanged, so f sees them
        // exactly as given.
        return IsDefinedScalar(v) ? Scalar(v.value + StencilOffset(offset) * h) : v;
    });
    const Row stencilArgs[4] = {Borrowed(shifted), args[1], args[2], args[3]};
    const Row r = EvaluateRow(f, stencilArgs);
    // The shifted row is not needed once f's result has been built.
    Release(shifted);
    return r;
}

// Element k of out from the seven sample rows: on the first attempt every
// element, marking in retry those with an undefined sample; on the second only
// the marked ones.
void BatchContext::CombineDerivatives(int order, const Row* samples, Real h, const Row& x, RowStorage* out,
                                      bool* retry, bool secondAttempt) {
    for (int k = 0; k < count; ++k) {
        // On the second attempt, unmarked elements keep what the first attempt wrote into out.
        if (secondAttempt && !retry[k]) continue;
        retry[k] = false;
        TValue value = Undefined();
        // An undefined x gives an undefined derivative, and that element is not retried.
        if (IsDefinedScalar(x.At(k))) {
            TValue s[kStencilPoints];
            bool defined = true;
            for (int i = 0; i < kStencilPoints && defined; ++i) {
                s[i] = samples[i].At(k);
                defined = s[i].effective;
            }
            if (defined)
                value = CombineStencil(order, s, h);
            else
                retry[k] = !secondAttempt;
        }
        out->component[0][k] = value.value;
        out->component[1][k] = value.Ivalue;
        out->component[2][k] = value.JValue;
        out->dimension[k] = value.dimension;
        out->effective[k] = value.effective;
    }
}

// The seven-point stencil over the row; elements with an undefined sample try
// the view's fallback step, as the single-value evaluator does.
Row BatchContext::DerivativeRow(int order, const TVortanfunction& f, const Row* args) {
    RowStorage* out = Acquire();
    if (out == nullptr) return UniformRow(Undefined());
    // One retry mark per element. CombineDerivatives sets them and the second attempt reads them.
    bool retry[kBatchCapacity];
    // Order 1 uses the narrowed batch step, and order 2 uses kDerivativeStep. The view's fallback
    // step is second in both cases.
    const Real steps[2] = {order == 1 ? firstDerivativeStep_ : kDerivativeStep, env.DerivativeFallbackStep()};
    for (int attempt = 0; attempt < 2 && !Stopped(); ++attempt) {
        const Real h = steps[attempt];
        // The second attempt runs only with a positive finite fallback step and at least one
        // element marked.
        if (attempt == 1 && !(std::isfinite(h) && h > 0 && std::count(retry, retry + count, true) > 0)) break;
        Row samples[kStencilPoints];
        for (int i = 0; i < kStencilPoints; ++i) samples[i] = StencilRow(f, args, i, h);
        if (!Stopped()) CombineDerivatives(order, samples, h, args[0], out, retry, attempt == 1);
        for (const Row& s : samples) Release(s);
    }
    if (Stopped()) {
        // out was never wrapped in a row, so it goes straight back to the pool.
        pool_.Release(out);
        return UniformRow(Undefined());
    }
    return BuildRow(*this, out, [&](int k) {
        return TValue{out->dimension[k], out->component[0][k], out->component[1][k], out->component[2][k],
                      out->effective[k]};
    });
}

bool BatchContext::ExceedsBudget(const TVortanfunction& G) {
    // Aborts before any work when even the cheapest path cannot fit in what is left, instead of
    // running out of budget midway.
    if (units_ + MinimumUnits(G, 0) <= Evaluator::kTokenBudget) return false;
    Abort();
    return true;
}

// A lower bound of the units the single-value evaluator spends on G: every token,
// every library call, every user function called (as its value, the cheapest
// way). Nested calls can multiply the work beyond any budget, so the batch gives
// up before it starts when even this bound is too much.
std::int64_t BatchContext::MinimumUnits(const TVortanfunction& G, int depth) {
    std::int64_t units = 0;
    for (const char16_t c : G.ExecType) {
        const TokenOp op = OpOfToken(c);
        units += 1;
        if (op == TokenOp::Unary || op == TokenOp::Ternary || op == TokenOp::Binary) units += kCallUnits;
        if (op == TokenOp::UserFunction) units += FunctionUnits(UserFunctionNumber(c), depth);
        // Once the bound passes the budget, its exact size no longer matters.
        if (units > Evaluator::kTokenBudget) break;
    }
    return units;
}

std::int64_t BatchContext::FunctionUnits(int number, int depth) {
    // Numbers outside 1-8 add nothing, and so does depth beyond kMaxDepth, which stops deep chains
    // of calls.
    if (number < 1 || number > 8 || depth > Evaluator::kMaxDepth) return 0;
    std::int64_t& known = functionUnits_[static_cast<std::size_t>(number)];
    // Begin resets the cache to -1 each batch. The first value computed is reused whatever the
    // depth.
    if (known >= 0) return known;
    const TVortanfunction* f = env.UserFunction(number);
    known = 0;  // a circular reference counts nothing more
    known = f != nullptr ? MinimumUnits(*f, depth + 1) : 0;
    return known;
}

}  // namespace vortan::detail
