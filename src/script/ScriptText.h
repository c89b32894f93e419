#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vortan {

// Small text helpers of the script translation. Case-insensitive means ASCII letters only.

inline constexpr std::size_t kScriptLineLength = 1000;  // characters of a script line that are read, "#" included

bool IsScriptBlank(char16_t c);
std::u16string TrimScript(const std::u16string& text);
std::u16string TrimScriptLeft(const std::u16string& text);
std::u16string RemoveBlanks(const std::u16string& text);  // every blank and control character

// Position of `what` in `text` from `from` on, ignoring case; npos when absent.
std::size_t FindNoCase(const std::u16string& text, const std::u16string& what, std::size_t from = 0);
bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix);

// Text of a script line as it is read: the line without its "#", at most 999 characters.
std::u16string ScriptLineBody(const std::u16string& line);

// Index of the bracket that closes the one at `open` ("(" or "["), or npos.
std::size_t MatchingBracket(const std::u16string& text, std::size_t open);

// Cuts at commas outside brackets into at most `maxParts` parts; the last part keeps the rest, commas
// included. An empty text gives one empty part.
std::vector<std::u16string> SplitArguments(const std::u16string& text, std::size_t maxParts);

}  // namespace vortan
