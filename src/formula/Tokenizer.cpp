/*
 * Turns a formula's editor text into tokens. Normalise runs a fixed series of Sweep passes that
 * rewrite the text and move the caret with it. CutIntoTokens then matches table names from left to
 * right and writes the canonical names to TextType and one code per token to DispType. A rename
 * pass retokenizes a copy, swapping one name for another within an allowed set, and recompiles
 * only when the text changed.
 */
#include <algorithm>
#include <string_view>

#include "formula/CompilerInternal.h"

namespace vortan {

namespace {

// One normalisation sweep: rebuilds the text from kept and replaced pieces and
// carries the editor's caret along (-1 when there is none).
class Sweep {
public:
    // in_ refers to the text being rebuilt, so no piece may be emitted after Finish replaces that
    // text.
    Sweep(const std::u16string& in, int caret) : in_(in), caret_(caret) { out_.reserve(in.size() + 8); }

    // Emits `with` in place of in[pos, pos + count).
    void Emit(std::size_t pos, std::size_t count, std::u16string_view with) {
        // The caret is mapped only once, by the first piece that covers it. For "a  b" with caret
        // 2, shortening the space run (pos 1, count 2) puts it at 1 + 1 = 2, after the single
        // space.
        if (caret_ >= 0 && newCaret_ < 0) {
            const auto c = static_cast<std::size_t>(caret_);
            // A caret at the start of a piece goes before its replacement, including before text
            // inserted with count 0.
            if (c == pos) newCaret_ = static_cast<int>(out_.size());
            else if (c > pos && c < pos + count) newCaret_ = static_cast<int>(out_.size() + with.size());
        }
        out_.append(with);
    }
    void Keep(std::size_t pos) { Emit(pos, 1, std::u16string_view(&in_[pos], 1)); }
    void Drop(std::size_t pos, std::size_t count = 1) { Emit(pos, count, {}); }

    void Finish(std::u16string& text, int& caret) {
        // A caret past every piece, such as one at the end of the text, goes to the end of the
        // output.
        if (caret_ >= 0 && newCaret_ < 0) newCaret_ = static_cast<int>(out_.size());
        text = std::move(out_);
        caret = newCaret_;
    }

private:
    const std::u16string& in_;
    int caret_;
    int newCaret_ = -1;
    std::u16string out_;
};

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsUpperAscii(char16_t c) { return c >= u'A' && c <= u'Z'; }

void RemoveSurrogates(std::u16string& text, int& caret) {
    Sweep sweep(text, caret);
    // Drops each surrogate unit, paired or not.
    for (std::size_t i = 0; i < text.size(); ++i) IsSurrogate(text[i]) ? sweep.Drop(i) : sweep.Keep(i);
    sweep.Finish(text, caret);
}

void RemoveLeading(std::u16string& text, int& caret, char16_t c) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == c) ++n;
    // Returns early so unchanged text is not rebuilt.
    if (n == 0) return;
    Sweep sweep(text, caret);
    sweep.Drop(0, n);
    for (std::size_t i = n; i < text.size(); ++i) sweep.Keep(i);
    sweep.Finish(text, caret);
}

// Replaces every run of `c` longer than `keep` by `keep` copies of it.
void ShortenRuns(std::u16string& text, int& caret, char16_t c, std::size_t keep) {
    Sweep sweep(text, caret);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 0;
        while (i + n < text.size() && text[i + n] == c) ++n;
        if (n > keep) {
            sweep.Emit(i, n, std::u16string(keep, c));
            i += n;
        } else {
            sweep.Keep(i++);
        }
    }
    sweep.Finish(text, caret);
}

// None of the patterns can reappear through its own replacement, so one sweep
// leaves no occurrence behind.
void ReplaceAll(std::u16string& text, int& caret, std::u16string_view from, std::u16string_view to) {
    if (text.find(from) == std::u16string::npos) return;
    Sweep sweep(text, caret);
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            sweep.Emit(i, from.size(), to);
            i += from.size();
        } else {
            sweep.Keep(i++);
        }
    }
    sweep.Finish(text, caret);
}

void ApplyReplacements(std::u16string& text, int& caret) {
    static const std::u16string_view kPairs[][2] = {
        {u"degree", u"\u00B0"}, {u"Igr", u"Intgr"}, {u"*", u"\u00B7"}, {u"&", u"\u00D7"},
        {u"Vpos", u"Ptan"}, {u"gcm", u"gcd"}, {u"pressed", u"Pressed"}, {u"PRESSED", u"Pressed"},
        {u"\uFF97", u"\u00D7"}, {u"\uFF77", u"\u00B7"}, {u"\uFF70", u"\u00B0"}, {u"step(", u"stepsize("},
        {u"Step(", u"stepsize("}, {u"Stepsize(", u"stepsize("},
    };
    // Space runs are shortened before the word replacements run.
    ShortenRuns(text, caret, u' ', 1);
    for (const auto& pair : kPairs) ReplaceAll(text, caret, pair[0], pair[1]);
}

