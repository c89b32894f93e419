/*
 * Runs one redraw of the picture. SetScales records an afterimage when one is due, then has the
 * host repaint, and the paint calls SetScalesSub, which reaches DrawGraph. DrawGraph runs one pass
 * per stereo eye, and each pass evaluates or only re-projects the figures, then draws stored
 * afterimages, axes, loci, points and connected figures. The flags ViewChanged and DataChanged are
 * shared with PictureViewObserver, which sets them from view events, and the sampler's values feed
 * both drawing and the afterimage store (Bpnt).
 */
#include "view/Picture.h"

#include <cmath>

#include "formula/Evaluator.h"
#include "formula/TokenTable.h"
#include "view/Axes.h"
#include "view/Surfaces.h"

namespace vortan {

namespace {

// Sets the output scale for one drawing and puts it back to 1 however the drawing ends.
class OutputScaleScope {
public:
    // The destructor puts the scale back to 1, not to the value before, so nested scopes would not
    // restore an outer scale.
    OutputScaleScope(ScaleT& view, int scale) : view_(view) { view_.SetOutputScale(scale); }
    ~OutputScaleScope() { view_.SetOutputScale(1); }
    OutputScaleScope(const OutputScaleScope&) = delete;
    OutputScaleScope& operator=(const OutputScaleScope&) = delete;

private:
    ScaleT& view_;
};

void ProjectState(const ScaleT& view, TPointValue& state) {
    // A state that is not effective gets an undefined projection, and qeffective needs both the
    // state and its projection to be effective.
    const TValue q = state.effective ? view.Project(state.pxv, state.Pyv, state.Pzv) : Undefined(DimVector);
    state.qxv = q.value;
    state.qyv = q.Ivalue;
    state.qzv = q.JValue;
    state.qeffective = state.effective && q.effective;
}

}  // namespace

// lines_ receives polyline_, which is declared before it, so it is constructed first; swapping the
// two member declarations would hand lines_ an unconstructed object.
TPicture::TPicture(const TDrawContext& ctx, FigureSampler& sampler)
    : ctx_(ctx), sampler_(sampler), lines_(ctx.view, polyline_) {}

TFigureDrawing TPicture::Drawing() { return {ctx_, lines_, TwoDimensionalMode}; }

void TPicture::ClearRedrawFlags() {
    ViewChanged = false;
    DataChanged = false;
    DisplayOnlyChange = false;
    sampler_.ChangedNames.ClearSet();
}

void TPicture::SetScales(bool NotViewChange) {
    // Recording happens before the repaint, while sampler_.Pntvalue still holds the last drawn
    // picture and DataChanged is still set.
    if (NotViewChange && ctx_.document.options.CanAImg && DataChanged && !host_->RecordingSuppressed())
        SetBpntValue();
    host_->ApplyParameterRows();
    host_->StartChangeScripts();
    host_->Repaint();
    // The flags are cleared only after Repaint, so a paint run inside Repaint still sees them.
    ClearRedrawFlags();
    host_->SaveContinuousImage();
}

void TPicture::SetScalesSub(Canvas& canvas) {
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), BackgroundColor);
    DrawGraph(canvas);
    // Stickers are drawn again only when data changed or the host asks for it.
    if (DataChanged || host_->StickersPending()) host_->DrawStickers(canvas);
}

void TPicture::DrawGraph(Canvas& canvas) {
    const std::vector<TStereoPass> passes = ctx_.view.StereoPasses();
    const bool stereo = passes.size() > 1;
    // Only the first pass may evaluate; later stereo passes reuse its values and only re-project.
    bool evaluate = true;
    for (const TStereoPass& pass : passes) {
        DrawPass(canvas, pass, stereo, evaluate);
        evaluate = false;
    }
    // The eye shift goes back to 0 so that later projections outside drawing use the centred view.
    ctx_.view.EyeShift = 0;
    host_->ParameterRowsDrawn();
}

