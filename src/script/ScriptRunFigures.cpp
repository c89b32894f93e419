/*
 * Carries out the script statements that change figures and the view: figure lists, visibility,
 * colours, parameter step sizes, the view point and the base point. Each statement evaluates its
 * operands through Evaluate and does nothing when an operand is unusable. It writes the new values
 * into session_.doc and marks the names that changed, so that the next Draw or Calc evaluates
 * again what depends on them. It then asks host_ to repaint the affected rows or apply the view.
 */
#include <cmath>

#include "formula/Compiler.h"
#include "formula/NumberFormat.h"
#include "formula/TokenTable.h"
#include "script/ScriptRunner.h"

namespace vortan {

namespace {

// Digits given to FormatGeneral for each base point coordinate written back into the base point
// formula.
constexpr int kBasePointDigits = 5;

// A number as a formula reads it back: an exponent becomes a power of ten.
std::u16string FormulaNumber(Real value, int digits) {
    // Text from FormatGeneral that holds an 'E' has it replaced, so "1.5E-7" becomes
    // "1.5*10^(-7)"; text without 'E' is returned as it is.
    std::u16string text = FormatGeneral(value, digits);
    const std::size_t e = text.find(u'E');
    if (e == std::u16string::npos) return text;
    return text.substr(0, e) + u"*10^(" + text.substr(e + 1) + u")";
}

// kPointNames ends with a 0 character; the letter at index i names figure i + 1, and 0 means that
// no figure has this letter.
int FigureOfLetter(char16_t letter) {
    for (int i = 0; kPointNames[i] != 0; ++i)
        if (kPointNames[i] == letter) return i + 1;
    return 0;
}

// "L" followed by 1-60; 0 otherwise.
int SegmentOfName(const std::u16string& name) {
    // Only two or three characters can form a name from "L1" to "L60"; "L", "L1234" and "A1" fail
    // here.
    if (name.size() < 2 || name.size() > 3 || name[0] != u'L') return 0;
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < u'0' || name[i] > u'9') return 0;
        n = n * 10 + (name[i] - u'0');
    }
    // "L0" gives 0 and so counts as no segment, like a number above kMaxSegments.
    return n <= kMaxSegments ? n : 0;
}

bool ColourValue(const TValue& v, std::int32_t& colour) {
    long long rounded = 0;
    // The value must be defined and lie from 0 to kNoColour, both included, before it is rounded
    // to a whole colour number.
    if (!IsDefinedScalar(v) || v.value < 0 || v.value > kNoColour || !RoundedInteger(v.value, rounded)) return false;
    colour = static_cast<std::int32_t>(rounded);
    return true;
}

}  // namespace

std::vector<ScriptRunner::FigureRef> ScriptRunner::ParseFigureList(const std::u16string& list) {
    std::vector<FigureRef> refs;
    std::u16string item;
    // The loop runs once past the end, so the last item is closed even without a trailing comma;
    // spaces inside an item are dropped, so "A, L3" gives figure A and segment 3.
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != u',') {
            if (list[i] != u' ') item.push_back(list[i]);
            continue;
        }
        FigureRef ref;
        // Only a one-character item is tried as a figure letter; SegmentOfName rejects such an
        // item, so at most one of the two numbers is set.
        if (item.size() == 1) ref.figure = FigureOfLetter(item[0]);
        ref.segment = SegmentOfName(item);
        // Empty items, as from ",," or a trailing comma, and unknown names are left out of the
        // list.
        if (ref.figure > 0 || ref.segment > 0) refs.push_back(ref);
        item.clear();
    }
    return refs;
}

bool ScriptRunner::FigureVisible(const FigureRef& ref) const {
    const TDocument& doc = session_.doc;
    // A reference without a figure number is read as a segment.
    if (ref.figure > 0) return doc.PointFunctions[static_cast<std::size_t>(ref.figure)].visible;
    return doc.Segments.Data[static_cast<std::size_t>(ref.segment)].visible;
}

// As a click on the row's letter button: a figure that becomes visible must be evaluated again.
void ScriptRunner::ToggleVisibility(const FigureRef& ref) {
    TDocument& doc = session_.doc;
    if (ref.figure > 0) {
        TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(ref.figure)];
        // An empty figure slot keeps its state and its row is not repainted.
        if (f.kind == KindEmpty) return;
        f.visible = !f.visible;
        // Marking the figure's name makes the next evaluation compute it again, because its values
        // may be stale while it was hidden.
        if (f.visible) MarkName(Tokens().pointCodes[static_cast<std::size_t>(ref.figure)]);
        host_.RepaintFigureRow(ref.figure);
    } else if (ref.segment <= doc.Segments.LastNo) {
        Tsegment& s = doc.Segments.Data[static_cast<std::size_t>(ref.segment)];
        s.visible = !s.visible;
        host_.RepaintSegmentRow(ref.segment);
    }
}

