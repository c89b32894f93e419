#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

constexpr int kEnd = TokenList::kEnd;

bool CanEndLeftOperand(int c) { return c != 0 && c != tok::LParen && c != tok::Comma && !IsBinary(c); }
bool CanBeRightOperand(int c) { return c != 0 && c != tok::RParen && c != tok::Comma && !IsBinary(c); }

// Moves op behind its right operand and brackets (left right op); returns the
// node after which the scan goes on. An operator without a left operand stays
// where it is: the evaluator reads the missing operand as undefined.
int FinishOperator(TokenList& s, int op, int rightLast) {
    const int leftLast = s.Prev(op);
    int leftFirst;
    if (s.Code(leftLast) == tok::RParen) leftFirst = s.Match(leftLast);
    else if (CanEndLeftOperand(s.Code(leftLast))) leftFirst = leftLast;
    else return rightLast;
    s.MoveAfter(op, rightLast);
    return s.Enclose(leftFirst, op);
}

// One precedence level, left to right. A bracketed right operand is converted
// before its operator moves; the pending operators stand in for the recursion
// into it, so that deep nesting cannot exhaust the call stack.
void ConvertLevel(TokenList& s, const TTokenSet& level) {
    struct Pending {
        int op;
        int close;
    };
    std::vector<Pending> pending;
    int n = s.First() == kEnd ? kEnd : s.Next(s.First());
    while (n != kEnd) {
        if (!pending.empty() && n == pending.back().close) {
            const Pending p = pending.back();
            pending.pop_back();
            n = s.Next(FinishOperator(s, p.op, p.close));
            continue;
        }
        const int right = s.Next(n);
        if (level.InSet(s.Code(n)) && s.Code(right) == tok::LParen) {
            pending.push_back({n, s.Match(right)});
            n = s.Next(right);
        } else if (level.InSet(s.Code(n)) && CanBeRightOperand(s.Code(right))) {
            n = s.Next(FinishOperator(s, n, right));
        } else {
            n = s.Next(n);
        }
    }
}

TTokenSet Level(std::initializer_list<int> codes) {
    TTokenSet set;
    for (int c : codes) set.Include(c);
    return set;
}

}  // namespace

void ConvertBinaryOperators(TokenList& s) {
    static const TTokenSet kLevels[] = {
        Level({tok::Pow, tok::PowRev}),
        Level({tok::Cross, tok::Dot, tok::Div, tok::Mod}),
        Level({tok::Plus, tok::Minus}),
        Level({tok::Ge, tok::Le, tok::Ne, tok::Gt, tok::Lt, tok::Eq, tok::NoRule}),
        Level({tok::And, tok::Or}),
    };
    for (const TTokenSet& level : kLevels) ConvertLevel(s, level);
}

std::u16string ExecutableForm(const TokenList& s) {
    std::u16string exec;
    exec.reserve(s.Size());
    for (int n = s.First(); n != kEnd; n = s.Next(n)) {
        const int c = s.Code(n);
        if (c != tok::LParen && c != tok::RParen && c != tok::Comma) exec.push_back(static_cast<char16_t>(c));
    }
    return exec;
}

}  // namespace vortan::compiler
