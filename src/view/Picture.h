#pragma once

#include <functional>

#include <vector>

#include "view/Afterimages.h"
#include "view/Canvas.h"
#include "view/ConnectedFigureSeam.h"
#include "view/DrawContext.h"
#include "view/DrawLine.h"
#include "view/FigureDrawing.h"
#include "view/FigureSampler.h"
#include "view/PointMarkers.h"
#include "view/PolyLine.h"
#include "view/Spheres.h"
#include "view/ViewObserver.h"
#include "view/ViewStereo.h"

namespace vortan {

// What the windows do around a redraw. Every method does nothing by default, so
// the picture can be drawn headless (tests, export).
class PictureHost {
public:
    virtual ~PictureHost() = default;
    // A running script step asks that no afterimage be recorded.
    virtual bool RecordingSuppressed() const { return false; }
    // The parameter rows of the data panel take the current values.
    virtual void ApplyParameterRows() {}
    // Starts the script blocks whose On ... Change statement names a changed parameter.
    virtual void StartChangeScripts() {}
    // Repaints the graph window; its paint handler calls SetScalesSub.
    virtual void Repaint() {}
    // Continuous image saving: saves the picture just drawn when it is on.
    virtual void SaveContinuousImage() {}
    // The parameter rows whose value changed are shown in black again.
    virtual void ParameterRowsDrawn() {}
    // The stickers must be drawn again although no data changed.
    virtual bool StickersPending() const { return false; }
    virtual void DrawStickers(Canvas& /*canvas*/) {}
};

struct TPictureSize {
    int width = 0;
    int height = 0;
};

// The redraw pipeline: decides what is evaluated and projected, draws afterimages,
// axes, sampled figures, points, spheres, labels and connected figures in that
// order, once or as a stereo pair, and keeps the afterimage store.
class TPicture {
public:
    TPicture(const TDrawContext& ctx, FigureSampler& sampler);
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Redraw flags, cleared together by ClearRedrawFlags.
    bool ViewChanged = true;         // states and samples must be projected again
    bool DataChanged = true;         // figures must be evaluated again; afterimages may be recorded
    bool DisplayOnlyChange = false;  // the next snapshot records no connected figures
    Colour BackgroundColor = kWhite;
    bool TwoDimensionalMode = false;
    bool BasePointDragging = false;  // the base point formula is not evaluated meanwhile

    TBpnt Bpnt;
    TPntValue BPntValue{};

    void SetHost(PictureHost* host) { host_ = host ? host : &silentHost_; }
    void SetConnectedFigures(ConnectedFigureRenderer* renderer) { segments_ = renderer ? renderer : &noSegments_; }
    const TDrawContext& Context() const { return ctx_; }
    FigureSampler& Sampler() { return sampler_; }

    // Clears the three flags and the set of changed names.
    void ClearRedrawFlags();
    // The redraw request after a change: records the last picture as an afterimage
    // when data changed (NotViewChange, automatic afterimages on), applies the
    // parameter rows and scripts, repaints, clears the flags.
    void SetScales(bool NotViewChange);
    // The graph window's paint: clears to the background colour and draws the picture.
    void SetScalesSub(Canvas& canvas);
    // The whole picture, once or as the passes of the stereo mode.
    void DrawGraph(Canvas& canvas);
    // The base point from its formula (the origin when undefined); a move marks the view changed.
    void EvaluateBasePoint();
    // Brings the figure states and samples up to date as the next picture would, without
    // drawing: for exports of the figures themselves rather than of the picture.
    void EvaluateFigures();

    void DrawLocusEquation(Canvas& canvas, const TLocuses& loci, bool AimageOn);
    void DrawPntGraph(Canvas& canvas);
    void DrawSPhere(Canvas& canvas, const TSphereStyle& style, bool fill, Real r, const Vec3& C);
    void DrawALine(Canvas& canvas, TSampleRun samples, const TLineFlags* flags, bool a);

    // Afterimages: all of them drawn for the current view; cleared ("残像消去"); taken now
    // (the afterimage button); the picture drawn last recorded (automatic).
    void DrawBPnt(Canvas& canvas);
    void ClrAImage(bool draw);
    void ToAImage();
    void SetBpntValue();

    // The picture drawn onto a canvas of MetaDataSize at CopyScale times the screen
    // size, afterimages first and the stickers on top; the output scale is 1 again afterwards.
    void GetMetaData(Canvas& canvas, int CopyScale);
    static TPictureSize MetaDataSize(const ScaleT& view, int CopyScale);

    void ShowPoint(Canvas& canvas, int slot);
    TPickedSample OnCrvOrSfcNo(int sx, int sy, int kind);
    // The stored afterimage point under the pixel (X, Y); 0 when none.
    int ExistOnNo(int X, int Y, Vec3& position);

private:
    TFigureDrawing Drawing();
    void DrawPass(Canvas& canvas, const TStereoPass& pass, bool stereo, bool evaluate);
    void DrawOnePicture(Canvas& canvas, bool evaluate);
    void Evaluate();
    void Project();
    void DrawAfterimageLoci(Canvas& canvas);
    void DrawAfterimageRows(Canvas& canvas);
    TKeepFlags SlotsWithSamples(bool changedOnly) const;

    TDrawContext ctx_;
    FigureSampler& sampler_;
    TVPolyLine polyline_;
    TLineDrawer lines_;
    TLocuses expanded_;  // work space for a stored set being drawn
    Real projectedShift_ = 0;
    PictureHost silentHost_;
    PictureHost* host_ = &silentHost_;
    ConnectedFigureRenderer noSegments_;
    ConnectedFigureRenderer* segments_ = &noSegments_;
};

// Connects the view to a picture: view changes set its flags and mark the view names
// changed, and the view's redraw requests reach it.
class PictureViewObserver : public ViewObserver {
public:
    explicit PictureViewObserver(TPicture& picture) : picture_(picture) {}
    // True while some script block waits for a change of a view name: then every
    // view change counts as a data change, as it does when a formula reads one.
    void SetViewWatchers(std::function<bool()> watching) { viewWatchers_ = std::move(watching); }
    void ViewChanged() override;
    void ViewNamesChanged(const std::u16string& codes) override;
    void FigureStatesReset() override;
    void RedrawRequested() override;

private:
    TPicture& picture_;
    std::function<bool()> viewWatchers_;
};

}  // namespace vortan
