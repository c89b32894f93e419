#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vortan {

// `vortan3d --export OUT FILE.vt3 [--size WxH] [--set a=2 ...] [--view H,V,D,A]`:
// draws the project as the graph window does into an image chosen by OUT's
// extension (png, bmp, jpg, gif, svg, pdf). Needs no display. Returns 0, 1 when
// the project or the image cannot be read or written, 2 for wrong arguments.
int RunExportCommand(int argc, char** argv, const std::vector<std::string>& args, std::ostream& err);

}  // namespace vortan
