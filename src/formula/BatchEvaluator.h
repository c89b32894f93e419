#pragma once

#include <memory>

#include "formula/Environment.h"
#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

namespace detail {
class BatchContext;
}

// Size of every batch array; a batch holds at most this many values.
inline constexpr int kBatchArraySize = 2012;

// Evaluates one formula for a whole row of values of one parameter at once,
// each operator over the whole row before the next one. Element k of the result
// is what Evaluator::EvaluateAt gives with the parameter set to value k and every
// other name at its current value, with two differences: a point whose position
// formula depends on the parameter moves with it from element to element (other
// points are read once, memoised), and the first derivative of a user function
// takes the step min(1/64, width / n / 4), where width is the view's horizontal
// range and n the last index of the batch.
//
// Formulas with Sum, Product, Intgr, cof or sol (directly or in a user function
// or point they call) are evaluated one value at a time for that formula, with
// the same results. Work buffers are kept between calls; a batch allocates
// nothing once they have grown to what its formulas need. Like the single-value
// evaluator it reads and (while a loop runs) writes the environment's parameters;
// use one batch evaluator per thread and environment.
class BatchEvaluator {
public:
    explicit BatchEvaluator(FormulaEnvironment& env);
    ~BatchEvaluator();
    BatchEvaluator(const BatchEvaluator&) = delete;
    BatchEvaluator& operator=(const BatchEvaluator&) = delete;

    // x.High - x.Low of the view.
    void SetHorizontalRange(Real width);

    // results[k] for the values[k], k = 0 ... n (n < kBatchArraySize; results has
    // room for n + 1 values). parameter is the slot in the parameter table that
    // takes the values: 1-14, or 0 for the y slot; any other number changes
    // nothing, so every element is the same evaluation. x is the formula's x.
    void EvaluateOverArray(const TVortanfunction& F, const Real* values, int n, int parameter, TValue* results,
                           const TValue& x = Undefined(DimVector));

    FormulaEnvironment& Environment();

private:
    std::unique_ptr<detail::BatchContext> context_;
};

}  // namespace vortan
