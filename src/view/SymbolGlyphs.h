#pragma once

#include <string>

namespace vortan {

// The face that holds Greek letters and mathematical signs at single-byte code
// points ("a" is alpha, "Ö" the radical sign). Text set in it is drawn as the
// Unicode characters those code points stand for.
inline const std::u16string kSymbolFace = u"Symbol";

// The Unicode character that the symbol face shows at code point c (c itself
// outside the face's table).
char16_t SymbolGlyph(char16_t c);
std::u16string SymbolText(const std::u16string& text);

}  // namespace vortan
