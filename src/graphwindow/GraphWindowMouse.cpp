/*
 * Turns presses, moves and releases on the drawing area into the graph window's interactions. A
 * left press over a draggable figure starts a figure drag, or a connection in connect mode. Any
 * other press starts a view drag. Moves are routed by the flags set at the press to view dragging,
 * figure dragging or the rubber line. A release finishes the figure drag or connection, opens the
 * pop-up menu on a right click, and may start inertia. pressed_ holds the buttons seen down,
 * TGraphInteraction holds the rest, and SyncDragState mirrors NowMouseDown and DragFirst into the
 * undo stack.
 */
#include <QMouseEvent>
#include <cstdlib>

#include "formula/TokenTable.h"
#include "graphwindow/FigurePicking.h"
#include "graphwindow/GraphTexts.h"
#include "graphwindow/GraphWindow.h"
#include "graphwindow/PointDrag.h"

namespace vortan {

namespace {

// A step is applied only when the pointer is more than 1 pixel away on either axis, so at least 2
// pixels.
constexpr int kApplyDistance = 1;  // pixels the pointer must move before a drag step is applied
// A right release whose Manhattan distance from the press is at most 2 pixels counts as a click.
constexpr int kMenuClickSlack = 2;

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

Vec3 PositionOf(const TPointValue& p) { return {p.pxv, p.Pyv, p.Pzv}; }

bool MovesPoint(int kind) { return kind == KindPoint || kind == KindSphere; }

}  // namespace

void GraphWindow::GImageMouseDown(QMouseEvent* event) {
    StopInertia();
    // A press while a figure drag is running, that is, a second button, cancels the drag first.
    if (ui_.NowMouseDown) CancelFigureDrag();
    const int X = event->position().toPoint().x();
    const int Y = event->position().toPoint().y();
    // Buttons are OR-ed in, so each button's release can later be matched against its own press.
    pressed_ |= event->button();
    ui_.Sx = ui_.Ex = ui_.Mx = X;
    ui_.Sy = ui_.Ey = ui_.My = Y;
    rotation_.Start(X, Y, Now());
    // A left press repeats the hover pick, so Sno and Ymode match the press position rather than
    // the last move.
    if (event->button() == Qt::LeftButton) Hover(X, Y);
    // Any button other than left always drags the view, even over a figure; a left press does too
    // when nothing is under the pointer.
    if (event->button() != Qt::LeftButton || ui_.Sno == 0)
        StartViewDrag(event->button());
    else
        StartFigureDrag();
}

void GraphWindow::StartViewDrag(Qt::MouseButton button) {
    ui_.Ymode = 0;
    if (button == Qt::MiddleButton)
        ui_.NowMoveDown = true;
    else
        ui_.NowRotateDown = true;
}

void GraphWindow::StartFigureDrag() {
    ui_.NowMouseDown = true;
    ui_.DragFirst = true;
    ui_.DragMoved = false;
    SyncDragState();
    // In connect mode, or over a figure that is not draggable, nothing is captured; in connect
    // mode Sno stays the connection's start point.
    if (ui_.ConnectMode() || ui_.Ymode != 1) return;
    // The drag works on this copy of the sampled value until ApplyDrag writes it into the figure.
    ui_.DragPnt = session_.sampler.Pntvalue[static_cast<std::size_t>(ui_.Sno)];
    ShowDragFeedback(Qt::NoModifier);
}

// A second button during a figure drag cancels it.
void GraphWindow::CancelFigureDrag() {
    EndInteraction();
    Redraw(true);
}

void GraphWindow::EndInteraction() {
    ui_.NowMouseDown = false;
    ui_.DragFirst = false;
    ui_.DragMoved = false;
    ui_.Sno = ui_.Eno = ui_.segNo = ui_.Ymode = 0;
    SyncDragState();
    area_->ClearFeedback();
}

void GraphWindow::GImageMouseMove(QMouseEvent* event) {
    const int X = event->position().toPoint().x();
    const int Y = event->position().toPoint().y();
    // A move with no buttons held while pressed_ is still set means a release was missed.
    if (event->buttons() == Qt::NoButton) {
        if (pressed_) DropLostPress();
        Hover(X, Y);
        return;
    }
    // Drags whose press the window never saw are ignored.
    if (!pressed_) return;
    if (ui_.NowRotateDown || ui_.NowMoveDown) {
        ui_.Ex = X;
        ui_.Ey = Y;
        ViewDragMove(X, Y, event->buttons(), event->modifiers());
        return;
    }
    // A move to the position already handled does nothing.
    if (!ui_.NowMouseDown || (X == ui_.Ex && Y == ui_.Ey)) return;
    ui_.Ex = X;
    ui_.Ey = Y;
    if (ui_.ConnectMode())
        ConnectMove(X, Y);
    else if (ui_.Ymode == 1)
        FigureDragMove(X, Y, event->modifiers());
}

// The release of a press never arrived (the pointer left while the window lost the grab):
// whatever the press started is dropped.
void GraphWindow::DropLostPress() {
    pressed_ = Qt::NoButton;
    ui_.NowRotateDown = false;
    ui_.NowMoveDown = false;
    if (ui_.NowMouseDown) CancelFigureDrag();
}

void GraphWindow::Hover(int X, int Y) {
    ShowStatus(Text(kHoverHint));
    ui_.Ymode = 0;
    const int r = PickRadius();
    if (ui_.ConnectMode()) {
        ui_.Sno = NearestPoint(PointCandidates(session_.doc, session_.view, session_.sampler.Pntvalue), X, Y, r);
        // A connected figure is looked for only when no point is under the pointer.
        ui_.segNo = ui_.Sno != 0 ? 0 : session_.segments.ExistOnNo(X, Y, r);
        area_->setCursor(ui_.Sno != 0 ? Qt::PointingHandCursor : Qt::CrossCursor);
        return;
    }
    // Outside connect mode, Ymode becomes 1 only when a draggable figure is found.
    ui_.Sno = PickDraggable(DraggableCandidates(session_.doc, session_.view, session_.sampler.Pntvalue), X, Y, r);
    if (ui_.Sno != 0) ui_.Ymode = 1;
    area_->setCursor(ui_.Sno != 0 ? Qt::OpenHandCursor : Qt::CrossCursor);
}

void GraphWindow::ViewDragMove(int X, int Y, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    TViewDragInput in;
    in.left = buttons & Qt::LeftButton;
    in.right = buttons & Qt::RightButton;
    in.middle = ui_.NowMoveDown;
    in.shift = keys & Qt::ShiftModifier;
    in.ctrl = keys & Qt::ControlModifier;
    in.alt = keys & Qt::AltModifier;
    in.parallel = Parallel();
    in.angleLocked = controls_->AngleLocked() || session_.doc.view.AngleLocked;
    const ViewDragKind kind = ChooseViewDrag(in);
    // Deltas are measured from the last move, and Mx and My are updated even when the drag applies
    // nothing. Example: Mx 100 and X 107 give dx 7.
    const int dx = X - ui_.Mx;
    const int dy = Y - ui_.My;
    ui_.Mx = X;
    ui_.My = Y;
    if (!ApplyViewDrag(session_.view, kind, dx, dy, DragReverse())) return;
    // Only rotation feeds the samples from which inertia takes its speeds at release.
    if (kind == ViewDragKind::Rotate) rotation_.Sample(X, Y, Now(), DragReverse(), inertia_.RotateH, inertia_.rotateV);
    controls_->SetViewPoint();
}

void GraphWindow::FigureDragMove(int X, int Y, Qt::KeyboardModifiers keys) {
    area_->SetMarker(std::nullopt);
    const TPointFunction& figure = session_.doc.PointFunctions[static_cast<std::size_t>(ui_.Sno)];
    // A draggable curve may move X and Y, which are passed by reference, and may change parameters
    // through ApplyParameterValue.
    if (figure.kind == KindCurve && figure.canDrag) FollowCurve(X, Y, keys);
    // Example: with Sx 50, a pointer at 52 is 2 > 1 away, so the drag is applied and Sx becomes
    // 52; at 51 nothing is applied.
    if (session_.doc.options.DrawOnDrag &&
        (std::abs(X - ui_.Sx) > kApplyDistance || std::abs(Y - ui_.Sy) > kApplyDistance)) {
        ui_.Sx = X;
        ui_.Sy = Y;
        ApplyDrag();
        ui_.DragFirst = false;
        SyncDragState();
    }
    // Points and spheres take the new position after the apply step, so an applied step writes the
    // position from the previous move. The release applies the latest position.
    if (MovesPoint(figure.kind)) MoveDragPoint(X, Y, keys);
    ShowDragFeedback(keys);
}

void GraphWindow::FollowCurve(int& X, int& Y, Qt::KeyboardModifiers keys) {
    session_.sampler.SetPostoParam(ui_.Sno, X, Y, ui_.DragPnt, keys & Qt::ControlModifier, keys & Qt::ShiftModifier,
                                   [this](int parameter, Real value) { ApplyParameterValue(parameter, value); });
    ui_.DragMoved = true;
}

void GraphWindow::ApplyParameterValue(int parameter, Real value) {
    if (hooks.applyParameterValue) {
        hooks.applyParameterValue(parameter, value);
        return;
    }
    // Without the hook, the value is stored directly. Parameters run from 1, and parameter 1 maps
    // to the token ParamA.
    if (parameter < 1 || parameter > kParameterCount) return;
    session_.doc.Params(parameter).value = value;
    session_.sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tok::ParamA + parameter - 1)));
    session_.picture.DataChanged = true;
}

