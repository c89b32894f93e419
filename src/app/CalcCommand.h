#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vortan {

// `vortan3d --calc EXPR [options]`: prints what the calculator's "=" shows.
// Returns the exit status: 0 after printing a result, 2 when a formula or an
// option is refused (the message goes to err).
int RunCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vortan
