#pragma once

#include <string>

#include "formula/TokenSet.h"
#include "session/Session.h"

namespace vortan {

// Moving an item to another name through the name menus of the data panel. Each
// takes an undo snapshot, moves the record with its row order, rewrites every
// formula that refers to the old name, marks both names changed and asks for the
// rows to be rebuilt and the graph to be redrawn. False when nothing was done.

// Figure `from` (1-22) to the empty slot `to` (1-21); refused with "関数の循環参照があります"
// when one of its formulas would then refer to itself.
bool RenameFigure(Session& session, int from, int to);
// Parameter `from` to a parameter that no formula uses, with its value, step and modes.
bool RenameParameter(Session& session, int from, int to);
// User function `from` to an empty user-function slot.
bool RenameUserFunction(Session& session, int from, int to);

// Every formula of the document that refers to oldName (a token of `allowed`) is
// retokenized with newName and compiled again when its text changed.
void RewriteFormulas(TDocument& doc, const std::u16string& oldName, const std::u16string& newName,
                     const TTokenSet& allowed, MessageSink& messages);

}  // namespace vortan
