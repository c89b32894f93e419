#include <algorithm>

#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

constexpr int kEnd = TokenList::kEnd;
constexpr int kUserFunctionArguments = 5;  // derivative order and x, y, z, w
constexpr int kMaxArgumentCount = 22;

// The argument group that a function moved behind its arguments closes, or kEnd.
int GroupBefore(const TokenList& s, int n) {
    const int close = s.Prev(n);
    return s.Code(close) == tok::RParen ? close : kEnd;
}

// Appends an argument before the ")" of the group.
void AppendArgument(TokenList& s, int close, int constant) {
    if (s.Next(s.Match(close)) != close) s.InsertBefore(close, tok::Comma);
    s.InsertBefore(close, constant);
}

// (a, b) becomes (b, a).
void SwapArguments(TokenList& s, int open) {
    const int comma = TopLevelCommas(s, open).front();
    const int close = s.Match(open);
    const int firstOfLeft = s.Next(open);
    if (s.Next(comma) != close) s.MoveBefore(s.Next(comma), s.Prev(close), firstOfLeft);
    if (firstOfLeft != comma) s.MoveBefore(comma, comma, firstOfLeft);
}

int RequiredLoopArguments(int loop) { return loop == tok::Cof || loop == tok::Sol ? 2 : 4; }

// (v, a, b, body)Sum becomes (v, a, b)Sum(body)Send.
void SplitBody(TokenList& s, int loop, int close) {
    const int open = s.Match(close);
    const int lastComma = TopLevelCommas(s, open).back();
    s.SetCode(lastComma, tok::RParen);
    s.Pair(open, lastComma);
    s.MoveAfter(loop, lastComma);
    s.Pair(s.InsertAfter(loop, tok::LParen), close);
    s.InsertAfter(close, tok::Send);
}

}  // namespace

// f''(x) is f(2,x): the derivative order is the first argument of every user-function call.
void InsertDerivativeOrders(TokenList& s) {
    for (int f : NodesWhere(s, IsUserFunction)) {
        int order = 0;
        if (IsMark(s.Code(s.Next(f)))) {
            order = s.Code(s.Next(f)) == tok::DoublePrime ? 2 : 1;
            s.Erase(s.Next(f));
        }
        const int open = s.Next(f);
        if (s.Code(open) != tok::LParen) continue;
        s.InsertAfter(open, tok::Comma);
        s.InsertAfter(open, Const(order));
    }
}

// The body of sol and cof is evaluated by the loop, so it goes last: sol(n, equation)
// with n = 1 by default, cof(n, expression).
void ArrangeSolveAndCoefficient(TokenList& s) {
    for (int n : NodesWhere(s, [](int c) { return c == tok::Sol || c == tok::Cof; })) {
        const int open = s.Next(n);
        if (s.Code(open) != tok::LParen) continue;
        const int count = ArgumentCount(s, open);
        if (count == 2) {
            SwapArguments(s, open);
        } else if (count == 1 && s.Code(n) == tok::Sol) {
            s.InsertAfter(open, tok::Comma);
            s.InsertAfter(open, Const(1));
        }
    }
}

void MoveFunctionsBehindArguments(TokenList& s) {
    for (int n : NodesWhere(s, IsFunctionOrLoop))
        if (s.Code(s.Next(n)) == tok::LParen) s.MoveAfter(n, s.Match(s.Next(n)));
}

void AddDefaultCellColumn(TokenList& s) {
    for (int n : NodesWhere(s, [](int c) { return c == tok::Cells || c == tok::CellsP; })) {
        const int close = GroupBefore(s, n);
        if (close != kEnd && ArgumentCount(s, s.Match(close)) == 1) AppendArgument(s, close, Const(1));
    }
}

void AddArgumentCounts(TokenList& s) {
    for (int n : NodesWhere(s, [](int c) { return IsUserFunction(c) || IsClassR(c); })) {
        const int close = GroupBefore(s, n);
        if (close == kEnd) continue;
        const int count = ArgumentCount(s, s.Match(close));
        if (IsClassR(s.Code(n))) {
            AppendArgument(s, close, Const(std::min(count, kMaxArgumentCount)));
            continue;
        }
        for (int i = count; i < kUserFunctionArguments; ++i) AppendArgument(s, close, Const(0));
    }
}

bool BuildLoopBodies(TokenList& s, CompileState& st) {
    for (int loop : NodesWhere(s, IsLoop)) {
        const int close = GroupBefore(s, loop);
        const int count = close == kEnd ? 0 : ArgumentCount(s, s.Match(close));
        const int required = RequiredLoopArguments(s.Code(loop));
        if (count < required) return st.Fail(CompileError::LoopTooFewArguments, TokenName(s.Code(loop)));
        if (count > required) return st.Fail(CompileError::LoopTooManyArguments, TokenName(s.Code(loop)));
        SplitBody(s, loop, close);
    }
    return true;
}

}  // namespace vortan::compiler
