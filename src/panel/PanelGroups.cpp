/*
 * Keeps the group numbers in display order in one fixed array and reorders it in place. Arrange
 * sorts it from the document's keys, and Drop moves one group by rotating a range, so the array
 * stays a permutation of 1 to kPanelGroupCount.
 */
#include "panel/PanelGroups.h"

#include <algorithm>

namespace vortan {

void GroupStack::Reset() {
    for (int i = 0; i < kPanelGroupCount; ++i) order_[static_cast<std::size_t>(i)] = i + 1;
}

int GroupStack::IndexOf(int group) const {
    const auto it = std::find(order_.begin(), order_.end(), group);
    // Gives -1 for a group not in the order; Drop and MoveTo then do nothing.
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void GroupStack::Arrange(const std::array<TPanelGroup, kPanelGroupCount + 1>& groups) {
    std::stable_sort(order_.begin(), order_.end(), [&groups](int a, int b) {
        const TPanelGroup& ga = groups[static_cast<std::size_t>(a)];
        const TPanelGroup& gb = groups[static_cast<std::size_t>(b)];
        // Shown groups sort before hidden ones; within each kind a smaller position comes first.
        if (ga.shown != gb.shown) return ga.shown;
        return ga.position < gb.position;
    });
}

void GroupStack::Drop(int dragged, int target) {
    const int from = IndexOf(dragged);
    if (from < 0 || dragged == target) return;
    if (target == 0) {
        MoveTo(dragged, kPanelGroupCount - 1);
        return;
    }
    const int to = IndexOf(target);
    if (to < 0) return;
    // After taking the dragged group out, the target's index drops by one when it lay below.
    MoveTo(dragged, from < to ? to - 1 : to + 1);
}

void GroupStack::MoveTo(int group, int index) {
    const int from = IndexOf(group);
    if (from < 0) return;
    auto first = order_.begin();
    // Rotating by one place shifts the groups in between; for example [1,2,3,4] with group 1 moved
    // to index 2 becomes [2,3,1,4].
    if (from < index)
        std::rotate(first + from, first + from + 1, first + index + 1);
    else if (from > index)
        std::rotate(first + index, first + from, first + from + 1);
}

}  // namespace vortan
