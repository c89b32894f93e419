/*
 * Parses the names a script can write to or refer to: assignment targets, figure names and lists,
 * parameter letters and token names. ParseScriptTarget tries view names, "Cells(", "P(", an
 * upper-case first letter, then a single lower-case slot or parameter letter, in that order. It
 * encodes the result as a target code, plus index texts for the indexed kinds. Point and parameter
 * letters come from zero-terminated tables, and their numbers are 1-based positions there.
 */
#include "script/ScriptTargets.h"

#include "formula/TokenTable.h"
#include "script/ScriptModel.h"
#include "script/ScriptText.h"

namespace vortan {

namespace {

// 1-based position in kPointNames; 0 when the letter is not listed.
int PointLetterNumber(char16_t c) {
    for (int i = 0; kPointNames[i] != 0; ++i)
        if (kPointNames[i] == c) return i + 1;
    return 0;
}

int VectorSlotNumber(char16_t c) {
    switch (c) {
    case u'X': return 1;
    case u'Y': return 2;
    case u'Z': return 3;
    case u'W': return 4;
    default: return 0;
    }
}

int ScalarSlotNumber(char16_t c) {
    switch (c) {
    case u'x': return 1;
    case u'y': return 2;
    case u'z': return 3;
    case u'w': return 4;
    default: return 0;
    }
}

// 1-3 for a coordinate suffix (".x" or "x" directly) at `at`, 0 otherwise.
int CoordinateSuffix(const std::u16string& text, std::size_t at) {
    // The dot is optional, so "Ax" and "A.x" both give 1. "w" gives 0, so only three coordinates
    // exist.
    if (at < text.size() && text[at] == u'.') ++at;
    if (at >= text.size()) return 0;
    switch (text[at]) {
    case u'x': return 1;
    case u'y': return 2;
    case u'z': return 3;
    default: return 0;
    }
}

bool ParseViewTarget(const std::u16string& text, ScriptTarget& target) {
    static const char16_t* const kViewNames[] = {u"viewH", u"viewV", u"viewD", u"viewA"};
    for (int i = 0; i < 4; ++i)
        if (text == kViewNames[i]) {
            // View codes run consecutively from ViewH in the order H, V, D, A.
            target.code = target::ViewH + i;
            return true;
        }
    return false;
}

// The bracketed part of "Cells(...)" or "P(...)" split into its two inner texts; the text after the
// closing bracket is returned in `tail`.
bool SplitIndexedTarget(const std::u16string& text, std::size_t open, ScriptTarget& target, std::u16string& tail) {
    const std::size_t close = MatchingBracket(text, open);
    if (close == std::u16string::npos) return false;
    // Only the first two parts are used. An empty first index makes the target invalid.
    const std::vector<std::u16string> parts = SplitArguments(text.substr(open + 1, close - open - 1), 2);
    target.first = TrimScript(parts[0]);
    target.second = parts.size() > 1 ? TrimScript(parts[1]) : std::u16string();
    tail = TrimScript(text.substr(close + 1));
    return !target.first.empty();
}

bool ParseCellsTarget(const std::u16string& text, ScriptTarget& target) {
    std::u16string tail;
    // Offset 5 is the "(" of "Cells(", and nothing may follow ")". A missing second index becomes
    // "1", so "Cells(3)" gives "3" and "1".
    if (!SplitIndexedTarget(text, 5, target, tail) || !tail.empty()) return false;
    if (target.second.empty()) target.second = u"1";
    target.code = target::Cell;
    return true;
}

bool ParseIndexedPointTarget(const std::u16string& text, ScriptTarget& target) {
    std::u16string tail;
    // Offset 1 is the "(" of "P(".
    if (!SplitIndexedTarget(text, 1, target, tail)) return false;
    target.code = target::IndexedPoint;
    if (tail.empty()) {
        // "P(i)" gets second index "4". "P(i).y" gets "2" from the suffix, allowed only when the
        // bracket held one index, so "P(i,2).y" is refused. The tail must be exactly a dot and one
        // letter.
        if (target.second.empty()) target.second = u"4";
        return true;
    }
    const int k = tail.size() == 2 && tail[0] == u'.' ? CoordinateSuffix(tail, 0) : 0;
    if (k == 0 || !target.second.empty()) return false;
    target.second = std::u16string(1, static_cast<char16_t>(u'0' + k));
    return true;
}

bool ParseFirstLetterTarget(const std::u16string& text, ScriptTarget& target) {
    // X, Y, Z and W are tested before the point letters, so they are always taken as vector slots.
    if (const int slot = VectorSlotNumber(text[0])) {
        target.code = target::VectorSlot1 + slot - 1;
        return true;
    }
    const int figure = PointLetterNumber(text[0]);
    if (figure == 0) return false;
    const int k = CoordinateSuffix(text, 1);
    // Without a suffix the code is WholePoint + figure. With coordinate k it is Coordinate * k +
    // figure; for the second point letter with ".y", that is Coordinate * 2 + 2.
    target.code = k == 0 ? target::WholePoint + figure : target::Coordinate * k + figure;
    return true;
}

}  // namespace

bool ParseScriptFigure(const std::u16string& name, ScriptFigure& figure) {
    // A single point letter names a point figure.
    if (name.size() == 1 && PointLetterNumber(name[0]) != 0) {
        figure = {false, PointLetterNumber(name[0])};
        return true;
    }
    // Otherwise the name is "L" plus one to three digits with a value from 1 to
    // kConnectedFigureCount. Leading zeros count, so "L07" gives 7.
    if (name.size() < 2 || name.size() > 4 || name[0] != u'L') return false;
    int number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < u'0' || name[i] > u'9') return false;
        number = number * 10 + (name[i] - u'0');
    }
    if (number < 1 || number > kConnectedFigureCount) return false;
    figure = {true, number};
    return true;
}

