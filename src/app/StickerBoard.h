#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "document/DocumentObserver.h"
#include "notes/Stickers.h"
#include "session/Session.h"

namespace vortan {

class GraphWindow;
class DataPanel;

// One sticker's picture: drawn with the graph showing through its background,
// moved over the graph with the mouse, dragged onto the data panel and back.
class StickerPicture : public QWidget {
public:
    StickerPicture(int slot, QWidget* parent);
    int Slot() const { return slot_; }
    void SetImage(QImage image);

    std::function<void(StickerPicture&, QMouseEvent&)> pressed, moved, released;
    std::function<void(StickerPicture&, const QPoint& global)> menuRequested;
    std::function<void()> doubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int slot_;
    QImage image_;
};

// The stickers of the running program: divided from the note text, placed over the
// graph or on the data panel, drawn again when the names they show change.
class StickerBoard final : public DocumentObserver {
public:
    StickerBoard(Session& session, GraphWindow& graph, DataPanel& panel);
    ~StickerBoard() override;

    // Divides the note text again, places and draws every sticker.
    void Rebuild();
    // Draws the stickers whose names changed (all when force).
    void Refresh(bool force);
    // A sticker dropped on the graph, centred on `at` in the drawing area.
    void DropOnGraph(int slot, const QPoint& at);
    // A drag that ended outside any target: the sticker goes onto the data panel's note group.
    void Dock(int slot);
    std::function<void()> openEditor;
    // The sticker menu: on every sticker and on the data panel's note group.
    void ShowMenu(const QPoint& global);

    StickerPicture* Picture(int slot) const;
    TStickers& Stickers() { return stickers_; }

    void DocumentLoaded() override { Rebuild(); }
    void DocumentReset() override { Rebuild(); }

private:
    void Render(int slot);
    void Press(StickerPicture& picture, QMouseEvent& event);
    void Move(StickerPicture& picture, QMouseEvent& event);
    void Release(StickerPicture& picture);
    void StartDrag(StickerPicture& picture);
    void DockedChanged();
    QWidget* DrawingArea() const;

    Session& session_;
    GraphWindow& graph_;
    DataPanel& panel_;
    TStickers stickers_;
    std::array<QPointer<StickerPicture>, kStickerCount + 1> pictures_{};
    int moving_ = 0;     // the sticker being moved over the graph
    QPoint grabbedAt_;   // where in the picture it was taken
};

}  // namespace vortan
