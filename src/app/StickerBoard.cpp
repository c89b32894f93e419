/*
 * Shows the note's stickers as small translucent child widgets, one StickerPicture per slot from 1
 * to kStickerCount, each either over the graph's drawing area or handed to the data panel when
 * docked. TStickers parses, measures, draws and fits the stickers. StickerBoard turns that output
 * into images and keeps each slot's TStickerPlace in the document matched to where its widget
 * sits, marking the document modified after the user moves one. Mouse input runs from a picture's
 * callbacks into Press, Move and Release for moves over the graph, or into StartDrag, where an
 * ignored drop ends in Dock. Loading or resetting a document calls Rebuild.
 */
#include "app/StickerBoard.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "graphwindow/GraphArea.h"
#include "graphwindow/GraphWindow.h"
#include "notes/NotePages.h"
#include "panel/DataPanel.h"
#include "platform/QtCanvas.h"

namespace vortan {

namespace {

// The background every sticker is drawn on; it is made transparent so the graph shows through.
constexpr QRgb kSeeThrough = 0xFFF0F0F0;

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Sets every pixel that exactly equals kSeeThrough to 0, which is fully transparent. It reads scan
// lines as QRgb, so the image must be 32-bit, as the Format_ARGB32 image from Render is.
void MakeSeeThrough(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == kSeeThrough) line[x] = 0;
    }
}

}  // namespace

// The picture starts hidden and Render shows it once it has an image. The translucent background
// lets the cleared pixels show the graph underneath.
StickerPicture::StickerPicture(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
    hide();
}

void StickerPicture::SetImage(QImage image) {
    image_ = std::move(image);
    resize(image_.size());
    update();
}

void StickerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

// Each handler forwards only when its callback is set. Press and release forward only for the left
// button, and moves only while the left button is held.
void StickerPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed) pressed(*this, *event);
}

void StickerPicture::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && moved) moved(*this, *event);
}

void StickerPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && released) released(*this, *event);
}

void StickerPicture::mouseDoubleClickEvent(QMouseEvent*) {
    if (doubleClicked) doubleClicked();
}

void StickerPicture::contextMenuEvent(QContextMenuEvent* event) {
    if (menuRequested) menuRequested(*this, event->globalPos());
}

StickerBoard::StickerBoard(Session& session, GraphWindow& graph, DataPanel& panel)
    : session_(session), graph_(graph), panel_(panel), stickers_(session.doc, session.env, session.colours) {
    // Slot 0 of pictures_ stays null so that indexes match slot numbers 1..kStickerCount. Every
    // picture starts as a hidden child of the drawing area.
    for (int k = 1; k <= kStickerCount; ++k) {
        auto* picture = new StickerPicture(k, DrawingArea());
        picture->pressed = [this](StickerPicture& p, QMouseEvent& e) { Press(p, e); };
        picture->moved = [this](StickerPicture& p, QMouseEvent& e) { Move(p, e); };
        picture->released = [this](StickerPicture& p, QMouseEvent&) { Release(p); };
        picture->menuRequested = [this](StickerPicture&, const QPoint& at) { ShowMenu(at); };
        picture->doubleClicked = [this] {
            if (openEditor) openEditor();
        };
        pictures_[static_cast<std::size_t>(k)] = picture;
    }
    // Registers for DocumentLoaded and DocumentReset, both of which call Rebuild. The destructor
    // removes the registration, so the list keeps no pointer to a destroyed board.
    session_.observers.Add(this);
}

StickerBoard::~StickerBoard() { session_.observers.Remove(this); }

QWidget* StickerBoard::DrawingArea() const { return &graph_.Area(); }

// Returns null for a slot outside 1..kStickerCount, and also once the widget is destroyed, because
// QPointer clears itself. Callers check the result before using it.
StickerPicture* StickerBoard::Picture(int slot) const {
    return slot >= 1 && slot <= kStickerCount ? pictures_[static_cast<std::size_t>(slot)].data() : nullptr;
}

