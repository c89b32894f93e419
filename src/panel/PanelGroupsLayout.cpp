/*
 * Builds the data panel's scroll box of group panels, lays them out and handles drags within it.
 * LayoutGroups stacks the shown groups in stack_ order and sizes each from its row counts. It
 * writes each group's top back to the document, then places the rows, strips and buttons inside.
 * Row and group drags carry their identity as text in mime data, which HandleDrop decodes. Pointer
 * moves over an add strip drive horizontal scrolling through StripScrollStep, throttled by
 * pauseUntil_.
 */
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "panel/DataPanel.h"
#include "panel/FigureRowsStrip.h"
#include "panel/PanelGroupsArea.h"
#include "panel/ParameterGroup.h"

namespace vortan {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

template <typename T>
T* Ancestor(QWidget* widget, const QWidget* top) {
    // Climbs from the hit widget up to, but not including, top and returns the nearest widget of
    // type T; a null widget gives nullptr.
    for (QWidget* w = widget; w && w != top; w = w->parentWidget())
        if (T* found = qobject_cast<T*>(w)) return found;
    return nullptr;
}

int NewFigureKind(int group) {
    // Any group other than surfaces and curves gives the point kind.
    return group == GroupSurfaces ? KindSurface : group == GroupCurves ? KindCurve : KindPoint;
}

template <std::size_t N>
int CountPlaced(const std::array<int, N>& positions) {
    // A position of zero or less means the row has no place in the group.
    return static_cast<int>(std::count_if(positions.begin(), positions.end(), [](int p) { return p > 0; }));
}

}  // namespace

void DataPanel::BuildGroups() {
    scroll_ = new QScrollArea(this);
    // The bar stays hidden, yet StripPointerMoved still sets its value to scroll content that is
    // wider than the viewport.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new GroupsArea(scroll_);
    content_->accepts = [this](const QMimeData* mime) { return AcceptsDrop(mime); };
    content_->dropped = [this](const QMimeData* mime, const QPoint& at) { HandleDrop(mime, at); };
    scroll_->setWidget(content_);
    setCentralWidget(scroll_);
    for (int g = 1; g <= kPanelGroupCount; ++g) {
        auto* panel = new GroupPanel(g, content_);
        groups_[At(g)] = panel;
        connect(panel, &GroupPanel::DragStarted, this, &DataPanel::StartGroupDrag);
        connect(panel, &GroupPanel::PointerOnPanel, this, [this, g] { StripPointerLeft(g); });
    }
    groups_[GroupParameters]->HideTitle();
    parameters_ = new ParameterGroup(session_, groups_[GroupParameters]);
    connect(parameters_, &ParameterGroup::LayoutChanged, this, &DataPanel::LayoutGroups);
}

void DataPanel::BuildStrips() {
    for (int g = GroupSurfaces; g <= GroupPoints; ++g) {
        auto* strip = new AddStrip(groups_[At(g)]);
        strips_[At(g)] = strip;
        connect(strip, &AddStrip::LetterChosen, this, [this, g](int slot) {
            if (hooks_.defineFigure) hooks_.defineFigure(slot, NewFigureKind(g));
        });
        // Showing or hiding letters changes the content width, so every group is laid out again.
        connect(strip, &AddStrip::LettersToggled, this, &DataPanel::LayoutGroups);
        connect(strip, &AddStrip::PointerMoved, this, [this, strip](const QPoint& at, bool letter, bool left) {
            StripPointerMoved(strip, at, letter, left);
        });
    }
}

int DataPanel::ContentWidth() const {
    int width = scroll_->viewport()->width();
    for (int g = GroupSurfaces; g <= GroupPoints; ++g) {
        const AddStrip* strip = strips_[At(g)];
        // A shown letter row may widen the content past the viewport, with 4 pixels kept after it:
        // a row ending at 300 in a 250-wide viewport gives 304.
        if (strip && strip->LettersShown()) width = std::max(width, strip->LetterRowEnd() + 4);
    }
    return width;
}

int DataPanel::GroupHeight(int group) const {
    switch (group) {
        case GroupSurfaces:
        case GroupCurves:
        case GroupPoints: return RowGroupHeight(RowsInGroup(figurePlaces_, group), stripsVisible_, units_);
        case GroupParameters: return parameters_->PreferredHeight();
        case GroupFunctions:
            // The function group keeps its add-button line only while fewer than
            // kUserFunctionCount user functions exist; the segment group always keeps its line.
            return RowGroupHeight(CountPlaced(userPlaces_), UserFunctionCount(session_.doc) < kUserFunctionCount,
                                  units_);
        case GroupNotes: return NoteGroupHeight(VisibleScriptButtons(), units_.rowHeight, DockedStickersHeight());
        case GroupSegments: return RowGroupHeight(CountPlaced(segmentPlaces_), true, units_);
        default: return 0;
    }
}

