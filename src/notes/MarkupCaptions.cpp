/*
 * Adapts the label line to captions: Width measures with drawing off at x 0 in the pen's colour
 * and returns the end x, and Draw typesets at the caption's top y.
 */
#include "notes/MarkupCaptions.h"

#include "notes/LabelLine.h"
#include "notes/LabelMarkup.h"

namespace vortan {

int MarkupCaptionTypesetter::Width(Canvas& canvas, const std::u16string& caption, int identity) const {
    const Colour colour = canvas.CurrentPen().colour;
    return DrawLabelLine(canvas, 0, false, colour, false, CutAtComment(caption), identity, 0, env_, colours_).x;
}

void MarkupCaptionTypesetter::Draw(Canvas& canvas, const std::u16string& caption, int x, int y, int identity,
                                   Colour colour) const {
    DrawLabelLine(canvas, x, true, colour, false, CutAtComment(caption), identity, y, env_, colours_);
}

}  // namespace vortan
