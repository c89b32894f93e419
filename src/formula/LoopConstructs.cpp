// Sum, Product, Intgr, cof and sol: the constructs whose body follows their
// token in ExecType and ends with Send.
#include <cmath>
#include <memory>

#include "formula/EvaluationFrame.h"
#include "formula/Operators.h"
#include "formula/PolynomialCoefficients.h"
#include "formula/TokenTable.h"

namespace vortan::detail {

namespace {

// The integral uses 10 equal subintervals with five Gauss nodes each, so the body runs 50 times.
constexpr int kIntegralSubintervals = 10;
constexpr int kGaussNodes = 5;

// Five-point Gauss-Legendre nodes on [-1, 1] in increasing order (index 1-5) and their weights.
struct GaussLegendre {
    // Index 0 is unused, so loop.node 1..5 indexes directly.
    Real node[kGaussNodes + 1];
    Real weight[kGaussNodes + 1];
};

GaussLegendre MakeGaussLegendre() {
    const Real root70 = std::sqrt(70.0L);
    const Real inner = std::sqrt((35 - 2 * root70) / 63);
    const Real outer = std::sqrt((35 + 2 * root70) / 63);
    const Real innerWeight = (322 + 13 * root70) / 900;
    const Real outerWeight = (322 - 13 * root70) / 900;
    return GaussLegendre{{0, -outer, -inner, 0, inner, outer},
                         {0, outerWeight, innerWeight, 128.0L / 225, innerWeight, outerWeight}};
}

// Computed once, at static initialisation.
const GaussLegendre kGauss = MakeGaussLegendre();

// The accumulator takes the dimension of the first body value; a scalar keeps
// only its first component, and the dimensions that are never defined make it undefined.
TValue WithDimension(const TValue& accumulator, std::uint8_t dimension) {
    switch (dimension) {
        // A scalar keeps only the value, and SZero turns the accumulator into the universal zero.
        case DimScalar: return Scalar(accumulator.value);
        case DimVector: return accumulator;
        case DimSZero: return UniversalZero();
        default: return Undefined(dimension);
    }
}

int VariableIndex(const TValue& v) {
    long long index = 0;
    // The variable must round to an integer in −1..14; anything else gives kNoVariable, and the
    // limits count as undefined.
    if (!IsDefinedScalar(v) || !RoundedInteger(v.value, index) || index < -1 || index > 14) return kNoVariable;
    return static_cast<int>(index);
}

bool IsLoopConstruct(int code) {
    return code == tok::Sum || code == tok::Product || code == tok::Intgr || code == tok::Cof || code == tok::Sol;
}

}  // namespace

LoopState* EvaluationFrame::NewLoop(LoopKind kind) {
    // Too many nested loops fail the whole frame.
    if (loops_.full()) {
        failed_ = true;
        return nullptr;
    }
    LoopState& loop = loops_.push(LoopState{});
    loop.kind = kind;
    // pc_ is just after the loop token here, where every pass restarts.
    loop.bodyStart = pc_;
    loop.count = 0;
    loop.node = 1;
    return &loop;
}

void EvaluationFrame::OpenCountingLoop(LoopKind kind) {
    // Upper was pushed last, so it is popped first.
    const TValue upper = Pop();
    const TValue lower = Pop();
    const TValue variable = Pop();
    LoopState* loop = NewLoop(kind);
    if (loop == nullptr) return;
    // Sum starts at 0 and Product at 1 in every component, and WithDimension fits this to the
    // first body value.
    loop->accumulator = kind == LoopKind::Sum ? Vector(0, 0, 0) : Vector(1, 1, 1);
    loop->variable = VariableIndex(variable);
    loop->limitsDefined = IsDefinedScalar(lower) && IsDefinedScalar(upper) && loop->variable != kNoVariable;
    loop->upper = upper.value;
    // An undefined lower limit already makes limitsDefined false; this start value only binds the
    // variable for the single pass before the undefined result.
    loop->current = lower.effective ? lower.value : upper.value - 10;
    // saved is put back by CloseLoop or RestoreOpenLoops.
    loop->saved = VariableValue(loop->variable);
    Bind(loop->variable, loop->current);
}

void EvaluationFrame::OpenIntegral() {
    const TValue upper = Pop();
    const TValue lower = Pop();
    const TValue variable = Pop();
    LoopState* loop = NewLoop(LoopKind::Intgr);
    if (loop == nullptr) return;
    loop->accumulator = Vector(0, 0, 0);
    loop->variable = VariableIndex(variable);
    loop->limitsDefined = IsDefinedScalar(lower) && IsDefinedScalar(upper) && loop->variable != kNoVariable;
    // Example: limits 0 and 2 give halfWidth 0.1, first midpoint 0.1, and a first sample near 0.1
    // − 0.1·0.906 ≈ 0.009.
    loop->halfWidth = (upper.value - lower.value) / (2 * kIntegralSubintervals);
    loop->midpoint = lower.value + loop->halfWidth;
    loop->current = loop->midpoint + loop->halfWidth * kGauss.node[1];
    loop->saved = VariableValue(loop->variable);
    Bind(loop->variable, loop->current);
}

// A Send without an open loop can only come from the typed word; it does nothing.
void EvaluationFrame::Send() {
    if (loops_.empty()) return;
    const TValue v = Pop();
    LoopState& loop = loops_.top();
    if (loop.kind == LoopKind::Intgr)
        SendIntegral(loop, v);
    else
        SendCounting(loop, v);
}

void EvaluationFrame::SendCounting(LoopState& loop, const TValue& v) {
    if (loop.count == 0) loop.accumulator = WithDimension(loop.accumulator, v.dimension);
    ++loop.count;
    // With undefined limits, the first pass closes the loop with an undefined result.
    if (!loop.limitsDefined) return CloseLoop(Undefined(v.dimension));
    // If lower exceeds upper, the single pass adds nothing, leaving the empty sum or product.
    // Example: Sum from 1 to 3 accumulates at 1, 2 and 3 and closes when current reaches 4.
    if (loop.current <= loop.upper)
        loop.accumulator =
            loop.kind == LoopKind::Sum ? op::Plus(loop.accumulator, v) : op::Dot(loop.accumulator, v);
    loop.current += 1;
    Bind(loop.variable, loop.current);
    if (loop.current <= loop.upper) {
        // Jumps back so the body runs again with the new binding.
        pc_ = loop.bodyStart;
        return;
    }
    CloseLoop(loop.accumulator);
}

// Undefined samples are skipped: an integrand may be undefined at isolated points.
void EvaluationFrame::SendIntegral(LoopState& loop, const TValue& v) {
    if (!loop.limitsDefined) return CloseLoop(Undefined(v.dimension));
    // The first sample fixes the dimension even when the limits are defined.
    if (loop.count == 0 && loop.node == 1) loop.accumulator = WithDimension(loop.accumulator, v.dimension);
    if (v.effective)
        loop.accumulator = op::Plus(loop.accumulator, op::Dot(Scalar(kGauss.weight[loop.node]), v));
    // After the fifth node, the midpoint moves to the next subinterval.
    if (++loop.node > kGaussNodes) {
        loop.node = 1;
        ++loop.count;
        loop.midpoint += 2 * loop.halfWidth;
    }
    if (loop.count < kIntegralSubintervals) {
        loop.current = loop.midpoint + loop.halfWidth * kGauss.node[loop.node];
        Bind(loop.variable, loop.current);
        pc_ = loop.bodyStart;
        return;
    }
    // Each subinterval maps [−1, 1] onto a width of 2·halfWidth, so the weighted sum is scaled by
    // halfWidth.
    CloseLoop(op::Dot(Scalar(loop.halfWidth), loop.accumulator));
}

void EvaluationFrame::CloseLoop(const TValue& result) {
    const TValue value = result;  // result may refer into the loop state about to be dropped
    // The variable is restored before the result is pushed.
    Restore(loops_.top());
    loops_.drop(1);
    Push(value);
}

void EvaluationFrame::CoefficientConstruct(bool solve) {
    const TValue n = Pop();
    std::size_t send = 0;
    // Without a matching Send, the rest of the formula is skipped and the result is undefined.
    if (!FindMatchingSend(send)) {
        pc_ = end_;
        return Push(Undefined());
    }
    const std::size_t bodyStart = pc_;
    // The body is not run inline; execution continues after its Send.
    pc_ = send + 1;
    if (!IsDefinedScalar(n)) return Push(Undefined());
    auto body = std::make_unique<TVortanfunction>();
    // The body becomes a formula of its own and carries the parent's constants, so constant
    // references inside it still resolve.
    body->ExecType.assign(formula_.ExecType, bodyStart, send - bodyStart);
    body->constvalueList = formula_.constvalueList;
    body->Lastconst = formula_.Lastconst;
    if (solve)
        Push(Nested(SolutionOf(evaluator_, *body, n.value, args_[1], args_[2], args_[3])));
    else
        Push(Nested(CoefficientOf(evaluator_, *body, n.value)));
}

bool EvaluationFrame::FindMatchingSend(std::size_t& position) const {
    int open = 0;
    for (std::size_t i = pc_; i < end_; ++i) {
        const int code = code_[i];
        // Each nested loop construct uses up one Send before the matching one.
        if (IsLoopConstruct(code)) {
            ++open;
        } else if (code == tok::Send) {
            if (open == 0) {
                position = i;
                return true;
            }
            --open;
        }
    }
    return false;
}

// Intgr binds the frame's own x or y argument for the indices -1 and 0; the
// parameters 1-14 live in the environment.
TValue EvaluationFrame::VariableValue(int variable) const {
    // Index −1 maps to args_[0] and index 0 to args_[1].
    if (variable == -1 || variable == 0) return args_[variable + 1];
    if (variable == kNoVariable) return Undefined();
    return Scalar(env_.ParameterValue(variable));
}

void EvaluationFrame::Bind(int variable, Real value) {
    if (variable == -1 || variable == 0)
        args_[variable + 1] = Scalar(value);
    else if (variable != kNoVariable)
        env_.SetParameterValue(variable, value);
}

void EvaluationFrame::Restore(const LoopState& loop) {
    // Only the value is written back for a parameter, since the environment stores Reals.
    if (loop.variable == -1 || loop.variable == 0)
        args_[loop.variable + 1] = loop.saved;
    else if (loop.variable != kNoVariable)
        env_.SetParameterValue(loop.variable, loop.saved.value);
}

// Innermost first, so a parameter bound by several nested loops ends with its original value.
void EvaluationFrame::RestoreOpenLoops() {
    while (!loops_.empty()) {
        Restore(loops_.top());
        loops_.drop(1);
    }
}

}  // namespace vortan::detail
