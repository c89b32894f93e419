#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vortan {

// `vortan3d --record OUT.gif|.mp4|.webm FILE.vt3 --animate a=FROM:TO:FRAMES [--fps N]
// [--size WxH] [--view H,V,D,A] [--set b=2 ...]` records parameter a moving from FROM
// to TO as the held step button moves it, one frame per value; `--script NAME` in place
// of --animate records a run of the script block NAME at the script's own timing (its
// waits become recorded time; nothing waits in real time). Frames are drawn as
// `--export` draws the picture, the first one exactly so. Needs no display.
// Returns 0 when the file was written, 1 when the project cannot be read or the
// recording cannot be made or written, 2 for wrong arguments, 3 when the script did
// not end (the file holds the recording up to the limit) and 130 when interrupted.
// Only a finished file replaces OUT.
int RunRecordCommand(int argc, char** argv, const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err);

}  // namespace vortan
