/*
 * Keeps a figure's vector position text and its three component texts consistent, copying in the
 * direction EquationDimension selects.
 */
#include "document/FigureRecord.h"

#include "formula/Compiler.h"
#include "formula/TextCodec.h"

namespace vortan {

void SyncPositionTexts(TPointFunction& figure) {
    // Component entry: the vector text is rebuilt from the three components.
    if (figure.EquationDimension == 3) {
        figure.pV.TextType = JoinPointFormula(figure.px.TextType, figure.Py.TextType, figure.pz.TextType);
        return;
    }
    figure.pV.TextType = TrimWhiteSpace(figure.pV.TextType);
    // A blank vector text clears every component instead of splitting an empty string.
    if (figure.pV.TextType.empty()) {
        figure.px.TextType.clear();
        figure.Py.TextType.clear();
        figure.pz.TextType.clear();
        return;
    }
    SplitPointFormula(figure.pV.TextType, figure.px.TextType, figure.Py.TextType, figure.pz.TextType);
}

}  // namespace vortan