// Every visible group's sort key follows its place, as the project file keeps the groups' tops.
void DataPanel::LayoutGroups() {
    if (!content_) return;
    const int width = ContentWidth();
    int y = 0;
    for (int g : stack_.Groups()) {
        GroupPanel* panel = groups_[At(g)];
        // Hidden groups take no space and keep their old position in the document.
        if (!GroupShown(g)) {
            panel->hide();
            continue;
        }
        const int h = GroupHeight(g);
        panel->setGeometry(0, y, width, h);
        panel->show();
        // Arrange sorts by these values, so a later Arrange keeps the order shown here.
        session_.doc.panelGroups[At(g)].position = y;
        LayoutGroupContents(g, width);
        y += h;
    }
    // The empty area below the groups belongs to the content too: a group dropped there goes last.
    content_->resize(width, std::max(y, scroll_->viewport()->height()));
}

void DataPanel::LayoutGroupContents(int group, int width) {
    const int buttonTop = 1;
    switch (group) {
        case GroupSurfaces:
        case GroupCurves:
        case GroupPoints: {
            PlaceRows(group, width);
            AddStrip* strip = strips_[At(group)];
            const int top = RowTop(RowsInGroup(figurePlaces_, group) + 1, units_);
            strip->setGeometry(0, top, std::max(width, strip->LetterRowEnd() + 4), units_.stripHeight);
            break;
        }
        case GroupParameters: parameters_->setGeometry(0, 0, width, GroupHeight(group)); break;
        case GroupFunctions:
            PlaceRows(group, width);
            // The add button, like the connect button below, sits one pixel down in the line after
            // the last placed row.
            addUserButton_->setGeometry(4, RowTop(CountPlaced(userPlaces_) + 1, units_) + buttonTop, 90,
                                        units_.stripHeight - 2);
            break;
        case GroupNotes: PlaceScriptButtons(width); break;
        case GroupSegments:
            PlaceRows(group, width);
            connectButton_->setGeometry(4, RowTop(CountPlaced(segmentPlaces_) + 1, units_) + buttonTop, 90,
                                        units_.stripHeight - 2);
            break;
        default: break;
    }
}

void DataPanel::PlaceRows(int group, int width) {
    const auto place = [this, width](PanelRow* row, int position) {
        // Rows are inset 4 pixels on each side; content narrower than 8 pixels gives them zero
        // width.
        row->setGeometry(4, RowTop(position, units_), std::max(0, width - 8), units_.rowHeight);
    };
    if (group == GroupFunctions) {
        for (int n = 1; n <= kUserFunctionCount; ++n)
            if (userPlaces_[At(n)] > 0) place(userRows_[At(n)], userPlaces_[At(n)]);
        return;
    }
    if (group == GroupSegments) {
        for (int n = 1; n <= kMaxSegments; ++n)
            if (segmentPlaces_[At(n)] > 0) place(segmentRows_[At(n)], segmentPlaces_[At(n)]);
        return;
    }
    // Figure rows of the three figure groups share one slot array, so each row is placed only in
    // its own group and only when it has a position.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        const RowPlace& p = figurePlaces_[At(slot)];
        if (p.group == group && p.position > 0) place(figureRows_[At(slot)], p.position);
    }
}

void DataPanel::StartRowDrag(PanelRow* row) {
    auto* mime = new QMimeData;
    // The row is encoded as "kind slot", two decimal numbers with one space between them, which
    // HandleDrop splits back apart.
    mime->setData(kRowMimeType, QByteArray::number(static_cast<int>(row->Kind())) + ' ' +
                                    QByteArray::number(row->Slot()));
    auto* drag = new QDrag(row);
    drag->setMimeData(mime);
    // exec runs the drag until it is dropped or cancelled; the QDrag takes the mime data and is
    // parented to the row.
    drag->exec(Qt::MoveAction);
}

