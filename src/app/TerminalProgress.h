#pragma once

#include <iosfwd>
#include <string>

namespace vortan {

// A progress bar on one line of a terminal (standard error) while a long recording
// runs: the share done when the number of frames is known, else the recorded time.
// Shown only on a terminal and only for recordings longer than two seconds.
class TerminalProgress {
public:
    TerminalProgress(std::ostream& out, bool terminal, int totalFrames, int fps);
    // The frames recorded so far; the line changes only when its text does.
    void Update(int frames);
    // Ends the line (after the last update) so that the next message starts afresh.
    void Done();

private:
    std::string Text(int frames) const;

    std::ostream& out_;
    bool terminal_;
    int total_;
    int fps_;
    std::string shown_;
};

}  // namespace vortan
