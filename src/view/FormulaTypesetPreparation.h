#pragma once

#include <string>
#include <vector>

namespace vortan {

// Display markers of a prepared formula. They live only in the typesetter's
// working copy and never in a stored formula.
namespace typeset {
inline constexpr int kArrowEnd = 946;
inline constexpr int kArrowStart = 947;
inline constexpr int kGroupStart = 948;  // brackets drawn scaled to their content
inline constexpr int kGroupEnd = 949;
inline constexpr int kDenominatorEnd = 950;
inline constexpr int kDenominatorStart = 951;
inline constexpr int kNumeratorEnd = 952;
inline constexpr int kNumeratorStart = 953;
inline constexpr int kRootEnd = 954;      // closes the kGroupStart after Sqrt or Cbrt
inline constexpr int kExponentEnd = 955;  // closes the kGroupStart after "^"
}  // namespace typeset

// A formula made ready for layout: token codes (each literal as its digit tokens)
// with display markers, and the unrecognised text that followed the error code.
struct TypesetSource {
    std::vector<int> codes;
    std::u16string tail;
    bool hasTail = false;
};

// Reshapes a copy of a DispType token string with the compiler's constant
// extraction and structural brackets and marks fractions, roots, exponents,
// argument groups, absolute values and point vectors. A string the structural
// passes cannot take (unmatched or too deeply nested brackets) is kept flat.
TypesetSource PrepareTypesetting(const std::u16string& dispType);

}  // namespace vortan