void TPicture::DrawPass(Canvas& canvas, const TStereoPass& pass, bool stereo, bool evaluate) {
    const int scale = ctx_.OutputScale();
    ctx_.view.EyeShift = stereo ? pass.EyeShift : 0;
    // Forcing ViewChanged makes each stereo pass project again with its own eye shift.
    if (stereo) ViewChanged = true;
    const bool overlayWasOn = ctx_.colours.OverlayOn();
    const Colour previousOverlay = ctx_.colours.OverlayColour();
    // The overlay state is saved first so that it can be restored after this pass.
    if (pass.colour != StereoColour::Normal) ctx_.colours.SetColourOverlay(StereoOverlayColour(pass.colour));
    if (pass.andCombined) canvas.BeginAndLayer();
    if (pass.clipped) {
        canvas.SetOrigin(pass.offsetX * scale, 0);
        // Origin and clip are in output pixels, so they are multiplied by the output scale;
        // clipRight + 1 makes the right column inclusive.
        canvas.SetClipRect(pass.clipLeft * scale, 0, (pass.clipRight + 1) * scale, canvas.Height());
    }
    DrawOnePicture(canvas, evaluate);
    if (pass.clipped) {
        canvas.ClearClip();
        canvas.SetOrigin(0, 0);
    }
    if (pass.andCombined) canvas.EndAndLayer();
    // A normal-coloured pass never touched the overlay, so there is nothing to restore.
    if (pass.colour == StereoColour::Normal) return;
    if (overlayWasOn) {
        ctx_.colours.SetColourOverlay(previousOverlay);
    } else {
        ctx_.colours.ResetColours();
    }
}

// Evaluation comes first so that afterimages are projected with the base point of
// this picture; the layers are drawn afterimages first, as always.
void TPicture::DrawOnePicture(Canvas& canvas, bool evaluate) {
    if (evaluate && DataChanged) {
        Evaluate();
    } else {
        EvaluateBasePoint();
        // A changed eye shift also counts: the second stereo pass differs from the first only by
        // it.
        if (ViewChanged || projectedShift_ != ctx_.view.EyeShift) Project();
    }
    if (!Bpnt.empty()) DrawBPnt(canvas);
    SetAxes(ctx_, canvas);
    DrawLocusEquation(canvas, sampler_.LocusValue, false);
    DrawPntGraph(canvas);
    segments_->SetTwoDimensionalMode(TwoDimensionalMode);
    segments_->ShowAll(canvas);
}

void TPicture::Evaluate() {
    sampler_.ExpandChangedNames();
    sampler_.GetPntValue();
    bool pointonly = true;
    sampler_.getLocusValue(pointonly);
    EvaluateBasePoint();
    sampler_.GetViewData();
    // Loci are projected again only when getLocusValue leaves pointonly false or the view or eye
    // shift moved; otherwise they keep their projections.
    if (!pointonly || ViewChanged || projectedShift_ != ctx_.view.EyeShift) sampler_.ProjectLoci(sampler_.LocusValue);
    projectedShift_ = ctx_.view.EyeShift;
    segments_->SetPvalue(sampler_.Pntvalue);
}

void TPicture::EvaluateFigures() {
    if (DataChanged) Evaluate();
}

void TPicture::Project() {
    sampler_.GetViewData();
    sampler_.ProjectLoci(sampler_.LocusValue);
    projectedShift_ = ctx_.view.EyeShift;
    segments_->SetPvalue(sampler_.Pntvalue);
}

void TPicture::EvaluateBasePoint() {
    if (BasePointDragging) return;
    const TValue base =
        sampler_.SingleEvaluator().EvaluateAt(ctx_.document.view.BasePointFormula, Undefined(DimVector));
    // SetBasePoint reports a move, and the move forces a re-projection.
    if (ctx_.view.SetBasePoint(base)) ViewChanged = true;
}

void TPicture::DrawLocusEquation(Canvas& canvas, const TLocuses& loci, bool AimageOn) {
    vortan::DrawLocusEquation(Drawing(), canvas, loci, AimageOn);
}

void TPicture::DrawPntGraph(Canvas& canvas) { vortan::DrawPntGraph(Drawing(), canvas, sampler_.Pntvalue); }

void TPicture::DrawSPhere(Canvas& canvas, const TSphereStyle& style, bool fill, Real r, const Vec3& C) {
    vortan::DrawSPhere(Drawing(), canvas, style, fill, r, C);
}

