#pragma once

#include <string>

#include "view/Canvas.h"

namespace vortan {

// Text metrics for canvases that only record drawing: the fonts live on the platform.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextMetrics Measure(const Font& font, const std::u16string& text) const = 0;
};

}  // namespace vortan
