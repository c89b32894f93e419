#include "view/FormulaTypesetPreparation.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "formula/CompilerInternal.h"

namespace vortan {

namespace {

using compiler::Codes;
using compiler::TokenList;

constexpr int kEnd = TokenList::kEnd;
constexpr int kNoMatch = TokenList::kNoMatch;
// Any constant code will do as the stand-in of a literal: literals are restored in order.
constexpr int kLiteralStandIn = ConstCode(23);

bool IsLiteralCode(int c) { return c >= tok::DecimalPoint && c <= tok::Digit9; }

// The recognised part is typeset; the raw text after the error code is kept apart.
TypesetSource SplitAtError(const std::u16string& dispType, Codes& head) {
    TypesetSource source;
    const std::size_t error = dispType.find(static_cast<char16_t>(tok::Error));
    for (std::size_t i = 0; i < std::min(error, dispType.size()); ++i)
        if (dispType[i] >= 1 && dispType[i] <= kTokenCount) head.push_back(dispType[i]);
    if (error == std::u16string::npos) return source;
    source.hasTail = true;
    for (std::size_t i = error + 1; i < dispType.size(); ++i)
        if (dispType[i] >= u' ') source.tail.push_back(dispType[i]);
    return source;
}

Codes WithoutSpaces(const Codes& s) {
    Codes out;
    out.reserve(s.size());
    for (int c : s)
        if (c != tok::Space) out.push_back(c);
    return out;
}

// [PQ] is the distance of two points, shown as |PQ| without the vector arrow.
Codes NormOfBarredPointPairs(const Codes& s) {
    Codes out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool pair = s[i] == tok::LBracket && i + 3 < s.size() && compiler::IsPoint(s[i + 1]) &&
                          compiler::IsPoint(s[i + 2]) && s[i + 3] == tok::RBracket;
        if (!pair) {
            out.push_back(s[i]);
            continue;
        }
        out.insert(out.end(), {tok::Norm, tok::LParen, s[i + 1], tok::Comma, s[i + 2], tok::RParen});
        i += 3;
    }
    return out;
}

// The digit tokens of each literal, in order of appearance.
std::vector<Codes> LiteralRuns(const Codes& s) {
    std::vector<Codes> runs;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsLiteralCode(s[i])) continue;
        Codes run;
        while (i < s.size() && IsLiteralCode(s[i])) run.push_back(s[i++]);
        runs.push_back(std::move(run));
        --i;
    }
    return runs;
}

// The constant table refuses more literals than it holds; a displayed formula has no such limit.
void CollapseLiterals(Codes& s) {
    Codes out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsLiteralCode(s[i])) {
            out.push_back(s[i]);
            continue;
        }
        while (i + 1 < s.size() && IsLiteralCode(s[i + 1])) ++i;
        out.push_back(kLiteralStandIn);
    }
    s = std::move(out);
}

void MakeLiteralsSingleTokens(Codes& s) {
    compiler::CompileState state;
    if (!compiler::ExtractConstants(s, state)) CollapseLiterals(s);
}

std::unordered_set<int> OpeningNodes(const TokenList& s) {
    std::unordered_set<int> opens;
    for (int n = s.First(); n != kEnd; n = s.Next(n))
        if (s.Code(n) == tok::LParen) opens.insert(n);
    return opens;
}

// Functions that are not drawn by name when their bracketed argument follows:
// the argument's markers say what they are (|x|, the arrow of PQ, a vector literal).
bool HiddenBeforeGroup(int c) {
    return c == tok::Abs || c == tok::Vec || c == tok::Norm || c == tok::CPS || c == tok::CPS2;
}

// Writes the structured token list as display codes: each bracket pair becomes
// the markers of its role, or nothing when the structural passes inserted it for
// grouping only; the brackets the user typed stay as a scaled bracket group.
class MarkerWriter {
public:
    MarkerWriter(const TokenList& s, std::unordered_set<int> typedOpens, std::vector<Codes> literals)
        : s_(s), typedOpens_(std::move(typedOpens)), literals_(std::move(literals)) {}

    Codes Write() {
        for (int n = s_.First(); n != kEnd; n = s_.Next(n)) Visit(n);
        return std::move(out_);
    }

private:
    int Code(int n) const { return s_.Code(n); }

    void Visit(int n) {
        const int c = Code(n);
        if (c == tok::Space || c == tok::Marker || dropped_.count(n) != 0) return;
        if (c == tok::LParen) return Open(n);
        if (c == tok::RParen) return Close(n);
        if (IsConstCode(c)) return WriteLiteral();
        if (HiddenBeforeGroup(c) && Code(s_.Next(n)) == tok::LParen) return;
        out_.push_back(c);
    }

    void WriteLiteral() {
        if (nextLiteral_ >= literals_.size()) return;
        const Codes& digits = literals_[nextLiteral_++];
        out_.insert(out_.end(), digits.begin(), digits.end());
    }

    void Close(int close) {
        const auto it = closers_.find(close);
        if (it != closers_.end() && it->second != 0) out_.push_back(it->second);
    }

