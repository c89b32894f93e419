/*
 * Builds the main graph window around the session: a view-control strip above a panel that holds
 * the drawing area, and a one-line status label below. The constructor wires the drawing area's
 * mouse and gesture signals to handlers defined in the sibling files, installs the window as the
 * picture's host and as a document observer, and filters the whole application's key events so
 * that Ctrl shortcuts and Alt+arrows reach the window before its controls. Size flows two ways:
 * SizeWindow fits the window to the view's drawing-area size, and FormResize pushes a user resize
 * back into the view. The ResizeNowOn flag keeps these two from feeding each other.
 */
#include "graphwindow/GraphWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>

#include "graphwindow/GraphTexts.h"
#include "platform/QtCanvas.h"
#include "view/PointMarkers.h"

namespace vortan {

namespace {

constexpr int kPanelMargin = 4;  // the drawing area sits this far inside the graph panel
// The drawing area never shrinks below this many pixels in either direction. FormResize clamps to
// it, and SizeWindow sets the matching minimum size for the central widget.
constexpr int kMinimumArea = 150;
constexpr int kStatusHeight = 20;
// The data panel still counts as sitting right of the graph if its left edge is at most this many
// pixels left of the graph's old right edge.
constexpr int kPanelFollowSlack = 100;

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// The name part of a project name: what follows the last folder separator.
std::u16string NamePart(const std::u16string& name) {
    // Both separator kinds are searched, so for example "C:/a\\b.vt" gives "b.vt". A name with no
    // separator is returned whole.
    const auto cut = name.find_last_of(u"/\\");
    return cut == std::u16string::npos ? name : name.substr(cut + 1);
}

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool IsShortcutKey(int key) {
    return key == Qt::Key_Z || key == Qt::Key_Y || key == Qt::Key_S || key == Qt::Key_O || key == Qt::Key_P ||
           key == Qt::Key_C;
}

// Hooks may be left empty, and calling an empty std::function throws std::bad_function_call, so
// every optional hook is called through this check.
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

GraphWindow::GraphWindow(Session& session, TWindowState& state, QWidget* parent)
    : QMainWindow(parent), session_(session), state_(state),
      pictureHost_(hooks.picture, [this] { area_->Render(); }) {
    ticks_.start();
    // The default clock reads the elapsed timer started just above. SetClock can replace it.
    clock_ = [this] { return static_cast<TickCount>(ticks_.elapsed()); };
    BuildWindow();
    ConnectControls();
    inertiaTimer_.setInterval(TInertia::kInterval);
    connect(&inertiaTimer_, &QTimer::timeout, this, &GraphWindow::TimerRotateTimer);
    session_.picture.SetHost(&pictureHost_);
    session_.observers.Add(this);
    // The filter is installed on the whole application, so key events in any child of this window
    // pass through FormKeyDown first. eventFilter lets events of other windows through untouched.
    qApp->installEventFilter(this);
    setInitCaption();
    // Sizing comes last because it needs the controls, the drawing area and the view's extents to
    // exist.
    SizeWindow();
}

// Teardown reverses the constructor's registrations, so the session stops calling into this
// window. The undo drag state is also reset, so a drag cut short by closing does not stay marked
// as running.
GraphWindow::~GraphWindow() {
    inertiaTimer_.stop();
    session_.observers.Remove(this);
    session_.picture.SetHost(nullptr);
    session_.undo.SetDragState(false, false);
}

void GraphWindow::BuildWindow() {
    auto* central = new QWidget(this);
    controls_ = new ViewControls(session_, central);
    panel_ = new QWidget(central);
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, ToQColor(session_.picture.BackgroundColor));
    panel_->setPalette(palette);
    area_ = new GraphArea(session_, panel_);
    area_->move(kPanelMargin, kPanelMargin);
    setCentralWidget(central);
    // Resize events of the central widget reach eventFilter, which re-lays out the strip and panel
    // and then runs FormResize.
    central->installEventFilter(this);
    sbar_ = new QLabel(this);
    QFont font = sbar_->font();
    // The status font is half the status bar's height, which is 10 pixels.
    font.setPixelSize(kStatusHeight / 2);
    sbar_->setFont(font);
    statusBar()->setFixedHeight(kStatusHeight);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(sbar_, 1);
    setAcceptDrops(true);
    connect(area_, &GraphArea::MouseDown, this, &GraphWindow::GImageMouseDown);
    connect(area_, &GraphArea::MouseMove, this, &GraphWindow::GImageMouseMove);
    connect(area_, &GraphArea::MouseUp, this, &GraphWindow::GImageMouseUp);
    connect(area_, &GraphArea::Gesture, this, &GraphWindow::GImageGesture);
}

void GraphWindow::ConnectControls() {
    controls_->SetDragReverse(DragReverse());
    connect(controls_, &ViewControls::RedrawRequested, this, [this] { Redraw(false); });
    connect(controls_, &ViewControls::StopInertia, this, &GraphWindow::StopInertia);
    connect(controls_, &ViewControls::StatusText, this, &GraphWindow::ShowStatus);
}

void GraphWindow::SetMode(int mode) {
    // Leaving connect mode drops a half-made connection: its start point, end point and feedback.
    // Switching between other modes leaves the interaction alone.
    if (ui_.ConnectMode() && mode != kConnectMode) EndInteraction();
    ui_.ZMode = mode;
}

void GraphWindow::setcaption() {
    if (!session_.project.HasName()) {
        setInitCaption();
        return;
    }
    setWindowTitle(Text(kGraphCaptionPrefix + NamePart(session_.project.Name())));
}

void GraphWindow::setInitCaption() { setWindowTitle(Text(kGraphCaption)); }

// The control strip passes false here; the document observer's request passes true.
void GraphWindow::Redraw(bool NotViewChange) { session_.picture.SetScales(NotViewChange); }

void GraphWindow::ShowStatus(const QString& text) { sbar_->setText(text); }

void GraphWindow::RedrawRequested() { Redraw(true); }

void GraphWindow::DocumentReset() {
    StopInertia();
    EndInteraction();
}

void GraphWindow::ProjectNameChanged(const std::u16string& name) {
    if (name.empty())
        setInitCaption();
    else
        setWindowTitle(Text(kGraphCaptionPrefix + NamePart(name)));
}

// Parallel projection applies when either the control strip or the view itself asks for it.
bool GraphWindow::Parallel() const { return controls_->ParallelProjection() || session_.view.IsParallel(); }

int GraphWindow::PickRadius() const { return vortan::PickRadius(session_.ctx.screenScale); }

void GraphWindow::SyncDragState() { session_.undo.SetDragState(ui_.NowMouseDown, ui_.DragFirst); }

int GraphWindow::StripHeight() const {
    // The max guards against a negative hint height, which Qt reports for an invalid size.
    return controls_->isHidden() ? 0 : std::max(0, controls_->sizeHint().height());
}

void GraphWindow::LayoutCentral() {
    const QWidget* central = centralWidget();
    const int strip = StripHeight();
    controls_->setGeometry(0, 0, central->width(), strip);
    panel_->setGeometry(0, strip, central->width(), std::max(0, central->height() - strip));
}

// The window takes the size that fits the view's drawing area.
void GraphWindow::SizeWindow() {
    // The earlier value is saved and restored rather than cleared. A call that arrives through
    // FormResize then GResize therefore leaves the flag set, and FormResize clears it itself.
    const bool nested = ui_.ResizeNowOn;
    ui_.ResizeNowOn = true;
    // When ControlPalette is set, the strip is hidden and StripHeight returns 0.
    controls_->setVisible(!state_.ControlPalette);
    const int strip = StripHeight();
    // Before the view has a size the window starts at the view's initial extents.
    const TGraphWindowExtents& initial = session_.view.Window;
    // Example: with VHigh still 0, InitialWidth 600, ReferenceExtent 500 and a 40-pixel strip, the
    // area becomes 600 × 460.
    const int w = session_.view.x.VHigh > 0 ? session_.view.x.VHigh : std::max(1, initial.InitialWidth);
    const int h = session_.view.y.VHigh > 0 ? session_.view.y.VHigh : std::max(1, initial.ReferenceExtent - strip);
    area_->setGeometry(kPanelMargin, kPanelMargin, w, h);
    const QSize central(w + 2 * kPanelMargin, strip + h + 2 * kPanelMargin);
    centralWidget()->setMinimumSize(kMinimumArea + 2 * kPanelMargin, strip + kMinimumArea + 2 * kPanelMargin);
    // Once shown, the window grows or shrinks by the gap between the wanted and the actual central
    // size, so the frame and status bar keep whatever size they have. Before it is shown, the
    // window size is the central size plus the status height.
    if (isVisible())
        resize(size() + (central - centralWidget()->size()));
    else
        resize(central.width(), central.height() + kStatusHeight);
    LayoutCentral();
    ui_.ResizeNowOn = nested;
}

void GraphWindow::GResize() {
    const int oldWidth = ui_.Bxvh;
    SizeWindow();
    // The width is recorded so the next call can tell whether it changed. On the first call the
    // old width is 0, so the data panel is not moved.
    ui_.Bxvh = session_.view.x.VHigh;
    ui_.ByVh = session_.view.y.VHigh;
    if (oldWidth != 0 && oldWidth != ui_.Bxvh) FollowWithDataPanel(oldWidth);
    show();
}

// When the data panel sits right of the graph, it moves to the graph window's new right
// edge (within the screen) and the graph window moves to its left.
void GraphWindow::FollowWithDataPanel(int oldWidth) {
    if (!dataPanel_) return;
    const QRect graph = frameGeometry();
    const QRect panel = dataPanel_->frameGeometry();
    // Example: with the graph at left 100 and an old width of 600, the panel follows only if its
    // left edge is at 600 or more.
    if (panel.left() < graph.left() + oldWidth - kPanelFollowSlack) return;
    const QScreen* screen = this->screen();
    // Without a screen, the width is taken as the graph's right edge plus the panel's width, so
    // the clamp below does not pull the panel left.
    const int screenWidth = screen ? screen->geometry().width() : graph.right() + panel.width();
    // The panel goes to the graph's right edge. It is pulled left just enough to stay on screen,
    // and never past x = 0.
    const int panelLeft = std::max(0, std::min(graph.left() + graph.width(), screenWidth - panel.width()));
    dataPanel_->move(panelLeft, panel.top());
    move(std::max(0, panelLeft - graph.width()), graph.top());
}

void GraphWindow::FormResize() {
    // The resize that SizeWindow itself causes comes back here through eventFilter, and this guard
    // stops it from feeding the view again.
    if (ui_.ResizeNowOn) return;
    ui_.ResizeNowOn = true;
    controls_->setVisible(!state_.ControlPalette);
    LayoutCentral();
    // The drawing area is the panel minus the margin on each side, but at least kMinimumArea.
    const int w = std::max(kMinimumArea, panel_->width() - 2 * kPanelMargin);
    const int h = std::max(kMinimumArea, panel_->height() - 2 * kPanelMargin);
    // Only a real change takes an undo snapshot and resizes the view. GResize then fits the window
    // to the size the view accepted.
    if (w != session_.view.x.VHigh || h != session_.view.y.VHigh) {
        session_.undo.TakeSnapshot();
        session_.view.ResizeDrawingArea(w, h);
        session_.env.SetHorizontalPixels(w);
        GResize();
        controls_->SetViewPoint();
    }
    ui_.ResizeNowOn = false;
}

bool GraphWindow::FormCloseQuery() {
    // The window closes without asking when the document reports it can be discarded, given
    // whether there is nothing to undo. Otherwise the user is asked. The window state is saved
    // either way.
    const bool close = session_.doc.CanDiscard(!session_.undo.CanUndo()) ||
                       session_.messages.Confirm(kCloseQuestion, MessageKind::Warning);
    Call(hooks.saveWindowState);
    return close;
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        StopInertia();
        event->accept();
        // The closed hook runs only after the close was accepted.
        Call(hooks.closed);
    } else {
        event->ignore();
    }
}

void GraphWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    Call(hooks.windowMoved);
}

void GraphWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Files are accepted at any time; a sticker is accepted only when a drop handler exists.
    if (event->mimeData()->hasUrls() || (event->mimeData()->hasFormat(kStickerMimeType) && hooks.dropSticker))
        event->acceptProposedAction();
}

void GraphWindow::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasFormat(kStickerMimeType)) {
        bool ok = false;
        // The sticker payload is its slot number as Latin-1 text. A payload that is not a number
        // is ignored.
        const int sticker = QString::fromLatin1(event->mimeData()->data(kStickerMimeType)).toInt(&ok);
        if (!ok || !hooks.dropSticker) return;
        // The drop point is converted from window coordinates to drawing-area coordinates, as
        // dropSticker expects.
        const QPoint at = area_->mapFrom(this, event->position().toPoint());
        hooks.dropSticker(sticker, at);
        event->acceptProposedAction();
        return;
    }
    // Only the first local file is opened, and other URLs are skipped. The drop is accepted even
    // when no openDroppedFile hook is set.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        if (hooks.openDroppedFile) hooks.openDroppedFile(url.toLocalFile());
        event->acceptProposedAction();
        return;
    }
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the central widget still handle its own resize.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        LayoutCentral();
        FormResize();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Keys belonging to other top-level windows pass through unfiltered.
    if (widget == nullptr || widget->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A press that FormKeyDown handles is swallowed here. Releases are never swallowed, so the
    // controls still see them.
    if (event->type() == QEvent::KeyPress) return FormKeyDown(key);
    FormKeyUp(key);
    return false;
}

