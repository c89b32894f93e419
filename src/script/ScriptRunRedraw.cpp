#include "script/ScriptRunner.h"

namespace vortan {

// Draw: the panel shows the new values, the picture is drawn as the program draws it
// (no automatic afterimage and no On ... Change start while a block runs) and, with
// afterimages on, the new picture is recorded.
void ScriptRunner::Draw() {
    host_.ShowParameter();
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        if (!rewritten_[static_cast<std::size_t>(slot)]) continue;
        host_.RepaintFigureRow(slot);
        rewritten_[static_cast<std::size_t>(slot)] = false;
    }
    session_.picture.DataChanged = true;
    session_.picture.SetScales(true);
    if (session_.doc.options.CanAImg) session_.picture.SetBpntValue();
    host_.RepaintDataPanel();
}

// Calc: every value the picture would evaluate, without drawing.
void ScriptRunner::Calc() {
    TPicture& picture = session_.picture;
    FigureSampler& sampler = session_.sampler;
    picture.DataChanged = true;
    sampler.ExpandChangedNames();
    sampler.GetPntValue();
    bool pointonly = true;
    sampler.getLocusValue(pointonly);
    picture.EvaluateBasePoint();
    sampler.GetViewData();
    sampler.ProjectLoci(sampler.LocusValue);
    session_.segments.SetPvalue(sampler.Pntvalue);
    if (session_.doc.options.CanAImg) picture.SetBpntValue();
    host_.MarkStickersUsingChangedNames();
    picture.ClearRedrawFlags();
}

void ScriptRunner::FullRedraw() {
    session_.picture.ViewChanged = true;
    Draw();
    host_.RedrawStickers(false);
    host_.RepaintDataPanel();
    host_.UpdateGraphNow();
}

// A redraw for the afterimage and visibility statements: what changed before it
// still counts as changed for the next Draw.
void ScriptRunner::RedrawKeepingMarks() {
    const ChangeMarks marks = KeepMarks();
    session_.picture.SetScales(false);
    RestoreMarks(marks);
}

ScriptRunner::ChangeMarks ScriptRunner::KeepMarks() const {
    return {session_.sampler.ChangedNames, session_.picture.ViewChanged, session_.picture.DataChanged};
}

void ScriptRunner::RestoreMarks(const ChangeMarks& marks) {
    session_.sampler.ChangedNames = marks.names;
    session_.picture.ViewChanged = marks.view;
    session_.picture.DataChanged = marks.data;
}

void ScriptRunner::ClearAfterimagesNow(bool redraw) {
    if (!redraw) return session_.picture.ClrAImage(false);
    const ChangeMarks marks = KeepMarks();
    session_.picture.ClrAImage(true);
    RestoreMarks(marks);
}

void ScriptRunner::ClearListedAfterimages(const std::u16string& list, bool redraw) {
    for (const FigureRef& ref : ParseFigureList(list)) {
        if (ref.figure > 0 && session_.doc.PointFunctions[static_cast<std::size_t>(ref.figure)].kind != KindEmpty) {
            session_.picture.Bpnt.DeletePnt(ref.figure);
            host_.RepaintFigureRow(ref.figure);
        }
        if (ref.segment > 0) {
            session_.picture.Bpnt.deleteSeg(ref.segment);
            host_.RepaintSegmentRow(ref.segment);
        }
    }
    if (redraw) RedrawKeepingMarks();
}

void ScriptRunner::SetAfterimagesOn(bool on) {
    session_.doc.options.CanAImg = on;
    host_.ShowAfterimageButton(on);
}

void ScriptRunner::ChangeVisibility(int statement, const std::u16string& list) {
    for (const FigureRef& ref : ParseFigureList(list)) {
        const bool visible = FigureVisible(ref);
        if ((statement == stmt::ShowObj && visible) || (statement == stmt::HideObj && !visible)) continue;
        ToggleVisibility(ref);
    }
    if (session_.doc.options.CanAImg) session_.picture.SetBpntValue();
    session_.picture.DisplayOnlyChange = true;
    RedrawKeepingMarks();
}

}  // namespace vortan
