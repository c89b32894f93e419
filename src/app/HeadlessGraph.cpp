/*
 * Draws the session's picture into a fixed-size image and acts as the picture's host from
 * construction to destruction, so each Repaint the picture requests redraws the image and then
 * calls pictureDrawn.
 */
#include "app/HeadlessGraph.h"

#include "platform/QtCanvas.h"

namespace vortan {

HeadlessGraph::HeadlessGraph(Session& session, int width, int height)
    : session_(session), stickers_(session.doc, session.env, session.colours),
      image_(width, height, QImage::Format_RGB32) {
    stickers_.Parse();
    session_.picture.SetHost(this);
}

// The host is unhooked here so the picture never calls back into a destroyed graph.
HeadlessGraph::~HeadlessGraph() { session_.picture.SetHost(nullptr); }

void HeadlessGraph::Draw() {
    image_.fill(Qt::white);
    QtCanvas canvas(image_);
    session_.Draw(canvas);
    stickers_.DrawOnto(canvas, 1, session_.ctx.screenScale);
}

void HeadlessGraph::Repaint() {
    Draw();
    if (pictureDrawn) pictureDrawn();
}

}  // namespace vortan
