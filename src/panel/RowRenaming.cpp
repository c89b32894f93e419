/*
 * Moves a figure, parameter or user function to another slot and makes the whole document follow
 * the new name. Each public rename checks both slots first. Figures and user functions are refused
 * when the moved record would refer to itself, which is tested by swapping it in and back. Only
 * then is an undo snapshot taken, so a refused move leaves no undo step. The record and its row
 * order are moved, and RewriteFormulas retokenizes every formula, limited to the token set of the
 * renamed kind. Finally both name codes are marked changed and the observer is told to rebuild
 * every row kind and redraw.
 */
#include "panel/RowRenaming.h"

#include <utility>

#include "formula/Compiler.h"
#include "formula/TokenTable.h"
#include "panel/LetterMenus.h"
#include "panel/RowLayout.h"

namespace vortan {

namespace {

// Inclusive token range from PointP to PointO, passed as `allowed` so a figure rename only
// rewrites tokens in this range.
TTokenSet PointNames() {
    TTokenSet set;
    set.IncludeRange(tok::PointP, tok::PointO);
    return set;
}

// Collects the token code of each user function 1..kUserFunctionCount; element 0 of
// userFunctionCodes is never read.
TTokenSet UserFunctionNames() {
    TTokenSet set;
    for (int n = 1; n <= kUserFunctionCount; ++n) set.Include(Tokens().userFunctionCodes[static_cast<std::size_t>(n)]);
    return set;
}

// The document's arrays are indexed by slot from 1, so a slot is used directly as an index.
std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

void RewriteFigure(TPointFunction& f, int slot, const std::u16string& oldName, const std::u16string& newName,
                   const TTokenSet& allowed, MessageSink& messages) {
    // The five formulas get the figure's slot number as their retokenizing mode, while the range
    // strings below always use kModeStripYEquals.
    for (TVortanfunction* formula : {&f.pV, &f.px, &f.Py, &f.pz, &f.pr})
        RetokenizeWithRename(*formula, slot, oldName, newName, allowed, messages);
    for (TVortanfunction* range : {&f.prmLowStr, &f.PrmHighStr, &f.prm2LowStr, &f.Prm2HighStr})
        RetokenizeWithRename(*range, kModeStripYEquals, oldName, newName, allowed, messages);
}

// Tried with the record already in its new slot, then put back.
bool FigureMoveIsCircular(Session& session, int from, int to) {
    auto& figures = session.doc.PointFunctions;
    // pV is always checked and pr only for spheres. The second swap restores both slots whatever
    // the result, so the check changes no record, though it may post messages.
    std::swap(figures[At(to)], figures[At(from)]);
    const TPointFunction& moved = figures[At(to)];
    bool circular = CheckCircularReference(moved.pV, session.env, session.messages);
    if (!circular && moved.kind == KindSphere)
        circular = CheckCircularReference(moved.pr, session.env, session.messages);
    std::swap(figures[At(to)], figures[At(from)]);
    return circular;
}

void MoveFigureRecord(TDocument& doc, int from, int to) {
    const char16_t oldLetter = TDocument::LetterOfFigure(from);
    TPointFunction& moved = doc.PointFunctions[At(to)];
    moved = std::move(doc.PointFunctions[At(from)]);
    // A caption is renamed only when its first character is the old letter; any other caption is
    // moved unchanged.
    if (!moved.Caption.empty() && moved.Caption[0] == oldLetter) moved.Caption[0] = TDocument::LetterOfFigure(to);
    // The vacated slot becomes the empty figure again, with a caption holding its own letter.
    doc.PointFunctions[At(from)] = doc.EmptyFigure;
    doc.PointFunctions[At(from)].Caption = std::u16string(1, oldLetter);
    // The row order travels with the record, and the old slot loses its order; SyncFigureOrders
    // later closes the gap.
    doc.figureRows[At(to)] = doc.figureRows[At(from)];
    doc.figureRows[At(from)] = TRowOrder{};
    // RenameFigure lets `from` be the origin slot, and the empty figure just put there is replaced
    // by InitOrigin(false).
    if (from == kOriginSlot) doc.InitOrigin(false);
}

// The sampled point value and locus follow the record, and the old slot is left with
// default-constructed values.
void MoveFigureState(FigureSampler& sampler, int from, int to) {
    sampler.Pntvalue[At(to)] = sampler.Pntvalue[At(from)];
    sampler.Pntvalue[At(from)] = TPointValue{};
    sampler.LocusValue[At(to)] = std::move(sampler.LocusValue[At(from)]);
    sampler.LocusValue[At(from)] = Tlocus{};
}

void MoveSegmentVertices(TDocument& doc, int from, int to) {
    // Vertices naming `from` are renamed to `to`. Any connected figure still found with `from` is
    // then deleted, until FindSegmentWithPoint returns 0.
    doc.RenamePointInSegments(from, to);
    while (const int n = doc.FindSegmentWithPoint(from)) doc.DeleteSegment(n, false);
}

// Curve parameter letters are stored as characters in prmChar and prm2Char, outside any formula,
// so RewriteFormulas would not reach them.
void RenameCurveParameters(TDocument& doc, char16_t oldLetter, char16_t newLetter) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointFunction& f = doc.PointFunctions[At(slot)];
        if (f.prmChar == oldLetter) f.prmChar = newLetter;
        if (f.prm2Char == oldLetter) f.prm2Char = newLetter;
    }
}

void MarkChanged(Session& session, int oldCode, int newCode) {
    // Both codes are narrowed to char16_t for the sampler. DataChanged and DocumentModified are
    // set on every successful rename.
    session.sampler.MarkNamesChanged({static_cast<char16_t>(oldCode), static_cast<char16_t>(newCode)});
    session.picture.DataChanged = true;
    session.doc.DocumentModified = true;
}

