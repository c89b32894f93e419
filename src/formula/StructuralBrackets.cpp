#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

constexpr int kEnd = TokenList::kEnd;

// Visits every node in order while tracking the bracket depth, refusing a
// formula whose structure nests too deeply; this also bounds the rescanning of
// nested argument runs.
template <class Apply>
bool ForEachWithDepth(TokenList& s, CompileState& st, Apply apply) {
    int depth = 0;
    for (int n = s.First(); n != kEnd; n = s.Next(n)) {
        const int c = s.Code(n);
        if (c == tok::LParen && ++depth > kMaxStructuralDepth) return st.Fail(CompileError::TooDeeplyNested);
        if (c == tok::RParen) --depth;
        apply(n);
    }
    return true;
}

// A remaining space ends an implicit argument; one is appended so that every run ends.
void TrimSpaces(TokenList& s) {
    for (int n = s.First(); n != kEnd;) {
        const int next = s.Next(n);
        const int before = s.Code(s.Prev(n));
        const int after = s.Code(next);
        const bool glued = IsPostfix(after) || after == tok::Div || after == tok::Pow || IsPrefixFunction(before) ||
                           before == tok::Div || before == tok::Pow;
        if (s.Code(n) == tok::Space && glued) s.Erase(n);
        n = next;
    }
    s.InsertBefore(kEnd, tok::Space);
}

// (a, b) and (a, b, c) not following a function are vectors.
void MarkVectorLiterals(TokenList& s) {
    for (int open : NodesWhere(s, [](int c) { return c == tok::LParen; })) {
        const int before = s.Code(s.Prev(open));
        if (IsFunctionOrLoop(before) || IsMark(before)) continue;
        const int count = ArgumentCount(s, open);
        if (count == 2) s.InsertBefore(open, tok::CPS2);
        if (count == 3) s.InsertBefore(open, tok::CPS);
    }
}

// Square brackets are gone by now, so a point pair is always the vector VEC(P,Q).
void ExpandPointPairs(TokenList& s) {
    for (int n = s.Last(); n != kEnd; n = s.Prev(n)) {
        const int p = s.Prev(n);
        if (!IsPoint(s.Code(n)) || !IsPoint(s.Code(p))) continue;
        s.InsertBefore(p, tok::Vec);
        const int open = s.InsertBefore(p, tok::LParen);
        s.InsertAfter(p, tok::Comma);
        s.Pair(open, s.InsertAfter(n, tok::RParen));
        n = p;
    }
}

void ChooseLogarithms(TokenList& s) {
    for (int n = s.First(); n != kEnd; n = s.Next(n))
        if (s.Code(n) == tok::Log && s.Code(s.Next(n)) == tok::LParen && ArgumentCount(s, s.Next(n)) == 2)
            s.SetCode(n, tok::Log2);
}

void InsertFunctionMarkers(TokenList& s) {
    for (int n : NodesWhere(s, IsFunctionOrLoop)) {
        const int before = s.Code(s.Prev(n));
        if (!IsPrefixFunction(before) && before != tok::Div && before != tok::Pow && before != tok::Space)
            s.InsertBefore(n, tok::Marker);
    }
}

void RemoveFunctionMarkers(TokenList& s) {
    for (int n : NodesWhere(s, [](int c) { return c == tok::Marker; })) s.Erase(n);
}

// (function, its mark or exponent group, its argument group) becomes one operand.
void BracketApplications(TokenList& s) {
    for (int n : NodesWhere(s, IsFunctionOrLoop)) {
        int p = s.Next(n);
        if (IsUserFunction(s.Code(n)) && IsMark(s.Code(p))) p = s.Next(p);
        else if (s.Code(p) == tok::Pow && s.Code(s.Next(p)) == tok::LParen) p = s.Next(s.Match(s.Next(p)));
        if (s.Code(p) == tok::LParen) s.Enclose(n, s.Match(p));
    }
}

void BracketEachArgument(TokenList& s, int open) {
    std::vector<int> ends = TopLevelCommas(s, open);
    ends.push_back(s.Match(open));
    int start = open;
    for (int end : ends) {
        if (s.Next(start) == end) {
            const int emptyOpen = s.InsertBefore(end, tok::LParen);
            s.Pair(emptyOpen, s.InsertBefore(end, tok::RParen));
        } else {
            s.Enclose(s.Next(start), s.Prev(end));
        }
        start = end;
    }
}

void BracketVariadicArguments(TokenList& s) {
    for (int n : NodesWhere(s, IsClassR))
        if (s.Code(s.Next(n)) == tok::LParen) BracketEachArgument(s, s.Next(n));
}

// Postfix operators and "^" take as left operand an atom or the group before
// them, with the postfix operators already applied to it.
void BracketLeftOperands(TokenList& s) {
    for (int op : NodesWhere(s, [](int c) { return IsPostfix(c) || c == tok::Pow; })) {
        const int last = s.Prev(op);
        if (IsFunctionOrLoop(s.Code(last))) continue;
        int q = last;
        while (IsPostfix(s.Code(q)) || s.Code(q) == tok::Pow) q = s.Prev(q);
        const int first = s.Code(q) == tok::RParen ? s.Match(q) : IsAtom(s.Code(q)) ? q : s.Next(q);
        if (first != op) s.Enclose(first, last);
    }
}

bool InNumerator(int c) {
    return IsAtom(c) || IsPrefixFunction(c) || IsPostfix(c) || IsLoop(c) || c == tok::Pow || c == tok::Div;
}

// 2x/3y is (2x)/(3y) and a/b/c is (a/b)/c.
void BracketNumerators(TokenList& s) {
    for (int div : NodesWhere(s, [](int c) { return c == tok::Div; })) {
        int q = s.Prev(div);
        while (q != kEnd) {
            if (s.Code(q) == tok::RParen) q = s.Prev(s.Match(q));
            else if (InNumerator(s.Code(q))) q = s.Prev(q);
            else break;
        }
        if (s.Next(q) != div) s.Enclose(s.Next(q), s.Prev(div));
    }
}

bool BracketExponents(TokenList& s, CompileState& st) {
    return ForEachWithDepth(s, st, [&](int n) {
        if (s.Code(n) == tok::Pow) BracketArgument(s, n);
    });
}

bool BracketPoweredTrigonometricArguments(TokenList& s, CompileState& st) {
    return ForEachWithDepth(s, st, [&](int n) {
        if (T().trigonometric.InSet(s.Code(n))) BracketPoweredTrigonometricArgument(s, n);
    });
}

bool BracketFunctionArguments(TokenList& s, CompileState& st) {
    return ForEachWithDepth(s, st, [&](int n) {
        if (IsFunctionOrLoop(s.Code(n)) || s.Code(n) == tok::Div) BracketArgument(s, n);
    });
}

}  // namespace

bool BuildStructuralBrackets(TokenList& s, CompileState& st) {
    TrimSpaces(s);
    MarkVectorLiterals(s);
    ExpandPointPairs(s);
    ChooseLogarithms(s);
    if (!BracketExponents(s, st) || !BracketPoweredTrigonometricArguments(s, st)) return false;
    InsertFunctionMarkers(s);
    if (!BracketFunctionArguments(s, st)) return false;
    RemoveFunctionMarkers(s);
    BracketApplications(s);
    BracketVariadicArguments(s);
    BracketLeftOperands(s);
    BracketNumerators(s);
    RemoveSpaces(s);
    return true;
}

}  // namespace vortan::compiler
