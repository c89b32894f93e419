#pragma once

namespace vortan {

// Grid cells (row, column) of the 13 caption-position buttons of both property dialogs:
// rows follow the label's height (above, level, below the figure), 1 (centred on the
// figure) sits in the middle and the others keep their numeric order around it.
inline constexpr int kCaptionPositionCells[14][2] = {
    {0, 0}, {1, 2}, {0, 0}, {0, 1}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 3}, {1, 4}, {2, 0}, {2, 1}, {2, 3}, {2, 4},
};

}  // namespace vortan
