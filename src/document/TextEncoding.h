#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortan {

// How a project file's text is stored. Cp932 is the Japanese code page of files
// written by single-byte versions; everything else is UTF-16 little-endian,
// written with a byte-order mark.
enum class TextEncoding { Utf16, Cp932 };

// The text of a project file as lines, and the encoding it was found in: UTF-16
// LE (with or without byte-order mark) when the first line then begins with
// "Vortan/3D", otherwise CP932. Lines may end with CR LF, LF or CR. Never fails:
// bytes that do not decode become U+FFFD.
std::vector<std::u16string> DecodeProjectText(std::string_view bytes, TextEncoding& encoding);

// Lines joined with CR LF after each. A character that CP932 cannot hold, or
// would read back as another, makes the whole text UTF-16, so that no character
// is lost; encoding tells which was used.
std::string EncodeProjectText(std::span<const std::u16string> lines, TextEncoding& encoding);

// The two conversions by themselves (CP932 through iconv; invalid input becomes
// U+FFFD when decoding; encoding reports false for a character CP932 lacks).
std::u16string DecodeUtf16Le(std::string_view bytes);
std::u16string DecodeCp932(std::string_view bytes);
bool EncodeCp932(std::u16string_view text, std::string& bytes);

}  // namespace vortan