// A position the view cannot project back leaves the point where it was.
void GraphWindow::MoveDragPoint(int X, int Y, Qt::KeyboardModifiers keys) {
    const bool vertical = keys & Qt::ShiftModifier;
    const std::optional<Vec3> p = DraggedPosition(session_.view, X, Y, PositionOf(ui_.DragPnt), vertical);
    if (!p) return;
    const TGridSnap snap =
        GridSnapFor(session_.doc.view.meshmode, keys & Qt::ControlModifier, session_.doc.view.width);
    const Vec3 q = SnapToGrid(*p, snap);
    TPointValue& d = ui_.DragPnt;
    d.pxv = q.x;
    d.Pyv = q.y;
    d.Pzv = q.z;
    // The screen coordinates are refreshed so the marker follows the snapped position.
    const TValue projected = session_.view.Project(q.x, q.y, q.z);
    d.qxv = projected.value;
    d.qyv = projected.Ivalue;
    d.qzv = projected.JValue;
    d.qeffective = projected.effective;
    ui_.DragMoved = true;
}

void GraphWindow::ShowDragFeedback(Qt::KeyboardModifiers keys) {
    const TPointFunction& figure = session_.doc.PointFunctions[static_cast<std::size_t>(ui_.Sno)];
    const TPointValue& d = ui_.DragPnt;
    const std::u16string hint = MovesPoint(figure.kind) ? kPointDragHint : kCurveDragHint;
    ShowStatus(Text(DragStatusText(PositionOf(d), DragDecimals(session_.view), hint)));
    // The status text is always updated, but no marker is drawn when the projection is not
    // effective.
    if (!d.qeffective) return;
    area_->SetMarker(QPoint(session_.view.x.WtoV(d.qxv), session_.view.y.WtoV(d.qyv)));
    // The guide is shown when the Alt state differs from the ShowMeshOnDrag option, so Alt flips
    // the option's choice.
    const bool guide = MovesPoint(figure.kind) && (bool(keys & Qt::AltModifier) != session_.doc.options.ShowMeshOnDrag);
    area_->SetGuide(guide ? std::optional<Vec3>(PositionOf(d)) : std::nullopt);
}