void ScriptRunner::SetColour(const Tlineset& line, const ScriptSlots& slots) {
    std::int32_t colour = 0;
    if (!ColourValue(Evaluate(line, 0, slots), colour)) return;
    // The statement's offset from SetColor picks the colour: 0 is the point colour, 1 the first
    // line colour and 2 the second; segments have only two colours, so offsets 0 and 1 both set
    // colorno.
    const int kind = line.Stype - stmt::SetColor;
    const std::vector<FigureRef> refs = ParseFigureList(line.msg);
    // The statement takes exactly one figure or segment; a list naming none or several changes
    // nothing.
    if (refs.size() != 1) return;
    TDocument& doc = session_.doc;
    if (refs[0].figure > 0) {
        TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(refs[0].figure)];
        (kind == 0 ? f.PColorNo : kind == 1 ? f.RcolorNo : f.R2Colorno) = colour;
        host_.RepaintFigureRow(refs[0].figure);
    } else if (refs[0].segment <= doc.Segments.LastNo) {
        Tsegment& s = doc.Segments.Data[static_cast<std::size_t>(refs[0].segment)];
        (kind == 2 ? s.color2no : s.colorno) = colour;
        host_.RepaintSegmentRow(refs[0].segment);
    }
}

// The parameter's animation step; the sampling step of every figure it drives follows.
void ScriptRunner::SetStepSize(const Tlineset& line, const ScriptSlots& slots) {
    const int id = line.parameter;
    if (id < 1 || id > kParameterCount) return;
    const TValue v = Evaluate(line, 0, slots);
    // An undefined, zero or infinite step is refused, since a zero step would never advance the
    // parameter.
    if (!v.effective || v.value == 0 || !std::isfinite(v.value)) return;
    Tparam& parameter = session_.doc.Params(id);
    Real step = std::fabs(v.value);
    // Without Dsum a step below 1 is turned into its reciprocal, so 0.25 becomes 4; the sign is
    // always dropped.
    if (!parameter.Dsum && step < 1) step = 1 / step;
    // An unchanged step skips the update of the figures, but the parameter row is still refreshed
    // below.
    if (step != parameter.Delta) {
        parameter.Delta = step;
        const char16_t letter = kParameterLetters[id - 1];
        for (int slot = 1; slot <= kFigureCount; ++slot) {
            TPointFunction& f = session_.doc.PointFunctions[static_cast<std::size_t>(slot)];
            if (f.kind == KindEmpty) continue;
            // A figure follows the parameter through its first parameter letter, and a surface
            // also through its second; either match takes the new step and throws away the
            // figure's samples.
            const bool first = f.prmChar == letter;
            const bool second = f.kind == KindSurface && f.prm2Char == letter;
            if (first) f.prmD = step;
            if (second) f.prm2D = step;
            if (!first && !second) continue;
            session_.doc.Observer().FigureSamplesInvalidated(slot);
            MarkName(Tokens().pointCodes[static_cast<std::size_t>(slot)]);
        }
    }
    host_.ShowParameterStep(id);
}

void ScriptRunner::SetViewPoint(const Tlineset& line, const ScriptSlots& slots) {
    Real values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const TValue v = Evaluate(line, i, slots);
        // All four values are evaluated before any is stored, so one undefined value leaves the
        // whole view unchanged.
        if (!v.effective) return;
        values[i] = v.value;
    }
    TViewSettings& view = session_.doc.view;
    view.ViewH = values[0];
    view.ViewV = values[1];
    view.ViewD = values[2];
    view.ViewA = values[3];
    // The four view names are marked changed, so formulas and watching scripts that use them see
    // the new view.
    session_.sampler.MarkNamesChanged(
        {char16_t(tok::ViewH), char16_t(tok::ViewV), char16_t(tok::ViewD), char16_t(tok::ViewA)});
    session_.picture.ViewChanged = true;
    host_.SetViewPointsub(session_.view);
}

void ScriptRunner::SetBasePoint(const Tlineset& line, const ScriptSlots& slots) {
    const TValue v = Evaluate(line, 0, slots);
    // Only a defined 3-vector can become the base point.
    if (!IsDefinedVector(v)) return;
    TViewSettings& view = session_.doc.view;
    view.BasePoint = v;
    // The base point formula is rewritten to hold the new numbers, as in "(1.5,2,3)", so the
    // document keeps the position the script set.
    const std::u16string text = u"(" + FormulaNumber(v.value, kBasePointDigits) + u"," +
                                FormulaNumber(v.Ivalue, kBasePointDigits) + u"," +
                                FormulaNumber(v.JValue, kBasePointDigits) + u")";
    // SetFormulaText is given a SilentMessages object to take any messages it reports.
    SilentMessages silent;
    SetFormulaText(view.BasePointFormula, text, kModeStripYEquals, false, silent);
    session_.sampler.MarkNamesChanged(std::u16string(1, char16_t(tok::BaseP)));
    session_.picture.ViewChanged = true;
    host_.SetViewPointsub(session_.view);
}

}  // namespace vortan
