#pragma once

#include <cstdint>
#include <vector>

namespace vortan {

// Sorts 64-bit keys in ascending order, moving the payload (when given, one entry per
// key) along with them. A radix sort: meshes bring hundreds of thousands of edge keys,
// which it orders several times faster than comparison sorting.
void SortKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>* payload = nullptr);

}  // namespace vortan
