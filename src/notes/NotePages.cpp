/*
 * Splits a note's lines into a sticker page of ordinary lines and a script page of lines starting
 * with "#", with the mark stripped. It joins two pages back into a note, and PageLines and
 * PageText convert between a page's text and its lines.
 */
#include "notes/NotePages.h"

#include "document/Document.h"

namespace vortan {

namespace {

bool IsBlank(const std::u16string& line) {
    for (char16_t c : line)
        if (c > u' ' && c != u'\u3000') return false;
    return true;
}

}  // namespace

std::vector<std::u16string> StickerPageLines(const std::vector<std::u16string>& note) {
    std::vector<std::u16string> page;
    int blanks = 0;
    for (const std::u16string& line : note) {
        // Script lines are skipped without counting as blanks, so they neither part nor join
        // stickers.
        if (!line.empty() && line[0] == u'#') continue;
        const bool comment = line.size() >= 2 && line[0] == u'/' && line[1] == u'/';
        if (comment || IsBlank(line)) {
            ++blanks;
            continue;
        }
        // One blank line stays inside a sticker; two or more part two stickers.
        if (!page.empty()) page.insert(page.end(), blanks >= 2 ? 2 : blanks, std::u16string());
        blanks = 0;
        page.push_back(line);
    }
    return page;
}

std::vector<std::u16string> ScriptPageLines(const std::vector<std::u16string>& note) {
    std::vector<std::u16string> page;
    bool gap = false;
    for (const std::u16string& line : note) {
        if (line.empty() || line[0] != u'#') {
            gap = true;
            continue;
        }
        // Any run of non-script lines, empty ones included, becomes one empty line between script
        // lines: "#a", "x", "#b" gives "a", "", "b".
        if (gap && !page.empty()) page.emplace_back();
        gap = false;
        page.push_back(line.substr(1));
    }
    return page;
}

std::vector<std::u16string> NoteFromPages(const std::vector<std::u16string>& stickerPage,
                                          const std::vector<std::u16string>& scriptPage) {
    std::vector<std::u16string> note = stickerPage;
    // Sticker lines that begin with "#" would turn into script lines.
    for (std::u16string& line : note)
        if (!line.empty() && line[0] == u'#') line.insert(line.begin(), u' ');
    for (const std::u16string& line : scriptPage) {
        // Blank script lines become empty note lines without "#", which ScriptPageLines reads back
        // as a gap.
        if (IsBlank(line))
            note.emplace_back();
        else
            note.push_back(line[0] == u'#' ? line : u"#" + line);
    }
    return note;
}

std::vector<std::u16string> PageLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    if (text.empty()) return lines;
    std::u16string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // "\r\n" counts as one break; text ending in a break yields a final empty line, while
            // empty text yields none.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.push_back(std::move(current));
            current.clear();
        } else if (c == u'\u2029' || c == u'\u2028') {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    lines.push_back(std::move(current));
    return lines;
}

void ClearStickers(TDocument& doc) {
    std::vector<std::u16string> script;
    for (const std::u16string& line : doc.note.lines)
        if (!line.empty() && line[0] == u'#') script.push_back(line);
    doc.note.lines = std::move(script);
}

void ClearNote(TDocument& doc) {
    ClearStickers(doc);
    doc.note.lines.clear();
    doc.simpleMemo.clear();
}

std::u16string PageText(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text.push_back(u'\n');
        text += lines[i];
    }
    return text;
}

}  // namespace vortan
