/*
 * Draws a progress line on a terminal and rewrites it in place with a carriage return followed by
 * an erase-to-end-of-line escape. Update writes nothing when the output is not a terminal, when
 * the recording is short, or when the text is unchanged. Done ends the line only if something was
 * drawn.
 */
#include "app/TerminalProgress.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace vortan {

namespace {
constexpr int kBarWidth = 30;
}

TerminalProgress::TerminalProgress(std::ostream& out, bool terminal, int totalFrames, int fps)
    : out_(out), terminal_(terminal), total_(totalFrames), fps_(std::max(1, fps)) {}

std::string TerminalProgress::Text(int frames) const {
    char text[160];
    if (total_ > 0) {
        // The percentage is capped at 100 and computed in 64 bits. With a total of 250 and 100
        // frames done, it is 40, which fills 12 of the 30 bar cells.
        const int percent = static_cast<int>(100LL * std::min(frames, total_) / total_);
        const int filled = kBarWidth * percent / 100;
        const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                                std::string(static_cast<std::size_t>(kBarWidth - filled), '-');
        std::snprintf(text, sizeof text, "記録中 [%s] %3d%% %d/%d フレーム", bar.c_str(), percent, frames, total_);
    } else {
        // Whole seconds, so that the line changes once a second of the recording.
        std::snprintf(text, sizeof text, "記録中 %d 秒", frames / fps_);
    }
    return text;
}

void TerminalProgress::Update(int frames) {
    if (!terminal_) return;
    // Nothing is drawn while the first line would cover two seconds or less. With fps 25, a known
    // total of 50 frames never shows, and with no total, drawing starts at frame 51.
    if (shown_.empty() && (total_ > 0 ? total_ : frames) <= 2 * fps_) return;
    std::string text = Text(frames);
    if (text == shown_) return;
    out_ << '\r' << text << "\x1b[K" << std::flush;
    shown_ = std::move(text);
}

void TerminalProgress::Done() {
    if (shown_.empty()) return;
    out_ << '\n' << std::flush;
    shown_.clear();
}

}  // namespace vortan
