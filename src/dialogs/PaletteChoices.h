#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

#include "view/Canvas.h"

namespace vortan {

// The colour buttons, row by row: the dark colours and black, the full colours and grey,
// the pale colours and silver.
inline constexpr std::array<std::array<int, 7>, 3> kColourButtonRows = {{
    {22, 23, 24, 25, 26, 27, 28},
    {1, 2, 3, 4, 5, 6, 7},
    {8, 9, 10, 11, 12, 13, 14},
}};

// Pen widths left to right; 0 is the "draw nothing" button shown only on request.
inline constexpr std::array<int, 7> kWidthButtons = {8, 6, 4, 3, 2, 1, 0};

// Note display styles left to right.
inline constexpr std::array<int, 5> kMemoStyleButtons = {3, 2, 4, 1, 0};

// Parameter letters, two rows.
inline constexpr std::array<char16_t const*, 2> kLetterRows = {u"stuvpqr", u"abcdkmn"};

// The colour-table entry that palette button n shows: buttons 8-13 show the pale colours 15-20.
int ColourButtonEntry(int button);
Colour ColourButtonColour(int button);

// The width button whose picture stands for stored pen width n: 5 and 6 show 6, 7 and 8 show 8,
// and widths that draw nothing (0, negative, 9 and above) show the "draw nothing" button.
int ShownPenWidth(int n);

// Width of the pen-width panel at scale 1, with or without the "draw nothing" button.
int WidthPanelWidth(bool allowNone);

// Top-left of the window: 16 pixels left of the caller's button, right under it, kept on the desktop.
QPoint PalettePosition(const QRect& buttonOnScreen, const QSize& window, const QRect& desktop);

}  // namespace vortan