void TPicture::DrawALine(Canvas& canvas, TSampleRun samples, const TLineFlags* flags, bool a) {
    lines_.DrawALine(canvas, samples, flags, a);
}

void TPicture::DrawBPnt(Canvas& canvas) {
    // Loci are drawn before points and rows, then pen and brush are reset for the live picture.
    DrawAfterimageLoci(canvas);
    DrawAfterimageRows(canvas);
    ResetPenAndBrush(canvas);
}

void TPicture::DrawAfterimageLoci(Canvas& canvas) {
    for (int set = 0; set < Bpnt.LocusSetCount(); ++set) {
        const TStoredLocuses& stored = Bpnt.LocusSet(set);
        // expanded_ is reused for every stored set, and slot 0 is never filled.
        for (std::size_t slot = 1; slot <= kFigureCount; ++slot) {
            ExpandLocus(stored[slot], expanded_[slot]);
            // Stored samples are projected again on each draw, so afterimages follow the current
            // view.
            for (TLocusPoint& s : expanded_[slot].Pdata) ProjectSample(ctx_.view, s);
        }
        DrawLocusEquation(canvas, expanded_, true);
    }
}

void TPicture::DrawAfterimageRows(Canvas& canvas) {
    const TFigureDrawing drawing = Drawing();
    segments_->SetTwoDimensionalMode(TwoDimensionalMode);
    // Rows run from FirstPoint to LastPoint inclusive, and slots with no stored entry are skipped.
    for (int row = Bpnt.FirstPoint; row <= Bpnt.LastPoint; ++row) {
        for (int slot = 1; slot <= kFigureCount; ++slot) {
            TPointValue* state = Bpnt.Entry(row, slot);
            if (state == nullptr) continue;
            ProjectState(ctx_.view, *state);
            const TPointFunction& figure = ctx_.document.PointFunctions[static_cast<std::size_t>(slot)];
            // Visibility comes from the document's current figure settings, not from the stored
            // state.
            if (state->qeffective && figure.visible) DrawAfterimageState(drawing, canvas, figure, *state);
        }
        segments_->BShowAll(canvas, Bpnt.readItemsub(row), Bpnt.SegList(row));
    }
}

void TPicture::ClrAImage(bool draw) {
    Bpnt.Init();
    BPntValue = TPntValue{};
    // SetScales(false) redraws without recording the cleared picture as an afterimage.
    if (draw) SetScales(false);
}

TKeepFlags TPicture::SlotsWithSamples(bool changedOnly) const {
    TKeepFlags slots{};
    for (int k = 1; k <= kFigureCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Tlocus& locus = sampler_.LocusValue[i];
        // Slot 0 is never marked; a slot counts only when its locus has at least one sample.
        const bool hasSamples = locus.lastPointNo > 0;
        if (changedOnly) {
            // For automatic recording a slot also needs changed data and its RAImage setting on.
            slots[i] = hasSamples && sampler_.datachanged[i] && ctx_.document.PointFunctions[i].RAImage;
        } else {
            slots[i] = hasSamples;
        }
    }
    return slots;
}

void TPicture::ToAImage() {
    Bpnt.AddItemAi(sampler_.Pntvalue);
    const TKeepFlags slots = SlotsWithSamples(false);
    bool any = false;
    for (bool s : slots) any = any || s;
    // The point row is always stored, and a locus set only when some slot has samples.
    if (any) Bpnt.AddLocusSet(sampler_.LocusValue, slots);
}

// A stored set with no figure in it would draw nothing, so none is added: the
// store's room is kept for pictures that leave traces.
void TPicture::SetBpntValue() {
    BPntValue = sampler_.Pntvalue;
    // After a display-only change the snapshot stores empty connected-figure flags.
    const TSegmentFlags segFlags = DisplayOnlyChange ? TSegmentFlags{} : segments_->AImageFlags();
    const FormulaEnvironment& env = sampler_.SingleEvaluator().Environment();
    Bpnt.AddItem(BPntValue, AfterimageKeepFlags(BPntValue, ctx_.document, env), segFlags);
    // Loci are considered for recording only when datachanged[0] is set; the point row is stored
    // regardless.
    if (!sampler_.datachanged[0]) return;
    const TKeepFlags slots = SlotsWithSamples(true);
    bool any = false;
    for (bool s : slots) any = any || s;
    if (any) Bpnt.AddLocusSet(sampler_.LocusValue, slots);
}

