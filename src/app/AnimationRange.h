#pragma once

#include <optional>
#include <string>

#include "formula/Value.h"

namespace vortan {

// `--animate a=FROM:TO:FRAMES`: parameter a moves from FROM to TO in FRAMES evenly
// spaced frames, both ends included.
struct AnimationRange {
    static constexpr int kMinFrames = 2;
    static constexpr int kMaxFrames = 15000;  // ten minutes at 25 frames per second

    int parameter = 0;  // 1-14
    char16_t letter = 0;
    Real from = 0;
    Real to = 0;
    int frames = 0;

    // The parameter's value in frame 0 .. frames-1; the last is TO exactly.
    Real ValueAt(int frame) const;
};

// The range, or nothing with the message (Japanese, one line) that says what is wrong.
std::optional<AnimationRange> ParseAnimationRange(const std::string& text, std::string& message);

}  // namespace vortan
