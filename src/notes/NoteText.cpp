#include "notes/NoteText.h"

#include <algorithm>

#include "formula/Compiler.h"
#include "formula/Messages.h"
#include "notes/LabelMarkup.h"

namespace vortan {

namespace {

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool StartsWith(std::u16string_view line, std::u16string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// The line cut to the length a sticker draws, never between the halves of a surrogate pair.
std::u16string Capped(const std::u16string& line) {
    if (line.size() <= kMaxStickerLineLength) return line;
    std::size_t n = kMaxStickerLineLength;
    if (IsLowSurrogate(line[n])) --n;
    return line.substr(0, n);
}

// The note without its script lines, comment lines made blank.
std::vector<std::u16string> StickerSource(const std::vector<std::u16string>& note) {
    std::vector<std::u16string> lines;
    lines.reserve(note.size());
    for (const std::u16string& line : note) {
        if (StartsWith(line, u"#")) continue;
        lines.push_back(StartsWith(line, u"//") ? std::u16string() : Capped(line));
    }
    return lines;
}

bool AllBlank(const std::vector<std::u16string>& lines) { return std::all_of(lines.begin(), lines.end(), IsBlankLine); }

// Fills the sticker slots one after the other.
class StickerFiller {
public:
    explicit StickerFiller(TMemoStr& memo) : memo_(memo) {
        for (auto& block : memo_.block) block.clear();
    }

    void Add(const std::u16string& line) {
        std::vector<std::u16string>& block = Current();
        if (!full_ && block.size() < kMaxStickerLines) block.push_back(line);
    }

    // The next sticker begins, unless the current one holds nothing to show.
    void Separate() {
        if (full_) return;
        if (AllBlank(Current())) {
            Current().clear();
        } else if (current_ == kStickersFormed) {
            full_ = true;
        } else {
            ++current_;
        }
    }

    // The number of stickers; an all-blank last sticker is emptied and not counted.
    int Finish() {
        if (AllBlank(Current())) Current().clear();
        return Current().empty() ? current_ - 1 : current_;
    }

private:
    std::vector<std::u16string>& Current() { return memo_.block[static_cast<std::size_t>(current_)]; }

    TMemoStr& memo_;
    int current_ = 1;
    bool full_ = false;  // the last sticker is complete; the rest of the text is ignored
};

// One blank line between two lines with text stays; any other run of blank lines
// separates stickers. The last line is taken as it is.
int Divide(const std::vector<std::u16string>& lines, TMemoStr& memo) {
    StickerFiller filler(memo);
    const std::size_t n = lines.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!IsBlankLine(lines[i])) {
            filler.Add(lines[i]);
            continue;
        }
        std::size_t end = i;
        while (end + 1 < n && IsBlankLine(lines[end])) ++end;
        const bool inside = end == i + 1 && i > 0 && !IsBlankLine(lines[end]);
        if (inside) filler.Add(lines[i]);
        else filler.Separate();
        i = end - 1;
    }
    if (n > 0) filler.Add(lines[n - 1]);
    return filler.Finish();
}

// The "!{" or "?{" group opening at `open`: its formula text up to "}" or the end, cut at "|".
std::u16string_view GroupFormula(std::u16string_view line, std::size_t open, std::size_t& next) {
    const std::size_t start = open + 2;
    const std::size_t close = std::min(line.find(u'}', start), line.size());
    next = close;
    std::u16string_view formula = line.substr(start, close - start);
    return formula.substr(0, formula.find(u'|'));
}

std::size_t NextGroup(std::u16string_view line, std::size_t from) {
    const std::size_t value = line.find(u"!{", from);
    const std::size_t polynomial = line.find(u"?{", from);
    return std::min(value, polynomial);
}

}  // namespace

bool IsBlankLine(std::u16string_view line) {
    return std::all_of(line.begin(), line.end(), [](char16_t c) { return c <= u' '; });
}

std::u16string StickerFormulaCodes(const std::vector<std::u16string>& lines) {
    SilentMessages silent;
    std::u16string codes;
    for (const std::u16string& whole : lines) {
        const std::u16string line = CutAtComment(whole);
        std::size_t at = NextGroup(line, 0);
        while (at != std::u16string::npos) {
            std::size_t next = at;
            TVortanfunction F;
            SetFormulaText(F, std::u16string(GroupFormula(line, at, next)), kModeCalculator, false, silent);
            codes += F.DispType;
            at = NextGroup(line, next);
        }
    }
    return codes;
}

void ParseNoteText(const std::vector<std::u16string>& note, TMemoStr& memo) {
    memo.count = Divide(StickerSource(note), memo);
    memo.btable = memo.table;
    for (std::size_t k = 1; k < memo.block.size(); ++k) {
        std::vector<std::u16string>& block = memo.block[k];
        memo.table[k] = block.empty() ? std::u16string() : block.front();
        while (!block.empty() && IsBlankLine(block.back())) block.pop_back();
        memo.memofunction[k] = StickerFormulaCodes(block);
    }
}

}  // namespace vortan
