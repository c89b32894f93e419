#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

bool IsLiteralChar(int c) { return T().classB.InSet(c); }

int At(const Codes& s, std::size_t i) { return i < s.size() ? s[i] : 0; }

// "+" or a "-" that does not start a literal: the place where a sign needs a left operand.
bool NeedsLeftZero(const Codes& s, std::size_t i) {
    return At(s, i) == tok::Plus || (At(s, i) == tok::Minus && !IsLiteralChar(At(s, i + 1)));
}

bool OpensOperand(int c) {
    return c == tok::LParen || c == tok::Comma || c == tok::LBracket || IsComparisonOrLogic(c);
}

}  // namespace

bool HasDeepNesting(const Codes& s, int limit) {
    int depth = 0;
    for (int c : s) {
        if (c == tok::LParen || c == tok::LBracket) {
            if (++depth > limit) return true;
        } else if ((c == tok::RParen || c == tok::RBracket) && depth > 0) {
            --depth;
        }
    }
    return false;
}

// A sign without a left operand gets the universal zero, which keeps the
// dimension of what follows: -x is SZERO-x.
void CollapseSpacesAndSigns(Codes& s) {
    Codes spaced;
    spaced.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == tok::Space && (At(s, i + 1) == tok::Space || At(s, i + 1) == tok::Plus ||
                                   At(s, i + 1) == tok::Minus))
            continue;
        spaced.push_back(s[i]);
    }
    Codes out;
    out.reserve(spaced.size() + 8);
    if (NeedsLeftZero(spaced, 0)) out.push_back(tok::SZero);
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        out.push_back(spaced[i]);
        if (OpensOperand(spaced[i]) && NeedsLeftZero(spaced, i + 1)) out.push_back(tok::SZero);
    }
    s = std::move(out);
}

void SquareBracketsToAbs(Codes& s) {
    Codes out;
    out.reserve(s.size() + 8);
    for (int c : s) {
        if (c == tok::LBracket) {
            out.push_back(tok::Abs);
            out.push_back(tok::LParen);
        } else {
            out.push_back(c == tok::RBracket ? tok::RParen : c);
        }
    }
    s = std::move(out);
}

void MarkUnaryMinus(Codes& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != tok::Minus) continue;
        const int before = i > 0 ? s[i - 1] : 0;
        const int after = At(s, i + 1);
        const bool opening = i == 0 || before == tok::LParen || before == tok::Comma || IsComparisonOrLogic(before);
        if (opening && after != tok::RParen && !IsPostfix(after) && !IsBinary(after)) s[i] = tok::UMinus;
    }
}

// PQ, the vector from P to Q, becomes one bracketed operand.
void BracketPointPairs(Codes& s) {
    Codes out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsPoint(s[i]) && IsPoint(At(s, i + 1))) {
            out.insert(out.end(), {tok::LParen, s[i], s[i + 1], tok::RParen});
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    s = std::move(out);
}

// A space between two points stays: P Q is not the vector PQ.
void RemoveSpaces(TokenList& s) {
    for (int n = s.First(); n != TokenList::kEnd;) {
        const int next = s.Next(n);
        if (s.Code(n) == tok::Space && !(IsPoint(s.Code(s.Prev(n))) && IsPoint(s.Code(next)))) s.Erase(n);
        n = next;
    }
}

}  // namespace vortan::compiler