void DataPanel::StartGroupDrag(int group) {
    auto* mime = new QMimeData;
    mime->setData(kGroupMimeType, QByteArray::number(group));
    auto* drag = new QDrag(groups_[At(group)]);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

bool DataPanel::AcceptsDrop(const QMimeData* mime) const {
    if (!mime) return false;
    if (mime->hasFormat(kRowMimeType) || mime->hasFormat(kGroupMimeType)) return true;
    // Panel drags are always accepted; file drags are accepted only when the open hook is set.
    return mime->hasUrls() && hooks_.openDroppedFile;
}

void DataPanel::HandleDrop(const QMimeData* mime, const QPoint& at) {
    if (!mime) return;
    // The point is in content coordinates, so childAt finds the deepest widget there and Ancestor
    // climbs to the row or group that holds it.
    QWidget* hit = content_->childAt(at);
    if (mime->hasFormat(kRowMimeType)) {
        const QList<QByteArray> parts = mime->data(kRowMimeType).split(' ');
        if (parts.size() != 2) return;
        const auto kind = static_cast<RowKind>(parts[0].toInt());
        const PanelRow* target = Ancestor<PanelRow>(hit, content_);
        // A row dropped outside every row, or on a row of another kind, is ignored.
        if (target && target->Kind() == kind) DropRow(kind, parts[1].toInt(), target->Slot());
        return;
    }
    if (mime->hasFormat(kGroupMimeType)) {
        const GroupPanel* target = Ancestor<GroupPanel>(hit, content_);
        // A drop outside every group panel, such as in the empty area below them, passes target 0.
        DropGroup(mime->data(kGroupMimeType).toInt(), target ? target->Group() : 0);
        return;
    }
    OpenDroppedFiles(mime);
}

bool DataPanel::OpenDroppedFiles(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || !hooks_.openDroppedFile) return false;
    // Only the first local file among the URLs is opened, and true reports that one was handed to
    // the hook; non-local URLs are skipped.
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        hooks_.openDroppedFile(url.toLocalFile());
        return true;
    }
    return false;
}

void DataPanel::dragEnterEvent(QDragEnterEvent* event) {
    // These take file drops on the panel window itself; drops within the groups' content go to
    // HandleDrop.
    if (event->mimeData()->hasUrls() && hooks_.openDroppedFile) event->acceptProposedAction();
}

void DataPanel::dropEvent(QDropEvent* event) {
    if (OpenDroppedFiles(event->mimeData())) event->acceptProposedAction();
}

bool DataPanel::eventFilter(QObject* watched, QEvent* event) {
    // A resized viewport relays out the groups so that their width follows it; the event is passed
    // on unchanged.
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) LayoutGroups();
    return QMainWindow::eventFilter(watched, event);
}

void DataPanel::StripPointerMoved(AddStrip* strip, const QPoint& global, bool overLetter, bool leftOfRow) {
    const long long now = Now();
    // After a scroll step, further moves are ignored until its pause ends.
    if (now < pauseUntil_) return;
    QScrollBar* bar = scroll_->horizontalScrollBar();
    StripPointer p;
    p.x = scroll_->viewport()->mapFromGlobal(global).x();
    p.viewWidth = scroll_->viewport()->width();
    p.scroll = bar->value();
    // The letter row's end is taken in content coordinates and x in viewport coordinates, so the
    // present scroll value relates the two. A sinceHover of -1 means no hover time is running.
    p.rowEnd = strip->mapTo(content_, QPoint(strip->LetterRowEnd(), 0)).x();
    p.overLetter = overLetter;
    p.leftOfRow = leftOfRow;
    p.sinceHover = onpanelTime_ == 0 ? -1 : now - onpanelTime_;
    const StripScroll step = StripScrollStep(p);
    if (step.restartHover) onpanelTime_ = now;
    // A step that leaves the scroll unchanged sets no pause.
    if (step.scroll == p.scroll) return;
    bar->setValue(step.scroll);
    content_->update();
    pauseUntil_ = now + step.pauseMs;
}

void DataPanel::StripPointerLeft(int group) {
    // Moves on a non-figure group do nothing; on a figure group's panel off its strip they hide
    // the strip's letters and stop the hover time.
    if (group < GroupSurfaces || group > GroupPoints) return;
    strips_[At(group)]->HideLetters();
    onpanelTime_ = 0;
}

RowPlace DataPanel::FigureRowPlace(int slot) const {
    // Slot 0 and other out-of-range slots give an empty place; the accessors below likewise give 0
    // or nullptr outside their 1-based ranges.
    return slot >= 1 && slot <= kFigureCount ? figurePlaces_[At(slot)] : RowPlace{};
}

int DataPanel::UserRowPosition(int n) const { return n >= 1 && n <= kUserFunctionCount ? userPlaces_[At(n)] : 0; }

int DataPanel::SegmentRowPosition(int n) const { return n >= 1 && n <= kMaxSegments ? segmentPlaces_[At(n)] : 0; }

PanelRow* DataPanel::FigureRow(int slot) const {
    return slot >= 1 && slot <= kFigureCount ? figureRows_[At(slot)] : nullptr;
}

PanelRow* DataPanel::UserFunctionRow(int n) const {
    return n >= 1 && n <= kUserFunctionCount ? userRows_[At(n)] : nullptr;
}

PanelRow* DataPanel::SegmentRow(int n) const { return n >= 1 && n <= kMaxSegments ? segmentRows_[At(n)] : nullptr; }

AddStrip* DataPanel::Strip(int group) const {
    return group >= GroupSurfaces && group <= GroupPoints ? strips_[At(group)] : nullptr;
}

GroupPanel* DataPanel::Group(int group) const {
    return group >= 1 && group <= kPanelGroupCount ? groups_[At(group)] : nullptr;
}

}  // namespace vortan
