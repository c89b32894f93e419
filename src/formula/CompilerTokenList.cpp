/*
 * Implements the compiler's token list as a doubly linked ring over a vector arena. Nodes are only
 * ever appended to nodes_, never freed, so a node index stays valid across every insert, erase and
 * move. Index 0 is the sentinel that closes the ring. The constructor appends all codes and pairs
 * the brackets once; after that, Pair, Enclose and Erase keep the pairs up to date.
 */
#include "formula/CompilerTokenList.h"

#include "formula/TokenTable.h"

namespace vortan::compiler {

TokenList::TokenList(const std::vector<int>& codes) {
    // Room for the brackets that later passes insert. Nodes are addressed by index, so growing
    // past the reserve costs only a reallocation.
    nodes_.reserve(codes.size() * 2 + 16);
    // The sentinel starts linked to itself, since prev and next both default to kEnd.
    nodes_.push_back(Node{});
    for (int code : codes) Link(NewNode(code), kEnd);
    MatchBrackets();
}

void TokenList::MatchBrackets() {
    std::vector<int> open;
    for (int n = First(); n != kEnd; n = Next(n)) {
        if (Code(n) == tok::LParen) {
            open.push_back(n);
        } else if (Code(n) == tok::RParen) {
            // A stray ")" marks the list unbalanced, but the scan goes on. In ")(x)" the second
            // pair is still matched.
            if (open.empty()) {
                balanced_ = false;
                continue;
            }
            Pair(open.back(), n);
            open.pop_back();
        }
    }
    if (!open.empty()) balanced_ = false;
}

std::vector<int> TokenList::Codes() const {
    std::vector<int> codes;
    codes.reserve(size_);
    for (int n = First(); n != kEnd; n = Next(n)) codes.push_back(Code(n));
    return codes;
}

void TokenList::Pair(int open, int close) {
    nodes_[static_cast<std::size_t>(open)].match = close;
    nodes_[static_cast<std::size_t>(close)].match = open;
}

int TokenList::NewNode(int code) {
    nodes_.push_back(Node{code, kEnd, kEnd, kNoMatch});
    return static_cast<int>(nodes_.size() - 1);
}

void TokenList::Link(int n, int before) {
    // n goes between the node now before `before` and `before` itself.
    const int after = Prev(before);
    nodes_[static_cast<std::size_t>(n)].prev = after;
    nodes_[static_cast<std::size_t>(n)].next = before;
    nodes_[static_cast<std::size_t>(after)].next = n;
    nodes_[static_cast<std::size_t>(before)].prev = n;
    ++size_;
}

int TokenList::InsertBefore(int n, int code) {
    const int node = NewNode(code);
    Link(node, n);
    return node;
}

// Next(kEnd) is First(), so inserting after the sentinel prepends.
int TokenList::InsertAfter(int n, int code) { return InsertBefore(Next(n), code); }

void TokenList::Erase(int n) {
    const int before = Prev(n);
    const int after = Next(n);
    nodes_[static_cast<std::size_t>(before)].next = after;
    nodes_[static_cast<std::size_t>(after)].prev = before;
    // The partner loses its match. n's own prev and next are left as they were, so a scan standing
    // on n can still step to the old Next(n).
    if (Match(n) != kNoMatch) nodes_[static_cast<std::size_t>(Match(n))].match = kNoMatch;
    nodes_[static_cast<std::size_t>(n)].match = kNoMatch;
    --size_;
}

// The range is unlinked before Prev(target) is read. When target was the node right after last, it
// then correctly sees the node before first. size_ is unchanged, and bracket matches travel with
// the nodes.
void TokenList::MoveBefore(int first, int last, int target) {
    const int before = Prev(first);
    const int after = Next(last);
    nodes_[static_cast<std::size_t>(before)].next = after;
    nodes_[static_cast<std::size_t>(after)].prev = before;
    const int targetPrev = Prev(target);
    nodes_[static_cast<std::size_t>(targetPrev)].next = first;
    nodes_[static_cast<std::size_t>(first)].prev = targetPrev;
    nodes_[static_cast<std::size_t>(last)].next = target;
    nodes_[static_cast<std::size_t>(target)].prev = last;
}

int TokenList::Enclose(int first, int last) {
    const int open = InsertBefore(first, tok::LParen);
    // Next(last) is unaffected by the "(" inserted before first, so the ")" lands directly after
    // last.
    const int close = InsertAfter(last, tok::RParen);
    Pair(open, close);
    return close;
}

}  // namespace vortan::compiler