// Writes the dragged position into the figure as number texts; the first step of a
// drag may take an undo snapshot.
void GraphWindow::ApplyDrag() {
    const int slot = ui_.Sno;
    if (slot < 1 || slot > kFigureCount) return;
    // The figure is copied, edited, and then stored back into its slot.
    TPointFunction figure = session_.doc.PointFunctions[static_cast<std::size_t>(slot)];
    // Only points and spheres with an effective dragged value are written; curves change through
    // their parameters instead.
    if (MovesPoint(figure.kind) && ui_.DragPnt.effective) {
        SyncDragState();
        // SyncDragState runs first, so the snapshot sees whether this is the drag's first step.
        session_.doc.TakeSnapshot();
        SetDraggedPosition(figure, PositionOf(ui_.DragPnt), DragDecimals(session_.view));
        session_.doc.PointFunctions[static_cast<std::size_t>(slot)] = std::move(figure);
        session_.doc.DocumentModified = true;
        if (hooks.repaintFigureRow) hooks.repaintFigureRow(slot);
        MarkFigureChanged(slot);
    }
    // The redraw also runs when nothing was written, so curve parameter changes are drawn.
    Redraw(true);
}

void GraphWindow::MarkFigureChanged(int slot) {
    // Slot 1 maps to the token PointP, and later slots to the tokens that follow it.
    session_.sampler.MarkNamesChanged(std::u16string(1, static_cast<char16_t>(tok::PointP + slot - 1)));
    session_.picture.DataChanged = true;
}

