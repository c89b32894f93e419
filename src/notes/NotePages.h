#pragma once

#include <string>
#include <vector>

namespace vortan {

class TDocument;

// The note editor's sticker page: the note's sticker lines, comment lines taken as
// blank, every run of blank lines between two stickers shown as exactly two, none
// at the start or the end.
std::vector<std::u16string> StickerPageLines(const std::vector<std::u16string>& note);

// The note editor's script page: the script lines of the note without their "#",
// one blank line wherever other note lines stood between two script lines.
std::vector<std::u16string> ScriptPageLines(const std::vector<std::u16string>& note);

// The note text made from the editor's pages: the sticker page's lines, then the
// script page's lines, each non-blank one marked with "#" unless it has one already.
std::vector<std::u16string> NoteFromPages(const std::vector<std::u16string>& stickerPage,
                                          const std::vector<std::u16string>& scriptPage);

// Empties every sticker: the note text keeps only its script lines.
void ClearStickers(TDocument& doc);
// Empties the stickers, the note text and the memo. (The caller translates the now empty
// script, which also takes the script buttons away.)
void ClearNote(TDocument& doc);

// A page's text split into lines at LF, CR LF or a lone CR.
std::vector<std::u16string> PageLines(const std::u16string& text);
// Lines joined with LF, as a page shows them.
std::u16string PageText(const std::vector<std::u16string>& lines);

}  // namespace vortan
