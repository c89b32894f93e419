#pragma once

#include <QImage>

#include <functional>

#include "notes/Stickers.h"
#include "session/Session.h"
#include "view/Picture.h"

namespace vortan {

// The graph window of a headless recording: the session's picture drawn into an image
// of a fixed size exactly as `vortan3d --export` draws it (white, the graph, then the
// stickers that float over it). It is the picture's host: every redraw request draws
// the image again and tells pictureDrawn, and the redraw starts the script blocks
// that watch a changed name through startChangeScripts.
class HeadlessGraph final : public PictureHost {
public:
    // The session must already have its drawing size.
    HeadlessGraph(Session& session, int width, int height);
    ~HeadlessGraph() override;
    HeadlessGraph(const HeadlessGraph&) = delete;
    HeadlessGraph& operator=(const HeadlessGraph&) = delete;

    // Draws the picture now (the first picture, or after the stickers changed).
    void Draw();
    const QImage& Image() const { return image_; }

    std::function<void()> pictureDrawn;
    std::function<void()> startChangeScripts;

    void StartChangeScripts() override {
        if (startChangeScripts) startChangeScripts();
    }
    void Repaint() override;

private:
    Session& session_;
    TStickers stickers_;
    QImage image_;
};

}  // namespace vortan
