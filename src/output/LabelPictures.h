#pragma once

#include <functional>
#include <string>

#include "view/Canvas.h"

namespace vortan {

// A piece of the picture drawn on its own: PNG bytes (empty when nothing was drawn)
// and where its top-left pixel lies in the drawing.
struct LabelPicture {
    std::string png;
    int left = 0;
    int top = 0;
};

// Draws captions, axis names and scale numbers the way the picture does, each into
// a picture of its own, so that a page can place them beside moving points. The
// fonts live on the platform.
class LabelPainter {
public:
    virtual ~LabelPainter() = default;
    // Runs draw on a clear canvas in the drawing's pixels and keeps what it drew
    // inside the rectangle (left, top)-(right, bottom), cut to the drawn pixels.
    virtual LabelPicture Paint(int left, int top, int right, int bottom, const std::function<void(Canvas&)>& draw) = 0;
    // Runs draw on a canvas whose drawing is thrown away (to measure text as the picture does).
    virtual void Sketch(int width, int height, const std::function<void(Canvas&)>& draw) = 0;
};

}  // namespace vortan
