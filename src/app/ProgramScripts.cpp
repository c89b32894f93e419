/*
 * Ties the document's script to the running program. The constructor routes the sound synthesis's
 * stop request to the host's stop key, gives the host the synthesis as its sound, and registers
 * with the session's observers; the destructor removes that registration. Translate splits the
 * note lines into script blocks and ShowButtons mirrors those blocks into the data panel. Loading
 * a document translates it, and a reset stops any running script and sound, clears the script and
 * rebuilds the now empty button list.
 */
#include "app/ProgramScripts.h"

#include <vector>

#include "formula/TokenTable.h"
#include "panel/DataPanel.h"
#include "panel/ParameterGroup.h"
#include "script/ScriptSplit.h"

namespace vortan {

ProgramScripts::ProgramScripts(Session& session, GraphWindow& graph, DataPanel& panel)
    : session_(session), panel_(panel), host_(graph, panel) {
    soundEnvironment_.SetRemembering(false);
    // The synthesis polls this while it plays, so a held stop key ends a sound just as it ends a
    // script.
    synthesis_.SetStopRequest([this] { return host_.StopKeyDown(); });
    host_.SetSound(&synthesis_);
    session_.observers.Add(this);
}

ProgramScripts::~ProgramScripts() { session_.observers.Remove(this); }

ScriptSplitHooks ProgramScripts::SplitHooks() {
    ScriptSplitHooks hooks;
    // These are the translation's only links to the window; the recorder passes empty hooks
    // instead.
    hooks.rebuildButtons = [this] { ShowButtons(); };
    hooks.refreshParameterRows = [this] { panel_.RefreshParamRows(); };
    return hooks;
}

bool ProgramScripts::Translate() {
    const bool compiled = SplitScript(session_.script, session_.doc.note.lines, session_.messages, SplitHooks());
    // A failed translation leaves no block to run, so no button may stay behind.
    if (!compiled) ShowButtons();
    return compiled;
}

void ProgramScripts::DocumentReset() {
    runner_.Stop();
    sound_.StopWave();
    session_.script.init();
    ShowButtons();
}

void ProgramScripts::ShowButtons() {
    std::vector<ScriptButtonState> blocks;
    for (int i = 0; i < session_.script.count(); ++i) {
        const TMacroCommandsub& block = session_.script.block[static_cast<std::size_t>(i)];
        // A button is enabled only for a block that is both visible and compiled.
        blocks.push_back({block.name, block.visible && block.compiled});
    }
    panel_.SetSBScript(blocks);
}

bool ProgramScripts::WatchesParameter(int parameter) const {
    // Slots outside 1 to kParameterCount watch nothing; the check also keeps the index inside the
    // parameter code table.
    if (parameter < 1 || parameter > kParameterCount) return false;
    return ScriptWatchesName(session_.script, Tokens().parameterCodes[static_cast<std::size_t>(parameter)]);
}

}  // namespace vortan
