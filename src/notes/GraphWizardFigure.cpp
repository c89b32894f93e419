/*
 * Turns the graph wizard's choices into a point-sequence figure that reads table columns through
 * Cells(k, column) for k over a range of rows. ProposeGraph fills the choices from a grid
 * selection and the first free figure slot. The user edits them, and ApplyGraphWizard then reads
 * the row boxes, builds the figure with BuildGraphFigure and stores it in the chosen slot. A slot
 * is free when it lies in 1 to kGraphWizardLastSlot and its kind is KindEmpty.
 */
#include "notes/GraphWizardFigure.h"

#include <algorithm>

#include "document/ColourTable.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/NumberFormat.h"
#include "formula/NumberText.h"

namespace vortan {

namespace {

constexpr std::int32_t kBlue = RGBColour(0, 0, 255);

// Column choices are held to the range 0-10.
int OfferedColumn(int column) { return std::clamp(column, 0, kGraphWizardMaxColumn); }

std::u16string RowText(int row) { return FormatGeneral(row); }

// Strips spaces and tabs at both ends; an all-blank text becomes empty.
std::u16string Trim(const std::u16string& text) {
    const auto first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

// Compile messages go to a silent sink, so a faulty formula shows no message here.
void CompileText(TVortanfunction& f, const std::u16string& text, int mode) {
    SilentMessages silent;
    f.TextType = Trim(text);
    TokenizeFormula(f);
    CompileFormula(f, mode, false, silent);
}

// Example: column 3 with tail " " gives "Cells(k,3) "; CompileText trims the trailing space again.
std::u16string CellsText(int column, const char16_t* tail) {
    return u"Cells(k," + FormatGeneral(column) + u")" + tail;
}

// A drawn part takes the default colour, but never "no colour", which would hide it.
std::int32_t DrawnColour(bool drawn, std::int32_t preferred) {
    if (!drawn) return kNoColour;
    return preferred == kNoColour ? kBlue : preferred;
}

// Slot 0 and slots beyond kGraphWizardLastSlot are never free.
bool IsFreeSlot(const TDocument& doc, int slot) {
    return slot >= 1 && slot <= kGraphWizardLastSlot &&
           doc.PointFunctions[static_cast<std::size_t>(slot)].kind == KindEmpty;
}

}  // namespace

std::vector<int> FreeFigureSlots(const TDocument& doc) {
    std::vector<int> slots;
    for (int slot = 1; slot <= kGraphWizardLastSlot; ++slot)
        if (IsFreeSlot(doc, slot)) slots.push_back(slot);
    return slots;
}

bool HasFreeFigureSlot(const TDocument& doc) { return !FreeFigureSlots(doc).empty(); }

GraphWizardChoices ProposeGraph(const TDocument& doc, const GridSelection& selection, int tableRows) {
    // The corners are sorted first, so a selection made in any direction gives the same result.
    const int left = std::min(selection.left, selection.right);
    const int right = std::max(selection.left, selection.right);
    const int top = std::min(selection.top, selection.bottom);
    const int bottom = std::max(selection.top, selection.bottom);
    GraphWizardChoices c;
    c.xColumn = OfferedColumn(left);
    // Example: a selection of column 2 alone proposes x 2, y 3, z 4; columns 1-5 propose x 1, y 2,
    // z 5; a selection starting at column 9 gets y and z of 10.
    c.yColumn = left >= 9 ? kGraphWizardMaxColumn : OfferedColumn(left + 1);
    if (right - left + 1 >= 3)
        c.zColumn = OfferedColumn(right);
    else
        c.zColumn = left >= 8 ? kGraphWizardMaxColumn : OfferedColumn(left + 2);
    c.firstRow = RowText(top);
    // When a single row is selected, the range runs from that row to the table's last row.
    c.lastRow = RowText(top == bottom ? tableRows : bottom);
    const std::vector<int> free = FreeFigureSlots(doc);
    c.slot = free.empty() ? 0 : free.front();
    return c;
}

bool ReadGraphRow(std::u16string& text, Real& row, FormulaEnvironment& env, MessageSink& messages) {
    Evaluator evaluator(env);
    return EvaluateNumberText(text, row, true, evaluator, messages);
}

TPointFunction BuildGraphFigure(const TDocument& doc, int slot, int xColumn, int yColumn, int zColumn, Real firstRow,
                                Real lastRow, bool points, bool polyline) {
    const TPointFunction& model = doc.DefaultFigure;
    TPointFunction f = doc.EmptyFigure;
    f.kind = KindPointSequence;
    // The caption is the slot's figure letter.
    f.Caption = std::u16string(1, TDocument::LetterOfFigure(slot));
    CompileText(f.px, CellsText(xColumn, u""), slot);
    CompileText(f.Py, CellsText(yColumn, u" "), slot);
    CompileText(f.pz, CellsText(zColumn, u" "), slot);
    f.EquationDimension = model.EquationDimension;
    // Joined from the x, y and z texts after they have been trimmed.
    CompileText(f.pV, JoinPointFormula(f.px.TextType, f.Py.TextType, f.pz.TextType), slot);
    // The parameter is k, the name the Cells texts use.
    f.prmChar = u'k';
    f.prmD = 1;
    // The row bounds are stored as text and compiled with kModeStripYEquals rather than with the
    // slot.
    CompileText(f.prmLowStr, FormatGeneral(firstRow), kModeStripYEquals);
    CompileText(f.PrmHighStr, FormatGeneral(lastRow), kModeStripYEquals);
    // Points and polyline each take the default figure's colour when chosen, or blue if it has
    // none, and no colour when not chosen.
    f.PColorNo = DrawnColour(points, model.PColorNo);
    f.RcolorNo = DrawnColour(polyline, model.RcolorNo);
    f.PWidth = model.PWidth;
    f.RWidth = model.RWidth;
    f.Lstyle = model.Lstyle;
    return f;
}

GraphWizardResult ApplyGraphWizard(TDocument& doc, FormulaEnvironment& env, GraphWizardChoices& choices,
                                   MessageSink& messages) {
    Real first = 0;
    Real last = 0;
    // Both rows are read before the other checks, so a bad row is reported even when nothing would
    // be made; a formula in a box is rewritten to its value.
    if (!ReadGraphRow(choices.firstRow, first, env, messages)) return GraphWizardResult::BadFirstRow;
    if (!ReadGraphRow(choices.lastRow, last, env, messages)) return GraphWizardResult::BadLastRow;
    if (!choices.points && !choices.polyline) return GraphWizardResult::Nothing;
    // A slot of 0, a taken slot or an out-of-range slot yields Nothing.
    if (!IsFreeSlot(doc, choices.slot)) return GraphWizardResult::Nothing;
    doc.SetFigure(choices.slot, BuildGraphFigure(doc, choices.slot, choices.xColumn, choices.yColumn, choices.zColumn,
                                                 first, last, choices.points, choices.polyline));
    return GraphWizardResult::Made;
}

}  // namespace vortan
