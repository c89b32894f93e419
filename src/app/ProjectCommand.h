#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vortan {

// `vortan3d FILE`: reads the project (all arguments joined with spaces name it,
// ".vt3" may be left out) and prints a one-line summary. Returns 0, or 1 after
// printing the message that reading gave on err.
int RunOpenCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `vortan3d --resave IN OUT`: reads IN and writes it to OUT in the newest format
// (in the encoding IN was read in). Returns 0, 1 when reading or writing fails,
// 2 for wrong arguments.
int RunResaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vortan
