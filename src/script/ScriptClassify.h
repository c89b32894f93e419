#pragma once

#include <string>

namespace vortan {

// Statement code of a script line (stmt::...). A line beginning with "#" is read from its second
// character on, without leading blanks, and is a syntax error (101) when no keyword fits; any other
// text gives 0 when no keyword fits.
int ClassifyLine(const std::u16string& line);

}  // namespace vortan
