/*
 * Converts between a point formula written as one text and its three coordinate formulas.
 * SplitPointFormula breaks a bracketed triple "(x,y,z)" at its top-level commas and otherwise
 * wraps the whole text as "(P).x", "(P).y", "(P).z". JoinPointFormula undoes both forms. The
 * bracket helpers they share treat ( and [ alike when counting depth.
 */
#include <string_view>
#include <vector>

#include "formula/Compiler.h"

namespace vortan {

namespace {

bool Opens(char16_t c) { return c == u'(' || c == u'['; }
bool Closes(char16_t c) { return c == u')' || c == u']'; }

// True when the bracket at 0 is closed exactly at `close` (and not before).
bool OuterBracketCloses(std::u16string_view text, std::size_t close) {
    if (text.empty() || text[0] != u'(' || close >= text.size() || text[close] != u')') return false;
    int depth = 0;
    for (std::size_t i = 0; i <= close; ++i) {
        if (Opens(text[i])) ++depth;
        // The first closer that brings the depth back to 0 ends the outer bracket: for "(a)+(b)"
        // that is position 2, so close 6 fails.
        if (Closes(text[i]) && --depth == 0) return i == close;
    }
    return false;
}

// E of a text "(E)" + suffix; false when the text has another form.
bool ComponentOf(std::u16string_view text, std::u16string_view suffix, std::u16string_view& inner) {
    // Needs room for the two brackets besides the suffix.
    if (text.size() < suffix.size() + 2 || text.substr(text.size() - suffix.size()) != suffix) return false;
    const std::size_t close = text.size() - suffix.size() - 1;
    if (!OuterBracketCloses(text, close)) return false;
    inner = text.substr(1, close - 1);
    return true;
}

// Positions of the commas at depth 1 of a text "( ... )" bracketed as a whole.
std::vector<std::size_t> OuterCommas(std::u16string_view text) {
    std::vector<std::size_t> commas;
    if (!OuterBracketCloses(text, text.size() - 1)) return commas;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Opens(text[i])) ++depth;
        else if (Closes(text[i])) --depth;
        else if (text[i] == u',' && depth == 1) commas.push_back(i);
    }
    return commas;
}

}  // namespace

std::u16string JoinPointFormula(const std::u16string& x, const std::u16string& y, const std::u16string& z) {
    std::u16string_view ex;
    std::u16string_view ey;
    // Recovers P from "(P).x" and "(P).y" with the same P; z is not compared.
    if (ComponentOf(x, u".x", ex) && ComponentOf(y, u".y", ey) && ex == ey) return std::u16string(ex);
    // Three empty coordinates give an empty point formula, matching Split of an empty text.
    if (x.empty() && y.empty() && z.empty()) return {};
    return u"(" + x + u"," + y + u"," + z + u")";
}

void SplitPointFormula(const std::u16string& position, std::u16string& x, std::u16string& y, std::u16string& z) {
    if (position.empty()) {
        x.clear();
        y.clear();
        z.clear();
        return;
    }
    const std::vector<std::size_t> commas = OuterCommas(position);
    // Exactly two top-level commas mean a literal triple: "(1,f(2,3),4)" gives "1", "f(2,3)" and
    // "4".
    if (commas.size() == 2) {
        x = position.substr(1, commas[0] - 1);
        y = position.substr(commas[0] + 1, commas[1] - commas[0] - 1);
        // The length leaves out the final ')'.
        z = position.substr(commas[1] + 1, position.size() - commas[1] - 2);
        return;
    }
    x = u"(" + position + u").x";
    y = u"(" + position + u").y";
    z = u"(" + position + u").z";
}

}  // namespace vortan
