#pragma once

#include <string>
#include <vector>

namespace vortan {

// One line of a block after the structured statements have been rewritten into primitive ones.
struct ScriptWorkLine {
    std::u16string text;  // without "#" and comment, trimmed
    int source = 0;       // index of the source line it came from
    int code = 0;         // statement code
};

// Rewrites a block's source lines (each beginning with "#"): one-line If into If / Else / Endif lines,
// For ... Next into an assignment and a While loop, "_name(...)" into Call. On failure returns false
// with the message to show alone (unmatched For / Next, too deep For nesting, too many lines).
bool RewriteBlock(const std::vector<std::u16string>& source, std::vector<ScriptWorkLine>& work,
                  std::u16string& error);

}  // namespace vortan