void GraphWindow::ConnectMove(int X, int Y) {
    // Without a start point, no rubber line is drawn.
    if (ui_.Sno == 0) return;
    area_->SetRubberLine(QLine(ui_.Sx, ui_.Sy, X, Y));
    ui_.Eno = NearestPoint(PointCandidates(session_.doc, session_.view, session_.sampler.Pntvalue), X, Y, PickRadius());
    area_->SetHighlightedPoint(ui_.Eno);
}

void GraphWindow::GImageMouseUp(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // Releases of buttons whose press the window did not see are ignored.
    if (!(pressed_ & button)) return;
    pressed_ &= ~button;
    const int X = event->position().toPoint().x();
    const int Y = event->position().toPoint().y();
    // When the pointer paused before the release, inertia is cleared so the view does not keep
    // spinning.
    if (rotation_.PausedBeforeRelease(Now())) inertia_.Clear();
    area_->setCursor(Qt::CrossCursor);
    area_->setToolTip(QString());
    ui_.NowRotateDown = false;
    ui_.NowMoveDown = false;
    // The menu opens at the last handled position. EndInteraction runs first to drop any figure
    // drag or connection.
    if (button == Qt::RightButton && std::abs(X - ui_.Sx) + std::abs(Y - ui_.Sy) <= kMenuClickSlack) {
        EndInteraction();
        PopupMenuGraph(ui_.Ex, ui_.Ey);
    } else if (ui_.NowMouseDown && (button == Qt::LeftButton || button == Qt::MiddleButton)) {
        FinishFigureDrag(X, Y);
    }
    // This is called after every release; it returns at once when the speeds are below the stop
    // threshold.
    StartInertiaAfterRelease();
}

void GraphWindow::FinishFigureDrag(int X, int Y) {
    if (ui_.ConnectMode()) {
        FinishConnection(X, Y);
    } else if (ui_.Ymode == 1 && ui_.DragMoved) {
        ShowDragFeedback(Qt::NoModifier);
        ApplyDrag();
    }
    EndInteraction();
}

void GraphWindow::FinishConnection(int X, int Y) {
    area_->SetRubberLine(std::nullopt);
    area_->SetHighlightedPoint(0);
    int end = ui_.Eno;
    // The end point comes from the last move; when there is none, it is searched for at the
    // release position.
    if (end == 0)
        end = NearestPoint(PointCandidates(session_.doc, session_.view, session_.sampler.Pntvalue), X, Y, PickRadius());
    // A missing start, a missing end, or an end equal to the start adds nothing.
    if (ui_.Sno == 0 || end == 0 || end == ui_.Sno) return;
    // When AddSegment refuses, no dialog opens; otherwise the new segment's dialog opens if
    // Showproperty is set.
    if (!session_.doc.AddSegment(ui_.Sno, end)) return;
    if (session_.doc.options.Showproperty && hooks.openSegmentDialog)
        hooks.openSegmentDialog(session_.doc.Segments.LastNo);
}

}  // namespace vortan
