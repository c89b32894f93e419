/*
 * Shows the session's document as a panel of rows (figures, user functions, connected figures and
 * parameters) and keeps that panel next to the graph window. Every row widget for every slot is
 * created once at construction, and the Refresh* methods then show, hide, reparent and restyle
 * them from the document. The document observer callbacks trigger those refreshes. Row signals
 * (letter click, image click, menus, drags) call back into panel methods, which change the
 * document through the namespace's free functions and then refresh the affected group. Actions
 * that reach other windows go through the Hooks installed by SetHooks, and a null hook disables
 * its button or menu item.
 */
#include "panel/DataPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "panel/FigureRows.h"
#include "panel/FigureRowsStrip.h"
#include "panel/LetterMenusView.h"
#include "panel/ParameterGroup.h"
#include "panel/PanelGroupsArea.h"
#include "panel/RowRenaming.h"
#include "panel/UserFunctionRows.h"

namespace vortan {

namespace {

// Each move event restarts the single-shot settle timer. So only a position held for this many
// milliseconds makes the panel place itself against the graph window again.
constexpr int kSettleMs = 300;

// The rows' letters grow from 36 to 60 pixels; the panel grows by half so that the formulas keep room.
int PresentationWidth(int normalWidth) { return normalWidth * 3 / 2; }

// Wraps the u"..." literals, so the captions stay in the source as UTF-16 text.
QString Q(const char16_t* text) { return QString::fromUtf16(text); }

// The panel's arrays are sized count + 1, so 1-based slot numbers index them directly through this
// conversion.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// The order of steps matters. BuildRows and BuildButtons parent widgets to groups_, so BuildGroups
// comes first. BuildButtons calls UpdateCommandStates, which needs menu_. RefreshAllRows uses
// addUserButton_. The observer is registered only after every widget exists.
DataPanel::DataPanel(Session& session, TWindowState& windowState, QWidget* parent)
    : QMainWindow(parent), session_(session), windowState_(windowState) {
    setWindowTitle(Q(u"データパネル"));
    setMinimumHeight(150);
    setAcceptDrops(true);
    // Every connected-figure row starts out shown, and ResetPanel restores the same state.
    segmentShown_.fill(true);
    // Never 0, which marks a cleared hover time.
    clock_ = [timer = std::make_shared<QElapsedTimer>()] {
        // The timer sits behind a shared_ptr so the lambda stays copyable for std::function and
        // can start the timer from a const call. It starts on the first reading.
        if (!timer->isValid()) timer->start();
        return timer->elapsed() + 1;
    };
    // These callbacks let the menu read and change panel state. The last one reads connectMode_
    // each time it is called, so the menu sees the current mode.
    PanelCommands commands{[this](int g, bool shown) { SetGroupShown(g, shown); },
                           [this](int g) { return GroupShown(g); },
                           [this](bool shown) { SetToolBarShown(shown); },
                           [this](int kind) { ShowAll(kind); },
                           [this] { return connectMode_; }};
    menu_ = new MainMenu(*this, hooks_, std::move(commands), windowState_);
    BuildGroups();
    BuildRows();
    BuildStrips();
    BuildButtons();
    // Drives SetPosition(PlacementSender::Panel) once the panel stops moving (see moveEvent).
    settleTimer_ = new QTimer(this);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(kSettleMs);
    connect(settleTimer_, &QTimer::timeout, this, [this] { SetPosition(PlacementSender::Panel); });
    // The size starts at the header defaults. ArrangeWindows later replaces them with the arranged
    // size, which ResetPanel restores.
    resize(defaultWidth_, defaultHeight_);
    // Sends the scroll viewport's events to this panel's eventFilter.
    scroll_->viewport()->installEventFilter(this);
    session_.observers.Add(this);
    RefreshAllRows();
}

// Unregisters so that the session no longer calls this panel after it is destroyed.
DataPanel::~DataPanel() { session_.observers.Remove(this); }

// Re-evaluates the enabled states, because the buttons and menu items depend on which hooks are
// non-null.
void DataPanel::SetHooks(Hooks hooks) {
    hooks_ = std::move(hooks);
    UpdateCommandStates();
}

void DataPanel::UpdateCommandStates() {
    menu_->Update();
    addUserButton_->setEnabled(static_cast<bool>(hooks_.openFunctionEditor));
    connectButton_->setEnabled(static_cast<bool>(hooks_.setConnectMode));
}

// Used when the mode changes on the graph side. Unlike a click on the button, it does not call
// hooks_.setConnectMode, so the change is not echoed back.
void DataPanel::SetConnectMode(bool on) {
    connectMode_ = on;
    connectButton_->setChecked(on);
    menu_->Update();
}

void DataPanel::BuildButtons() {
    addUserButton_ = new QToolButton(groups_[GroupFunctions]);
    addUserButton_->setText(Q(u"作成(&U)"));
    connect(addUserButton_, &QToolButton::clicked, this, [this] {
        // Only a positive number from FirstEmptyUserFunction opens the editor.
        const int n = FirstEmptyUserFunction(session_.doc);
        if (n > 0 && hooks_.openFunctionEditor) hooks_.openFunctionEditor(n);
    });
    groups_[GroupNotes]->setContextMenuPolicy(Qt::CustomContextMenu);
    // The hook receives screen coordinates, converted from the group-local click position.
    connect(groups_[GroupNotes], &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (hooks_.noteMenu) hooks_.noteMenu(groups_[GroupNotes]->mapToGlobal(at));
    });
    connectButton_ = new QToolButton(groups_[GroupSegments]);
    connectButton_->setText(Q(u"点を結ぶ"));
    connectButton_->setCheckable(true);
    // The click carries the new checked state. The panel records it, passes it to the graph
    // window's hook and refreshes the menu.
    connect(connectButton_, &QToolButton::clicked, this, [this](bool on) {
        connectMode_ = on;
        if (hooks_.setConnectMode) hooks_.setConnectMode(on);
        menu_->Update();
    });
    UpdateCommandStates();
}

void DataPanel::BuildRows() {
    // Rows exist for every slot from the start, and ConnectRow hides each one. Only the Refresh*
    // methods show the rows that have a place.
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        auto* row = new PanelRow(RowKind::Figure, slot, groups_[GroupPoints]);
        row->SetLetter(QString(QChar(TDocument::LetterOfFigure(slot))));
        figureRows_[At(slot)] = row;
        ConnectRow(row);
    }
    for (int n = 1; n <= kUserFunctionCount; ++n) {
        auto* row = new PanelRow(RowKind::UserFunction, n, groups_[GroupFunctions]);
        row->SetLetter(QString::fromStdU16String(UserFunctionCaption(n)));
        userRows_[At(n)] = row;
        ConnectRow(row);
    }
    for (int n = 1; n <= kMaxSegments; ++n) {
        auto* row = new PanelRow(RowKind::Segment, n, groups_[GroupSegments]);
        row->SetLetter(QString::fromStdU16String(SegmentLetter(n)));
        segmentRows_[At(n)] = row;
        ConnectRow(row);
    }
}

