#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/Value.h"

namespace vortan {

inline constexpr int kConstCount = 52;  // entries 0-51, constant numbers -1..50

using TConstList = std::array<std::u16string, kConstCount>;
using TConstValueList = std::array<TValue, kConstCount>;

// One formula: the normalised source text, its token string, its executable
// postfix string and the constants it mentions.
struct TVortanfunction {
    std::u16string TextType;  // normalised source text
    std::u16string DispType;  // one code per token, in source order
    std::u16string ExecType;  // postfix form; empty when empty or not compiled
    TConstList ConstList;
    TConstValueList constvalueList;
    std::uint8_t Lastconst = 0;
    bool visible = false;

    // Constant number n (-1..50) lives at entry n + 1.
    const TValue& constant(int number) const { return constvalueList[static_cast<std::size_t>(number + 1)]; }
};

using TarrayOfTVortanfunction = std::vector<TVortanfunction>;

}  // namespace vortan
