#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formula/BatchRow.h"
#include "formula/EvaluationFrame.h"
#include "formula/Evaluator.h"
#include "formula/ForwardingEnvironment.h"

namespace vortan::detail {

class BatchContext;

inline constexpr int kPointSlots = 22;

// The environment of the value-at-a-time fallback: the document's, except that
// the positions of points that follow the batch parameter are memoised for the
// current element only.
class ElementEnvironment : public ForwardingEnvironment {
public:
    ElementEnvironment(FormulaEnvironment& base, BatchContext& batch) : ForwardingEnvironment(base), batch_(batch) {}

    void NextElement() { known_.fill(false); }

    bool CachedPointPosition(int number, TValue& position) const override;
    void StorePointPosition(int number, const TValue& position) override;

private:
    BatchContext& batch_;
    std::array<bool, kPointSlots + 1> known_{};
    std::array<TValue, kPointSlots + 1> memo_{};
};

// Everything one batch evaluation shares between the frames it runs: the
// environment, the current batch, the row storage, the operand stack, the rows
// computed once per batch (points that follow the parameter, sines and cosines
// of the parameter row) and the evaluation bounds.
class BatchContext {
public:
    explicit BatchContext(FormulaEnvironment& environment);

    void Begin(const Real* values, int count, int parameter);
    void End();

    // G with the given argument rows (x, y, z, w), each element snapped as a
    // result unless the caller snaps them itself (SnappedCopy).
    Row EvaluateRow(const TVortanfunction& G, const Row* args, bool snap = true);
    // G one value at a time: the fallback for formulas with loop constructs.
    Row ElementwiseRow(const TVortanfunction& G, const Row* args);
    // The numerical derivative (order 1 or 2) of user function f in its first argument.
    Row DerivativeRow(int order, const TVortanfunction& f, const Row* args);
    // The position of point figure number over the batch.
    Row PointRow(int number);
    bool PointFollows(int number);
    // A parameter's value: the batch row for the batch parameter.
    Row ParameterRow(int slot);
    // sin or cos of a row that stays put for the whole batch, computed once;
    // with both true, the other one is computed alongside.
    Row TrigonometricRow(int code, const Row& source, bool both);

    RowStorage* Acquire();
    void Release(const Row& row) { pool_.Release(row); }
    // Counts evaluation units as the single-value evaluator does; false (and the
    // batch aborted) beyond its budget.
    bool Charge(std::int64_t units);
    // True (and the batch aborted) when even the cheapest way through G and the
    // user functions it calls exceeds what is left of the budget.
    bool ExceedsBudget(const TVortanfunction& G);
    void Abort() { aborted_ = true; }
    void GiveUp() { exhausted_ = true; }
    bool Stopped() const { return aborted_ || exhausted_; }
    bool Aborted() const { return aborted_; }
    bool Exhausted() const { return exhausted_; }

    // The operand stack shared by nested frames.
    Row* StackSlots() { return stack_.data(); }
    int& StackTop() { return stackTop_; }
    int StackCapacity() const { return static_cast<int>(stack_.size()); }

    FormulaEnvironment& env;
    ElementEnvironment elementEnvironment;
    Evaluator single;   // memoised points and whole-batch values
    Evaluator element;  // the value-at-a-time fallback
    Real horizontalRange = 10;
    const Real* values = nullptr;
    int count = 0;       // values in the batch (n + 1)
    int parameter = -1;  // slot that takes the values, -1 for none
    bool degrees = false;

private:
    struct TrigonometricEntry {
        const Real* source = nullptr;
        RowStorage* sine = nullptr;
        RowStorage* cosine = nullptr;
        RowKind sineKind = RowKind::Scalars;
        RowKind cosineKind = RowKind::Scalars;
    };
    enum class Follows : std::uint8_t { Unknown, No, Yes };

    Row StencilRow(const TVortanfunction& f, const Row* args, int offset, Real h);
    void CombineDerivatives(int order, const Row* samples, Real h, const Row& x, RowStorage* out, bool* retry,
                            bool secondAttempt);
    std::int64_t MinimumUnits(const TVortanfunction& G, int depth);
    std::int64_t FunctionUnits(int number, int depth);
    Row RowOf(RowStorage* storage, RowKind kind) const;
    Row ComputeTrigonometric(TrigonometricEntry& entry, int code, const Row& source, bool both);

    RowPool pool_;
    std::vector<Row> stack_;
    int stackTop_ = 0;
    int depth_ = 0;
    int parameterCode_ = 0;
    std::int64_t units_ = 0;
    bool aborted_ = false;
    bool exhausted_ = false;
    Real firstDerivativeStep_ = 0;
    std::array<Follows, kPointSlots + 1> follows_{};
    std::array<Row, kPointSlots + 1> pointRows_{};
    std::array<bool, kPointSlots + 1> pointReady_{};
    std::array<TrigonometricEntry, 4> trigonometric_{};
    std::array<std::int64_t, 9> functionUnits_{};  // MinimumUnits of user functions 1-8, -1 when not yet known
};

// Whether G must be evaluated one value at a time (it has loop constructs).
bool NeedsElementwise(const TVortanfunction& G);

}  // namespace vortan::detail
