/*
 * Turns a mark-up menu entry and the selected text of a field into replacement text, a caret and a
 * selection, and splices that into the whole field text. ApplyMarkup clamps the selection and
 * hands the selected slice to ReplaceSelection. ReplaceSelection picks a rule by the entry's kind,
 * using Wrapped, FractionBody and ColourReplacement as shared helpers. ApplyMarkup then adds the
 * selection start to the returned caret, because ReplaceSelection counts it from the start of the
 * replacement.
 */
#include "dialogs/MarkupInsertion.h"

#include <algorithm>
#include <utility>

namespace vortan {

namespace {

// The part of an AnyColour entry's opening text that ends up selected, so the next typing replaces
// it with a colour.
constexpr std::u16string_view kColourPlaceholder = u"rrggbb";

// Reserving the summed size first means open, body and close are appended with a single
// allocation.
std::u16string Wrapped(const MarkupEntry& entry, std::u16string_view body) {
    std::u16string text;
    text.reserve(entry.open.size() + body.size() + entry.close.size());
    text.append(entry.open).append(body).append(entry.close);
    return text;
}

// A fraction needs a numerator and a denominator; without a "/" the selection becomes the numerator.
std::u16string FractionBody(std::u16string_view selected) {
    std::u16string body(selected);
    // For example "a" becomes "a/ " and becomes the numerator, while "1/2" is kept as it is.
    if (body.find(u'/') == std::u16string::npos) body += u"/ ";
    return body;
}

// If open has no placeholder, the caret lands just after open with nothing selected. Otherwise the
// placeholder's characters are selected. For example, open "<c=rrggbb>" gives caret 3 and
// selection length 6, counted within the replacement.
MarkupReplacement ColourReplacement(const MarkupEntry& entry, std::u16string_view body) {
    MarkupReplacement result{Wrapped(entry, body), 0, 0};
    const std::size_t placeholder = entry.open.find(kColourPlaceholder);
    if (placeholder == std::u16string::npos) {
        result.caret = entry.open.size();
        return result;
    }
    result.caret = placeholder;
    result.selectionLength = kColourPlaceholder.size();
    return result;
}

}  // namespace

MarkupEntry WrapEntry(std::u16string open, std::u16string close) {
    return MarkupEntry{MarkupKind::Wrap, std::move(open), std::move(close)};
}

MarkupEntry TextEntry(std::u16string text) { return MarkupEntry{MarkupKind::Text, std::move(text), {}}; }

MarkupReplacement ReplaceSelection(const MarkupEntry& entry, std::u16string_view selected) {
    const bool empty = selected.empty();
    // An empty selection is replaced by one blank, so the mark-up always has a body; the caret
    // cases below put the caret just before that blank so typing can follow it.
    const std::u16string_view body = empty ? std::u16string_view(u" ") : selected;
    MarkupReplacement result;
    switch (entry.kind) {
        case MarkupKind::Wrap:
            result.text = Wrapped(entry, body);
            // For example, open "[b]", close "[/b]" and S "x" give "[b]x[/b]" with the caret at 8;
            // with S empty the text is "[b] [/b]" and the caret is 3.
            result.caret = empty ? entry.open.size() : result.text.size();
            return result;
        case MarkupKind::AnyColour:
            return ColourReplacement(entry, body);
        case MarkupKind::Fraction:
            result.text = Wrapped(entry, FractionBody(body));
            result.caret = empty ? entry.open.size() : result.text.size();
            return result;
        case MarkupKind::Reset:
            // Reset puts open after the body, so an empty selection yields a blank followed by
            // open, with the caret at 0 before the blank.
            result.text = std::u16string(body) + entry.open;
            result.caret = empty ? 0 : result.text.size();
            return result;
        case MarkupKind::Text:
            break;
    }
    // Text entries, and any kind the switch does not return from, replace the selection with open
    // alone and drop the selected text.
    result.text = entry.open;
    result.caret = result.text.size();
    return result;
}

MarkupResult ApplyMarkup(std::u16string_view text, std::size_t start, std::size_t length, const MarkupEntry& entry) {
    // Clamping start first keeps text.size() - start from wrapping. For example, size 5, start 7
    // and length 3 become start 5 and length 0, which is an insertion at the end.
    start = std::min(start, text.size());
    length = std::min(length, text.size() - start);
    const MarkupReplacement replacement = ReplaceSelection(entry, text.substr(start, length));
    MarkupResult result;
    result.text.reserve(text.size() - length + replacement.text.size());
    result.text.append(text.substr(0, start)).append(replacement.text).append(text.substr(start + length));
    // The replacement's caret counts from the start of the replacement, so adding start turns it
    // into a position in the field.
    result.selectionStart = start + replacement.caret;
    result.selectionLength = replacement.selectionLength;
    return result;
}

}  // namespace vortan
