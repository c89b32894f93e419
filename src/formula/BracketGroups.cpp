/*
 * Finds the commas that separate the arguments of one bracketed group in a token list and counts
 * the arguments from them.
 */
#include "formula/CompilerInternal.h"

namespace vortan::compiler {

// Nested parentheses are jumped over through Match, so their commas are not counted. The walk also
// stops at kEnd.
std::vector<int> TopLevelCommas(const TokenList& s, int open) {
    std::vector<int> commas;
    const int close = s.Match(open);
    for (int n = s.Next(open); n != close && n != TokenList::kEnd; n = s.Next(n)) {
        if (s.Code(n) == tok::LParen) n = s.Match(n);
        else if (s.Code(n) == tok::Comma) commas.push_back(n);
    }
    return commas;
}

// Empty brackets give 0. For example, f(a, (b, c)) has one top-level comma and so gives 2.
int ArgumentCount(const TokenList& s, int open) {
    if (s.Next(open) == s.Match(open)) return 0;
    return static_cast<int>(TopLevelCommas(s, open).size()) + 1;
}

}  // namespace vortan::compiler