// Px is P.x: a coordinate letter right after a capital selects that component.
void InsertComponentDots(std::u16string& text, int& caret) {
    Sweep sweep(text, caret);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Only lower-case x, y and z after an ASCII capital get the dot, so "Px" becomes "P.x".
        if ((c == u'x' || c == u'y' || c == u'z') && i > 0 && IsUpperAscii(text[i - 1])) sweep.Emit(i, 0, u".");
        sweep.Keep(i);
    }
    sweep.Finish(text, caret);
}

bool UserFunctionNameBefore(const std::u16string& text, std::size_t i) {
    if (i >= 1 && (text[i - 1] == u'f' || text[i - 1] == u'g' || text[i - 1] == u'h')) return true;
    return i >= 2 && text[i - 2] == u'f' && text[i - 1] >= u'1' && text[i - 1] <= u'5';
}

// A single apostrophe survives only as a derivative mark after a user-function name.
void RemoveStrayApostrophes(std::u16string& text, int& caret) {
    Sweep sweep(text, caret);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The checks read the input text, so the second mark of a pair always stays, while the
        // first stays only after f, g, h or f1..f5: "f''" keeps both marks, "a''" becomes "a'".
        const bool stray = text[i] == u'\'' && !(i > 0 && text[i - 1] == u'\'') && !UserFunctionNameBefore(text, i);
        stray ? sweep.Drop(i) : sweep.Keep(i);
    }
    sweep.Finish(text, caret);
}

void Normalise(std::u16string& text, int& caret) {
    RemoveSurrogates(text, caret);
    RemoveLeading(text, caret, u' ');
    ApplyReplacements(text, caret);
    InsertComponentDots(text, caret);
    // Runs of three or more apostrophes are cut to two before stray marks are judged.
    ShortenRuns(text, caret, u'\'', 2);
    RemoveStrayApostrophes(text, caret);
    RemoveLeading(text, caret, u'\'');
}

struct Rename {
    const std::u16string* oldName = nullptr;
    const std::u16string* newName = nullptr;
    // A null allowed set turns renaming off.
    const TTokenSet* allowed = nullptr;
};

// First row, in code order, whose name stands at pos; 0 when none does.
int MatchToken(const std::u16string& text, std::size_t pos) {
    for (int code = 1; code <= kTokenCount; ++code) {
        const std::u16string& name = TokenName(code);
        // The first row in code order wins, which is why "CellsP" (76) precedes "Cells" (77) and
        // "''" precedes "'".
        if (name.empty() || name[0] != text[pos] || text.compare(pos, name.size(), name) != 0) continue;
        // "P" counts as the point-by-number function only before "(", else the search goes on to
        // the point P.
        if (code == tok::PointFn && (pos + 1 >= text.size() || text[pos + 1] != u'(')) continue;
        return code;
    }
    return 0;
}

int Renamed(int code, const Rename& rename) {
    // Renames only a code in the allowed set whose name equals oldName. The replacement is the
    // lowest allowed code named newName, and the code is kept when there is none.
    if (!rename.allowed || !rename.allowed->InSet(code) || TokenName(code) != *rename.oldName) return code;
    for (int c = 1; c <= kTokenCount; ++c)
        if (rename.allowed->InSet(c) && TokenName(c) == *rename.newName) return c;
    return code;
}

void CutIntoTokens(const std::u16string& text, const Rename& rename, std::u16string& textType,
                   std::u16string& dispType) {
    textType.clear();
    dispType.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const int matched = MatchToken(text, pos);
        if (matched == 0) {
            dispType.push_back(static_cast<char16_t>(tok::Error));
            // Cutting stops: DispType gets the Error code followed by the unmatched rest as raw
            // text.
            dispType.append(text, pos);
            return;
        }
        const int code = Renamed(matched, rename);
        textType += TokenName(code);
        dispType.push_back(static_cast<char16_t>(code));
        // The position advances by the length of the name matched in the text, not by the possibly
        // different renamed name.
        pos += TokenName(matched).size();
    }
}

void Tokenize(TVortanfunction& F, int* caret, const Rename& rename) {
    std::u16string text = F.TextType;
    // Without a caret the position is -1, so the sweeps track nothing.
    int position = caret ? std::clamp(*caret, 0, static_cast<int>(text.size())) : -1;
    Normalise(text, position);
    CutIntoTokens(text, rename, F.TextType, F.DispType);
    // TextType can be shorter than the normalised text, so the caret is capped to its length.
    if (caret) *caret = std::min(position, static_cast<int>(F.TextType.size()));
}

}  // namespace

void TokenizeFormula(TVortanfunction& F, int* caret) { Tokenize(F, caret, Rename{}); }

void RetokenizeWithRename(TVortanfunction& F, int Mode, const std::u16string& OldName, const std::u16string& NewName,
                          const TTokenSet& Allowed, MessageSink& messages) {
    TVortanfunction renamed = F;
    Tokenize(renamed, nullptr, Rename{&OldName, &NewName, &Allowed});
    // When the rename changes nothing, F is left untouched and is not recompiled.
    if (renamed.TextType == F.TextType) return;
    F.TextType = renamed.TextType;
    F.DispType = renamed.DispType;
    CompileFormula(F, Mode, true, messages);
}

}  // namespace vortan
