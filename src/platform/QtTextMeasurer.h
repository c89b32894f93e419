#pragma once

#include "output/TextMeasurer.h"

namespace vortan {

// Measures text with the installed font that stands in for the document's family,
// exactly as QtCanvas lays it out. Needs a QGuiApplication.
class QtTextMeasurer final : public TextMeasurer {
public:
    TextMetrics Measure(const Font& font, const std::u16string& text) const override;
};

}  // namespace vortan
