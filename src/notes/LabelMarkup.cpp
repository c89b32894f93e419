#include "notes/LabelMarkup.h"

namespace vortan {

std::u16string ChangeMemoLetter(const std::u16string& text, int, FormulaEnvironment&) { return text; }

}  // namespace vortan