// All four row kinds are announced, even when only one kind was renamed.
void AnnounceRows(TDocument& doc) {
    DocumentObserver& observer = doc.Observer();
    observer.FigureRowsChanged();
    observer.UserFunctionRowsChanged();
    observer.ParameterRowsChanged();
    observer.SegmentRowsChanged();
    observer.RedrawRequested();
}

}  // namespace

// Empty figures are skipped. Every user-function slot is passed, in kModeCondition, whether
// defined or not; the view's base-point formula and the table formula follow in calculator mode.
void RewriteFormulas(TDocument& doc, const std::u16string& oldName, const std::u16string& newName,
                     const TTokenSet& allowed, MessageSink& messages) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        TPointFunction& f = doc.PointFunctions[At(slot)];
        if (f.kind != KindEmpty) RewriteFigure(f, slot, oldName, newName, allowed, messages);
    }
    for (int n = 1; n <= kUserFunctionCount; ++n)
        RetokenizeWithRename(doc.UserFunctions[At(n)], kModeCondition, oldName, newName, allowed, messages);
    RetokenizeWithRename(doc.view.BasePointFormula, kModeCalculator, oldName, newName, allowed, messages);
    RetokenizeWithRename(doc.table.formula, kModeCalculator, oldName, newName, allowed, messages);
}

bool RenameFigure(Session& session, int from, int to) {
    TDocument& doc = session.doc;
    // `to` must lie below kOriginSlot, so no figure can be renamed into the origin slot, though
    // the origin itself may be moved out.
    if (from < 1 || from > kFigureCount || to < 1 || to >= kOriginSlot || from == to) return false;
    if (doc.PointFunctions[At(from)].kind == KindEmpty || doc.PointFunctions[At(to)].kind != KindEmpty) return false;
    // The circular check runs before TakeSnapshot, so a refusal leaves neither an undo step nor
    // any change.
    if (FigureMoveIsCircular(session, from, to)) return false;
    doc.TakeSnapshot();
    MoveFigureRecord(doc, from, to);
    MoveFigureState(session.sampler, from, to);
    MoveSegmentVertices(doc, from, to);
    RewriteFormulas(doc, std::u16string(1, TDocument::LetterOfFigure(from)),
                    std::u16string(1, TDocument::LetterOfFigure(to)), PointNames(), session.messages);
    // Moving the row order leaves a hole at the old slot; this brings the orders back to 1...n.
    SyncFigureOrders(doc);
    MarkChanged(session, FigureSampler::PointNameCode(from), FigureSampler::PointNameCode(to));
    AnnounceRows(doc);
    return true;
}

bool RenameParameter(Session& session, int from, int to) {
    TDocument& doc = session.doc;
    if (from < 1 || from > kParameterCount || to < 1 || to > kParameterCount || from == to) return false;
    // ParameterInUse on the target is the only condition besides the range; there is no
    // circular-reference check for parameters.
    if (ParameterInUse(doc, to)) return false;
    doc.TakeSnapshot();
    doc.Params(to) = doc.Params(from);
    doc.Params(from) = Tparam{};
    doc.parameterRows[At(to)] = doc.parameterRows[At(from)];
    doc.parameterRows[At(from)] = TRowOrder{};
    // kParameterLetters is indexed from 0, so parameter 1 is kParameterLetters[0], while
    // parameterCodes below is indexed by slot.
    const char16_t oldLetter = kParameterLetters[from - 1];
    const char16_t newLetter = kParameterLetters[to - 1];
    RenameCurveParameters(doc, oldLetter, newLetter);
    RewriteFormulas(doc, std::u16string(1, oldLetter), std::u16string(1, newLetter), Tokens().parameters,
                    session.messages);
    MarkChanged(session, Tokens().parameterCodes[At(from)], Tokens().parameterCodes[At(to)]);
    AnnounceRows(doc);
    return true;
}

bool RenameUserFunction(Session& session, int from, int to) {
    TDocument& doc = session.doc;
    if (from < 1 || from > kUserFunctionCount || to < 1 || to > kUserFunctionCount || from == to) return false;
    auto& functions = doc.UserFunctions;
    // A slot counts as defined when its TextType is non-empty; the source must be defined and the
    // target empty.
    if (functions[At(from)].TextType.empty() || !functions[At(to)].TextType.empty()) return false;
    std::swap(functions[At(from)], functions[At(to)]);
    // Same swap-test-swap pattern as for figures: the formula is checked from its new slot, then
    // both slots are restored before anything is decided.
    const bool circular = CheckCircularReference(functions[At(to)], session.env, session.messages);
    std::swap(functions[At(from)], functions[At(to)]);
    if (circular) return false;
    doc.TakeSnapshot();
    functions[At(to)] = functions[At(from)];
    functions[At(from)] = doc.EmptyFormula;
    doc.userFunctionRows[At(to)] = doc.userFunctionRows[At(from)];
    doc.userFunctionRows[At(from)] = TRowOrder{};
    RewriteFormulas(doc, kUserFunctionNames[At(from)], kUserFunctionNames[At(to)], UserFunctionNames(),
                    session.messages);
    // Cached samples of both slots are invalidated, since the source is now empty and the target
    // is new.
    doc.Observer().UserFunctionSamplesInvalidated(from);
    doc.Observer().UserFunctionSamplesInvalidated(to);
    const auto& codes = Tokens().userFunctionCodes;
    MarkChanged(session, codes[At(from)], codes[At(to)]);
    AnnounceRows(doc);
    return true;
}

}  // namespace vortan
