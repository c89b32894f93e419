/*
 * Owns the interactive program: the session, graph window, palette, calculator, data panel,
 * scripts and stickers, connected through hook callbacks so the windows act on each other only
 * through Program. The constructor loads the saved window state and defaults, creates the windows
 * and wires their hooks; Start then sizes and shows them and opens the project named on the
 * command line. Opening and resetting go through AskDiscard and bracket the document changes with
 * the script host's refreshing flag.
 */
#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include "app/ProgramScripts.h"
#include "app/ProgramTable.h"
#include "app/StickerBoard.h"
#include "dialogs/CalcForm.h"
#include "dialogs/ColourPalette.h"
#include "dialogs/FigurePropertyDialog.h"
#include "dialogs/MarkupEntries.h"
#include "dialogs/NoteEditor.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SegmentPropertyDialog.h"
#include "document/ProjectFiles.h"
#include "formula/NumberFormat.h"
#include "formula/TokenTable.h"
#include "graphwindow/GraphWindow.h"
#include "graphwindow/ViewControls.h"
#include "panel/DataPanel.h"
#include "panel/ParameterGroup.h"

namespace vortan {

namespace {

const QString kProjectFilter = QStringLiteral("3D-VORTAN (*.vt3)");
// Title bar, status bar and the panel's margins of the graph window.
constexpr int kWindowBars = 90;
// The reference extent never drops below this, however small the screen.
constexpr int kSmallestReference = 400;

// Paths travel as UTF-16 strings between Qt and std::filesystem in both directions.
std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

QString FromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace

Program::Program(const QStringList& arguments, const QString& programFolder, MessageSink* messages)
    : messages_(messages ? *messages : windowMessages_), arguments_(arguments), programFolder_(programFolder) {
    LoadWindowState(windowState_, settings_);
    InstallDefaultsHook(session_.doc, settings_);
    LoadDefaults(session_.doc, settings_);
    // StereoMode is forced to 0 after the defaults are loaded, whatever they hold.
    session_.view.StereoMode = 0;

    // The windows in their order: graph window, palette, calculator, data panel.
    graph_ = std::make_unique<GraphWindow>(session_, windowState_);
    palette_ = std::make_unique<TFmSetColor>();
    calculator_ = std::make_unique<TCalcForm>(session_);
    panel_ = std::make_unique<DataPanel>(session_, windowState_);
    // The graph window and the panel keep pointers to each other, so both exist before either is
    // linked.
    graph_->SetDataPanel(panel_.get());
    panel_->SetGraphWindow(graph_.get());
    WireGraph();
    WirePanel();
    WireDialogs();
    // WirePanel must run before WireScripts: SetHooks replaces the whole hook set, and WireScripts
    // reads it back with GetHooks to add to it.
    WireScripts();
    WireCommands();
}

Program::~Program() {
    // The windows leave the session's observer list before the session goes.
    stickers_.reset();
    // Stickers and scripts are reset before the panel and graph window they were built with.
    scripts_.reset();
    panel_.reset();
    calculator_.reset();
    palette_.reset();
    graph_.reset();
}

void Program::Start() {
    SizeGraphToScreen();
    graph_->show();
    panel_->show();
    panel_->ArrangeWindows();
    session_.undo.ClearHistory();
    // All arguments are joined with spaces, so a path split into several unquoted arguments still
    // forms one name; with no argument, or a failed open, the default view is applied instead.
    const QString name = arguments_.join(QLatin1Char(' '));
    if (name.isEmpty() || !OpenFile(name)) graph_->Controls().ApplyDefaultView();
    panel_->SetGraphDrawn();
    graph_->Redraw(false);
    // Stickers are rebuilt after the first redraw, once the document has been opened.
    stickers_->Rebuild();
}

// The drawing area's first size: as tall as the work area allows below the window's
// own bars, and as wide, unless the data panel would not fit beside it.
void Program::SizeGraphToScreen() {
    const QScreen* screen = graph_->screen();
    if (screen == nullptr) return;
    const QRect work = screen->availableGeometry();
    TGraphWindowExtents& window = session_.view.Window;
    window.ScreenWidth = work.width();
    window.DataPanelWidth = panel_->width();
    window.DataPanelExists = true;
    window.ControlPaletteHidden = windowState_.ControlPalette;
    // The extent is rounded down to a multiple of 10 and kept at least kSmallestReference: a
    // 1000-pixel work area gives (1000 - 90) / 10 * 10 = 910, while a 450-pixel one gives 360 and
    // so 400.
    window.ReferenceExtent = std::max(kSmallestReference, (work.height() - kWindowBars) / 10 * 10);
    // strip is 0 when windowState_.ControlPalette is set, and the controls' preferred height
    // otherwise.
    const int strip = windowState_.ControlPalette ? 0 : graph_->Controls().sizeHint().height();
    session_.view.SetInit(strip, false);
    // The drawing size is taken from the view bounds that SetInit has just computed.
    session_.SetDrawingSize(session_.view.x.VHigh, session_.view.y.VHigh);
    graph_->GResize();
}

void Program::WireGraph() {
    GraphWindow::Hooks& h = graph_->hooks;
    h.setConnectMode = [this](bool on) { panel_->SetConnectMode(on); };
    h.clearAfterimages = [this] { panel_->Parameters().ClearAfterimages(); };
    h.undo = [this] { session_.undo.Undo(); };
    h.redo = [this] { session_.undo.Redo(); };
    h.save = [this] { Save(); };
    h.open = [this] { OpenWithDialog(false); };
    h.focusDataPanel = [this](int) {
        panel_->activateWindow();
        panel_->FocusParameters();
    };
    h.applyParameterValue = [this](int parameter, Real value) {
        panel_->Parameters().ApplyParameterValue(parameter, value);
    };
    h.openDroppedFile = [this](const QString& path) { OpenDropped(path); };
    h.saveWindowState = [this] { SaveWindowState(windowState_, settings_); };
    h.windowMoved = [this] { panel_->SetPosition(PlacementSender::Graph); };
    h.picture.applyParameterRows = [this] { panel_->Parameters().ShowParameter(); };
    h.closed = [this] {
        // A running script would keep the closed windows alive in its own event loop.
        if (scripts_) scripts_->Runner().Stop();
        QApplication::quit();
    };
}

void Program::WireDialogs() {
    graph_->hooks.openFigureDialog = [this](int slot) {
        // The dialog for an existing slot uses the slot's current kind.
        OpenFigureDialog(slot, session_.doc.PointFunctions[static_cast<std::size_t>(slot)].kind);
    };
    graph_->hooks.openSegmentDialog = [this](int number) { OpenSegmentDialog(number); };
    graph_->Controls().hooks.enterValue = [this](const QString& caption, QString& text) {
        bool ok = false;
        // Text that is not a plain number starts the entry at 0; an accepted value is written back
        // in general format with 15 digits.
        const Real current = text.trimmed().toDouble(&ok);
        const std::optional<Real> value = EnterNumber(caption, ok ? current : 0);
        if (value) text = QString::fromStdU16String(FormatGeneral(*value, 15));
        return value.has_value();
    };
    ParameterGroup& parameters = panel_->Parameters();
    parameters.hooks.enterValue = [this](int id) {
        // The caption is the parameter's letter followed by '='; id 1 takes the first letter of
        // kParameterLetters.
        const QString caption = QString(QChar(kParameterLetters[id - 1])) + QStringLiteral("=");
        return EnterNumber(caption, session_.doc.Params(id).value);
    };
    parameters.hooks.enterStep = [this](int id) { return EnterNumber(QStringLiteral("Step="), session_.doc.Params(id).Delta); };
    calculator_->hooks.setParameterValue = [this](int id, Real value) {
        panel_->Parameters().ApplyParameterValue(id, value);
    };
}

void Program::OpenFigureDialog(int slot, int kind) {
    // Out-of-range slots are ignored, and the dialog runs modally and lives only for this call.
    if (slot < 1 || slot > kFigureCount) return;
    FigurePropertyDialog dialog(session_, slot, FigurePropertyDialog::RowTypeOfKind(kind), calculator_.get(),
                                palette_.get(), graph_.get());
    dialog.exec();
}

void Program::OpenSegmentDialog(int number) {
    // Segment numbers run from 1 to the document's LastNo.
    if (number < 1 || number > session_.doc.Segments.LastNo) return;
    SegmentPropertyDialog dialog(session_, number, palette_.get(), graph_.get(), calculator_.get());
    dialog.exec();
}

// The calculator's value entry on a number; empty when cancelled.
std::optional<Real> Program::EnterNumber(const QString& caption, Real value) {
    QLineEdit field(QString::fromStdU16String(FormatGeneral(value, 15)));
    Real result = value;
    // The field only carries the starting text and font to the calculator; a false return means
    // the entry was cancelled.
    if (!calculator_->SetValuePlus(caption, field.font(), QColor(Qt::lightGray), &field, result)) return std::nullopt;
    return result;
}

void Program::WirePanel() {
    DataPanel::Hooks h;
    h.resetProject = [this] { ResetProject(); };
    h.open = [this] { OpenWithDialog(false); };
    h.openSample = [this] { OpenWithDialog(true); };
    h.saveAs = [this] { SaveAs(); };
    h.save = [this] { Save(); };
    h.closeProgram = [this] { graph_->close(); };
    h.undo = [this] { session_.undo.Undo(); };
    h.redo = [this] { session_.undo.Redo(); };
    // Connect mode is graph mode 4, and leaving it returns to mode 0.
    h.setConnectMode = [this](bool on) { graph_->SetMode(on ? 4 : 0); };
    h.clearAfterimages = [this] { panel_->Parameters().ClearAfterimages(); };
    h.initParameters = [this] { panel_->Parameters().InitializeParameters(true); };
    h.togglePresentation = [this] {
        windowState_.presentationMode = !windowState_.presentationMode;
        panel_->SetPresentation(windowState_.presentationMode);
        graph_->Redraw(false);
    };
    h.openDroppedFile = [this](const QString& path) { OpenDropped(path); };
    h.openFigureDialog = [this](int slot) {
        OpenFigureDialog(slot, session_.doc.PointFunctions[static_cast<std::size_t>(slot)].kind);
    };
    h.defineFigure = [this](int slot, int kind) { OpenFigureDialog(slot, kind); };
    h.openSegmentDialog = [this](int number) { OpenSegmentDialog(number); };
    h.openFunctionEditor = [this](int number) {
        calculator_->SetUsrFunction(QString::fromStdU16String(UserFunctionRowLabel(number)), 16, QColor(Qt::lightGray),
                                    number);
    };
    h.toggleCalculator = [this] { calculator_->ToggleShown(); };
    panel_->SetHooks(std::move(h));
    // Every redraw request from the parameter rows redraws the graph window.
    connect(&panel_->Parameters(), &ParameterGroup::RedrawRequested, graph_.get(), [this] { graph_->Redraw(); });
}

void Program::WireScripts() {
    scripts_ = std::make_unique<ProgramScripts>(session_, *graph_, *panel_);
    DataPanel::Hooks hooks = panel_->GetHooks();
    hooks.runScript = [this](int block) {
        // The stop key is cleared only when no script is running, so a stop pressed during a
        // running script still applies.
        if (!scripts_->Runner().Running()) scripts_->Host().ClearStopKey();
        scripts_->Runner().RunScript(block);
    };
    hooks.saveSound = [this] { SaveSound(); };
    hooks.editNote = [this] { OpenNoteEditor(); };
    panel_->SetHooks(std::move(hooks));
    // Recording is suppressed while any script is running.
    graph_->hooks.picture.recordingSuppressed = [this] { return scripts_->Runner().Depth() > 0; };
    graph_->hooks.picture.startChangeScripts = [this] {
        // Skipped while the host is refreshing, which ResetProject and AfterOpening set around
        // their document changes, so a load or reset starts no watching script.
        if (scripts_->Host().DocumentRefreshing()) return;
        if (scripts_->Runner().Depth() == 0) scripts_->Host().ClearStopKey();
        scripts_->Runner().CheckMacro();
    };
    panel_->Parameters().hooks.usedByScripts = [this](int id) { return scripts_->WatchesParameter(id); };
    // The view observer watches only the names the running scripts watch.
    session_.viewObserver.SetViewWatchers([this] { return scripts_->Runner().WatchesViewNames(); });

    stickers_ = std::make_unique<StickerBoard>(session_, *graph_, *panel_);
    stickers_->openEditor = [this] { OpenNoteEditor(); };
    // The hooks are read back again so that runScript, saveSound and editNote, set above, are
    // kept.
    DataPanel::Hooks panelHooks = panel_->GetHooks();
    panelHooks.noteMenu = [this](const QPoint& at) { stickers_->ShowMenu(at); };
    panel_->SetHooks(std::move(panelHooks));
    graph_->hooks.dropSticker = [this](int slot, const QPoint& at) { stickers_->DropOnGraph(slot, at); };
}

void Program::OpenNoteEditor() {
    // Each opening shows the document as it is now; an open editor is only brought forward.
    if (!noteEditor_ || !noteEditor_->isVisible()) {
        // An editor that is no longer visible is deleted later and replaced by a fresh one.
        if (noteEditor_) noteEditor_->deleteLater();
        // The program table is created once and shared by every editor made afterwards.
        if (!table_) {
            ProgramTable::Hooks tableHooks;
            tableHooks.redraw = [this] { graph_->Redraw(); };
            tableHooks.openFigure = [this](int slot) { OpenFigureDialog(slot, KindPointSequence); };
            table_ = std::make_unique<ProgramTable>(session_, calculator_.get(), std::move(tableHooks));
        }
        NoteEditor::Hooks hooks;
        table_->AddTo(hooks);
        hooks.script = scripts_->SplitHooks();
        hooks.markupCalculator = CalculatorFormulaEntry(calculator_.get());
        hooks.scriptCalculator = [this]() -> std::optional<std::u16string> {
            const std::u16string formula = CalculatorFormulaEntry(calculator_.get())();
            // An empty formula counts as cancelled.
            if (formula.empty()) return std::nullopt;
            return formula;
        };
        hooks.stickersChanged = [this] {
            stickers_->Rebuild();
            graph_->Redraw(false);
        };
        noteEditor_ = new NoteEditor(session_, palette_.get(), std::move(hooks), graph_.get());
    }
    noteEditor_->show();
    noteEditor_->raise();
    noteEditor_->activateWindow();
}

void Program::SaveSound() {
    const QString chosen = QFileDialog::getSaveFileName(panel_.get(), QStringLiteral("音の保存"), QString(),
                                                        QStringLiteral("Wave files(*.wav)"));
    if (chosen.isEmpty()) return;
    // The error message names the path returned by WaveFileName, not the text chosen in the
    // dialog.
    const std::filesystem::path path = WaveFileName(ToPath(chosen));
    if (!scripts_->Sound().SaveWave(path))
        messages_.ShowMessage(u"音を保存できませんでした：" + path.u16string(), MessageKind::Error);
}

bool Program::AskDiscard() {
    // The argument tells CanDiscard whether there is nothing to undo; the question is asked only
    // when it refuses.
    if (session_.doc.CanDiscard(!session_.undo.CanUndo())) return true;
    return messages_.Confirm(u"今のデータを消去します", MessageKind::Warning);
}

void Program::ResetProject() {
    if (!AskDiscard()) return;
    // Refreshing stays on until the end, so the reset itself starts no watching script.
    scripts_->Host().SetRefreshing(true);
    StopContinuousSave();
    SetSemiTransparent(false);
    session_.picture.TwoDimensionalMode = false;
    session_.doc.ResetDocument();
    // The project is replaced with an empty one, so HasName is false until it is saved again.
    session_.project = TProject{};
    session_.undo.ClearHistory();
    session_.InvalidateAll();
    graph_->setInitCaption();
    graph_->Controls().ApplyDefaultView();
    graph_->Redraw(false);
    scripts_->Host().SetRefreshing(false);
}

// Beside the program once installed; a program run from its build tree finds the source tree's samples.
QString Program::SampleFolder() const {
    const QString beside = QDir(programFolder_).filePath(QStringLiteral("sample"));
    if (QFileInfo(beside).isDir()) return beside;
    return QStringLiteral(VORTAN_SOURCE_SAMPLE_DIR);
}

void Program::OpenWithDialog(bool fromSamples) {
    QString start;
    if (fromSamples) {
        start = SampleFolder();
    } else if (session_.project.HasName()) {
        start = FromPath(session_.project.file);
    }
    const QString path =
        QFileDialog::getOpenFileName(panel_.get(), QStringLiteral("プロジェクトを開く"), start, kProjectFilter);
    // Cancelling either dialog leaves the current document untouched; the document is reset only
    // after both are answered.
    if (path.isEmpty() || !AskDiscard()) return;
    session_.doc.ResetDocument();
    OpenFile(path);
}

void Program::OpenDropped(const QString& path) {
    // The suffix is compared in lower case, so Demo.VT3 is accepted.
    if (QFileInfo(path).suffix().toLower() != QStringLiteral("vt3")) {
        messages_.ShowMessage(u"このファイルは扱えません", MessageKind::Error);
        return;
    }
    if (!AskDiscard()) return;
    session_.doc.ResetDocument();
    OpenFile(path);
}

bool Program::OpenFile(const QString& path) {
    // On failure the caption returns to its initial text, and the false return lets Start fall
    // back to the default view.
    if (!OpenProject(session_.project, session_.doc, ToPath(path), messages_, &session_.undo)) {
        graph_->setInitCaption();
        return false;
    }
    AfterOpening();
    return true;
}

void Program::AfterOpening() {
    // The caption, view controls, rows and groups are refreshed from the loaded document before
    // the redraw, all inside the refreshing bracket.
    scripts_->Host().SetRefreshing(true);
    session_.InvalidateAll();
    graph_->setcaption();
    graph_->Controls().SetViewPointsub();
    panel_->RefreshAllRows();
    panel_->ArrangeGroups();
    panel_->raise();
    graph_->Redraw(false);
    scripts_->Host().SetRefreshing(false);
}

void Program::SaveAs() {
    QString start;
    if (session_.project.HasName()) start = QFileInfo(FromPath(session_.project.file)).absolutePath();
    const QString path =
        QFileDialog::getSaveFileName(panel_.get(), QStringLiteral("プロジェクトの保存"), start, kProjectFilter);
    if (path.isEmpty()) return;
    // The caption changes only when the save succeeds.
    if (SaveProjectAs(session_.project, session_.doc, ToPath(path), messages_)) graph_->setcaption();
}

void Program::Save() {
    // A project without a name goes through Save As instead.
    if (!session_.project.HasName()) {
        SaveAs();
        return;
    }
    SaveProject(session_.project, session_.doc, messages_);
}

}  // namespace vortan
