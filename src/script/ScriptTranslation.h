#pragma once

#include "formula/Messages.h"
#include "script/ScriptModel.h"

namespace vortan {

// Translates one block of the script into its flat list of compiled lines and sets its `compiled`
// flag; the first error is shown and stops the block. The whole script is needed to resolve Call.
void TranslateBlock(Tmacrocommand& script, int blockNumber, MessageSink& messages);

}  // namespace vortan