// Letter clicks act only on figure and segment rows; other kinds ignore them. The image lambdas
// capture the row, so each handler knows its kind and slot.
void DataPanel::ConnectRow(PanelRow* row) {
    row->hide();
    connect(row, &PanelRow::LetterClicked, this, [this](PanelRow* r) {
        if (r->Kind() == RowKind::Figure) LetterClickSub(r->Slot());
        if (r->Kind() == RowKind::Segment) SegmentLetterClick(r->Slot());
    });
    connect(row, &PanelRow::LetterMenuRequested, this, &DataPanel::NameMenuAt);
    RowImage* image = row->Image();
    connect(image, &RowImage::Clicked, this, [this, row] { ImageClicked(row, false); });
    connect(image, &RowImage::DoubleClicked, this, [this, row] { ImageClicked(row, true); });
    connect(image, &RowImage::MenuRequested, this, [this, row](const QPoint& at) { RowMenuAt(row, at); });
    connect(image, &RowImage::DragStarted, this, [this, row] { StartRowDrag(row); });
}

// Syncs the figure orders, then computes each slot's place. A position of 0 hides the row; any
// other position moves the row into the group named by its place and updates its look.
void DataPanel::RefreshFigureRows() {
    TDocument& doc = session_.doc;
    SyncFigureOrders(doc);
    figurePlaces_ = PlaceFigureRows(doc);
    for (int slot = 1; slot <= kFigureCount; ++slot) {
        PanelRow* row = figureRows_[At(slot)];
        const RowPlace& place = figurePlaces_[At(slot)];
        if (place.position == 0) {
            row->hide();
            continue;
        }
        // Reparenting happens only on a change. QWidget::setParent hides the widget, which is why
        // show() follows in every case.
        if (row->parentWidget() != groups_[At(place.group)]) row->setParent(groups_[At(place.group)]);
        UpdateFigureRow(slot);
        row->show();
    }
    // One flag controls the add strips of all groups from GroupSurfaces to GroupPoints.
    stripsVisible_ = AddStripsVisible(doc);
    for (int g = GroupSurfaces; g <= GroupPoints; ++g) {
        strips_[At(g)]->SetSlots(AddStripSlots(doc, g));
        strips_[At(g)]->setVisible(stripsVisible_);
    }
    // The layout runs once after all rows are settled, not once per row.
    LayoutGroups();
}

