#pragma once

#include <cstddef>
#include <cstdint>

#include "formula/Evaluator.h"
#include "formula/FixedStack.h"
#include "formula/TokenDispatch.h"

namespace vortan::detail {

inline constexpr int kStackSize = 100;
inline constexpr int kMaxLoops = 30;
inline constexpr int kMaxArguments = 22;  // of a class-r function
inline constexpr int kNoVariable = 99;    // loop index that binds nothing

enum class LoopKind : std::uint8_t { Sum, Product, Intgr };

// One open Sum, Product or Intgr.
struct LoopState {
    LoopKind kind;
    int variable;           // -1 x, 0 y, 1-14 a parameter, kNoVariable
    std::size_t bodyStart;  // position of the first token of the body
    long long count;        // completed iterations or completed subintervals
    int node;               // Intgr: current Gauss node 1-5
    Real current;           // value of the bound variable
    Real upper;
    Real halfWidth;         // Intgr: half a subinterval
    Real midpoint;          // Intgr: midpoint of the current subinterval
    bool limitsDefined;
    TValue saved;           // the bound variable's value before the loop
    TValue accumulator;
};

// One run of the stack machine over one formula: the operand stack, the open
// loops and the four arguments. Recursion through user functions, points and
// cof/sol bodies creates a new frame through the Evaluator.
class EvaluationFrame {
public:
    EvaluationFrame(Evaluator& evaluator, const TVortanfunction& F, const TValue& x, const TValue& y, const TValue& z,
                    const TValue& w);
    // As EvaluateAt binds them: y a scalar, z = w = 0.
    EvaluationFrame(Evaluator& evaluator, const TVortanfunction& F, const TValue& x, Real y);

    // Writes the formula's value into result field by field: the callers' results
    // are then stored by the x87 unit alone (see CopyInto).
    void Run(TValue& result);

private:
    [[gnu::always_inline]] inline void Execute(TokenOp op, int code);
    void Push(const TValue& v);
    void PushScalar(Real v);
    TValue Pop() { return stack_.empty() ? Undefined() : stack_.pop(); }
    template <class Operator>
    void Binary(Operator apply);
    template <Real (*OnScalars)(Real, Real), TValue (*General)(const TValue&, const TValue&)>
    void Arithmetic();
    void Unary(int code);
    Real Trigonometric(int code, Real x);
    void Charge(std::int64_t units);
    TValue Nested(const TValue& result);
    TValue Fail();

    void PointByNumber();
    void StepSize();
    void Ternary(int code);
    bool VectorBracketsInPlace();
    void UserFunctionCall(int code);
    void VariadicCall(int code);

    // Loop constructs (LoopConstructs.cpp).
    void OpenCountingLoop(LoopKind kind);
    void OpenIntegral();
    void Send();
    void SendCounting(LoopState& loop, const TValue& v);
    void SendIntegral(LoopState& loop, const TValue& v);
    void CloseLoop(const TValue& result);
    void CoefficientConstruct(bool solve);
    bool FindMatchingSend(std::size_t& position) const;
    LoopState* NewLoop(LoopKind kind);
    TValue VariableValue(int variable) const;
    void Bind(int variable, Real value);
    void Restore(const LoopState& loop);
    void RestoreOpenLoops();

    Evaluator& evaluator_;
    FormulaEnvironment& env_;
    const TVortanfunction& formula_;
    const char16_t* code_;
    std::size_t end_;
    std::size_t pc_ = 0;
    TValue args_[4];
    bool failed_ = false;
    // sin and cos of the same argument are computed together when the formula
    // takes both of some name (found at the first of them): the last pair is kept.
    enum class Sharing : std::uint8_t { Unknown, No, Yes };
    Sharing trigonometricSharing_ = Sharing::Unknown;
    bool trigonometricKept_ = false;
    Real trigonometricArgument_;  // these three are read only once kept
    Real keptSine_;
    Real keptCosine_;
    FixedStack<TValue, kStackSize> stack_;
    FixedStack<LoopState, kMaxLoops> loops_;
};

// True when F takes sin and cos of the same name or constant, as in (s cos t, s sin t, ...).
bool SharesTrigonometricArguments(const TVortanfunction& F);

}  // namespace vortan::detail
