#pragma once

#include <string>
#include <string_view>

#include "formula/Environment.h"

namespace vortan {

// Control codes of a rewritten label line: each tag becomes one character.
namespace markup {
inline constexpr char16_t kNormal = 9;
inline constexpr char16_t kBold = 10;
inline constexpr char16_t kBoldOff = 11;
inline constexpr char16_t kItalic = 12;
inline constexpr char16_t kItalicOff = 13;
inline constexpr char16_t kUnderline = 14;
inline constexpr char16_t kUnderlineOff = 15;
inline constexpr char16_t kDefaultColour = 16;
inline constexpr char16_t kColour = 17;  // followed by rrggbb
inline constexpr char16_t kLarge = 18;
inline constexpr char16_t kSmall = 19;
inline constexpr char16_t kBaseSize = 20;
inline constexpr char16_t kVectorStart = 21;
inline constexpr char16_t kVectorEnd = 22;
inline constexpr char16_t kSubscript = 23;
inline constexpr char16_t kSuperscript = 24;
inline constexpr char16_t kSymbolFont = 25;
inline constexpr char16_t kLatinFont = 26;
inline constexpr char16_t kFraction = 31;  // opens a fraction group closed by "}"

inline constexpr int kColourDigits = 6;  // rrggbb after kColour
}  // namespace markup

// The part of a line that is shown: everything before the first "//".
std::u16string CutAtComment(std::u16string_view line);

// Stage one of a label line (everything from the first "//" already cut off):
// value insertions !!{...}, !{...} and ?{...} are replaced by formula groups with
// the current values, evaluated in `env` with formulas compiled under `identity`
// (a figure's number 1-22, or -1), then every tag by its control code and every
// "v{...}" by the vector codes.
std::u16string ChangeMemoLetter(const std::u16string& text, int identity, FormulaEnvironment& env);

// The tag step alone: "~f{" and the tags of the mark-up become control codes;
// text between "<" and ">" that is no tag stays as it is.
std::u16string ReplaceTags(std::u16string_view text);

// The vector step alone: each "v{" becomes kVectorStart and the first "}" after it kVectorEnd.
std::u16string ReplaceVectorBraces(std::u16string_view text);

}  // namespace vortan