void DataPanel::UpdateFigureRow(int slot) {
    const TPointFunction& f = session_.doc.PointFunctions[At(slot)];
    const FigureRowLook look = LookOfFigureRow(f);
    PanelRow* row = figureRows_[At(slot)];
    // Pressed state, letter colour and boldness all come from LookOfFigureRow, so the rule for how
    // a figure looks lives there.
    row->SetLook(look.pressed, look.letterColour, look.bold);
    row->Image()->SetFormula(f.pV.DispType, units_.formulaSize);
}

void DataPanel::RefreshUserRows() {
    const TDocument& doc = session_.doc;
    userPlaces_ = PlaceUserRows(doc);
    for (int n = 1; n <= kUserFunctionCount; ++n) {
        PanelRow* row = userRows_[At(n)];
        // A position of 0 means the function has no row.
        if (userPlaces_[At(n)] == 0) {
            row->hide();
            continue;
        }
        row->Image()->SetFormula(doc.UserFunctions[At(n)].DispType, units_.formulaSize);
        row->show();
    }
    // The create button stays visible only while fewer than kUserFunctionCount functions are in
    // use.
    addUserButton_->setVisible(UserFunctionCount(doc) < kUserFunctionCount);
    LayoutGroups();
}

void DataPanel::RefreshParamRows() {
    parameters_->RefreshParamRows();
    LayoutGroups();
}

void DataPanel::RefreshSegmentRows() {
    // segmentShown_ is passed along, so segments hidden with HideRow get position 0 here.
    segmentPlaces_ = PlaceSegmentRows(session_.doc, segmentShown_);
    for (int n = 1; n <= kMaxSegments; ++n) {
        if (segmentPlaces_[At(n)] == 0) {
            segmentRows_[At(n)]->hide();
            continue;
        }
        UpdateSegmentRow(n);
        segmentRows_[At(n)]->show();
    }
    LayoutGroups();
}

void DataPanel::UpdateSegmentRow(int n) {
    const Tsegment& s = session_.doc.Segments.Data[At(n)];
    PanelRow* row = segmentRows_[At(n)];
    // A segment that is not visible draws as pressed. The letter takes the segment's colour number
    // and is never bold.
    row->SetLook(!s.visible, s.colorno, false);
    row->Image()->SetText(QString::fromStdU16String(SegmentRowText(session_.doc, n)), units_.formulaSize);
}

void DataPanel::RefreshAllRows() {
    RefreshFigureRows();
    RefreshUserRows();
    RefreshParamRows();
    RefreshSegmentRows();
}

// Reorders the group stack from the document's panelGroups, then lays the groups out.
void DataPanel::ArrangeGroups() {
    stack_.Arrange(session_.doc.panelGroups);
    LayoutGroups();
}

void DataPanel::ShowAll(int kind) {
    ShowAllRows(session_.doc, segmentShown_, kind);
    // Kinds 0 and 4 also reach the parameter group, which keeps its own row state.
    if (kind == 0 || kind == 4) parameters_->ShowAllRows();
    RefreshAllRows();
}

void DataPanel::SetObjectColor(const std::u16string& letter, Colour colour, int which) {
    // The call returns early when the colour was not set or when which is non-zero. Only which ==
    // 0 changes a row letter's colour.
    if (!vortan::SetObjectColor(session_.doc, letter, colour, which) || which != 0) return;
    // The letter may name a figure or a segment, so both results are checked.
    const RowLetter r = ParseRowLetter(session_.doc, letter);
    if (r.figure > 0) figureRows_[At(r.figure)]->SetLetterColour(colour);
    if (r.segment > 0) segmentRows_[At(r.segment)]->SetLetterColour(colour);
}

void DataPanel::LetterClickSub(int slot) {
    // The slot is range-checked before it indexes figureRows_.
    vortan::LetterClickSub(session_, slot);
    if (slot >= 1 && slot <= kFigureCount) UpdateFigureRow(slot);
}

