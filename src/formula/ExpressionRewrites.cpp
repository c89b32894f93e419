#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

constexpr int kEnd = TokenList::kEnd;

// The next comparison at the same depth before the group, the argument or the
// condition (and/or) ends; kEnd when there is none.
int NextChainedComparison(const TokenList& s, int comparison) {
    for (int n = s.Next(comparison); n != kEnd; n = s.Next(n)) {
        const int c = s.Code(n);
        if (c == tok::LParen) n = s.Match(n);
        else if (c == tok::RParen || c == tok::Comma || c == tok::And || c == tok::Or) return kEnd;
        else if (IsComparison(c)) return n;
    }
    return kEnd;
}

// Copies first..last before target, pairing the copied brackets; returns the number of tokens copied.
std::size_t CopyBefore(TokenList& s, int first, int last, int target) {
    std::vector<int> open;
    std::size_t copied = 0;
    for (int n = first; n != s.Next(last); n = s.Next(n), ++copied) {
        const int copy = s.InsertBefore(target, s.Code(n));
        if (s.Code(n) == tok::LParen) open.push_back(copy);
        if (s.Code(n) == tok::RParen && !open.empty()) {
            s.Pair(open.back(), copy);
            open.pop_back();
        }
    }
    return copied;
}

bool IsImplicitLeftFactor(int c) { return c == tok::RParen || IsNamedValue(c) || IsConstant(c) || IsPostfix(c); }

bool IsImplicitRightFactor(int c) {
    return c == tok::LParen || IsNamedValue(c) || IsPoint(c) || IsPrefixFunction(c);
}

// The start of the group that encloses n (after its "("), or the first node.
int EnclosingGroupStart(const TokenList& s, int n) {
    int q = s.Prev(n);
    while (q != kEnd && s.Code(q) != tok::LParen) q = s.Code(q) == tok::RParen ? s.Prev(s.Match(q)) : s.Prev(q);
    return s.Next(q);
}

}  // namespace

void NormToLen(TokenList& s) {
    for (int n = s.First(); n != kEnd; n = s.Next(n))
        if (s.Code(n) == tok::Norm) s.SetCode(n, tok::Len);
}

// a<x<b is a<x and x<b. Nested chains copy chains, so the copying is bounded.
bool ChainComparisons(TokenList& s, CompileState& st) {
    const std::size_t allowance = s.Size() + kChainCopyAllowance;
    std::size_t copied = 0;
    for (int n = s.First(); n != kEnd; n = s.Next(n)) {
        if (!IsComparison(s.Code(n))) continue;
        const int next = NextChainedComparison(s, n);
        if (next == kEnd) continue;
        s.InsertBefore(next, tok::And);
        if (s.Next(n) != s.Prev(next)) copied += CopyBefore(s, s.Next(n), s.Prev(s.Prev(next)), next);
        if (copied > allowance) return st.Fail(CompileError::TooDeeplyNested);
    }
    return true;
}

// sin^E A becomes E % (sin A): the power of the function value.
void RewriteTrigonometricPowers(TokenList& s) {
    for (int f : NodesWhere(s, [](int c) { return T().trigonometric.InSet(c); })) {
        const int power = s.Next(f);
        const int exponent = s.Next(power);
        if (s.Code(power) != tok::Pow || s.Code(exponent) != tok::LParen) continue;
        const int argument = s.Next(s.Match(exponent));
        if (s.Code(argument) != tok::LParen) continue;
        s.MoveBefore(exponent, s.Match(exponent), f);
        s.SetCode(power, tok::PowRev);
        s.MoveBefore(power, power, f);
        s.Pair(s.InsertBefore(f, tok::LParen), s.InsertAfter(s.Match(argument), tok::RParen));
    }
}

// Condition mode: L op R becomes (L-(R) op 0)-1, which is 0 when the condition holds.
void RewriteCondition(TokenList& s) {
    int depth = 0;
    int op = kEnd;
    for (int n = s.First(); n != kEnd; n = s.Next(n)) {
        const int c = s.Code(n);
        if (c == tok::LParen) ++depth;
        else if (c == tok::RParen) --depth;
        else if (depth == 0 && IsComparison(c)) op = n;
    }
    if (op == kEnd) return;
    const int outer = s.InsertBefore(s.First(), tok::LParen);
    s.InsertBefore(op, tok::Minus);
    const int right = s.InsertBefore(op, tok::LParen);
    s.MoveAfter(op, s.Last());
    s.Pair(right, s.InsertBefore(op, tok::RParen));
    s.InsertAfter(op, Const(0));
    s.Pair(outer, s.InsertBefore(kEnd, tok::RParen));
    s.InsertBefore(kEnd, tok::Minus);
    s.InsertBefore(kEnd, Const(1));
}

void BracketPostfixOperators(TokenList& s) {
    for (int op : NodesWhere(s, IsPostfix)) {
        const int before = s.Prev(op);
        const int first = s.Code(before) == tok::RParen ? s.Match(before) : EnclosingGroupStart(s, op);
        s.Enclose(first, op);
    }
}

void InsertImplicitMultiplication(TokenList& s) {
    for (int n = s.First(); n != kEnd; n = s.Next(n))
        if (IsImplicitLeftFactor(s.Code(n)) && IsImplicitRightFactor(s.Code(s.Next(n)))) s.InsertAfter(n, tok::Dot);
}

}  // namespace vortan::compiler
