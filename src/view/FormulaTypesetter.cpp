#include "view/FormulaTypesetter.h"

namespace vortan {

FormulaExtent LayoutFormula(Canvas&, int x, int y, bool, const std::u16string&, const FormulaStyle&) {
    return {0, y, y};
    (void)x;
}

void DrawFormulaImage(Canvas&, const std::u16string&, const FormulaStyle&) {}
void DrawFormulaPaintBox(Canvas&, const std::u16string&, const FormulaStyle&) {}
std::u16string ExponentText(const std::u16string& numberText) { return numberText; }

}  // namespace vortan
