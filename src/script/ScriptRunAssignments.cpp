/*
 * Carries out ScriptRunner's assignment, Inc and Dec lines. A line's parameter is a target code
 * that AssignValue decodes into a document parameter, a scalar or vector slot, a view setting, or
 * a point figure's coordinate or whole point. P(n, k) and Cells(row, col) instead take their place
 * from the line's expressions 1 and 2, with expression 0 as the value. Point values are written
 * back as formula text and the figure is recompiled, and each change is announced through MarkName
 * or the host.
 */
#include "script/ScriptRunAssignments.h"

#include <cmath>

#include "formula/NumberFormat.h"
#include "formula/Operators.h"
#include "formula/TokenTable.h"
#include "script/ScriptRunTable.h"
#include "script/ScriptRunner.h"

namespace vortan {

namespace {

constexpr int kWholePoint = 4;
// Magnitudes up to this are written in scientific form with a negative exponent, which a
// coordinate text turns into 0; the number format writes 0.00001 itself in fixed form.
constexpr Real kSmallestWrittenCoordinate = 1e-5L;  // coordinate number of the whole point in P(n, k)

// Decodes the target codes of point figures: 100 k + i for coordinate k, 400 + i for the whole point.
bool PointTarget(int target, int& figure, int& coordinate) {
    // 203 gives figure 3, coordinate 2 (its Py text), and 405 gives the whole point of figure 5;
    // 51 and 1000 give a k outside 1..4 and are refused.
    const int k = target / 100;
    const int i = target % 100;
    if (k < 1 || k > kWholePoint || i < 1 || i > kFigureCount) return false;
    figure = i;
    coordinate = k;
    return true;
}

bool InSlotRange(int target, int first) { return target >= first && target < first + 4; }

// A value kept as the scalar slots keep it: dimension 1, the first component.
TValue AsSlotScalar(const TValue& v) {
    if (!v.effective) return Undefined();
    return Scalar(v.value);
}

// Refuses an undefined or non-scalar value, a failed rounding, and a result outside low..high.
bool RoundedIn(const TValue& v, int low, int high, int& out) {
    long long rounded = 0;
    if (!IsDefinedScalar(v) || !RoundedInteger(v.value, rounded) || rounded < low || rounded > high) return false;
    out = static_cast<int>(rounded);
    return true;
}

// With 10 rows, row values from -0.5 to 10.5 pass here and then round into 0..10.
bool WithinHalf(const TValue& v, int high) { return IsDefinedScalar(v) && v.value >= -0.5L && v.value <= high + 0.5L; }

}  // namespace

std::u16string PointCoordinateText(Real value) {
    if (value != 0 && std::fabs(value) <= kSmallestWrittenCoordinate) return u"0";
    std::u16string text = FormatGeneral(value, 15);
    if (text.find(u"E-") != std::u16string::npos) return u"0";
    const std::size_t e = text.find(u'E');
    if (e == std::u16string::npos) return text;
    // A text such as "2E20" becomes "2*10^(20)".
    return text.substr(0, e) + u"*10^(" + text.substr(e + 1) + u")";
}

void ScriptRunner::Assign(const Tlineset& line, ScriptSlots& slots) {
    if (line.parameter == target::IndexedPoint) return AssignIndexedPoint(line, slots);
    if (line.parameter == target::Cell) return AssignCell(line, slots);
    AssignValue(line.parameter, Evaluate(line, 0, slots), slots);
}

void ScriptRunner::AssignValue(int target, const TValue& value, ScriptSlots& slots) {
    int figure = 0;
    int coordinate = 0;
    if (target >= 1 && target <= kParameterCount) {
        // An undefined value leaves the parameter unchanged; otherwise only the first component is
        // stored.
        if (!value.effective) return;
        session_.doc.Params(target).value = value.value;
        MarkName(Tokens().parameterCodes[static_cast<std::size_t>(target)]);
    } else if (InSlotRange(target, target::Slot1)) {
        slots[static_cast<std::size_t>(target - target::Slot1)] = AsSlotScalar(value);
    } else if (InSlotRange(target, target::VectorSlot1)) {
        // A vector slot holds only a defined vector; anything else makes it an undefined vector.
        slots[static_cast<std::size_t>(target - target::VectorSlot1)] =
            IsDefinedVector(value) ? value : Undefined(DimVector);
    } else if (InSlotRange(target, target::ViewH)) {
        AssignView(target, value);
    } else if (PointTarget(target, figure, coordinate)) {
        RewritePoint(figure, coordinate, value);
    }
}

void ScriptRunner::AssignIndexedPoint(const Tlineset& line, const ScriptSlots& slots) {
    int figure = 0;
    int coordinate = 0;
    // Both indices are checked before the value expression is evaluated, so an invalid P(n, k)
    // never evaluates it; k = 4 writes the whole point.
    if (!RoundedIn(Evaluate(line, 1, slots), 1, kFigureCount, figure)) return;
    if (!RoundedIn(Evaluate(line, 2, slots), 1, kWholePoint, coordinate)) return;
    RewritePoint(figure, coordinate, Evaluate(line, 0, slots));
}

void ScriptRunner::AssignCell(const Tlineset& line, const ScriptSlots& slots) {
    TCellTable& table = session_.doc.table;
    const TValue row = Evaluate(line, 1, slots);
    // The row is checked before the column expression is evaluated; row and column 0 are accepted.
    if (!WithinHalf(row, table.Rows())) return;
    const TValue column = Evaluate(line, 2, slots);
    if (!WithinHalf(column, table.Columns())) return;
    int r = 0;
    int c = 0;
    if (!RoundedIn(row, 0, table.Rows(), r) || !RoundedIn(column, 0, table.Columns(), c)) return;
    // The count of cells written goes to the host together with the start cell.
    const int written = SetCellWithSpill(table, r, c, Evaluate(line, 0, slots));
    host_.GridCellsChanged(r, c, written);
    MarkName(tok::Cells);
    MarkName(tok::CellsP);
}

void ScriptRunner::AssignView(int target, const TValue& value) {
    if (!value.effective) return;
    TViewSettings& view = session_.doc.view;
    Real* const fields[] = {&view.ViewH, &view.ViewV, &view.ViewD, &view.ViewA};
    const int i = target - target::ViewH;
    *fields[i] = value.value;
    // The view names are marked by the one-character token code tok::ViewH + i, so the four view
    // tokens must stay consecutive.
    session_.sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tok::ViewH + i)));
    session_.picture.ViewChanged = true;
    host_.SetViewPointsub(session_.view);
}

