/*
 * Puts BatchContext behind the public interface. EvaluateOverArray begins a batch, checks the
 * budget, and runs the formula over rows. It then copies snapped results, fills undefined values
 * after an abort, or redoes the whole batch one value at a time when storage or stack ran out. End
 * then releases the rows kept for the batch.
 */
#include "formula/BatchEvaluator.h"

#include "formula/BatchContext.h"
#include "formula/BatchKernels.h"

namespace vortan {

using detail::Row;
using detail::UniformRow;

BatchEvaluator::BatchEvaluator(FormulaEnvironment& env) : context_(std::make_unique<detail::BatchContext>(env)) {}

BatchEvaluator::~BatchEvaluator() = default;

void BatchEvaluator::SetHorizontalRange(Real width) { context_->horizontalRange = width; }

FormulaEnvironment& BatchEvaluator::Environment() { return context_->env; }

namespace {

// The batch done one value at a time: what a formula needs when it outgrows the
// row storage or takes a different path per element.
void EvaluateElementwise(detail::BatchContext& ctx, const TVortanfunction& F, const TValue& x, TValue* results) {
    const Real saved = ctx.parameter >= 0 ? ctx.env.ParameterValue(ctx.parameter) : 0;
    for (int k = 0; k < ctx.count; ++k) {
        if (ctx.parameter >= 0) ctx.env.SetParameterValue(ctx.parameter, ctx.values[k]);
        ctx.elementEnvironment.NextElement();
        results[k] = ctx.element.EvaluateAt(F, x);
    }
    if (ctx.parameter >= 0) ctx.env.SetParameterValue(ctx.parameter, saved);
}

}  // namespace

void BatchEvaluator::EvaluateOverArray(const TVortanfunction& F, const Real* values, int n, int parameter,
                                       TValue* results, const TValue& x) {
    // Null arrays or a negative n leave results untouched.
    if (values == nullptr || results == nullptr || n < 0) return;
    detail::BatchContext& ctx = *context_;
    // Example: n 5 gives 6 values, while n 3000 is capped at 2012.
    ctx.Begin(values, n < kBatchArraySize ? n + 1 : kBatchArraySize, parameter);
    const Row y = ctx.parameter == 0 ? detail::ScalarSourceRow(values) : UniformRow(Scalar(ctx.env.ParameterValue(0)));
    const Row args[4] = {UniformRow(x), y, UniformRow(Scalar(0)), UniformRow(Scalar(0))};
    // Snapping is left to SnappedCopy, which snaps while copying.
    const Row r = ctx.ExceedsBudget(F) ? UniformRow(Undefined()) : ctx.EvaluateRow(F, args, false);
    if (ctx.Aborted()) {
        for (int k = 0; k < ctx.count; ++k) results[k] = Undefined();
    } else if (ctx.Exhausted()) {
        EvaluateElementwise(ctx, F, x, results);
    } else {
        detail::SnappedCopy(r, results, ctx.count);
    }
    // Released on every path, including after an abort.
    ctx.Release(r);
    ctx.End();
}

}  // namespace vortan
