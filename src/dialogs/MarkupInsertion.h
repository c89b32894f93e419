#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vortan {

// How a mark-up menu entry treats the selection S of a text field.
enum class MarkupKind : std::uint8_t {
    Wrap,       // open S close; the caret follows open when S was empty
    AnyColour,  // open S close; the colour placeholder inside open is selected
    Fraction,   // open S close, S getting "/ " when it holds no "/"
    Reset,      // S followed by open; the caret stays where it was when S was empty
    Text,       // open replaces S; the caret follows it
};

struct MarkupEntry {
    MarkupKind kind = MarkupKind::Text;
    std::u16string open;  // the inserted text of a Text entry
    std::u16string close;
};

// What replaces the selection, with the caret and selection counted from the start of the replacement.
struct MarkupReplacement {
    std::u16string text;
    std::size_t caret = 0;
    std::size_t selectionLength = 0;
};

// A whole field after an entry was applied: its text and the new caret (selectionStart) and selection.
struct MarkupResult {
    std::u16string text;
    std::size_t selectionStart = 0;
    std::size_t selectionLength = 0;
};

MarkupEntry WrapEntry(std::u16string open, std::u16string close);
MarkupEntry TextEntry(std::u16string text);

// The text that takes the place of selected; an empty selection counts as one blank.
MarkupReplacement ReplaceSelection(const MarkupEntry& entry, std::u16string_view selected);

// Applies entry to the selection [start, start + length) of text; a selection reaching past the end is cut
// to the text.
MarkupResult ApplyMarkup(std::u16string_view text, std::size_t start, std::size_t length, const MarkupEntry& entry);

}  // namespace vortan
