/*
 * Turns the note text into the script's blocks and translates each of them. SplitScript resets the
 * script, lets MakeBlocks cut its "#" lines into blocks, then translates every block in order and
 * reports success only when each one compiled; the data panel hooks run afterwards.
 * FindBlockByName and ScriptWatchesName are linear scans over the resulting block table, used to
 * resolve block names and to test On ... Change lists.
 */
#include "script/ScriptSplit.h"

#include "script/ScriptClassify.h"
#include "script/ScriptText.h"
#include "script/ScriptTranslation.h"

namespace vortan {

namespace {

// Limits the name text taken after "//" to 255 units.
inline constexpr std::size_t kBlockNameLength = 255;

// A script line as the translation reads it: full-width blanks made ordinary, cut to the length read.
std::u16string NormalisedLine(const std::u16string& line) {
    // substr clamps, so a line shorter than kScriptLineLength is kept whole.
    std::u16string out = line.substr(0, kScriptLineLength);
    for (char16_t& c : out)
        if (c == u'\u3000') c = u' ';
    return out;
}

bool IsScriptLine(const std::u16string& line) { return !line.empty() && line.front() == u'#'; }

// The name is the trimmed text after the first "//" of the block's first line. Without "//", the
// whole trimmed body serves as the name.
std::u16string BlockName(const std::u16string& firstLine) {
    const std::u16string text = ScriptLineBody(firstLine);
    const std::size_t comment = text.find(u"//");
    if (comment == std::u16string::npos) return TrimScript(text);
    return TrimScript(text.substr(comment + 2, kBlockNameLength));
}

// Adds the blocks of the note text to the script; false (after the message) at a block whose first
// line is no statement.
bool MakeBlocks(Tmacrocommand& script, const std::vector<std::u16string>& noteLines, MessageSink& messages) {
    std::size_t i = 0;
    while (i < noteLines.size()) {
        const std::u16string first = NormalisedLine(noteLines[i]);
        const int code = ClassifyLine(first);
        // This is checked before IsScriptLine, so any line that ClassifyLine calls a syntax error
        // ends the split here, before any block is translated.
        if (code == stmt::SyntaxError) {
            messages.ShowMessage(u"文法エラー：" + ScriptLineBody(first), MessageKind::Warning);
            return false;
        }
        // Non-script lines and separator lines start no block and are skipped one at a time.
        if (!IsScriptLine(first) || code == stmt::BlockSeparator) {
            ++i;
            continue;
        }
        std::vector<std::u16string> lines{first};
        // Only a block's first line is checked for syntax errors here. Its following lines are
        // gathered up to the next non-script or separator line and are left to translation.
        for (++i; i < noteLines.size(); ++i) {
            std::u16string line = NormalisedLine(noteLines[i]);
            if (!IsScriptLine(line) || ClassifyLine(line) == stmt::BlockSeparator) break;
            lines.push_back(std::move(line));
        }
        script.add(BlockName(first), lines);
        // Steps past the line that ended the block. That line is a separator or non-script line,
        // so it could not start a block anyway.
        ++i;
    }
    return true;
}

}  // namespace

bool SplitScript(Tmacrocommand& script, const std::vector<std::u16string>& noteLines, MessageSink& messages,
                 const ScriptSplitHooks& hooks) {
    script.init();
    bool success = MakeBlocks(script, noteLines, messages);
    if (success) {
        // Every block is translated even after one fails, so each failing block shows its own
        // message. success only folds in each compiled flag.
        for (int i = 0; i < script.count(); ++i) {
            TranslateBlock(script, i, messages);
            success = success && script.block[static_cast<std::size_t>(i)].compiled;
        }
        if (success && hooks.rebuildButtons) hooks.rebuildButtons();
    }
    // Runs whether or not the split succeeded, unlike rebuildButtons.
    if (hooks.refreshParameterRows) hooks.refreshParameterRows();
    return success;
}

int FindBlockByName(const Tmacrocommand& script, const std::u16string& name) {
    for (int i = 0; i < script.count(); ++i)
        if (script.block[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

// Watch lists store token codes as char16_t units, so each unit is cast back to int for the
// comparison.
bool ScriptWatchesName(const Tmacrocommand& script, int tokenCode) {
    for (int i = 0; i < script.count(); ++i)
        for (char16_t c : script.block[static_cast<std::size_t>(i)].onparamtable)
            if (static_cast<int>(c) == tokenCode) return true;
    return false;
}

}  // namespace vortan
