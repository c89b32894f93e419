/*
 * Translates one script block in two passes. First RewriteBlock turns the block's source texts
 * into work lines. Then CompileLines compiles each work line with CompileStatement and stores it
 * through Setline together with its jump target. While jumps to its Wend, Wend to its While, If to
 * its Else or Endif, and Else to its Endif. Every other statement takes the parameter its
 * compilation produced. The block's lines, watched names and compiled flag are reset first, so a
 * failure leaves the block empty and not compiled.
 */
#include "script/ScriptTranslation.h"

#include <vector>

#include "script/ScriptRewrite.h"
#include "script/ScriptStatements.h"
#include "script/ScriptText.h"

namespace vortan {

namespace {

int LineCount(const std::vector<ScriptWorkLine>& work) { return static_cast<int>(work.size()); }

int MatchWhile(const std::vector<ScriptWorkLine>& work, int j) {
    int depth = 0;
    for (int k = j + 1; k < LineCount(work); ++k) {
        if (work[static_cast<std::size_t>(k)].code == stmt::While) ++depth;
        if (work[static_cast<std::size_t>(k)].code == stmt::Wend && depth-- == 0) return k;
    }
    return LineCount(work);
}

// Scans backwards, mirroring MatchWhile. With no match the result is j + 1.
int MatchWend(const std::vector<ScriptWorkLine>& work, int j) {
    int depth = 0;
    for (int k = j - 1; k >= 0; --k) {
        if (work[static_cast<std::size_t>(k)].code == stmt::Wend) ++depth;
        if (work[static_cast<std::size_t>(k)].code == stmt::While && depth-- == 0) return k;
    }
    return j + 1;
}

// The Else or Endif that an If (or the Endif that an Else) jumps to; the line itself when none.
int MatchIf(const std::vector<ScriptWorkLine>& work, int j, bool elseEnds) {
    // Else counts only at depth zero, so the Else of a nested If is skipped. An Endif at depth
    // zero always ends the search.
    int depth = 0;
    for (int k = j + 1; k < LineCount(work); ++k) {
        const int code = work[static_cast<std::size_t>(k)].code;
        if (code == stmt::If) ++depth;
        if (code == stmt::Else && elseEnds && depth == 0) return k;
        if (code == stmt::Endif && depth-- == 0) return k;
    }
    return j;
}

int FlowTarget(const std::vector<ScriptWorkLine>& work, int j, int fallback) {
    switch (work[static_cast<std::size_t>(j)].code) {
    case stmt::While: return MatchWhile(work, j);
    case stmt::Wend: return MatchWend(work, j);
    case stmt::If: return MatchIf(work, j, true);
    case stmt::Else: return MatchIf(work, j, false);
    default: return fallback;
    }
}

// A single formula whose texts are both empty counts as no formula, and the caller stores an empty
// list instead.
bool OnlyOneEmptyFormula(const TarrayOfTVortanfunction& formulas) {
    return formulas.size() == 1 && formulas[0].TextType.empty() && formulas[0].ExecType.empty();
}

// Pass 2: compiles the work lines in order into the block; false after showing the first refusal.
bool CompileLines(Tmacrocommand& script, TMacroCommandsub& block, const std::vector<ScriptWorkLine>& work,
                  MessageSink& messages) {
    for (int j = 0; j < LineCount(work); ++j) {
        const ScriptWorkLine& line = work[static_cast<std::size_t>(j)];
        CompiledStatement out;
        const std::u16string error = CompileStatement(script, line, j, out);
        if (!error.empty()) {
            // line.source indexes the block's source texts, so the warning quotes the original
            // line without its "#".
            const std::u16string& source = block.texttype[static_cast<std::size_t>(line.source)];
            messages.ShowMessage(error + u" : " + ScriptLineBody(source), MessageKind::Warning);
            return false;
        }
        if (out.hidesBlock) block.visible = false;
        // Watched names collect over every line of the block.
        block.onparamtable += out.watchedNames;
        if (OnlyOneEmptyFormula(out.formulas)) out.formulas.clear();
        // FlowTarget returns the statement's own parameter for anything that is not While, Wend,
        // If or Else.
        block.Setline(j, line.source, out.formulas, TrimScript(out.msg), FlowTarget(work, j, out.parameter),
                      line.code);
    }
    return true;
}

}  // namespace

void TranslateBlock(Tmacrocommand& script, int blockNumber, MessageSink& messages) {
    // An out-of-range block number changes nothing, not even the compiled flag.
    if (blockNumber < 0 || blockNumber >= script.count()) return;
    TMacroCommandsub& block = script.block[static_cast<std::size_t>(blockNumber)];
    block.lines.clear();
    block.onparamtable.clear();
    block.compiled = false;
    std::vector<ScriptWorkLine> work;
    std::u16string error;
    if (!RewriteBlock(block.texttype, work, error)) {
        messages.ShowMessage(error, MessageKind::Warning);
        return;
    }
    block.compiled = CompileLines(script, block, work, messages);
}

}  // namespace vortan
