/*
 * Stage one of a label line. Values are inserted for the "!!{", "!{" and "?{" forms, and "~f{" and
 * every recognised tag between "<" and ">" become control codes. "v{" and its matching "}" become
 * the vector codes. Tags are replaced before vector braces, so a "}" written by a closing fraction
 * tag also counts in the vector pass.
 */
#include "notes/LabelMarkup.h"

#include <algorithm>

#include "notes/ValueInsertion.h"

namespace vortan {

namespace {

struct TagCode {
    std::u16string_view name;  // lower case
    std::u16string_view code;
};

// Colour words set a colour by their RGB digits; their closing tags restore the default.
constexpr TagCode kTags[] = {
    {u"normal", u"\x09"},
    {u"b", u"\x0a"},
    {u"/b", u"\x0b"},
    {u"i", u"\x0c"},
    {u"/i", u"\x0d"},
    {u"u", u"\x0e"},
    {u"/u", u"\x0f"},
    {u"/color", u"\x10"},
    {u"red", u"\x11" u"FF0000"},
    {u"/red", u"\x10"},
    {u"blue", u"\x11" u"0000FF"},
    {u"/blue", u"\x10"},
    {u"black", u"\x11" u"000000"},
    {u"/black", u"\x10"},
    {u"green", u"\x11" u"00C000"},
    {u"/green", u"\x10"},
    {u"purple", u"\x11" u"D000D0"},
    {u"/purple", u"\x10"},
    {u"syan", u"\x11" u"00C0C0"},
    {u"/syan", u"\x10"},
    {u"gray", u"\x11" u"808080"},
    {u"/gray", u"\x10"},
    {u"l", u"\x12"},
    {u"/l", u"\x14"},
    {u"s", u"\x13"},
    {u"/s", u"\x14"},
    {u"sub", u"\x17"},
    {u"/sub", u"\x14"},
    {u"sup", u"\x18"},
    {u"/sup", u"\x14"},
    {u"v", u"\x15"},
    {u"/v", u"\x16"},
    {u"symbol", u"\x19"},
    {u"/symbol", u"\x1a"},
    {u"frac", u"\x1f"},
    {u"/frac", u"}"},
};

constexpr std::u16string_view kColourTagStart = u"color=#";

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != b[i]) return false;
    return true;
}

// The control text of a tag name, or false when the name is no tag.
bool TagReplacement(std::u16string_view name, std::u16string& out) {
    const std::u16string_view start = name.substr(0, kColourTagStart.size());
    if (SameIgnoringCase(start, kColourTagStart)) {
        // Whatever follows "color=#" is copied unchecked; HexColour in the line walk rejects
        // digits that are not hexadecimal.
        out = std::u16string(1, markup::kColour) + std::u16string(name.substr(kColourTagStart.size()));
        return true;
    }
    for (const TagCode& tag : kTags) {
        if (SameIgnoringCase(name, tag.name)) {
            out = tag.code;
            return true;
        }
    }
    return false;
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
    std::u16string out;
    std::size_t at = 0;
    // Each search resumes after the previous match, so matches never overlap.
    for (std::size_t found = text.find(from); found != std::u16string_view::npos; found = text.find(from, at)) {
        out.append(text.substr(at, found - at));
        out.append(to);
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

std::u16string CutAtComment(std::u16string_view line) {
    // Without "//" find gives npos and the whole line is kept.
    return std::u16string(line.substr(0, line.find(u"//")));
}

std::u16string ReplaceTags(std::u16string_view text) {
    const std::u16string fractions = ReplaceAll(text, u"~f{", std::u16string_view(&markup::kFraction, 1));
    const std::u16string_view in = fractions;
    std::u16string out;
    out.reserve(in.size());
    std::size_t close = 0;  // the next ">" at or after i, found once for every "<" before it
    std::size_t i = 0;
    while (i < in.size()) {
        // A new ">" is looked up only at a "<" past the last one found. In "<<b>" both "<" share
        // the same ">": the first fails as the name "<b" and is copied, and the second becomes the
        // bold code.
        if (in[i] == u'<' && close <= i) close = in.find(u'>', i + 1);
        // With no ">" left, the rest of the text is copied unchanged after the loop.
        if (close == std::u16string_view::npos) break;
        std::u16string code;
        if (in[i] == u'<' && TagReplacement(in.substr(i + 1, close - i - 1), code)) {
            out += code;
            i = close + 1;
        } else {
            out += in[i++];
        }
    }
    out.append(in.substr(std::min(i, in.size())));
    return out;
}

// Each "}" closes the earliest vector still open, as if every "v{" in turn took the first "}" after it.
std::u16string ReplaceVectorBraces(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t open = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "v{a}}" becomes kVectorStart, "a", kVectorEnd, "}", since the last brace finds
        // no open vector; a "v" without "{" stays a letter.
        if (text[i] == u'v' && i + 1 < text.size() && text[i + 1] == u'{') {
            out += markup::kVectorStart;
            ++open;
            ++i;
        } else if (text[i] == u'}' && open > 0) {
            out += markup::kVectorEnd;
            --open;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::u16string ChangeMemoLetter(const std::u16string& text, int identity, FormulaEnvironment& env) {
    std::u16string line = text;
    // The "!!{" form is expanded first; "!{" also occurs inside every "!!{".
    if (line.find(u"!!{") != std::u16string::npos) line = ExpandFormulaWithValue(line);
    if (line.find(u"!{") != std::u16string::npos) line = InsertValues(line, identity, env);
    if (line.find(u"?{") != std::u16string::npos) line = InsertPolynomials(line, identity, env);
    return ReplaceVectorBraces(ReplaceTags(line));
}

}  // namespace vortan
