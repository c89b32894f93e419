#include "notes/LabelLine.h"

namespace vortan {

LabelLineExtent DrawLabelLinesub(Canvas&, int x, bool, Colour, bool, const std::u16string&, int, int,
                                 FormulaEnvironment&) {
    return {x, 0, 0};
}

LabelLineExtent DrawLabelLine(Canvas&, int x, bool, Colour, bool, const std::u16string&, int, int,
                              FormulaEnvironment&) {
    return {x, 0, 0};
}

}  // namespace vortan
