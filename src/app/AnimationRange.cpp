/*
 * Parses the text of `--animate a=FROM:TO:FRAMES` into an AnimationRange and gives the parameter's
 * value in each frame. Parsing checks, in this order, the shape of the text, the parameter letter,
 * the two ends and the frame count, and stops at the first fault with a message naming it.
 */
#include "app/AnimationRange.h"

#include <cmath>
#include <vector>

#include "app/CommandOptions.h"
#include "formula/TokenTable.h"

namespace vortan {

namespace {

constexpr char kForm[] = "--animate には a=始め:終わり:フレーム数 のように指定してください（例: a=0:6.28:100）";

// Always returns at least one part, and adjacent separators give empty parts: "0::1" gives {"0",
// "", "1"}, and "" gives {""}.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The slot of a parameter letter a ... v, or 0.
int ParameterSlot(const std::string& name) {
    const std::u16string letters = kParameterLetters;
    if (name.size() != 1) return 0;
    // Going through unsigned char keeps bytes of 0x80 and above from becoming negative. The slot
    // is the letter's position plus one.
    const auto at = letters.find(static_cast<char16_t>(static_cast<unsigned char>(name[0])));
    return at == std::u16string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

// Linear interpolation with both ends returned directly, so frame frames-1 is TO exactly. For
// example, with from 0, to 6 and 4 frames, frame 1 gives 2 and frame 3 gives 6.
Real AnimationRange::ValueAt(int frame) const {
    if (frame <= 0) return from;
    if (frame >= frames - 1) return to;
    return from + (to - from) * static_cast<Real>(frame) / static_cast<Real>(frames - 1);
}

std::optional<AnimationRange> ParseAnimationRange(const std::string& text, std::string& message) {
    const auto eq = text.find('=');
    // Without '=', an empty string is split into one part, so the check below fails either way.
    const std::vector<std::string> parts = Split(eq == std::string::npos ? std::string() : text.substr(eq + 1), ':');
    if (eq == std::string::npos || parts.size() != 3) {
        message = kForm;
        return std::nullopt;
    }
    AnimationRange range;
    range.parameter = ParameterSlot(text.substr(0, eq));
    if (range.parameter == 0) {
        message = "--animate のパラメータ名が違います（a, b, c, d, k, m, n, p, q, r, s, t, u, v のどれか）: " +
                  text.substr(0, eq);
        return std::nullopt;
    }
    range.letter = kParameterLetters[range.parameter - 1];
    // A NaN or infinite end, or a span that overflows, makes the difference non-finite and is
    // refused.
    if (!ParseReal(parts[0], range.from) || !ParseReal(parts[1], range.to) || !std::isfinite(range.to - range.from)) {
        message = "--animate の始めと終わりには数値を指定してください（例: a=0:6.28:100）";
        return std::nullopt;
    }
    Real frames = 0;
    // The count is read as a Real, so "2.5" is refused by the floor test. At least 2 frames keeps
    // frames-1 from being zero in ValueAt.
    if (!ParseReal(parts[2], frames) || frames != std::floor(frames) || frames < AnimationRange::kMinFrames ||
        frames > AnimationRange::kMaxFrames) {
        message = "--animate のフレーム数は " + std::to_string(AnimationRange::kMinFrames) + "～" +
                  std::to_string(AnimationRange::kMaxFrames) + " の整数で指定してください: " + parts[2];
        return std::nullopt;
    }
    range.frames = static_cast<int>(frames);
    return range;
}

}  // namespace vortan