    void Open(int open) {
        const int close = s_.Match(open);
        if (close == kNoMatch) return;
        const int before = Code(s_.Prev(open));
        const int after = Code(s_.Next(close));
        if (before == tok::Div) return Mark(open, typeset::kDenominatorStart, typeset::kDenominatorEnd);
        if (before == tok::Sqrt || before == tok::Cbrt) return Mark(open, typeset::kGroupStart, typeset::kRootEnd);
        if (before == tok::Pow) return Mark(open, typeset::kGroupStart, typeset::kExponentEnd);
        if (before == tok::Vec || before == tok::Norm) DropTopLevelCommas(open);
        if (before == tok::Vec) return Mark(open, typeset::kArrowStart, typeset::kArrowEnd);
        if (before == tok::Norm || before == tok::Abs) return Mark(open, tok::LBracket, tok::RBracket);
        if (IsFunctionArgument(open)) return Mark(open, typeset::kGroupStart, typeset::kGroupEnd);
        if (after == tok::Div) return Mark(open, typeset::kNumeratorStart, typeset::kNumeratorEnd);
        if (compiler::IsPostfix(after) || after == tok::Pow) {
            if (IsSimpleOperand(open)) return Mark(open, 0, 0);
            return Mark(open, typeset::kGroupStart, typeset::kGroupEnd);
        }
        if (typedOpens_.count(open) != 0) return Mark(open, typeset::kGroupStart, typeset::kGroupEnd);
        closers_[close] = 0;
    }

    // Brackets that directly enclose the whole content of a marked group say nothing more: (a+b)/c.
    std::pair<int, int> Innermost(int open) const {
        int close = s_.Match(open);
        for (int inner = s_.Next(open); Code(inner) == tok::LParen && s_.Match(inner) == s_.Prev(close);
             inner = s_.Next(inner)) {
            open = inner;
            close = s_.Match(inner);
        }
        return {open, close};
    }

    void Mark(int open, int start, int end) {
        if (start != 0) out_.push_back(start);
        closers_[s_.Match(open)] = end;
        const int innermost = Innermost(open).first;
        for (int n = open; n != innermost;) {
            n = s_.Next(n);
            dropped_.insert(n);
            closers_[s_.Match(n)] = 0;
        }
    }

    void DropTopLevelCommas(int open) {
        for (int comma : compiler::TopLevelCommas(s_, open)) dropped_.insert(comma);
    }

    bool IsFunctionArgument(int open) const {
        const int before = s_.Prev(open);
        if (compiler::IsFunctionOrLoop(Code(before)) || compiler::IsMark(Code(before))) return true;
        // sin^2(x): the argument follows the exponent group of the function
        if (Code(before) != tok::RParen || s_.Match(before) == kNoMatch) return false;
        const int power = s_.Prev(s_.Match(before));
        return Code(power) == tok::Pow && compiler::IsFunctionOrLoop(Code(s_.Prev(power)));
    }

    // An operand of "^" or a postfix operator that reads unambiguously without brackets: x, 2, sin(x).
    bool IsSimpleOperand(int open) const {
        const auto [inner, close] = Innermost(open);
        const int first = s_.Next(inner);
        const int last = s_.Prev(close);
        if (first == close) return false;
        if (first == last) return compiler::IsAtom(Code(first));
        if (!compiler::IsFunctionOrLoop(Code(first)) || Code(last) != tok::RParen || s_.Match(last) == kNoMatch)
            return false;
        const int beforeArgument = s_.Prev(s_.Match(last));
        return beforeArgument == first || (s_.Prev(beforeArgument) == first && compiler::IsMark(Code(beforeArgument)));
    }

    const TokenList& s_;
    std::unordered_set<int> typedOpens_;
    std::vector<Codes> literals_;
    std::size_t nextLiteral_ = 0;
    std::unordered_map<int, int> closers_;
    std::unordered_set<int> dropped_;
    Codes out_;
};

// False when the structural passes cannot take the string.
bool Structure(Codes codes, Codes& display) {
    codes = NormOfBarredPointPairs(codes);
    compiler::SquareBracketsToAbs(codes);
    if (compiler::HasDeepNesting(codes, kMaxBracketNesting)) return false;
    std::vector<Codes> literals = LiteralRuns(codes);
    MakeLiteralsSingleTokens(codes);
    TokenList s(codes);
    if (!s.Balanced()) return false;
    std::unordered_set<int> typedOpens = OpeningNodes(s);
    compiler::CompileState state;
    if (!compiler::BuildStructuralBrackets(s, state)) return false;
    display = MarkerWriter(s, std::move(typedOpens), std::move(literals)).Write();
    return true;
}

}  // namespace

TypesetSource PrepareTypesetting(const std::u16string& dispType) {
    Codes head;
    TypesetSource source = SplitAtError(dispType, head);
    if (!Structure(head, source.codes)) source.codes = WithoutSpaces(head);
    return source;
}

}  // namespace vortan
