#include "document/FigureRecord.h"

#include "formula/Compiler.h"

namespace vortan {

namespace {
std::u16string Trimmed(const std::u16string& s) {
    const auto first = s.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    const auto last = s.find_last_not_of(u" \t");
    return s.substr(first, last - first + 1);
}
}  // namespace

void SyncPositionTexts(TPointFunction& figure) {
    if (figure.EquationDimension == 3) {
        figure.pV.TextType = JoinPointFormula(figure.px.TextType, figure.Py.TextType, figure.pz.TextType);
        return;
    }
    figure.pV.TextType = Trimmed(figure.pV.TextType);
    if (figure.pV.TextType.empty()) {
        figure.px.TextType.clear();
        figure.Py.TextType.clear();
        figure.pz.TextType.clear();
        return;
    }
    SplitPointFormula(figure.pV.TextType, figure.px.TextType, figure.Py.TextType, figure.pz.TextType);
}

}  // namespace vortan
