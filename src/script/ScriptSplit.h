#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formula/Messages.h"
#include "script/ScriptModel.h"

namespace vortan {

// What the data panel is asked to do after the script has been rebuilt; either may be null.
struct ScriptSplitHooks {
    std::function<void()> rebuildButtons;        // on success only
    std::function<void()> refreshParameterRows;  // always, after translating
};

// Rebuilds the script from the whole note text (its lines beginning with "#") and translates every
// block; true when every block compiled. Each failing block reports its own message.
bool SplitScript(Tmacrocommand& script, const std::vector<std::u16string>& noteLines, MessageSink& messages,
                 const ScriptSplitHooks& hooks);

// The first block whose name is exactly `name` (case-sensitive), or -1.
int FindBlockByName(const Tmacrocommand& script, const std::u16string& name);

// Whether some block's On ... Change list holds the token code.
bool ScriptWatchesName(const Tmacrocommand& script, int tokenCode);

}  // namespace vortan