void DataPanel::SegmentLetterClick(int n) {
    vortan::SegmentLetterClick(session_, n);
    // Segment numbers are checked against the document's LastNo, not against kMaxSegments.
    if (n >= 1 && n <= session_.doc.Segments.LastNo) UpdateSegmentRow(n);
}

// Only figures and segments have afterimages to clear; any other kind does nothing.
void DataPanel::ClearAimageSub(RowKind kind, int n) {
    if (kind == RowKind::Figure) ClearFigureAfterimages(session_, n);
    if (kind == RowKind::Segment) ClearSegmentAfterimages(session_, n);
}

void DataPanel::EditRow(RowKind kind, int n) {
    if (kind == RowKind::Figure && hooks_.openFigureDialog) hooks_.openFigureDialog(n);
    if (kind == RowKind::UserFunction && hooks_.openFunctionEditor) hooks_.openFunctionEditor(n);
    if (kind == RowKind::Segment && hooks_.openSegmentDialog) hooks_.openSegmentDialog(n);
}

void DataPanel::DeleteRow(RowKind kind, int n) {
    if (kind == RowKind::Figure) DeleteFigureRow(session_, n);
    if (kind == RowKind::UserFunction) DeleteUserFunctionRow(session_, n);
    if (kind == RowKind::Segment) DeleteSegmentRow(session_, n, segmentShown_);
}

// Numbers outside the kind's range are ignored. Figure and user-function hiding is stored in the
// document. Segment hiding lives only in segmentShown_, which ResetPanel clears back to all shown.
void DataPanel::HideRow(RowKind kind, int n) {
    TDocument& doc = session_.doc;
    if (kind == RowKind::Figure && n >= 1 && n <= kFigureCount) {
        doc.figureRows[At(n)].shown = false;
        RefreshFigureRows();
    }
    if (kind == RowKind::UserFunction && n >= 1 && n <= kUserFunctionCount) {
        doc.userFunctionRows[At(n)].shown = false;
        RefreshUserRows();
    }
    if (kind == RowKind::Segment && n >= 1 && n <= kMaxSegments) {
        segmentShown_[At(n)] = false;
        RefreshSegmentRows();
    }
}

// Segment rows cannot move to another name; the trailing return covers values outside the enum.
bool DataPanel::MoveToName(RowKind kind, int from, int to) {
    switch (kind) {
        case RowKind::Figure: return RenameFigure(session_, from, to);
        case RowKind::UserFunction: return RenameUserFunction(session_, from, to);
        case RowKind::Parameter: return RenameParameter(session_, from, to);
        case RowKind::Segment: return false;
    }
    return false;
}

// Parameter rows are reordered inside the parameter group, and segment drops are ignored.
void DataPanel::DropRow(RowKind kind, int fromSlot, int toSlot) {
    TDocument& doc = session_.doc;
    if (kind == RowKind::Figure) {
        MoveOrder(doc.figureRows, fromSlot, toSlot);
        RefreshFigureRows();
    } else if (kind == RowKind::UserFunction) {
        MoveOrder(doc.userFunctionRows, fromSlot, toSlot);
        RefreshUserRows();
    } else if (kind == RowKind::Parameter) {
        parameters_->MoveRow(fromSlot, toSlot);
        LayoutGroups();
    }
}

void DataPanel::DropGroup(int group, int target) {
    stack_.Drop(group, target);
    LayoutGroups();
}

void DataPanel::SetGroupShown(int group, bool shown) {
    // Group numbers outside 1..kPanelGroupCount are ignored.
    if (group < 1 || group > kPanelGroupCount) return;
    session_.doc.panelGroups[At(group)].shown = shown;
    LayoutGroups();
    menu_->Update();
}

bool DataPanel::GroupShown(int group) const {
    return group >= 1 && group <= kPanelGroupCount && session_.doc.panelGroups[At(group)].shown;
}

void DataPanel::SetToolBarShown(bool shown) {
    menu_->ToolBar()->setVisible(shown);
    menu_->Update();
}

void DataPanel::SetPanel6Stat() { LayoutGroups(); }

bool DataPanel::FocusParameters() { return parameters_->FocusFirstValueBox(); }

