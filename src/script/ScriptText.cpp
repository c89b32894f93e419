/*
 * Text helpers for the script translator. Every code unit up to the space character, control
 * characters included, counts as a blank. Case-insensitive comparison folds only A to Z. Bracket
 * handling treats "(" and "[" as openers and ")" and "]" as closers, without telling the two kinds
 * apart.
 */
#include "script/ScriptText.h"

namespace vortan {

namespace {

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool IsOpening(char16_t c) { return c == u'(' || c == u'['; }
bool IsClosing(char16_t c) { return c == u')' || c == u']'; }

}  // namespace

bool IsScriptBlank(char16_t c) { return c <= u' '; }

std::u16string TrimScript(const std::u16string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsScriptBlank(text[first])) ++first;
    while (last > first && IsScriptBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::u16string TrimScriptLeft(const std::u16string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsScriptBlank(text[first])) ++first;
    return text.substr(first);
}

std::u16string RemoveBlanks(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text)
        if (!IsScriptBlank(c)) out += c;
    return out;
}

// A from past the end, or a what longer than text, gives npos. Example: FindNoCase(u"a IF b",
// u"if") returns 2.
std::size_t FindNoCase(const std::u16string& text, const std::u16string& what, std::size_t from) {
    if (what.size() > text.size()) return std::u16string::npos;
    for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && LowerAscii(text[i + k]) == LowerAscii(what[k])) ++k;
        if (k == what.size()) return i;
    }
    return std::u16string::npos;
}

bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (LowerAscii(text[k]) != LowerAscii(prefix[k])) return false;
    return true;
}

std::u16string ScriptLineBody(const std::u16string& line) {
    if (line.empty()) return {};
    // Drops the first character, the "#". substr clamps the count, so the body is at most 999
    // characters and a one-character line gives an empty body.
    return line.substr(1, kScriptLineLength - 1);
}

// Counts nesting from the opener itself, so the closer that brings the depth back to zero wins.
// Kinds may cross, so in "(a]" the "]" closes the "(".
std::size_t MatchingBracket(const std::u16string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (IsOpening(text[i])) ++depth;
        if (IsClosing(text[i]) && --depth == 0) return i;
    }
    return std::u16string::npos;
}

// A closer at depth zero is not counted, so a stray ")" never makes the depth negative. Once
// maxParts parts exist, later commas stay in the text. Example: SplitArguments(u"a,f(b,c),d", 2)
// gives "a" and "f(b,c),d".
std::vector<std::u16string> SplitArguments(const std::u16string& text, std::size_t maxParts) {
    std::vector<std::u16string> parts(1);
    int depth = 0;
    for (char16_t c : text) {
        if (IsOpening(c)) ++depth;
        if (IsClosing(c) && depth > 0) --depth;
        if (c == u',' && depth == 0 && parts.size() < maxParts) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

}  // namespace vortan
