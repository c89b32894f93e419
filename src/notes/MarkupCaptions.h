#pragma once

#include <string>

#include "formula/Environment.h"
#include "view/Labels.h"
#include "view/Pens.h"

namespace vortan {

// Figure captions with the label mark-up: the text before the first "//" is
// rewritten under the figure's identity (its values evaluated in `env`) and typeset
// as one label line in the canvas's current font.
class MarkupCaptionTypesetter final : public CaptionTypesetter {
public:
    // `colours`, when given, turns colours named in captions into output colours (the grey overlay).
    explicit MarkupCaptionTypesetter(FormulaEnvironment& env, const TColourState* colours = nullptr)
        : env_(env), colours_(colours) {}

    int Width(Canvas& canvas, const std::u16string& caption, int identity) const override;
    void Draw(Canvas& canvas, const std::u16string& caption, int x, int y, int identity,
              Colour colour) const override;

private:
    FormulaEnvironment& env_;
    const TColourState* colours_;
};

}  // namespace vortan
