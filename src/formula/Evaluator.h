#pragma once

#include <cstdint>

#include "formula/Environment.h"
#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

// The stack machine over ExecType. It reads and (while a loop runs) writes the
// environment's parameters; it is not re-entrant across threads.
class Evaluator {
public:
    explicit Evaluator(FormulaEnvironment& env);

    TValue EvaluateFormula(const TVortanfunction& F, const TValue& x, const TValue& y, const TValue& z,
                           const TValue& w);
    // y from the y slot of the parameters, z = w = 0.
    TValue EvaluateAt(const TVortanfunction& F, const TValue& x);
    // Position of point figure 1-22 (memoised through the environment).
    TValue PointPosition(int number);
    // Numerical derivative (order 1 or 2) of a user function in its first argument.
    TValue UserFunctionDerivative(int order, const TVortanfunction& function, const TValue& x, const TValue& y,
                                  const TValue& z, const TValue& w);

    FormulaEnvironment& Environment() { return env_; }

private:
    struct Impl;
    FormulaEnvironment& env_;
    int depth_ = 0;                 // nesting of evaluations through user functions and points
    std::int64_t budget_ = 0;       // tokens left for the current top-level evaluation
    friend struct EvaluatorAccess;
};

}  // namespace vortan