// Parses the note again and hides the slots that the placement marks invisible; the other slots go
// through Render, which may still hide them. DockedChanged comes last so the panel gets the final
// docked set.
void StickerBoard::Rebuild() {
    stickers_.Parse();
    const StickerPlacement placement = stickers_.PlaceFromDocument();
    for (int k = 1; k <= kStickerCount; ++k) {
        StickerPicture* picture = Picture(k);
        if (!picture) continue;
        if (!placement.visible[static_cast<std::size_t>(k)]) {
            picture->hide();
            continue;
        }
        Render(k);
    }
    DockedChanged();
}

void StickerBoard::Refresh(bool force) {
    // TStickers picks the slots to draw from the sampler's changed names, or every slot when force
    // is set, and calls back into Render for each one.
    stickers_.Refresh(force, session_.sampler.ChangedNames, [this](int k) { Render(k); });
}

// Measures on a 1x1 scratch image first, because the measured size decides how big the real image
// is. A width or height of zero or less hides the picture.
void StickerBoard::Render(int slot) {
    StickerPicture* picture = Picture(slot);
    if (!picture) return;
    if (!stickers_.Showing(slot)) {
        picture->hide();
        return;
    }
    QImage scratch(1, 1, QImage::Format_ARGB32);
    StickerSize size;
    {
        QtCanvas measuring(scratch);
        size = stickers_.Measure(measuring, slot, 1);
    }
    if (size.width <= 0 || size.height <= 0) {
        picture->hide();
        return;
    }
    // The fill comes before drawing, so MakeSeeThrough turns every pixel the sticker leaves
    // untouched into a transparent one.
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    image.fill(kSeeThrough);
    {
        QtCanvas canvas(image);
        stickers_.Render(canvas, slot, size, 1);
    }
    MakeSeeThrough(image);
    picture->SetImage(std::move(image));

    // A docked sticker is only shown, and its stored place is left as it is; only stickers on the
    // graph are positioned below.
    TStickerPlace& place = session_.doc.stickers[static_cast<std::size_t>(slot)];
    if (place.onPanel) {
        picture->show();
        return;
    }
    QWidget* area = DrawingArea();
    // A sticker coming back from the panel can still have another parent, so it is moved back
    // under the drawing area before it is positioned.
    if (picture->parentWidget() != area) picture->setParent(area);
    // Fit gets the area's current width and height. The rectangle's left and top are written back
    // so the document holds where the sticker was actually put.
    const StickerRect rect = stickers_.Fit(slot, size, area->width(), area->height());
    picture->setGeometry(rect.left, rect.top, rect.width, rect.height);
    place.left = rect.left;
    place.top = rect.top;
    picture->show();
    picture->raise();
}

// Collects, in slot order, the pictures that are on the panel and showing, hands them to the
// panel, then shows them. Docked slots that are not showing are left out of the list.
void StickerBoard::DockedChanged() {
    std::vector<QWidget*> docked;
    for (int k = 1; k <= kStickerCount; ++k) {
        StickerPicture* picture = Picture(k);
        if (picture && session_.doc.stickers[static_cast<std::size_t>(k)].onPanel && stickers_.Showing(k))
            docked.push_back(picture);
    }
    panel_.SetDockedStickers(docked);
    for (QWidget* picture : docked) picture->show();
    panel_.SetPanel6Stat();
}

// Marks the slot as on the panel with left 4 and sets the document as modified. DockedChanged runs
// before Render, so the panel already holds the picture when Render draws and shows it.
void StickerBoard::Dock(int slot) {
    TStickerPlace& place = session_.doc.stickers[static_cast<std::size_t>(slot)];
    place.onPanel = true;
    place.left = 4;
    session_.doc.DocumentModified = true;
    DockedChanged();
    Render(slot);
}

