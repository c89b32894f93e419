#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vortan {

// `vortan3d --export OUT FILE.vt3 [--size WxH] [--set a=2 ...] [--view H,V,D,A]`:
// draws the project as the graph window does into an image chosen by OUT's
// extension (png, bmp, jpg, gif, svg, pdf, emf, wmf).
// `vortan3d --export OUT.stl|.obj FILE.vt3 [--set a=2 ...] [--thickness T] [--tube R]
// [--scale MM] [--points R]`: the shown figures as a 3-D model in millimetres; the
// closing message (what was written and left out) goes to out.
// `vortan3d --export OUT.html FILE.vt3 [--size WxH] [--set a=2 ...] [--view H,V,D,A]
// [--animate a=FROM:TO:FRAMES]`: the picture as a web page that turns, zooms and
// (with --animate) plays the frames of one parameter in a browser.
// Needs no display. Returns 0, 1 when the project cannot be read or the output
// cannot be made or written, 2 for wrong arguments.
int RunExportCommand(int argc, char** argv, const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err);

}  // namespace vortan
