#pragma once

#include <string>
#include <vector>

#include "document/Document.h"
#include "formula/Environment.h"
#include "formula/Messages.h"
#include "notes/TableGridTexts.h"

namespace vortan {

// The table columns the graph wizard offers: 0 ... 10.
inline constexpr int kGraphWizardMaxColumn = 10;
// Figures the wizard may fill: slots 1-21 (22 is the origin).
inline constexpr int kGraphWizardLastSlot = kFigureCount - 1;

inline constexpr char16_t kNoFreeFigureSlot[] = u"これ以上，図形を追加することはできません";

// What the wizard's controls hold: proposed from a selection, then edited by the user.
struct GraphWizardChoices {
    int xColumn = 1;
    int yColumn = 2;
    int zColumn = 3;
    std::u16string firstRow;
    std::u16string lastRow;
    bool points = true;    // "点列"
    bool polyline = true;  // "折れ線"
    int slot = 0;          // the figure to make; 0 when none is free
};

// Figure slots 1-21 that hold nothing, in slot order.
std::vector<int> FreeFigureSlots(const TDocument& doc);
bool HasFreeFigureSlot(const TDocument& doc);

// The wizard's first values for a selection of the table's grid; tableRows is the
// table's row count, taken as the last row when a single row is selected.
GraphWizardChoices ProposeGraph(const TDocument& doc, const GridSelection& selection, int tableRows);

// Reads a row box by the rule of numeric fields; false after showing
// "数値の形式が不正です". A formula in the box is replaced by its value's text.
bool ReadGraphRow(std::u16string& text, Real& row, FormulaEnvironment& env, MessageSink& messages);

// The point sequence over rows first..last reading the chosen columns with Cells,
// built from the document's templates and compiled for `slot`.
TPointFunction BuildGraphFigure(const TDocument& doc, int slot, int xColumn, int yColumn, int zColumn, Real firstRow,
                                Real lastRow, bool points, bool polyline);

enum class GraphWizardResult {
    BadFirstRow,  // a row box was wrong: the message is shown, the window stays open
    BadLastRow,
    Nothing,      // neither "点列" nor "折れ線" (or no free slot): the window closes without a figure
    Made,         // the figure stands in choices.slot
};

// OK of the wizard: reads both rows (rewriting a formula box to its value), builds
// the figure and stores it through the document.
GraphWizardResult ApplyGraphWizard(TDocument& doc, FormulaEnvironment& env, GraphWizardChoices& choices,
                                   MessageSink& messages);

}  // namespace vortan
