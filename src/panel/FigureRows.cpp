/*
 * Computes how a figure row's letter button looks and carries out that row's actions: showing or
 * hiding the figure, deleting it after a confirmation, dropping its afterimages, and setting a
 * colour by row letter. Each slot is checked against 1 to kFigureCount before PointFunctions is
 * indexed, and empty figures are ignored by the toggle and delete actions. ParseRowLetter sends a
 * one-character letter to a figure slot and a longer one to a segment. SetObjectColor relies on
 * that split to decide which record receives the colour.
 */
#include "panel/FigureRows.h"

#include "panel/SegmentRows.h"

namespace vortan {

namespace {

// A point sequence prefers the point colour, while curves and surfaces prefer the line colour.
// Each falls back to the other colour when its first choice is kNoColour, and every other kind
// uses the point colour.
Colour LetterColour(const TPointFunction& f) {
    if (f.kind == KindPointSequence) return f.PColorNo != kNoColour ? f.PColorNo : f.RcolorNo;
    if (f.kind == KindCurve || f.kind == KindSurface) return f.RcolorNo != kNoColour ? f.RcolorNo : f.PColorNo;
    return f.PColorNo;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kFigureCount; }

}  // namespace

FigureRowLook LookOfFigureRow(const TPointFunction& figure) {
    FigureRowLook look;
    look.pressed = !figure.visible;
    // A hidden figure's letter gets kNoColour, whatever colours the figure holds.
    look.letterColour = look.pressed ? kNoColour : LetterColour(figure);
    look.bold = figure.PWidth > 1;
    return look;
}

void LetterClickSub(Session& session, int slot) {
    if (!ValidSlot(slot)) return;
    TPointFunction& f = session.doc.PointFunctions[static_cast<std::size_t>(slot)];
    if (f.kind == KindEmpty) return;
    f.visible = !f.visible;
    // Only a figure that becomes visible has its name marked changed and the picture flagged as
    // changed. Hiding a figure just requests the redraw.
    if (f.visible) {
        session.sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(FigureSampler::PointNameCode(slot))));
        session.picture.DataChanged = true;
    }
    session.doc.Observer().RedrawRequested();
}

bool DeleteFigureRow(Session& session, int slot) {
    // An out-of-range or empty slot returns false before the question is ever asked.
    if (!ValidSlot(slot) || session.doc.PointFunctions[static_cast<std::size_t>(slot)].kind == KindEmpty) return false;
    if (!session.messages.Confirm(kDeleteQuestion, MessageKind::Warning)) return false;
    // Deleting means overwriting the slot with the document's empty figure through SetFigure.
    session.doc.SetFigure(slot, session.doc.EmptyFigure);
    return true;
}

void ClearFigureAfterimages(Session& session, int slot) {
    if (ValidSlot(slot)) session.picture.Bpnt.DeletePnt(slot);
}

RowLetter ParseRowLetter(const TDocument& doc, const std::u16string& letter) {
    RowLetter r;
    // A letter of length 1 goes to a figure and a longer one to a segment. An empty string leaves
    // both at 0, so callers treat it as naming nothing.
    if (letter.size() == 1) r.figure = doc.FigureByLetter(letter[0]);
    if (letter.size() > 1) r.segment = SegmentByLetter(doc, letter);
    return r;
}

bool SetObjectColor(TDocument& doc, const std::u16string& letter, Colour colour, int which) {
    if (which < 0 || which > 2) return false;
    const RowLetter r = ParseRowLetter(doc, letter);
    // The figure is checked first, and the segment is looked at only when no figure matched.
    if (r.figure > 0) {
        TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(r.figure)];
        (which == 0 ? f.PColorNo : which == 1 ? f.RcolorNo : f.R2Colorno) = colour;
        return true;
    }
    if (r.segment > 0) {
        Tsegment& s = doc.Segments.Data[static_cast<std::size_t>(r.segment)];
        (which == 2 ? s.color2no : s.colorno) = colour;
        return true;
    }
    return false;
}

}  // namespace vortan
