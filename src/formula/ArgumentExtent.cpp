#include "formula/CompilerInternal.h"

namespace vortan::compiler {

namespace {

// The function marker stops the argument run of every function except these,
// so that 1/2sin x is 1/(2 sin x) while sin 2sin x is sin(2)·sin(x).
bool MarkerBelongsToRun(int c) { return c == tok::Pow || c == tok::Div || c == tok::Sqrt || c == tok::Cbrt; }

}  // namespace

bool AlwaysOwnBrackets(int c) {
    return T().trigonometric.InSet(c) || (c >= tok::Cosh && c <= tok::Tanh) || (c >= tok::Asin && c <= tok::Not) ||
           c == tok::Log || c == tok::Ln || c == tok::UMinus || c == tok::PointFn || c == tok::ArgH ||
           c == tok::ArgV || T().tableStatistics.InSet(c);
}

// Last node of the longest run of term tokens from `from` ("(" carries its
// group); -1 when the run is empty.
int RunEnd(const TokenList& s, int from, bool markerInRun) {
    int last = TokenList::kNoMatch;
    for (int n = from; n != TokenList::kEnd;) {
        const int c = s.Code(n);
        if (c == tok::LParen) {
            last = s.Match(n);
            n = s.Next(last);
            continue;
        }
        if (c == tok::Marker ? !markerInRun : !InTermSet(c)) break;
        last = n;
        n = s.Next(n);
    }
    return last;
}

// The extent rule: brackets the argument of the operator or function at t.
void BracketArgument(TokenList& s, int t) {
    const int code = s.Code(t);
    int first = s.Next(t);
    if (IsUserFunction(code) && IsMark(s.Code(first))) first = s.Next(first);
    const int next = s.Code(first);
    if (first == TokenList::kEnd || IsPostfix(next) || IsBinary(next)) return;
    const int last = IsCallFunction(code) && next == tok::LParen ? s.Match(first)
                                                                  : RunEnd(s, first, MarkerBelongsToRun(code));
    if (last == TokenList::kNoMatch) return;
    const bool singleGroup = next == tok::LParen && s.Match(first) == last;
    if (singleGroup && code != tok::Div && !AlwaysOwnBrackets(code)) return;
    s.Enclose(first, last);
}

// sin^2 x: the argument after the exponent group is bracketed, a space before it dropped.
void BracketPoweredTrigonometricArgument(TokenList& s, int t) {
    const int power = s.Next(t);
    const int exponent = s.Next(power);
    if (s.Code(power) != tok::Pow || s.Code(exponent) != tok::LParen) return;
    const int afterExponent = s.Match(exponent);
    if (s.Code(s.Next(afterExponent)) == tok::Space) s.Erase(s.Next(afterExponent));
    const int first = s.Next(afterExponent);
    const int last = RunEnd(s, first, false);
    if (last != TokenList::kNoMatch) s.Enclose(first, last);
}

}  // namespace vortan::compiler
