#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

#include "document/Settings.h"
#include "graphwindow/GraphArea.h"
#include "graphwindow/GraphInteraction.h"
#include "graphwindow/GraphPictureHost.h"
#include "graphwindow/ViewControls.h"
#include "graphwindow/ViewDrag.h"
#include "session/Session.h"

namespace vortan {

// The drag-and-drop type of a sticker picture: its slot number as text.
inline constexpr char kStickerMimeType[] = "application/x-vortan-sticker";

// The main window (TGraphAreaForm): the view-control strip, the drawing area and
// the status bar. Dragging rotates, zooms, pans and moves points; the wheel and
// gestures zoom; the pop-up menu creates points and opens property dialogs; a few
// Ctrl shortcuts reach the main commands.
class GraphWindow : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    // Actions of other windows; the application fills them in. A null hook leaves
    // its menu entry disabled or its key without effect.
    struct Hooks {
        std::function<void(int slot)> openFigureDialog;
        std::function<void(int number)> openSegmentDialog;
        std::function<void(bool on)> setConnectMode;  // through the data panel's "点を結ぶ" button
        std::function<void()> clearAfterimages;
        std::function<void()> openOptions;
        std::function<void()> copyGraph;
        std::function<void()> print;
        std::function<void()> undo;
        std::function<void()> redo;
        std::function<void()> save;
        std::function<void()> open;
        std::function<void(int key)> focusDataPanel;  // Alt+arrow: the data panel takes focus and the key
        // The data panel's parameter entry: clamps, stores, shows and marks the parameter changed.
        std::function<void(int parameter, Real value)> applyParameterValue;
        std::function<void(int slot)> repaintFigureRow;
        std::function<void(const QString& path)> openDroppedFile;
        // A sticker dropped on the graph: its slot and the drop point in the drawing area.
        std::function<void(int sticker, const QPoint& at)> dropSticker;
        std::function<void()> saveWindowState;
        std::function<void()> windowMoved;  // the data panel follows
        std::function<void()> closed;       // the window has agreed to close: the program ends
        TPictureHooks picture;
    };
    using Clock = std::function<TickCount()>;

    GraphWindow(Session& session, TWindowState& state, QWidget* parent = nullptr);
    ~GraphWindow() override;

    Hooks hooks;

    void SetMode(int mode);
    int Mode() const { return ui_.ZMode; }
    void setcaption();
    void setInitCaption();
    // The redraw request: SetScales of the picture, which repaints the drawing area.
    void Redraw(bool NotViewChange = true);
    // Applies the view's drawing-area size to the window and shows it.
    void GResize();
    // The data panel window, moved along when the drawing area gets wider or narrower.
    void SetDataPanel(QWidget* panel) { dataPanel_ = panel; }
    // The millisecond tick counter (tests drive their own).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    void StopInertia();
    bool InertiaRunning() const { return inertiaTimer_.isActive(); }
    const TInertia& Inertia() const { return inertia_; }
    // One tick of the inertia timer.
    void TimerRotateTimer();

    void ShowStatus(const QString& text);
    QString StatusText() const { return sbar_->text(); }
    ViewControls& Controls() { return *controls_; }
    GraphArea& Area() { return *area_; }
    // The pop-up menu while it is open.
    QMenu* PopupMenu() const { return menu_; }
    const TGraphInteraction& Interaction() const { return ui_; }

    void RedrawRequested() override;
    void DocumentReset() override;
    void ProjectNameChanged(const std::u16string& name) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildWindow();
    void ConnectControls();
    int StripHeight() const;
    void LayoutCentral();
    void SizeWindow();
    void FormResize();
    void FollowWithDataPanel(int oldWidth);
    bool FormCloseQuery();
    bool FormKeyDown(QKeyEvent* event);
    void FormKeyUp(QKeyEvent* event);
    void RunShortcut(int key);
    TickCount Now() const { return clock_(); }
    int DragReverse() const { return state_.DragReverse < 0 ? -1 : 1; }
    bool Parallel() const;
    int PickRadius() const;
    void SyncDragState();

    void GImageMouseDown(QMouseEvent* event);
    void GImageMouseMove(QMouseEvent* event);
    void GImageMouseUp(QMouseEvent* event);
    void DropLostPress();
    void Hover(int X, int Y);
    void StartViewDrag(Qt::MouseButton button);
    void StartFigureDrag();
    void CancelFigureDrag();
    void ViewDragMove(int X, int Y, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
    void FigureDragMove(int X, int Y, Qt::KeyboardModifiers keys);
    void ConnectMove(int X, int Y);
    void FollowCurve(int& X, int& Y, Qt::KeyboardModifiers keys);
    void MoveDragPoint(int X, int Y, Qt::KeyboardModifiers keys);
    void ShowDragFeedback(Qt::KeyboardModifiers keys);
    void ApplyDrag();
    void ApplyParameterValue(int parameter, Real value);
    void MarkFigureChanged(int slot);
    void FinishFigureDrag(int X, int Y);
    void FinishConnection(int X, int Y);
    void EndInteraction();
    void StartInertiaAfterRelease();

    void FormMouseWheel(int delta, Qt::KeyboardModifiers keys);
    void GImageGesture(QEvent* event);
    void ZoomByGesture(Real distance);
    void SlideByGesture(Real y);
    void ApplyViewChange();

    void PopupMenuGraph(int X, int Y);
    void CreatePointAt(int slot, int X, int Y);

    Session& session_;
    TWindowState& state_;
    TGraphInteraction ui_;
    TRotationSamples rotation_;
    TInertia inertia_;
    TGestureTracker gesture_;
    Real gestureScale_ = 1;
    GraphPictureHost pictureHost_;
    ViewControls* controls_ = nullptr;
    QWidget* panel_ = nullptr;
    GraphArea* area_ = nullptr;
    QLabel* sbar_ = nullptr;
    QPointer<QWidget> dataPanel_;
    QPointer<QMenu> menu_;
    QTimer inertiaTimer_;
    QElapsedTimer ticks_;
    Clock clock_;
    Qt::MouseButtons pressed_;
};

}  // namespace vortan