// The actions' lambdas copy kind and n, and `this` is the connection context. The menu owns its
// actions, so they go away with it. Edit is enabled by the hook matching the row's kind.
std::unique_ptr<QMenu> DataPanel::BuildRowMenu(RowKind kind, int n) {
    auto menu = std::make_unique<QMenu>();
    QAction* edit = menu->addAction(Q(u"編集"));
    connect(edit, &QAction::triggered, this, [this, kind, n] { EditRow(kind, n); });
    edit->setEnabled(kind == RowKind::Figure         ? static_cast<bool>(hooks_.openFigureDialog)
                     : kind == RowKind::UserFunction ? static_cast<bool>(hooks_.openFunctionEditor)
                                                     : static_cast<bool>(hooks_.openSegmentDialog));
    // The figure in kOriginSlot gets no delete command.
    if (!(kind == RowKind::Figure && n == kOriginSlot))
        connect(menu->addAction(Q(u"削除")), &QAction::triggered, this, [this, kind, n] { DeleteRow(kind, n); });
    // User functions have no afterimage command. Clearing afterimages is followed by a redraw, so
    // the view drops them at once.
    if (kind != RowKind::UserFunction)
        connect(menu->addAction(Q(u"残像消去")), &QAction::triggered, this, [this, kind, n] {
            ClearAimageSub(kind, n);
            Redraw();
        });
    connect(menu->addAction(Q(u"データを隠す")), &QAction::triggered, this, [this, kind, n] { HideRow(kind, n); });
    return menu;
}

std::unique_ptr<QMenu> DataPanel::BuildNameMenu(RowKind kind, int n) {
    // The rename's success value is not used; document observers do the refresh.
    const auto move = [this, kind, n](int to) { MoveToName(kind, n, to); };
    if (kind == RowKind::Figure) return BuildLetterMenu(FigureNameChoices(session_.doc), QString(), move);
    if (kind == RowKind::UserFunction)
        return BuildLetterMenu(UserFunctionNameChoices(session_.doc, n), QString(), move);
    if (kind == RowKind::Parameter) return BuildParameterNameMenu(session_.doc, n, move);
    // Segments have no name menu. NameMenuAt does nothing when it gets nullptr.
    return nullptr;
}

void DataPanel::RowMenuAt(PanelRow* row, const QPoint& global) {
    const std::unique_ptr<QMenu> menu = BuildRowMenu(row->Kind(), row->Slot());
    // exec blocks until the menu closes, and the unique_ptr then deletes it.
    menu->exec(global);
}

void DataPanel::NameMenuAt(PanelRow* row, const QPoint& global) {
    if (const std::unique_ptr<QMenu> menu = BuildNameMenu(row->Kind(), row->Slot())) menu->exec(global);
}

void DataPanel::ImageClicked(PanelRow* row, bool doubleClick) {
    // Returns while the left button is still held, so the edit opens only after release.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
    // User-function rows open their editor on a double click; every other kind opens its dialog on
    // a single click.
    if (row->Kind() == RowKind::UserFunction) {
        if (doubleClick) EditRow(RowKind::UserFunction, row->Slot());
        return;
    }
    if (!doubleClick) EditRow(row->Kind(), row->Slot());
}

void DataPanel::Redraw() { session_.doc.Observer().RedrawRequested(); }

void DataPanel::FigureRowsChanged() { RefreshFigureRows(); }
void DataPanel::UserFunctionRowsChanged() { RefreshUserRows(); }
void DataPanel::ParameterRowsChanged() { RefreshParamRows(); }
void DataPanel::SegmentRowsChanged() { RefreshSegmentRows(); }

// After a reset, the panel returns to its start state and then sits beside the graph window again.
void DataPanel::DocumentReset() {
    ResetPanel();
    ArrangeWindows();
}

void DataPanel::DocumentLoaded() {
    RefreshAllRows();
    parameters_->SetparameterDisp();
    ArrangeGroups();
}

void DataPanel::PanelGroupsChanged() { ArrangeGroups(); }

void DataPanel::UndoStateChanged(bool canUndo, bool canRedo) { menu_->SetUndoState(canUndo, canRedo); }

// Hides the figure rows and the strip letters and clears the hover time to 0 (cleared). The size
// returns to the last default.
void DataPanel::ResetPanel() {
    stack_.Reset();
    segmentShown_.fill(true);
    for (PanelRow* row : figureRows_)
        if (row) row->hide();
    for (int g = GroupSurfaces; g <= GroupPoints; ++g) strips_[At(g)]->HideLetters();
    onpanelTime_ = 0;
    resize(defaultWidth_, defaultHeight_);
}

// With a closeProgram hook set, the close is refused here and the hook decides how the program
// ends.
void DataPanel::closeEvent(QCloseEvent* event) {
    if (!hooks_.closeProgram) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    hooks_.closeProgram();
}

