#pragma once

#include <string>
#include <vector>

namespace vortan {

inline constexpr int kConnectedFigureCount = 60;

// A figure named in a script: a point figure (letter, 1-22) or a connected figure (L1 ... L60).
struct ScriptFigure {
    bool connected = false;
    int number = 0;
};

// A figure name exactly as written ("P", "L12"); false for anything else.
bool ParseScriptFigure(const std::u16string& name, ScriptFigure& figure);

// A comma-separated list of figure names, blanks ignored; false when an item is not a figure name.
bool ParseScriptFigureList(const std::u16string& list, std::vector<ScriptFigure>& figures);

// Number 1-14 of a parameter letter written alone, 0 otherwise.
int ScriptParameterNumber(const std::u16string& name);

// The target of an assignment, Inc or Dec: its code (target::...) and, for P(n, k) and Cells(row, col),
// the two inner expression texts.
struct ScriptTarget {
    int code = 0;
    std::u16string first;
    std::u16string second;
};

// False when the text names nothing that can be assigned.
bool ParseScriptTarget(const std::u16string& text, ScriptTarget& target);

// Token code of a name of the token table (the point P rather than the function P(n)); 0 when none.
int TokenCodeOfName(const std::u16string& name);

}  // namespace vortan
