#pragma once

#include <cstddef>
#include <vector>

namespace vortan::compiler {

// The compiler's working token string. The passes insert brackets around runs
// found by scanning, move functions behind their arguments and look up the
// bracket that matches another one many times per formula; a linked list over
// an arena makes each of these O(1), so that no pass is quadratic on long
// formulas. Node 0 is the sentinel before the first and after the last token.
class TokenList {
public:
    static constexpr int kEnd = 0;
    static constexpr int kNoMatch = -1;

    explicit TokenList(const std::vector<int>& codes);

    std::vector<int> Codes() const;
    // True when every "(" has its ")" (and never the other way round).
    bool Balanced() const { return balanced_; }
    std::size_t Size() const { return size_; }

    int First() const { return nodes_[kEnd].next; }
    int Last() const { return nodes_[kEnd].prev; }
    int Next(int n) const { return nodes_[static_cast<std::size_t>(n)].next; }
    int Prev(int n) const { return nodes_[static_cast<std::size_t>(n)].prev; }
    // The sentinel has code 0, which belongs to no token class.
    int Code(int n) const { return nodes_[static_cast<std::size_t>(n)].code; }
    void SetCode(int n, int code) { nodes_[static_cast<std::size_t>(n)].code = code; }
    // The matching bracket of a bracket node, kNoMatch otherwise.
    int Match(int n) const { return nodes_[static_cast<std::size_t>(n)].match; }
    void Pair(int open, int close);

    // Inserting before kEnd appends; inserting after kEnd prepends.
    int InsertBefore(int n, int code);
    int InsertAfter(int n, int code);
    void Erase(int n);
    // Moves the nodes first..last (in list order) before target, which lies outside them.
    void MoveBefore(int first, int last, int target);
    void MoveAfter(int n, int target) { MoveBefore(n, n, Next(target)); }
    // Puts a matched pair of brackets around first..last; returns the ")".
    int Enclose(int first, int last);

private:
    struct Node {
        int code = 0;
        int prev = kEnd;
        int next = kEnd;
        int match = kNoMatch;
    };

    int NewNode(int code);
    void Link(int n, int before);
    void MatchBrackets();

    std::vector<Node> nodes_;
    std::size_t size_ = 0;
    bool balanced_ = true;
};

}  // namespace vortan::compiler