// Centres the picture on at: a 60x40 picture dropped at (200,100) stores the top-left (170,80).
// Render then fits it into the area and writes the final place back.
void StickerBoard::DropOnGraph(int slot, const QPoint& at) {
    StickerPicture* picture = Picture(slot);
    if (!picture) return;
    TStickerPlace& place = session_.doc.stickers[static_cast<std::size_t>(slot)];
    place.onPanel = false;
    place.left = at.x() - picture->width() / 2;
    place.top = at.y() - picture->height() / 2;
    session_.doc.DocumentModified = true;
    picture->setParent(DrawingArea());
    DockedChanged();
    Render(slot);
}

// A docked sticker starts a drag at once. A sticker on the graph starts a move instead, which
// stores the slot and the press point inside the picture so that Move keeps that point under the
// cursor.
void StickerBoard::Press(StickerPicture& picture, QMouseEvent& event) {
    if (session_.doc.stickers[static_cast<std::size_t>(picture.Slot())].onPanel) {
        StartDrag(picture);
        return;
    }
    moving_ = picture.Slot();
    grabbedAt_ = event.position().toPoint();
    picture.setCursor(Qt::ClosedHandCursor);
}

// Moves of any picture other than the pressed one are ignored. The cursor's global position is
// mapped into the drawing area and the grab offset subtracted: with the cursor at (300,200) in the
// area and grabbedAt_ at (10,5), the top-left becomes (290,195).
void StickerBoard::Move(StickerPicture& picture, QMouseEvent& event) {
    if (moving_ != picture.Slot()) return;
    QWidget* area = DrawingArea();
    const QPoint topLeft = area->mapFromGlobal(event.globalPosition().toPoint()) - grabbedAt_;
    picture.move(topLeft);
    // Leaving the graph turns the move into a drag that may end on the data panel.
    if (!area->rect().contains(picture.geometry().center())) {
        // moving_ is cleared before the drag, so the Release that follows returns early and does
        // not store the position off the graph.
        moving_ = 0;
        StartDrag(picture);
    }
}

// The cursor resets on every left release. Only the picture being moved stores its position, marks
// the document modified and is rendered again, which fits it into the area.
void StickerBoard::Release(StickerPicture& picture) {
    picture.setCursor(Qt::OpenHandCursor);
    if (moving_ != picture.Slot()) return;
    moving_ = 0;
    TStickerPlace& place = session_.doc.stickers[static_cast<std::size_t>(picture.Slot())];
    place.left = picture.x();
    place.top = picture.y();
    session_.doc.DocumentModified = true;
    Render(picture.Slot());
}

// The MIME data carries the slot number as text under kStickerMimeType. The QDrag is a child of
// the picture, so Qt deletes it along with the picture. exec blocks until the drop ends.
void StickerBoard::StartDrag(StickerPicture& picture) {
    const int slot = picture.Slot();
    auto* drag = new QDrag(&picture);
    auto* mime = new QMimeData;
    mime->setData(kStickerMimeType, QByteArray::number(slot));
    drag->setMimeData(mime);
    drag->setPixmap(picture.grab());
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    // A drag that ends nowhere docks the sticker on the data panel.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction) Dock(slot);
}

// Edit is always offered. Hide appears only when the note has lines and slot 1 is showing, and it
// sets the note style to 0 before Rebuild. Delete asks for confirmation, takes a snapshot, then
// clears the stickers and rebuilds.
void StickerBoard::ShowMenu(const QPoint& global) {
    TDocument& doc = session_.doc;
    QMenu menu;
    menu.addAction(Q(u"ノートの編集"), [this] {
        if (openEditor) openEditor();
    });
    const bool hasLines = !doc.note.lines.empty();
    if (hasLines && stickers_.Showing(1))
        menu.addAction(Q(u"ステッカーの非表示"), [this, &doc] {
            doc.note.style = 0;
            doc.DocumentModified = true;
            Rebuild();
        });
    if (hasLines)
        menu.addAction(Q(u"ステッカーの削除"), [this, &doc] {
            if (!session_.messages.Confirm(u"すべてのステッカーを消去しますよ", MessageKind::Warning)) return;
            doc.TakeSnapshot();
            ClearStickers(doc);
            doc.DocumentModified = true;
            Rebuild();
        });
    menu.exec(global);
}

}  // namespace vortan