// The figure's formulas are rewritten as texts, so that the data panel and the
// project file show what the script put there.
void ScriptRunner::RewritePoint(int figure, int coordinate, const TValue& value) {
    // Coordinates 1 to 3 need a value that is not a vector, and coordinate 4 needs a vector; a
    // mismatch is ignored. Setting coordinate 2 to 0.5 rewrites only Py, from the first component,
    // while a whole point (1,2,3) sets px, Py and pz from value, Ivalue and JValue.
    if (!value.effective || (coordinate == kWholePoint) != (value.dimension == DimVector)) return;
    TPointFunction& f = session_.doc.PointFunctions[static_cast<std::size_t>(figure)];
    const Real components[] = {value.value, value.Ivalue, value.JValue};
    TVortanfunction* const texts[] = {&f.px, &f.Py, &f.pz};
    for (int k = 1; k <= 3; ++k) {
        if (coordinate != kWholePoint && coordinate != k) continue;
        texts[k - 1]->TextType = PointCoordinateText(components[coordinate == kWholePoint ? k - 1 : 0]);
    }
    // pV is rebuilt from the three texts so that the whole-point formula matches the coordinates.
    f.pV.TextType = u"(" + f.px.TextType + u"," + f.Py.TextType + u"," + f.pz.TextType + u")";
    session_.doc.CompileFigure(figure, f);
    if (ParameterRangeCount(f.kind) > 0) session_.doc.Observer().FigureSamplesInvalidated(figure);
    MarkName(Tokens().pointCodes[static_cast<std::size_t>(figure)]);
    rewritten_[static_cast<std::size_t>(figure)] = true;
}

void ScriptRunner::IncDec(const Tlineset& line, ScriptSlots& slots, bool increment) {
    const TValue current = CurrentValue(line.parameter, slots);
    // Inc(x,2) with x = 3 stores 5; targets whose CurrentValue is undefined, such as cells or the
    // view, are left unchanged.
    if (!current.effective) return;
    const TValue step = Evaluate(line, 0, slots);
    if (!step.effective) return;
    AssignValue(line.parameter, increment ? op::Plus(current, step) : op::Minus(current, step), slots);
}

// Targets without a value of their own (P(n, k), cells, the view, the vector slots) give undefined.
TValue ScriptRunner::CurrentValue(int target, const ScriptSlots& slots) {
    int figure = 0;
    int coordinate = 0;
    if (target >= 1 && target <= kParameterCount) return Scalar(session_.doc.Params(target).value);
    if (InSlotRange(target, target::Slot1))
        return AsSlotScalar(slots[static_cast<std::size_t>(target - target::Slot1)]);
    if (!PointTarget(target, figure, coordinate)) return Undefined();
    const TPointFunction& f = session_.doc.PointFunctions[static_cast<std::size_t>(figure)];
    if (f.kind == KindEmpty) return Undefined();
    const TVortanfunction* const formulas[] = {&f.px, &f.Py, &f.pz, &f.pV};
    // Coordinate 4 reads pV, the whole-point formula.
    return EvaluateFigureFormula(*formulas[coordinate - 1]);
}

}  // namespace vortan
