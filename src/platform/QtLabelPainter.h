#pragma once

#include "output/LabelPictures.h"

namespace vortan {

// Label pictures drawn by QPainter with the program's own canvas and kept as PNG.
class QtLabelPainter final : public LabelPainter {
public:
    LabelPicture Paint(int left, int top, int right, int bottom, const std::function<void(Canvas&)>& draw) override;
    void Sketch(int width, int height, const std::function<void(Canvas&)>& draw) override;
};

}  // namespace vortan
