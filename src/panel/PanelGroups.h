#pragma once

#include <array>

#include "document/Document.h"

namespace vortan {

// The stacking order of the seven groups from the top of the scroll box; the
// groups' sort keys and visibility live in the document.
class GroupStack {
public:
    using Order = std::array<int, kPanelGroupCount>;

    GroupStack() { Reset(); }

    // The fixed order "曲面", "曲線", "点・球", "パラメータ", "関数定義", "ノート", "連結図形".
    void Reset();
    const Order& Groups() const { return order_; }
    int IndexOf(int group) const;

    // ArrangeGroups: ascending sort keys, hidden groups last; equal keys keep their present order.
    void Arrange(const std::array<TPanelGroup, kPanelGroupCount + 1>& groups);
    // A group dropped on another: a group coming from above lands just above the target, one
    // coming from below just below it. target 0 (the empty scroll area) moves it to the end.
    void Drop(int dragged, int target);

private:
    void MoveTo(int group, int index);

    Order order_{};
};

}  // namespace vortan
