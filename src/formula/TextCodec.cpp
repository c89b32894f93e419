/*
 * Converts between UTF-8 and UTF-16 and trims ASCII white space. DecodeOne reads one UTF-8
 * sequence and advances the index, and Utf8ToUtf16 splits code points above U+FFFF into surrogate
 * pairs. Utf16ToUtf8 joins valid pairs and re-encodes through AppendUtf8. Malformed sequences and
 * lone surrogates become U+FFFD instead of failing.
 */
#include "formula/TextCodec.h"

namespace vortan {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one sequence at text[i], advancing i; overlong forms, surrogates and
// truncated sequences give U+FFFD.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte fixes the length and the smallest code point that length may carry: C3 A9
    // gives (3 << 6) | 0x29 = U+00E9.
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
    else return kReplacement;
    for (int k = 0; k < extra; ++k) {
        // A bad continuation byte is not consumed, so the next call reads it again as a lead byte.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Rejects overlong forms such as C0 80 (value 0 below 0x80), values above U+10FFFF and
    // surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // UTF-16 never needs more units than the UTF-8 text has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = DecodeOne(text, i);
        if (cp >= 0x10000) {
            // U+1F600 becomes D83D DE00: 0xF600 >> 10 = 0x3D and 0xF600 & 0x3FF = 0x200.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string TrimWhiteSpace(std::u16string_view text) {
    constexpr std::u16string_view kWhite = u" \t\r\n";
    const auto first = text.find_first_not_of(kWhite);
    // Empty or all-white text gives an empty string.
    if (first == std::u16string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhite);
    return std::u16string(text.substr(first, last - first + 1));
}

}  // namespace vortan
