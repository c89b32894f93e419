/*
 * Runs one compiled formula's token string over rows. Each token is charged one unit and
 * dispatched through TokenOps. Its handler pops operand rows from this frame's window of the
 * context's shared stack, calls a row kernel, and pushes the result. The window starts at the
 * stack top when the frame is built, and frames for user function calls sit above it. The
 * destructor releases leftover rows and restores the top, so frames end in reverse order of
 * creation. Operands are released through Drop unless the result reuses their storage.
 */
#include "formula/BatchFrame.h"

#include "formula/BatchKernels.h"
#include "formula/TokenTable.h"

namespace vortan::detail {

BatchFrame::BatchFrame(BatchContext& ctx, const TVortanfunction& F, const Row* args)
    : ctx_(ctx),
      formula_(F),
      args_(args),
      slots_(ctx.StackSlots()),
      base_(ctx.StackTop()),
      sineAndCosine_(WantsSineAndCosine()) {}

BatchFrame::~BatchFrame() {
    while (size_ > 0) ctx_.Release(Pop());
    ctx_.StackTop() = base_;
}

// When both tokens appear anywhere in the formula, UnaryRow is asked to compute the other
// alongside, so the second call finds it cached.
bool BatchFrame::WantsSineAndCosine() const {
    const std::u16string& code = formula_.ExecType;
    return code.find(static_cast<char16_t>(tok::Sin)) != std::u16string::npos &&
           code.find(static_cast<char16_t>(tok::Cos)) != std::u16string::npos;
}

Row BatchFrame::Run(bool snap) {
    const std::size_t end = formula_.ExecType.size();
    // An empty formula gives undefined.
    if (end == 0) return UniformRow(Undefined());
    const char16_t* code = formula_.ExecType.data();
    const TokenOp* dispatch = TokenOps();
    for (std::size_t pc = 0; pc < end && !ctx_.Stopped(); ++pc) {
        const unsigned c = code[pc];
        if (!ctx_.Charge(1)) break;
        // Codes beyond the dispatch table count as None and are skipped after being charged.
        Execute(c < kDispatchedCodes ? dispatch[c] : TokenOp::None, static_cast<int>(c));
    }
    if (ctx_.Stopped()) return UniformRow(Undefined());
    // Leftover rows below the result are released by the destructor.
    const Row result = Pop();
    if (!snap) return result;
    const Row snapped = SnappedRow(ctx_, result);
    Drop(result, snapped);
    return snapped;
}

// Overflowing the window is what overflows the single-value stack: the whole
// evaluation fails. Running out of the shared stack only means this batch is
// done one value at a time instead.
void BatchFrame::Push(const Row& row) {
    if (size_ >= kStackSize) {
        ctx_.Release(row);
        return ctx_.Abort();
    }
    if (base_ + size_ >= ctx_.StackCapacity()) {
        ctx_.Release(row);
        return ctx_.GiveUp();
    }
    slots_[base_ + size_++] = row;
    ctx_.StackTop() = base_ + size_;
}

Row BatchFrame::Pop() {
    // An empty window yields undefined, so a missing operand makes the result undefined instead of
    // reading below this frame.
    if (size_ == 0) return UniformRow(Undefined());
    const Row row = slots_[base_ + --size_];
    ctx_.StackTop() = base_ + size_;
    return row;
}

void BatchFrame::Drop(const Row& operand, const Row& result) {
    // Rows without owned storage, and storage the result reuses, are left alone.
    if (operand.owned != nullptr && operand.owned != result.owned) ctx_.Release(operand);
}

void BatchFrame::Execute(TokenOp op, int code) {
    switch (op) {
        case TokenOp::None: case TokenOp::Send: return;
        case TokenOp::ArgX: return Push(Borrowed(args_[0]));
        case TokenOp::ArgY: return Push(Borrowed(args_[1]));
        case TokenOp::ArgZ: return Push(Borrowed(args_[2]));
        case TokenOp::ArgW: return Push(Borrowed(args_[3]));
        // ParamA maps to slot 1.
        case TokenOp::Parameter: return Push(ctx_.ParameterRow(code - tok::ParamA + 1));
        case TokenOp::View: return Push(UniformRow(ctx_.env.ViewValue(code)));
        case TokenOp::Pi: return Push(UniformRow(Scalar(kPi)));
        case TokenOp::E: return Push(UniformRow(Scalar(kE)));
        case TokenOp::SZero: return Push(UniformRow(UniversalZero()));
        case TokenOp::CellColumn: return Push(UniformRow(Scalar(ctx_.env.CurrentCellColumn())));
        case TokenOp::CellRow: return Push(UniformRow(Scalar(ctx_.env.CurrentCellRow())));
        case TokenOp::Point: return Push(ctx_.PointRow(PointNumber(code)));
        case TokenOp::Constant: return Push(UniformRow(formula_.constant(ConstNumber(code))));
        case TokenOp::Unary: return Unary(code);
        case TokenOp::PointByNumber: return PointByNumber();
        case TokenOp::StepSize: return StepSize();
        case TokenOp::Ternary: return Ternary(code);
        case TokenOp::UserFunction: return UserFunctionCall(code);
        case TokenOp::Variadic: return Variadic(code);
        // formulas with loop constructs never reach a frame
        case TokenOp::Sum: case TokenOp::Product: case TokenOp::Intgr: case TokenOp::Cof: case TokenOp::Sol:
            return ctx_.GiveUp();
        // Every other operation kind goes through BinaryRow. Only TokenOp::Binary pays kCallUnits
        // there, while the other kinds pay just the token's unit.
        default: return Binary(op, code);
    }
}

void BatchFrame::Binary(TokenOp op, int code) {
    if (op == TokenOp::Binary && !ctx_.Charge(kCallUnits)) return;
    // b is popped first because it was pushed last.
    const Row b = Pop();
    const Row a = Pop();
    const Row r = BinaryRow(ctx_, op, code, a, b);
    Drop(a, r);
    Drop(b, r);
    Push(r);
}

void BatchFrame::Unary(int code) {
    if (!ctx_.Charge(kCallUnits)) return;
    const Row a = Pop();
    const Row r = UnaryRow(ctx_, code, a, sineAndCosine_);
    Drop(a, r);
    Push(r);
}

void BatchFrame::Ternary(int code) {
    if (!ctx_.Charge(kCallUnits)) return;
    const Row c = Pop();
    const Row b = Pop();
    const Row a = Pop();
    const Row r = TernaryRow(ctx_, code, a, b, c);
    Drop(a, r);
    Drop(b, r);
    Drop(c, r);
    Push(r);
}

// The count is a constant of the compiled formula; one that varies along the row
// would take a different number of operands per element, so that batch is done
// one value at a time.
void BatchFrame::Variadic(int code) {
    const Row countRow = Pop();
    if (!countRow.IsUniform()) {
        ctx_.Release(countRow);
        return ctx_.GiveUp();
    }
    long long count = 0;
    const TValue& countValue = countRow.uniform;
    if (!IsDefinedScalar(countValue) || !RoundedInteger(countValue.value, count) || count < 0 ||
        count > kMaxArguments)
        return Push(UniformRow(Undefined()));
    // Each argument costs one more unit.
    if (!ctx_.Charge(kCallUnits + count)) return;
    const int n = static_cast<int>(count);
    Row args[kMaxArguments];
    // Example: a count of 3 with 2 rows in the window fills args[1] and args[2], and args[0] stays
    // a default Row.
    const int present = n < size_ ? n : size_;
    for (int i = present - 1; i >= 0; --i) args[n - present + i] = Pop();
    const Row r = VariadicRow(ctx_, code, args, n);
    for (int i = 0; i < n; ++i) Drop(args[i], r);
    Push(r);
}

void BatchFrame::UserFunctionCall(int code) {
    Row operands[4];
    // The four operands come off last-first, and the derivative order lies beneath them.
    for (int i = 3; i >= 0; --i) operands[i] = Pop();
    const Row order = Pop();
    const TVortanfunction* function = ctx_.env.UserFunction(UserFunctionNumber(code));
    long long n = -1;
    const bool valid = function != nullptr && order.IsUniform() && IsDefinedScalar(order.uniform) &&
                       RoundedInteger(order.uniform.value, n) && n >= 0 && n <= 2;
    // An order that varies along the row sends the batch elementwise, where each element can take
    // its own path. An order outside 0-2 gives undefined.
    if (function != nullptr && !order.IsUniform()) ctx_.GiveUp();
    Row r = UniformRow(Undefined());
    if (valid) {
        const Row args[4] = {Borrowed(operands[0]), Borrowed(operands[1]), Borrowed(operands[2]),
                             Borrowed(operands[3])};
        // Order 0 is the value, while 1 or 2 is the stencil derivative in x.
        r = n == 0 ? ctx_.EvaluateRow(*function, args) : ctx_.DerivativeRow(static_cast<int>(n), *function, args);
    }
    for (const Row& operand : operands) Drop(operand, r);
    Drop(order, r);
    Push(r);
}

void BatchFrame::PointByNumber() {
    const Row n = Pop();
    auto positionOf = [&](const TValue& v) {
        long long number = 0;
        if (!IsDefinedScalar(v) || !RoundedInteger(v.value, number)) return UniformRow(Undefined(DimVector));
        // Out-of-range numbers map to 0, and PointRow answers that with an undefined vector.
        return ctx_.PointRow(number < 1 || number > kPointSlots ? 0 : static_cast<int>(number));
    };
    Row r = UniformRow(Undefined());
    if (n.IsUniform())
        r = positionOf(n.uniform);
    else
        r = BuildRow(ctx_, ctx_.Acquire(), [&](int k) { return positionOf(n.At(k)).At(k); });
    Drop(n, r);
    Push(r);
}

void BatchFrame::StepSize() {
    const Row n = Pop();
    auto stepOf = [&](const TValue& v) {
        long long number = 0;
        // Steps exist only for slots 1-14. Other numbers give undefined.
        if (!IsDefinedScalar(v) || !RoundedInteger(v.value, number) || number < 1 || number > 14) return Undefined();
        return Scalar(ctx_.env.ParameterStep(static_cast<int>(number)));
    };
    Row r = UniformRow(Undefined());
    if (n.IsUniform())
        r = UniformRow(stepOf(n.uniform));
    else
        r = BuildRow(ctx_, OutputFor(ctx_, n), [&](int k) { return stepOf(n.At(k)); });
    Drop(n, r);
    Push(r);
}

}  // namespace vortan::detail