// The window sees keys before its controls; the shortcuts act once per press.
bool GraphWindow::FormKeyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Alt+arrow is handed to the data panel and consumed, even when no focusDataPanel hook is set.
    if ((keys & Qt::AltModifier) && IsArrowKey(event->key())) {
        if (hooks.focusDataPanel) hooks.focusDataPanel(event->key());
        return true;
    }
    if (!(keys & Qt::ControlModifier) || !IsShortcutKey(event->key())) return false;
    // keydown makes the shortcut run once per press: auto-repeated presses find it already set,
    // and only a real release clears it.
    if (!ui_.keydown) {
        ui_.keydown = true;
        RunShortcut(event->key());
    }
    return true;
}

void GraphWindow::FormKeyUp(QKeyEvent* event) {
    // Auto-repeat also sends releases, and those must not re-arm the shortcut.
    if (!event->isAutoRepeat()) ui_.keydown = false;
}

void GraphWindow::RunShortcut(int key) {
    switch (key) {
        case Qt::Key_Z: Call(hooks.undo); break;
        case Qt::Key_Y: Call(hooks.redo); break;
        case Qt::Key_S: Call(hooks.save); break;
        case Qt::Key_O: Call(hooks.open); break;
        case Qt::Key_P: Call(hooks.print); break;
        case Qt::Key_C: Call(hooks.copyGraph); break;
        default: break;
    }
}

}  // namespace vortan