TPictureSize TPicture::MetaDataSize(const ScaleT& view, int CopyScale) {
    const auto scaled = [CopyScale](int extent) {
        // VHigh + 1 pixels per axis, scaled and rounded: VHigh 599 at CopyScale 2 gives 1200.
        return static_cast<int>(std::nearbyint(static_cast<Real>(extent + 1) * CopyScale));
    };
    return {scaled(view.x.VHigh), scaled(view.y.VHigh)};
}

void TPicture::GetMetaData(Canvas& canvas, int CopyScale) {
    OutputScaleScope scope(ctx_.view, CopyScale);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), BackgroundColor);
    DrawGraph(canvas);
    // Unlike SetScalesSub, stickers are always drawn into the copy.
    host_->DrawStickers(canvas);
}

void TPicture::ShowPoint(Canvas& canvas, int slot) {
    // Slots outside 1..kFigureCount are ignored.
    if (slot < 1 || slot > kFigureCount) return;
    vortan::ShowPoint(ctx_.view, canvas, sampler_.Pntvalue[static_cast<std::size_t>(slot)]);
}

TPickedSample TPicture::OnCrvOrSfcNo(int sx, int sy, int kind) {
    // The pick radius follows the screen scale, so picking tolerance grows with high-dpi screens.
    return vortan::OnCrvOrSfcNo(ctx_.view, ctx_.document, sampler_.LocusValue, sx, sy, kind,
                                PickRadius(ctx_.screenScale));
}

int TPicture::ExistOnNo(int X, int Y, Vec3& position) {
    return Bpnt.ExistOnNo(ctx_.view, ctx_.document, X, Y, PickRadius(ctx_.screenScale), position);
}

void PictureViewObserver::ViewChanged() { picture_.ViewChanged = true; }

// Figures that use a view name are evaluated again, so the data counts as changed.
namespace {

bool UsesViewName(const TVortanfunction& f) {
    // Any token between ViewH and ViewP in the formula's token string counts as a view name.
    for (char16_t c : f.DispType)
        if (c >= tok::ViewH && c <= tok::ViewP) return true;
    return false;
}

// Only then does turning the view change what the figures are, rather than where they are drawn.
bool DocumentUsesViewNames(const TDocument& doc) {
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const TPointFunction& f = doc.PointFunctions[static_cast<std::size_t>(slot)];
        // Empty slots are skipped; for the rest, the nine formulas listed are checked.
        if (f.kind == KindEmpty) continue;
        for (const TVortanfunction* g : {&f.pV, &f.px, &f.Py, &f.pz, &f.pr, &f.prmLowStr, &f.PrmHighStr,
                                         &f.prm2LowStr, &f.Prm2HighStr})
            if (UsesViewName(*g)) return true;
    }
    for (const TVortanfunction& u : doc.UserFunctions)
        if (UsesViewName(u)) return true;
    return false;
}

}  // namespace

void PictureViewObserver::ViewNamesChanged(const std::u16string& codes) {
    picture_.Sampler().MarkNamesChanged(codes);
    // The changed names are always marked, but DataChanged is set only when some formula or
    // waiting script reads a view name.
    if (DocumentUsesViewNames(picture_.Context().document) || (viewWatchers_ && viewWatchers_())) picture_.DataChanged = true;
}

void PictureViewObserver::FigureStatesReset() {
    // Clearing calced and effective on every state forces both a full evaluation and a projection.
    for (TPointValue& state : picture_.Sampler().Pntvalue) {
        state.calced = false;
        state.effective = false;
        state.qeffective = false;
    }
    picture_.DataChanged = true;
    picture_.ViewChanged = true;
}

// true lets this redraw record an afterimage when automatic afterimages are on.
void PictureViewObserver::RedrawRequested() { picture_.SetScales(true); }

}  // namespace vortan
