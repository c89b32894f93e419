#pragma once

#include <cstddef>

#include "formula/BatchContext.h"
#include "formula/TokenDispatch.h"

namespace vortan::detail {

// One run of the batch stack machine over one formula without loop constructs:
// the same walk over ExecType as EvaluationFrame, with rows for values. Its
// operand stack is a window of the context's shared stack.
class BatchFrame {
public:
    BatchFrame(BatchContext& ctx, const TVortanfunction& F, const Row* args);
    ~BatchFrame();
    BatchFrame(const BatchFrame&) = delete;
    BatchFrame& operator=(const BatchFrame&) = delete;

    // The formula's value; with snap, rounded to integers element by element as
    // the result of a formula is (the caller may do that itself as it copies).
    Row Run(bool snap);

private:
    void Execute(TokenOp op, int code);
    void Push(const Row& row);
    Row Pop();
    void Drop(const Row& operand, const Row& result);
    void Binary(TokenOp op, int code);
    void Unary(int code);
    void Ternary(int code);
    void Variadic(int code);
    void UserFunctionCall(int code);
    void PointByNumber();
    void StepSize();
    bool WantsSineAndCosine() const;

    BatchContext& ctx_;
    const TVortanfunction& formula_;
    const Row* args_;
    Row* slots_;
    int base_;
    int size_ = 0;
    bool sineAndCosine_;
};

}  // namespace vortan::detail
