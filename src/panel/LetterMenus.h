#pragma once

#include <string>
#include <vector>

#include "document/Document.h"

namespace vortan {

// One entry of a name menu.
struct LetterChoice {
    int slot = 0;
    std::u16string caption;
    bool enabled = true;
};

// pmPntName: the empty figure slots among 1-21 (a figure never moves to the origin's letter).
std::vector<LetterChoice> FigureNameChoices(const TDocument& doc);
// pmprmName: the 14 parameter letters; the parameter's own letter and letters some formula uses are disabled.
std::vector<LetterChoice> ParameterNameChoices(const TDocument& doc, int slot);
// pmUsrName: the 8 user-function names; the function's own name and defined ones are disabled.
std::vector<LetterChoice> UserFunctionNameChoices(const TDocument& doc, int slot);

// With 7 or more entries a letter list has two columns, the second starting at the
// (n+1) div 2 + 1-th entry: the index of its first entry, or count for one column.
int SecondColumnStart(int count);

// Whether any formula of the document refers to the parameter.
bool ParameterInUse(const TDocument& doc, int slot);

}  // namespace vortan
