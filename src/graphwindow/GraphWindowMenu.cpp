/*
 * Builds and shows the graph window's pop-up menu from what lies under the click, and carries out
 * its new-point entry by placing a figure on the plane z = 0. The menu's entries call the window's
 * hooks; an entry whose hook is missing gets a null action.
 */
#include <QMenu>

#include "graphwindow/FigurePicking.h"
#include "graphwindow/GraphContextMenu.h"
#include "graphwindow/GraphWindow.h"
#include "graphwindow/PointDrag.h"

namespace vortan {

namespace {

// The action for an item found under the pointer, or null when the hook is missing.
std::function<void()> Opener(const std::function<void(int)>& hook, int item) {
    // A null action leaves the menu entry without an action.
    if (!hook) return nullptr;
    return [hook, item] { hook(item); };
}

}  // namespace

void GraphWindow::PopupMenuGraph(int X, int Y) {
    const int r = PickRadius();
    TGraphMenuFound& found = ui_.menu;
    // All four searches use the same pick radius, and 0 means nothing was found. The results stay
    // in ui_.menu after the menu closes.
    found.SnoMn = NearestPoint(PointCandidates(session_.doc, session_.view, session_.sampler.Pntvalue), X, Y, r);
    found.SegNoMn = session_.segments.ExistOnNo(X, Y, r);
    found.CrvnoMn = session_.picture.OnCrvOrSfcNo(X, Y, KindCurve).slot;
    found.Sfcnomn = session_.picture.OnCrvOrSfcNo(X, Y, KindSurface).slot;
    TGraphMenuContent content = BuildGraphMenuContent(session_.doc, found, ui_.ConnectMode());
    content.newPointPossible = PointOnGround(session_.view, X, Y).has_value();

    TGraphMenuActions actions;
    actions.pointProperty = Opener(hooks.openFigureDialog, found.SnoMn);
    actions.segmentProperty = Opener(hooks.openSegmentDialog, found.SegNoMn);
    actions.curveProperty = Opener(hooks.openFigureDialog, found.CrvnoMn);
    actions.surfaceProperty = Opener(hooks.openFigureDialog, found.Sfcnomn);
    // X and Y are captured, so the point goes where the menu was opened, not where the entry is
    // clicked.
    actions.newPoint = [this, X, Y](int slot) { CreatePointAt(slot, X, Y); };
    if (hooks.setConnectMode) actions.toggleConnect = [this] { hooks.setConnectMode(!ui_.ConnectMode()); };
    actions.clearAfterimages = hooks.clearAfterimages;
    actions.options = hooks.openOptions;
    actions.copy = hooks.copyGraph;
    actions.print = hooks.print;

    // A menu still open from an earlier click is closed first, so only one menu is shown at a
    // time.
    if (menu_) menu_->close();
    menu_ = CreateGraphMenu(content, actions, this);
    menu_->popup(area_->mapToGlobal(QPoint(X, Y)));
}

// "点を打つ": a point on the plane z = 0 under the place where the menu was opened.
void GraphWindow::CreatePointAt(int slot, int X, int Y) {
    // Only slots from 1 up to, but not including, kOriginSlot can take a new point.
    if (slot < 1 || slot >= kOriginSlot) return;
    // A slot that was filled after the menu opened is left alone.
    if (session_.doc.PointFunctions[static_cast<std::size_t>(slot)].kind != KindEmpty) return;
    const std::optional<Vec3> p = PointOnGround(session_.view, X, Y);
    if (!p) return;
    TPointFunction figure = NewPointAt(session_.doc.DefaultFigure, *p, DragDecimals(session_.view));
    // The figure is compiled, the sampler is told its name changed, and only then is it stored in
    // the document. The property dialog opens only if the Showproperty option is set.
    session_.doc.CompileFigure(slot, figure);
    MarkFigureChanged(slot);
    session_.doc.SetFigure(slot, std::move(figure));
    if (session_.doc.options.Showproperty && hooks.openFigureDialog) hooks.openFigureDialog(slot);
}

}  // namespace vortan
