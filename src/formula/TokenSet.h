/*
 * Holds a set of token codes in a fixed bitset of kMax + 1 bits. Include ignores codes outside the
 * range and InSet answers false for them, so the set never indexes out of range.
 */
#pragma once

#include <bitset>
#include <string>

namespace vortan {

// A set of token codes 0-1000; codes outside that range are never members.
class TTokenSet {
public:
    static constexpr int kMax = 1000;

    // The range test comes first because bitset's operator[] does not check bounds.
    bool InSet(int code) const { return code >= 0 && code <= kMax && bits_[static_cast<std::size_t>(code)]; }
    void Include(int code) {
        if (code >= 0 && code <= kMax) bits_.set(static_cast<std::size_t>(code));
    }
    void IncludeRange(int from, int to);
    void SetFromString(const std::u16string& codes);
    void SetUnion(const TTokenSet& other) { bits_ |= other.bits_; }
    void SetDifference(const TTokenSet& other) { bits_ &= ~other.bits_; }
    bool SetEqual(const TTokenSet& other) const { return bits_ == other.bits_; }
    bool SetIsEmpty() const { return bits_.none(); }
    void ClearSet() { bits_.reset(); }

private:
    std::bitset<kMax + 1> bits_;
};

TTokenSet Union(TTokenSet a, const TTokenSet& b);

}  // namespace vortan
