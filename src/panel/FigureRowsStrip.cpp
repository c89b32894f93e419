/*
 * Lists the slots that a group's creation strip offers and computes one auto-scroll step at a time
 * while the pointer rests on the strip. The caller feeds a StripPointer in, applies the returned
 * position, waits pauseMs, and resets its hover time when restartHover is set.
 */
#include "panel/FigureRowsStrip.h"

#include <algorithm>

#include "panel/RowLayout.h"

namespace vortan {

namespace {

constexpr long long kHoverForgottenMs = 30000;
constexpr long long kHoverDelayMs = 300;

StripScroll OverLetter(const StripPointer& p) {
    StripScroll step{p.scroll, 0, false};
    // A hover time older than 30 s, or one lying in the future, is reset instead of being used for
    // scrolling.
    if (p.sinceHover > kHoverForgottenMs || p.sinceHover < 0) {
        step.restartHover = true;
        return step;
    }
    // Nothing scrolls until the pointer has hovered for 300 ms.
    if (p.sinceHover < kHoverDelayMs) return step;
    const int toRight = std::max(0, p.viewWidth - p.x);
    // Near the right edge the strip scrolls only if the row extends past the view. For example,
    // with viewWidth 400 and x 392, toRight is 8 and the step is +3-1 = +2. At the left, x 5 gives
    // -3 and x 25 gives -(3-2) = -1, clamped at 0.
    if (toRight < 20 && p.rowEnd > p.scroll + p.viewWidth) {
        step.scroll = p.scroll + 3 - toRight / 8;
    } else if (p.x < 30) {
        step.scroll = std::max(0, p.scroll - (3 - std::max(0, p.x) / 10));
    }
    // The 100 ms pause applies only when the position actually moved.
    if (step.scroll != p.scroll) step.pauseMs = 100;
    return step;
}

}  // namespace

std::vector<int> AddStripSlots(const TDocument& doc, int group) {
    std::vector<int> offered;
    for (int slot = 1; slot < kOriginSlot; ++slot)
        if (doc.PointFunctions[static_cast<std::size_t>(slot)].kind == KindEmpty) offered.push_back(slot);
    // The origin slot is offered only in the point group, and only while the origin has no row.
    if (group == GroupPoints && FigureRowGroup(doc, kOriginSlot) == GroupNone) offered.push_back(kOriginSlot);
    return offered;
}

StripScroll StripScrollStep(const StripPointer& p) {
    if (p.overLetter) return OverLetter(p);
    // Left of the letter row, the strip scrolls back 3 pixels every 50 ms until it reaches 0.
    if (p.leftOfRow && p.scroll > 0) return {std::max(0, p.scroll - 3), 50, false};
    return {p.scroll, 0, false};
}

}  // namespace vortan