bool ParseScriptFigureList(const std::u16string& list, std::vector<ScriptFigure>& figures) {
    figures.clear();
    std::u16string item;
    // The appended comma flushes the last item. An empty item, from ",," or an empty list, fails
    // ParseScriptFigure, so such lists are refused.
    const std::u16string text = RemoveBlanks(list) + u",";
    for (char16_t c : text) {
        if (c != u',') {
            item += c;
            continue;
        }
        ScriptFigure figure;
        if (!ParseScriptFigure(item, figure)) return false;
        figures.push_back(figure);
        item.clear();
    }
    return true;
}

int ScriptParameterNumber(const std::u16string& name) {
    // Only one-character names can be parameters.
    if (name.size() != 1) return 0;
    for (int i = 0; kParameterLetters[i] != 0; ++i)
        if (kParameterLetters[i] == name[0]) return i + 1;
    return 0;
}

bool ParseScriptTarget(const std::u16string& text, ScriptTarget& target) {
    target = ScriptTarget{};
    if (text.empty()) return false;
    if (ParseViewTarget(text, target)) return true;
    if (text.rfind(u"Cells(", 0) == 0) return ParseCellsTarget(text, target);
    if (text.rfind(u"P(", 0) == 0) return ParseIndexedPointTarget(text, target);
    // Any text starting with an upper-case letter is decided here and never reaches the checks
    // below.
    if (text[0] >= u'A' && text[0] <= u'Z') return ParseFirstLetterTarget(text, target);
    if (text.size() != 1) return false;
    // The lower-case slot letters x, y, z and w are tested before the parameter letters.
    if (const int slot = ScalarSlotNumber(text[0])) {
        target.code = target::Slot1 + slot - 1;
        return true;
    }
    target.code = ScriptParameterNumber(text);
    return target.code != 0;
}

int TokenCodeOfName(const std::u16string& name) {
    if (name.empty()) return 0;
    const TokenTables& tables = Tokens();
    // Scans codes 1 to kTokenCount in order, skipping tok::PointFn; the first name match wins.
    // Empty or unknown names give 0.
    for (int code = 1; code <= kTokenCount; ++code)
        if (code != tok::PointFn && tables.rows[static_cast<std::size_t>(code)].name == name) return code;
    return 0;
}

}  // namespace vortan
