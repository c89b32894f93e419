#pragma once

#include <functional>
#include <optional>
#include <string>

class QMenu;
class QPlainTextEdit;

namespace vortan {

// Asks the function calculator for a formula, started empty; nothing when the user gave none.
using ScriptCalculatorRequest = std::function<std::optional<std::u16string>()>;

// Fills the pop-up menu of the note editor's script page: undo, cut, copy and paste of the page, then
// the submenus whose entries insert statement templates at the caret, replacing the selection. The
// calculator entry is disabled when `calculator` is null. The entries act on the page while it lives.
void FillScriptMenu(QMenu& menu, QPlainTextEdit& page, ScriptCalculatorRequest calculator = {});

}  // namespace vortan
