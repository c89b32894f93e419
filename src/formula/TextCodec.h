#pragma once

#include <string>
#include <string_view>

namespace vortan {

// UTF-8 <-> UTF-16 for the command line and files; malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The text without leading and trailing spaces, tabs and line breaks.
std::u16string TrimWhiteSpace(std::u16string_view text);

}  // namespace vortan
