#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "formula/Environment.h"
#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

namespace detail {
class EvaluationFrame;
}

// The stack machine over ExecType. It reads and (while a loop runs) writes the
// environment's parameters; it is not re-entrant across threads.
//
// Every evaluation is bounded: nesting through user functions, points and
// cof/sol bodies is capped at kMaxDepth, and one top-level evaluation may spend
// at most kTokenBudget units (one per token executed, more for calls into the
// function library) and, as a backstop for costly library calls, kTimeLimit.
// A formula that exceeds a bound evaluates to undefined as a whole, with every
// loop-bound parameter restored.
class Evaluator {
public:
    static constexpr int kMaxDepth = 60;
    static constexpr std::int64_t kTokenBudget = 20'000'000;
    static constexpr std::chrono::milliseconds kTimeLimit{1500};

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
    // The angle unit of the current top-level evaluation (it cannot change during one).
    bool InDegrees() const { return degrees_; }

    // The first step of first derivatives (1/64 unless the batch evaluator sets its own).
    void SetFirstDerivativeStep(Real h) { firstDerivativeStep_ = h; }
    // The last top-level evaluation ran out of its bounds (its result was made undefined).
    bool Aborted() const { return aborted_; }

    // Whether F takes sin and cos of the same name, remembered for the last few
    // formulas evaluated (a stale answer after F changed costs time, not accuracy).
    bool SharesTrigonometricArguments(const TVortanfunction& F);

private:
    friend class detail::EvaluationFrame;
    class EntryScope;
    template <class MakeFrame>
    TValue Evaluate(MakeFrame makeFrame);

    bool Spend(std::int64_t units) { return (budget_ -= units) >= nextClockCheck_ || WithinLimits(); }
    bool WithinLimits();
    void Abort() { aborted_ = true; }

    FormulaEnvironment& env_;
    int entries_ = 0;           // public entry points currently running (0: the next call is top-level)
    int depth_ = 0;             // nesting of evaluations through user functions, points and cof/sol bodies
    std::int64_t budget_ = 0;   // units left for the current top-level evaluation
    std::int64_t nextClockCheck_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool clockStarted_ = false;
    bool aborted_ = false;      // a bound was exceeded: the top-level result is undefined
    Real firstDerivativeStep_;
    struct TrigonometricSharing {
        const TVortanfunction* formula = nullptr;
        bool shares = false;
    };
    std::array<TrigonometricSharing, 4> sharing_{};
    std::size_t nextSharing_ = 0;
    bool degrees_ = false;
};

}  // namespace vortan
