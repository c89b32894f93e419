#pragma once

#include <QImage>

#include "view/Canvas.h"

namespace vortan {

// The pictures of the palette buttons. Each is a fresh image, so the same picture can be
// given to the palette's own button and to the caller's button.

// The swatch of colour button 1 (a grey top and left edge around the colour).
QImage SwatchBase();
// The swatch with every non-white pixel outside the first row and column painted in the colour.
QImage ColourSwatch(Colour colour);
// The "no colour" button: a white swatch crossed out.
QImage TransparentSwatch();
// A line of pen width n; 0 (or any width that draws nothing) a crossed-out box.
QImage PenWidthPicture(int n);
// Note display style 3 frame and background, 2 frame only, 4 background only, 1 text only,
// 0 a dotted outline; other values an empty picture.
QImage MemoStylePicture(int n);
// A small note in note colour pair n.
QImage NoteBackgroundPicture(int n);
// Point style 0 a filled disc, anything else a hollow circle.
QImage PointStylePicture(int n);
// A box filled with pattern n in black: 1 solid, 2-8 the tile, others empty.
QImage FillPatternPicture(int n);
// A line in line style n; style 0 draws no line.
QImage LineStylePicture(int n);

// The 8x8 tile of fill pattern 2-8 in the colour on white.
QImage FillTileImage(int pattern, Colour colour);

}  // namespace vortan
