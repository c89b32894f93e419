#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AnimationRange.h"
#include "output/FrameWriter.h"

namespace vortan {

// The command line of `vortan3d --record`.
struct RecordOptions {
    std::string output;
    std::string project;
    RecordingFormat format = RecordingFormat::Unknown;
    int width = 800;
    int height = 600;
    int fps = 25;
    std::optional<AnimationRange> animate;
    std::optional<std::string> script;
    std::vector<std::pair<int, Real>> parameters;  // slot, value
    bool haveView = false;
    Real view[4] = {};
};

// The options, or nothing after a message (with the usage where that helps) on err.
std::optional<RecordOptions> ParseRecordOptions(const std::vector<std::string>& args, std::ostream& err);

}  // namespace vortan
