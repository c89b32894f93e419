#pragma once

#include <functional>

#include "view/Canvas.h"
#include "view/Picture.h"

namespace vortan {

// What other windows do around a redraw of the picture; the application fills
// these in. A null hook does nothing.
struct TPictureHooks {
    std::function<bool()> recordingSuppressed;
    std::function<void()> applyParameterRows;
    std::function<void()> startChangeScripts;
    std::function<void()> saveContinuousImage;
    std::function<void()> parameterRowsDrawn;
    std::function<bool()> stickersPending;
    std::function<void(Canvas&)> drawStickers;
};

// The graph window's side of the picture: a redraw request repaints the drawing
// area at once, so that the picture is drawn before the redraw flags are cleared.
class GraphPictureHost final : public PictureHost {
public:
    GraphPictureHost(TPictureHooks& hooks, std::function<void()> repaint)
        : hooks_(hooks), repaint_(std::move(repaint)) {}

    bool RecordingSuppressed() const override { return hooks_.recordingSuppressed && hooks_.recordingSuppressed(); }
    void ApplyParameterRows() override { Call(hooks_.applyParameterRows); }
    void StartChangeScripts() override { Call(hooks_.startChangeScripts); }
    void Repaint() override { Call(repaint_); }
    void SaveContinuousImage() override { Call(hooks_.saveContinuousImage); }
    void ParameterRowsDrawn() override { Call(hooks_.parameterRowsDrawn); }
    bool StickersPending() const override { return hooks_.stickersPending && hooks_.stickersPending(); }
    void DrawStickers(Canvas& canvas) override {
        if (hooks_.drawStickers) hooks_.drawStickers(canvas);
    }

private:
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }

    TPictureHooks& hooks_;
    std::function<void()> repaint_;
};

}  // namespace vortan
