#pragma once

#include <cmath>

#include "document/Document.h"
#include "formula/Value.h"
#include "view/Pens.h"
#include "view/ScaleT.h"

namespace vortan {

class CaptionTypesetter;
class WorldTextSink;

// What the drawing code needs besides the canvas: the view that maps space to
// pixels, the colours as they reach the drawing surface, the screen scale that
// sizes pens and fonts, and the document whose settings and figures are drawn.
struct TDrawContext {
    ScaleT& view;
    TColourState& colours;
    Real screenScale = 1;
    TDocument& document;
    // Typesets figure captions; null draws them as plain text.
    const CaptionTypesetter* captions = nullptr;
    // Hears of every text written at a point of space (axis names, scale numbers); may be null.
    WorldTextSink* worldTexts = nullptr;

    const TViewSettings& Settings() const { return document.view; }
    int OutputScale() const { return view.OutputScale(); }
    // F: the label size setting times the screen scale, rounded (ties to even); the
    // size of axis names, scale numbers and arrow heads, and of figure labels plus one.
    int BaseFontSize() const {
        const Real f = Settings().LabelFontSize * screenScale;
        return std::isfinite(f) && std::fabs(f) < 1e6L ? static_cast<int>(std::nearbyint(f)) : 0;
    }
};

}  // namespace vortan
