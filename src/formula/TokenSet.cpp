/*
 * Fills and combines token-code sets; every code is clamped or filtered to 0..kMax.
 */
#include "formula/TokenSet.h"

#include <algorithm>

namespace vortan {

void TTokenSet::IncludeRange(int from, int to) {
    // Clamping keeps the loop inside the bitset; from above to includes nothing.
    from = std::max(from, 0);
    to = std::min(to, kMax);
    for (int c = from; c <= to; ++c) bits_.set(static_cast<std::size_t>(c));
}

void TTokenSet::SetFromString(const std::u16string& codes) {
    // Each UTF-16 unit counts as one code, so units above 1000 are ignored.
    for (char16_t c : codes) Include(static_cast<int>(c));
}

TTokenSet Union(TTokenSet a, const TTokenSet& b) {
    a.SetUnion(b);
    return a;
}

}  // namespace vortan
