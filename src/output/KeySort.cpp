/*
 * Sorts 64-bit keys with a least-significant-digit radix sort on 11-bit digits. Each pass counts
 * the digits, turns the counts into start positions, and scatters the keys stably into a buffer,
 * which is then swapped in; the payload moves in step.
 */
#include "output/KeySort.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vortan {

namespace {

constexpr int kDigitBits = 11;
constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;

}  // namespace

void SortKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>* payload) {
    const std::size_t n = keys.size();
    if (n < 2) return;
    // Only the digits that some key uses need a pass.
    const std::uint64_t highest = *std::max_element(keys.begin(), keys.end());
    std::vector<std::uint64_t> keyBuffer(n);
    std::vector<std::uint32_t> payloadBuffer(payload ? n : 0);
    // Passes run only while the highest key has bits at or above the shift; keys below 2^22 need
    // two passes. Stability keeps the order set by the lower digits.
    for (int shift = 0; shift < 64 && (highest >> shift) != 0; shift += kDigitBits) {
        std::array<std::size_t, kDigitMask + 2> start{};
        for (std::uint64_t key : keys) ++start[((key >> shift) & kDigitMask) + 1];
        // start[d + 1] counted digit d, so after the prefix sum start[d] is the first slot for
        // digit d.
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t to = start[(keys[i] >> shift) & kDigitMask]++;
            keyBuffer[to] = keys[i];
            if (payload) payloadBuffer[to] = (*payload)[i];
        }
        keys.swap(keyBuffer);
        if (payload) payload->swap(payloadBuffer);
    }
}

}  // namespace vortan
