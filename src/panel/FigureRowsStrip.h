#pragma once

#include <vector>

#include "document/Document.h"

namespace vortan {

// The letter row of a group's "作成→" strip: one button per empty slot, 17 pixels apart.
inline constexpr int kStripLetterSpacing = 17;
inline constexpr int kStripLettersLeft = 44;

// The slots a strip offers: empty slots among 1-21, and for the point group also the
// origin's slot while the origin has no row.
std::vector<int> AddStripSlots(const TDocument& doc, int group);
inline int StripLetterLeft(int index) { return kStripLettersLeft + index * kStripLetterSpacing; }
inline int StripRowEnd(int count) { return StripLetterLeft(count); }

// The pointer over a strip, in the scroll box's horizontal terms.
struct StripPointer {
    int x = 0;               // in the visible part of the scroll box
    int viewWidth = 0;
    int scroll = 0;          // the horizontal scroll position
    int rowEnd = 0;          // the letter row's right end in content coordinates
    bool overLetter = false;
    bool leftOfRow = false;  // over the strip, left of the letter row
    long long sinceHover = 0;  // milliseconds since the stored hover time
};

// One scroll step: the new position, the pause before the next step, and whether the
// hover time must be set to now (it was unset, stale or in the future).
struct StripScroll {
    int scroll = 0;
    int pauseMs = 0;
    bool restartHover = false;
};

StripScroll StripScrollStep(const StripPointer& p);

}  // namespace vortan