void DataPanel::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // PlaceSelf stores placedAt_ before moving, so the panel's own placement does not restart the
    // timer. Only a move to some other position does.
    if (graph_ && isVisible() && pos() != placedAt_) settleTimer_->start();
}

void DataPanel::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                       event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    const QWidget* focus = QApplication::focusWidget();
    const bool inParameters = focus && parameters_->isAncestorOf(focus);
    // Alt+arrow jumps into the parameter group when focus is outside it. If that fails, the key
    // goes on to QMainWindow.
    if (arrow && (event->modifiers() & Qt::AltModifier) && !inParameters && FocusParameters()) return;
    QMainWindow::keyPressEvent(event);
}

long long DataPanel::Now() const { return clock_(); }

// All monitors are listed. The work area and screen width come from the primary screen only, and
// stay default when there is none.
ScreenLayout DataPanel::Screen() const {
    ScreenLayout layout;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        layout.monitors.push_back({g.left(), g.top(), g.width(), g.height()});
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect work = primary->availableGeometry();
        layout.workArea = {work.left(), work.top(), work.width(), work.height()};
        layout.screenWidth = primary->geometry().width();
    }
    return layout;
}

void DataPanel::PlaceSelf(const PlacementRect& rect) {
    placedAt_ = QPoint(rect.left, rect.top);
    move(placedAt_);
}

// Nothing happens without a graph window. The panel moves only when the computed position differs
// from its current one.
void DataPanel::SetPosition(PlacementSender sender) {
    if (!graph_) return;
    const QRect p = frameGeometry();
    const QRect g = graph_->frameGeometry();
    const PlacementRect placed = vortan::SetPosition(sender, {p.left(), p.top(), p.width(), p.height()},
                                                     {g.left(), g.top(), g.width(), g.height()}, Screen(),
                                                     graphDrawn_, windowState_);
    if (placed.left != p.left() || placed.top != p.top()) PlaceSelf(placed);
}

// After placing both windows, the panel takes the graph window's height. The resulting size
// becomes the default that ResetPanel restores.
void DataPanel::ArrangeWindows() {
    if (!graph_) return;
    const QRect p = frameGeometry();
    const QRect g = graph_->frameGeometry();
    const Arrangement a = vortan::ArrangeWindows({g.left(), g.top(), g.width(), g.height()},
                                                 {p.left(), p.top(), p.width(), p.height()}, Screen(),
                                                 windowState_.GraphIsLeft);
    graph_->move(a.graph.left, a.graph.top);
    PlaceSelf(a.panel);
    resize(width(), graph_->height());
    defaultWidth_ = width();
    defaultHeight_ = height();
    if (hooks_.placeDialogs) hooks_.placeDialogs(a.dialogLeft, a.dialogTop);
}

// Letter widths follow the units every time, but the width changes only when the mode actually
// flips. The normal width is saved on entry, for example 300 grows to 450 and returns to 300, and
// then the panel is pulled back onto the screen.
void DataPanel::SetPresentation(bool on) {
    units_ = UnitsFor(on);
    for (PanelRow* row : figureRows_)
        if (row) row->SetLetterWidth(units_.letterWidth);
    for (PanelRow* row : userRows_)
        if (row) row->SetLetterWidth(units_.letterWidth);
    for (PanelRow* row : segmentRows_)
        if (row) row->SetLetterWidth(units_.letterWidth);
    parameters_->SetPresentation(on);
    if (on != presentation_) {
        presentation_ = on;
        if (on) initWidth_ = width();
        resize(on ? PresentationWidth(initWidth_) : initWidth_, height());
        KeepWithinScreen();
    }
    // Rows are refreshed so that the formulas redraw at the new formula size.
    RefreshAllRows();
}

// Measures how far the frame's right edge passes workArea.left + screenWidth. For example, a left
// of 0, a width of 1920 and a frame right of 1999 give an overflow of 80, and the panel shifts 80
// pixels left.
void DataPanel::KeepWithinScreen() {
    const ScreenLayout screen = Screen();
    const int overflow = frameGeometry().right() + 1 - (screen.workArea.left + screen.screenWidth);
    if (overflow <= 0) return;
    // Read before the panel moves. A graph window to the panel's right shifts by the same amount,
    // so the two stay together.
    const bool graphRight = graph_ && graph_->x() > x();
    PlaceSelf({x() - overflow, y(), width(), height()});
    if (graphRight) graph_->move(graph_->x() - overflow, graph_->y());
}

}  // namespace vortan
